// The JSON writer of the command line's --json output.
#include <gtest/gtest.h>

#include "core/text/json_writer.h"

namespace lumio {
namespace {

TEST(JsonWriter, EscapesWhatJsonRequires) {
    EXPECT_EQ(jsonString("a\"b\\c"), R"("a\"b\\c")");
    EXPECT_EQ(jsonString("line\nbreak\ttab\rreturn"), R"("line\nbreak\ttab\rreturn")");
    EXPECT_EQ(jsonString(std::string("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\x7f\"");
    EXPECT_EQ(jsonString("输出3 “灯”"), "\"输出3 “灯”\"");
    EXPECT_EQ(jsonString(""), "\"\"");
}

// Arrays of objects put each object on its own line, with a comma ending every line but the last,
// at any depth; arrays of numbers and empty arrays stay inline, and the finished text ends with
// one newline.
TEST(JsonWriter, ArraysOfObjectsOneElementALine) {
    JsonWriter json;
    json.beginArray();
    json.beginObject().key("operand").string("输出3").key("index").number(12).key("name").null().endObject();
    json.beginObject().key("same").boolean(false).key("list").beginArray().number(1).number(-2).endArray().endObject();
    json.endArray();
    EXPECT_EQ(json.text(), "[\n{\"operand\":\"输出3\",\"index\":12,\"name\":null},\n{\"same\":false,\"list\":[1,-2]}\n]\n");

    JsonWriter empty;
    empty.beginArray().endArray();
    EXPECT_EQ(empty.text(), "[]\n");

    JsonWriter object;
    object.beginObject().key("statements").beginArray().beginObject().endObject().endArray().key("names").beginArray()
        .endArray().endObject();
    EXPECT_EQ(object.text(), "{\"statements\":[\n{}\n],\"names\":[]}\n");
}

}  // namespace
}  // namespace lumio
