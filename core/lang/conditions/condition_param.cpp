/*
 * Turns the text typed for a condition's third parameter into stored bytes and back again.
 * encodeConditionParam finds the form from the statement's kind and first two parameters.
 * encodeParameter then runs that form's parser and encoder, and the result goes to setParam3.
 * Going back, conditionParameterTexts decodes param3 by the same form and prints it. ClockTime and
 * RemoteChannel reuse the ArgumentList code: their unit words become commas and spaces before
 * parsing, and are formatted back in when printing.
 */
#include "core/lang/conditions/condition_param.h"

#include <algorithm>

#include "core/lang/expressions/forms.h"
#include "core/text/gbk.h"
#include "core/text/text_table.h"

namespace lumio {
namespace {

// Replaces whole GBK characters only, so a match never straddles two characters.
std::string replaceCharacters(std::string_view text, std::string_view from, std::string_view to) {
    // Each step first tries `from` at i, and only then moves on by one whole character. That is 2
    // bytes for a GBK lead byte that has a following byte, otherwise 1, so i only ever stops at
    // the start of a character. A lead byte at the very end is copied on its own.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.substr(i, from.size()) == from) {
            out += to;
            i += from.size();
            continue;
        }
        const size_t width = isGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        out.append(text.substr(i, width));
        i += width;
    }
    return out;
}

// «8时30分0秒» is read as the arguments 8, 30, 0.
std::string clockTimeArguments(std::string_view text) {
    static const std::string hour = gbkLiteral("时");
    static const std::string minute = gbkLiteral("分");
    static const std::string second = gbkLiteral("秒");
    // Hour and minute become commas and second becomes a space, so «8时30分0秒» becomes "8,30,0 ".
    // parseArgumentList trims the trailing space and cuts at the commas, giving 8, 30 and 0.
    return replaceCharacters(replaceCharacters(replaceCharacters(text, hour, ","), minute, ","), second, " ");
}

// «地址3  第2路» is read as the arguments 3, 2.
std::string remoteChannelArguments(std::string_view text) {
    static const std::string address = gbkLiteral("地址");
    static const std::string channel = gbkLiteral("第");
    static const std::string route = gbkLiteral("路");
    // «地址3  第2路» becomes " 3  ,2 ", whose only comma outside parentheses splits it into the
    // arguments 3 and 2.
    return replaceCharacters(replaceCharacters(replaceCharacters(text, address, " "), channel, ","), route, " ");
}

Bytes encodeParameter(ConditionForm form, std::string_view text, const LangContext& context, DroppedText* dropped) {
    using Whole = DroppedText::Whole;
    Bytes bytes;
    switch (form) {
        case ConditionForm::None:
            // Only text that is not blank is reported as having no place to go. Either way the
            // empty result stores no parameter bytes.
            if (dropped && !trimBlanks(text).empty()) dropped->whole = Whole::NoParameter;
            return {};
        case ConditionForm::ConditionChain: {
            const ConditionChain chain = parseConditionChain(text, context, dropped);
            bytes = encodeConditionChain(chain);
            // encodeConditionChain gives nothing past 200 bytes, and nothing for a chain of nothing.
            if (bytes.empty() && !chain.empty() && dropped) {
                const bool anyRelation = std::any_of(chain.begin(), chain.end(), [](const ChainItem& item) {
                    return !item.isConnector() && !item.relation.right.empty();
                });
                if (anyRelation) dropped->whole = Whole::StoredAsNothing;
            }
            // A chain longer than kMaxChainBytes is stored as empty bytes.
            return bytes.size() > kMaxChainBytes ? Bytes() : bytes;
        }
        case ConditionForm::ForHeader: {
            const ForHeader header = parseForHeader(text, context, dropped);
            // Relations that would be stored as nothing are noted here instead. The header bytes
            // are returned at once and skip the empty-result check after the switch.
            noteRelationsStoredAsNothing(header.relations, dropped, context);
            return encodeForHeader(header);
        }
        // Hex and raw text return directly, so an empty result from them, as from empty input, is
        // not noted as stored as nothing.
        case ConditionForm::HexBytes: return parseHexBytes(text, dropped);
        case ConditionForm::RawText: return parseRawText(text, dropped);
        case ConditionForm::Expression: bytes = encodeExpression(parseExpression(text, context, dropped)); break;
        case ConditionForm::ArgumentList: bytes = encodeArgumentList(parseArgumentList(text, context, dropped)); break;
        case ConditionForm::ClockTime:
            bytes = encodeArgumentList(parseArgumentList(clockTimeArguments(text), context, dropped));
            break;
        case ConditionForm::RemoteChannel:
            bytes = encodeArgumentList(parseArgumentList(remoteChannelArguments(text), context, dropped));
            break;
        case ConditionForm::CallForm: bytes = encodeCallForm(parseCallForm(text, context, dropped)); break;
    }
    // These forms carry their own length byte and store at least that; nothing means it overflowed.
    if (bytes.empty() && dropped) dropped->whole = Whole::StoredAsNothing;
    return bytes;
}

}  // namespace

