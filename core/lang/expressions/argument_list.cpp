/*
 * Handles comma-separated expressions in three ways: it cuts text into Expressions, prints them
 * back joined by ", ", and stores them as one form. The stored form is a length byte followed by
 * each argument's encoded expression. decodeArgumentList reads that form back by splitting it into
 * items.
 */
#include "core/lang/expressions/argument_list.h"

#include "core/lang/expressions/punctuation.h"
#include "core/lang/operands/text_walk.h"

namespace lumio {

ArgumentList parseArgumentList(std::string_view input, const LangContext& ctx, DroppedText* dropped) {
    // The appended comma lets the last argument end through the same branch as the others. "1,
    // f(2,3)" is cut only at the two commas at depth 0, giving "1" and " f(2,3)".
    const std::string text = trimSpaces(normalizePunctuation(input)) + ",";
    ArgumentList arguments;
    bool inText = false;
    int depth = 0;
    size_t begin = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = characterLength(text, i);
        const char c = text[i];
        if (length == 1) {
            if (c == '"') {
                inText = !inText;
            } else if (inText) {
                // An escaped character is skipped whole, so \" does not end the text constant.
                if (c == '\\' && i + 1 < text.size()) i += characterLength(text, i + 1);
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                --depth;
            } else if (c == ',' && depth == 0) {
                Expression argument = parseExpression(std::string_view(text).substr(begin, i - begin), ctx, dropped);
                // Empty pieces are dropped, so "1,,2" yields two arguments.
                if (!argument.empty()) arguments.push_back(std::move(argument));
                begin = i + 1;
            }
        }
        i += length;
    }
    return arguments;
}

std::string printArgumentList(const ArgumentList& arguments, const LangContext& ctx) {
    std::string text;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ", ";
        text += printExpression(arguments[i], ctx);
    }
    return text;
}

Bytes encodeArgumentList(const ArgumentList& arguments) {
    Bytes body;
    for (const Expression& argument : arguments) {
        const Bytes stored = encodeExpression(argument);
        // One argument that cannot be encoded makes the whole list encode to nothing.
        if (stored.empty()) return {};
        body += stored;
    }
    if (body.size() + 1 > kMaxFormLength) return {};
    // The length byte counts itself: a 5-byte body is stored with length 6, and an empty list is
    // the single byte 1.
    return static_cast<char>(body.size() + 1) + body;
}

ArgumentList decodeArgumentList(ByteView bytes) {
    const ByteView form = frontForm(bytes);
    ArgumentList arguments;
    std::vector<ByteView> items;
    if (form.empty() || !splitItems(form.substr(1), items)) return arguments;
    for (ByteView item : items) {
        // Items of two bytes or fewer are skipped and do not count as arguments.
        if (item.size() <= 2) continue;
        Expression argument = decodeExpression(item);
        if (!argument.empty()) arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace lumio
