#include "core/lang/expressions/for_header.h"

#include "core/lang/expressions/punctuation.h"

namespace lumio {

ForHeader parseForHeader(std::string_view input, const LangContext& ctx, DroppedText* dropped) {
    ForHeader header;
    if (input.size() <= 7) {
        noteDropped(dropped, input);
        return header;
    }
    // "for(" ... ")": the word and the two parentheses are dropped, the rest is a RelationList. What
    // stands in their places is dropped as well, and noted when it is not what belongs there.
    std::string text = normalizePunctuation(input);
    const size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    const std::string_view word = std::string_view(text).substr(0, std::min<size_t>(3, text.size()));
    const bool isFor = word.size() == 3 && (word[0] | 0x20) == 'f' && (word[1] | 0x20) == 'o' && (word[2] | 0x20) == 'r';
    if (!isFor) noteDropped(dropped, word);
    text.erase(0, std::min<size_t>(3, text.size()));
    text = trimSpaces(text);
    if (!text.empty()) {
        if (text.front() != '(') noteDropped(dropped, text.substr(0, 1));
        text.erase(0, 1);
    }
    if (!text.empty()) {
        if (text.back() != ')') noteDropped(dropped, text.substr(text.size() - 1));
        text.pop_back();
    }
    header.relations = parseRelationList(text, ctx, dropped);
    return header;
}

std::string printForHeader(const ForHeader& header, const LangContext& ctx) {
    return "for(" + printRelationList(header.relations, ctx) + ")";
}

Bytes encodeForHeader(const ForHeader& header) { return encodeRelationList(header.relations); }

ForHeader decodeForHeader(ByteView bytes) { return ForHeader{decodeRelationList(bytes)}; }

ForHeader decodeForHeader(ByteView bytes, size_t count) { return ForHeader{decodeRelationList(bytes, count)}; }

}  // namespace lumio