bool encodeConditionParam(Statement& statement, std::string_view text, const LangContext& context,
                          DroppedText* dropped) {
    const ConditionMode mode = conditionMode(statement.kind(), statement.param1(), statement.param2());
    // When setParam3 refuses the bytes, the KeptAsItWas note replaces any note that
    // encodeParameter set for the whole text.
    if (statement.setParam3(encodeParameter(mode.form, text, context, dropped))) return true;
    if (dropped) dropped->whole = DroppedText::Whole::KeptAsItWas;
    return false;
}

ConditionParameterTexts conditionParameterTexts(ConditionForm form, ByteView param3, std::string_view callName,
                                                const LangContext& context) {
    ConditionParameterTexts texts;
    // Decodes the list once and prints at most the first three arguments into texts.arguments.
    // Slots with no stored argument stay empty texts, and arguments past the third are not printed
    // into them.
    auto takeArguments = [&]() -> ArgumentList {
        ArgumentList arguments = decodeArgumentList(param3);
        for (size_t i = 0; i < texts.arguments.size() && i < arguments.size(); ++i)
            texts.arguments[i] = printExpression(arguments[i], context);
        return arguments;
    };
    switch (form) {
        case ConditionForm::None: break;
        case ConditionForm::Expression: texts.parameter = printExpression(decodeExpression(param3), context); break;
        // Here every argument is printed, while texts.arguments still holds only the first three.
        case ConditionForm::ArgumentList: texts.parameter = printArgumentList(takeArguments(), context); break;
        case ConditionForm::ClockTime: {
            static const std::string clock = gbkLiteral("%s时%s分%s秒");
            // Called only to fill texts.arguments. If only two arguments are stored, the third %s
            // gets an empty text.
            takeArguments();
            texts.parameter = formatText(clock.c_str(), texts.arguments[0].c_str(), texts.arguments[1].c_str(),
                                         texts.arguments[2].c_str());
            break;
        }
        case ConditionForm::RemoteChannel: {
            static const std::string channel = gbkLiteral("地址%s  第%s路");
            takeArguments();
            texts.parameter = formatText(channel.c_str(), texts.arguments[0].c_str(), texts.arguments[1].c_str());
            break;
        }
        case ConditionForm::ConditionChain:
            texts.parameter = printConditionChain(decodeConditionChain(param3), context);
            break;
        case ConditionForm::CallForm:
            texts.parameter = printCallForm(decodeCallForm(param3), callName, context);
            break;
        case ConditionForm::ForHeader: texts.parameter = printForHeader(decodeForHeader(param3), context); break;
        case ConditionForm::HexBytes: texts.parameter = hexPairs(param3); break;
        // The stored bytes are shown exactly as they are.
        case ConditionForm::RawText: texts.parameter = std::string(param3); break;
    }
    return texts;
}

std::string decodeConditionParam(const Statement& statement, const LangContext& context) {
    const ConditionMode mode = conditionMode(statement.kind(), statement.param1(), statement.param2());
    // Only the parameter text is kept; the argument texts are discarded.
    return conditionParameterTexts(mode.form, statement.param3(), " ", context).parameter;
}

}  // namespace lumio
