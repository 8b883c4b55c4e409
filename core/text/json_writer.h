#pragma once
// A small JSON writer for the command line's --json output: objects, arrays, strings, numbers,
// booleans and null, written in order. Strings are given as UTF-8 and escaped as JSON requires
// (quotation mark, backslash, control characters); other characters are written as they are.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumio {

// A JSON string literal: the text between quotation marks, escaped.
std::string jsonString(std::string_view utf8);

class JsonWriter {
public:
    // With `elementPerLine`, each element of an array that is the whole text, or a member of the
    // outermost object, starts on a line of its own.
    explicit JsonWriter(bool elementPerLine = true) : elementPerLine_(elementPerLine) {}

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The key of the next member of the current object.
    JsonWriter& key(std::string_view utf8);
    JsonWriter& string(std::string_view utf8);
    JsonWriter& number(std::int64_t value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();

    // The text so far; complete once every object and array is closed. Ends with a line break then.
    std::string text() const;

private:
    void beforeValue();

    struct Level {
        bool array;
        bool empty = true;
    };
    std::string text_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
    bool elementPerLine_;
};

}  // namespace lumio
