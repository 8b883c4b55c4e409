/*
 * Converts an action's parameter 3 between typed text and stored bytes for each Param3Form, and
 * derives the listing views of those bytes: item texts and call texts. Encoding dispatches to the
 * parse and encode pair of the form; edit text comes from the matching decode and print pair.
 * Parse results and overflow are recorded in an optional DroppedText. editorParam3Text prepares a
 * typed text before it goes through encodeParam3.
 */
#include "core/lang/actions/param3_codec.h"

#include "core/lang/expressions/forms.h"
#include "core/text/gbk.h"

namespace lumio {

Bytes encodeParam3(Param3Form form, std::string_view text, const LangContext& context, DroppedText* dropped) {
    Bytes bytes;
    switch (form) {
    case Param3Form::None:
        // This form stores nothing. A text that is not blank is noted as having no parameter to go
        // into.
        if (dropped && !trimBlanks(text).empty()) dropped->whole = DroppedText::Whole::NoParameter;
        return {};
    case Param3Form::RelationList: {
        const RelationList relations = parseRelationList(text, context, dropped);
        // The relation list, hex and raw forms return straight away, so the empty-bytes check
        // after the switch never marks them as stored as nothing.
        noteRelationsStoredAsNothing(relations, dropped, context);
        return encodeRelationList(relations);
    }
    case Param3Form::HexBytes: return encodeHexBytes(parseHexBytes(text, dropped));
    case Param3Form::RawText: return encodeRawText(parseRawText(text, dropped));
    // The forms that break out of the switch fall through to the overflow check below.
    case Param3Form::Expression: bytes = encodeExpression(parseExpression(text, context, dropped)); break;
    case Param3Form::ArgumentList: bytes = encodeArgumentList(parseArgumentList(text, context, dropped)); break;
    case Param3Form::CallForm: bytes = encodeCallForm(parseCallForm(text, context, dropped)); break;
    case Param3Form::IndexedCallForm:
        bytes = encodeIndexedCallForm(parseIndexedCallForm(text, context, dropped));
        break;
    }
    // These forms carry their own length byte and store at least that; nothing means it overflowed.
    if (bytes.empty() && dropped) dropped->whole = DroppedText::Whole::StoredAsNothing;
    return bytes;
}

std::string param3EditText(Param3Form form, ByteView bytes, const LangContext& context) {
    switch (form) {
    case Param3Form::None: return {};
    case Param3Form::Expression: return printExpression(decodeExpression(bytes), context);
    case Param3Form::ArgumentList: return printArgumentList(decodeArgumentList(bytes), context);
    case Param3Form::RelationList: return printRelationList(decodeRelationList(bytes), context);
    // The empty name makes the printed call read back, through parseCallForm, to the same call.
    case Param3Form::CallForm: return printCallForm(decodeCallForm(bytes), {}, context);
    case Param3Form::IndexedCallForm: return printIndexedCallForm(decodeIndexedCallForm(bytes), {}, context);
    case Param3Form::HexBytes: return printHexBytes(decodeHexBytes(bytes));
    case Param3Form::RawText: return printRawText(decodeRawText(bytes));
    }
    return {};
}

std::vector<std::string> param3Items(ByteView bytes, const LangContext& context) {
    std::vector<std::string> items;
    for (const Expression& item : decodeArgumentList(bytes)) items.push_back(printExpression(item, context));
    return items;
}

std::string param3CallText(ByteView bytes, std::string_view name, const LangContext& context) {
    return printCallForm(decodeCallForm(bytes), name, context);
}

std::string param3IndexedCallText(ByteView bytes, std::string_view name, const LangContext& context) {
    return printIndexedCallForm(decodeIndexedCallForm(bytes), name, context);
}

std::string editorParam3Text(std::string_view typed) {
    static const std::string openQuote = toGbk("“");
    static const std::string closeQuote = toGbk("”");
    const std::string text = trimBlanks(typed);
    // If any ASCII double quote is present, the text is returned only trimmed. Full-width quotes
    // then stay as they are, for example inside an ASCII-quoted string.
    if (text.find('"') != std::string::npos) return text;
    // Walked by characters, so the trail byte of one character and the lead byte of the next never
    // pass for a quote.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // A lead byte in the last position is taken as one byte, so the view never reaches past
        // the end of the text.
        const size_t width = isGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        const std::string_view character(text.data() + i, width);
        // For example, “ab” typed with full-width quotes becomes "ab" with ASCII double quotes;
        // every other character is copied unchanged.
        out += character == openQuote || character == closeQuote ? std::string_view("\"") : character;
        i += width;
    }
    return out;
}

}  // namespace lumio
