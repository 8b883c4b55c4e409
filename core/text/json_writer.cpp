/*
 * Builds JSON text in one string, appending each token as it is called. A stack of levels, one per
 * open container, records whether that container is an array and whether it already holds a value,
 * and this places the commas and line breaks. Each begin needs its end, and each object member
 * needs its key first.
 */
#include "core/text/json_writer.h"

#include "core/text/bytes.h"

namespace lumio {

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += formatText("\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                else
                    out += c;
        }
    }
    out += '"';
    return out;
}

// A value right after its key gets no comma; otherwise every value except a container's first is
// preceded by one.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.empty) text_ += ',';
    level.empty = false;
    // Only elements of an array at depth one or two start a new line: {"a":[1,2]} puts 1 and 2
    // each on a line of its own, and endArray then puts ] on its own line too.
    if (elementPerLine_ && levels_.size() <= 2 && level.array) text_ += '\n';
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    text_ += '{';
    levels_.push_back({false});
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    levels_.pop_back();
    text_ += '}';
    if (levels_.empty()) text_ += '\n';
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    text_ += '[';
    levels_.push_back({true});
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    const bool wasEmpty = levels_.back().empty;
    levels_.pop_back();
    if (elementPerLine_ && levels_.size() <= 1 && !wasEmpty) text_ += '\n';
    text_ += ']';
    if (levels_.empty()) text_ += '\n';
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view utf8) {
    beforeValue();
    text_ += jsonString(utf8);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view utf8) {
    beforeValue();
    text_ += jsonString(utf8);
    return *this;
}

JsonWriter& JsonWriter::number(std::int64_t value) {
    beforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    beforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    text_ += "null";
    return *this;
}

std::string JsonWriter::text() const { return text_; }

}  // namespace lumio
