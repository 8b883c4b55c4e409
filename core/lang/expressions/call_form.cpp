/*
 * Parses, prints and stores calls written as "result op name(arguments)", and an indexed variant
 * whose name part is an object expression. splitCall serves both: it takes the left side of a
 * relation operator as the result, strips the operator, and cuts the rest into a head and an
 * argument text. A CallForm never stores its name: parsing reports the head through
 * dropped->callName, and printing uses whatever name the caller passes. Stored forms are a length
 * byte, then the result, a two-byte item holding 0x02 and the relation code, an optional object,
 * and the argument list. Decoding requires exactly three items for a plain call or four for an
 * indexed one.
 */
#include "core/lang/expressions/call_form.h"

#include "core/lang/expressions/punctuation.h"
#include "core/lang/operands/text_walk.h"

namespace lumio {
namespace {

// Removes every occurrence of `what` outside text constants. The operator of the result part is taken
// out of the argument text this way; a text constant keeps what the user wrote («"a=b"» stays whole).
// Every occurrence after the first is noted as dropped: the first is the operator itself.
std::string removeOutsideText(std::string_view text, std::string_view what, DroppedText* dropped) {
    bool first = true;
    std::string out;
    bool inText = false;
    for (size_t i = 0; i < text.size();) {
        const size_t length = characterLength(text, i);
        if (length == 1 && text[i] == '"') {
            // The quote itself is still copied by the append below.
            inText = !inText;
        } else if (inText && length == 1 && text[i] == '\\' && i + 1 < text.size()) {
            const size_t escaped = 1 + characterLength(text, i + 1);
            out.append(text.substr(i, escaped));
            i += escaped;
            continue;
        } else if (!inText && text.substr(i, what.size()) == what) {
            // The first match is the operator itself and is removed without a note; later matches
            // are also removed but are noted as dropped.
            if (!first) noteDropped(dropped, what);
            first = false;
            i += what.size();
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

struct CallParts {
    Expression result;
    RelationCode code = RelationCode::None;
    bool hasArguments = false;
    std::string head;       // the text before "(" (or the space)
    std::string arguments;  // the text inside the parentheses
};

CallParts splitCall(std::string_view input, const LangContext& ctx, DroppedText* dropped) {
    std::string text = trimSpaces(normalizePunctuation(input));
    CallParts parts;
    const RelationOperatorMatch match = findRelationOperator(text);
    // An operator at position 0 has no left side, so the whole text is read as the call with no
    // result. For "a = f(1)" the result is "a", and the text becomes "f(1)" once "=" is removed
    // and the spaces are trimmed.
    if (match.position != std::string_view::npos && match.position > 0) {
        parts.result = parseExpression(std::string_view(text).substr(0, match.position), ctx, dropped);
        parts.code = match.code;
        const std::string operatorText(relationOperatorText(match.code));
        text = trimSpaces(removeOutsideText(std::string_view(text).substr(match.position), operatorText, dropped));
    }
    size_t open = text.find('(');
    // Without a parenthesis, the first space separates name from arguments, so "f 1, 2" gives head
    // "f" and arguments "1, 2".
    if (open == std::string::npos) open = text.find(' ');
    if (open == std::string::npos) {
        // Nothing more is read: with no arguments, what is left can only be a name.
        parts.head = text;
        return parts;
    }
    parts.hasArguments = true;
    parts.head = text.substr(0, open);
    std::string rest = trimSpaces(std::string_view(text).substr(open));
    // At most one parenthesis is removed at each end, and a missing closing one is tolerated, so
    // "f(1" still reads the argument 1.
    if (startsWith(rest, "(")) rest.erase(0, 1);
    if (endsWith(rest, ")")) rest.pop_back();
    parts.arguments = std::move(rest);
    return parts;
}

std::string resultPrefix(const Expression& result, RelationCode code, const LangContext& ctx) {
    if (result.empty()) return {};
    return printExpression(result, ctx) + " " + std::string(relationOperatorText(code)) + " ";
}

}  // namespace

std::string printCallArguments(const ArgumentList& arguments, const LangContext& ctx) {
    // The spacing depends on the count: "( )" for none, "( x )" for one, and "(a, b)" for more.
    // This gives the «整数0 =  ( 1 )» seen when the name is " ".
    if (arguments.empty()) return "( )";
    if (arguments.size() == 1) return "( " + printExpression(arguments.front(), ctx) + " )";
    return "(" + printArgumentList(arguments, ctx) + ")";
}

CallForm parseCallForm(std::string_view text, const LangContext& ctx, DroppedText* dropped) {
    CallParts parts = splitCall(text, ctx, dropped);
    CallForm form;
    form.result = std::move(parts.result);
    form.code = parts.code;
    if (parts.hasArguments) form.arguments = parseArgumentList(parts.arguments, ctx, dropped);
    // The head is not kept in the form; it reaches the caller only through dropped.
    if (dropped) dropped->callName = trimSpaces(parts.head);
    return form;
}

std::string printCallForm(const CallForm& form, std::string_view name, const LangContext& ctx) {
    return resultPrefix(form.result, form.code, ctx) + std::string(name) + printCallArguments(form.arguments, ctx);
}

Bytes encodeCallForm(const CallForm& form) {
    const Bytes result = encodeExpression(form.result);
    const Bytes arguments = encodeArgumentList(form.arguments);
    // If either part encodes to nothing, the whole call does. An empty argument list is not
    // nothing, because it encodes to its single length byte.
    if (result.empty() || arguments.empty()) return {};
    const Bytes body = result + '\x02' + static_cast<char>(form.code) + arguments;
    if (body.size() + 1 > kMaxFormLength) return {};
    return static_cast<char>(body.size() + 1) + body;
}

CallForm decodeCallForm(ByteView bytes) {
    const ByteView form = frontForm(bytes);
    CallForm call;
    std::vector<ByteView> items;
    if (form.empty() || !splitItems(form.substr(1), items) || items.size() != 3) return call;
    call.result = decodeExpression(items[0]);
    // The relation code is read only from an item exactly two bytes long; otherwise it stays None.
    if (items[1].size() == 2) call.code = static_cast<RelationCode>(byteAt(items[1], 1));
    call.arguments = decodeArgumentList(items[2]);
    return call;
}

IndexedCallForm parseIndexedCallForm(std::string_view text, const LangContext& ctx, DroppedText* dropped) {
    CallParts parts = splitCall(text, ctx, dropped);
    IndexedCallForm form;
    form.result = std::move(parts.result);
    form.code = parts.code;
    if (parts.hasArguments) {
        form.object = parseExpression(parts.head, ctx, dropped);
        form.arguments = parseArgumentList(parts.arguments, ctx, dropped);
    } else {
        // Without arguments the object is not read either.
        noteDropped(dropped, parts.head);
    }
    return form;
}

std::string printIndexedCallForm(const IndexedCallForm& form, std::string_view name, const LangContext& ctx) {
    std::string text = resultPrefix(form.result, form.code, ctx);
    // With an empty name the object is printed on its own, without brackets.
    if (!name.empty()) text += std::string(name) + "[" + printExpression(form.object, ctx) + "]";
    else text += printExpression(form.object, ctx);
    return text + printCallArguments(form.arguments, ctx);
}

Bytes encodeIndexedCallForm(const IndexedCallForm& form) {
    const Bytes result = encodeExpression(form.result);
    const Bytes object = encodeExpression(form.object);
    const Bytes arguments = encodeArgumentList(form.arguments);
    if (result.empty() || object.empty() || arguments.empty()) return {};
    const Bytes body = result + '\x02' + static_cast<char>(form.code) + object + arguments;
    if (body.size() + 1 > kMaxFormLength) return {};
    return static_cast<char>(body.size() + 1) + body;
}

IndexedCallForm decodeIndexedCallForm(ByteView bytes) {
    const ByteView form = frontForm(bytes);
    IndexedCallForm call;
    std::vector<ByteView> items;
    // The indexed form needs a fourth item for the object between the relation item and the
    // argument list.
    if (form.empty() || !splitItems(form.substr(1), items) || items.size() != 4) return call;
    call.result = decodeExpression(items[0]);
    if (items[1].size() == 2) call.code = static_cast<RelationCode>(byteAt(items[1], 1));
    call.object = decodeExpression(items[2]);
    call.arguments = decodeArgumentList(items[3]);
    return call;
}

}  // namespace lumio
