/*
 * Converts between tokens, operands and their names. operandOfToken turns a token, or the base of
 * an indexed "[", into an Operand, and tokenOf goes back the other way so the token layer can
 * print the default name. operandNamed works from typed text: it maps a user name to its default
 * name first, then reads it as «线程N» or classifies it as a token. Threads never pass through
 * tokens; they are recognised and printed here by the 线程 prefix and their number.
 */
#include "core/analysis/operand.h"

#include "core/lang/operands/rename_table.h"
#include "core/text/bytes.h"
#include "core/text/gbk.h"

namespace lumio {
namespace {

// Token kinds that name something the program reads, writes or calls. Constants (1, 8, 9, 22, 31,
// 32), operators and the kinds that print as nothing are not among them.
bool isOperandKind(TokenKind kind) {
    // Any kind not listed, Operator included, yields no operand, so operandOfToken must handle "["
    // before it reaches this test.
    switch (kind) {
        case TokenKind::LocalInteger: case TokenKind::GlobalInteger: case TokenKind::FunctionParameter:
        case TokenKind::Timer: case TokenKind::GlobalFloat: case TokenKind::SystemWord:
        case TokenKind::PinA: case TokenKind::PinB: case TokenKind::PinC: case TokenKind::PinD:
        case TokenKind::PinE: case TokenKind::PinF: case TokenKind::PinG: case TokenKind::PinH:
        case TokenKind::PulseCounter: case TokenKind::LocalFloat: case TokenKind::Udp: case TokenKind::Tcp:
        case TokenKind::LocalArray: case TokenKind::GlobalArray: case TokenKind::DataPort:
        case TokenKind::Input: case TokenKind::Output: case TokenKind::BitVariable: case TokenKind::Can:
        case TokenKind::Infrared: case TokenKind::RemoteTransmitter: case TokenKind::AnalogInput:
        case TokenKind::Iic: case TokenKind::Spi: case TokenKind::OnlineSwitch: case TokenKind::Encoder:
        case TokenKind::AnalogOutput: case TokenKind::InputCounter: case TokenKind::Function:
        case TokenKind::InputCloseCount: case TokenKind::InputOpenCount: case TokenKind::OutputCloseCount:
        case TokenKind::OutputOpenCount: case TokenKind::ArraySlice:
            return true;
        default:
            return false;
    }
}

// The bases an indexed "[" carries that are operands of their own kind. The stored-only bases 24 and
// 26 print under other words (局部变量, 内部变量) and are left out, as is a "[" without a base.
bool isIndexedBaseKind(int kind) {
    // Besides the indexable kinds, PulseCounter and Can bases are also taken as the operand an
    // indexed "[" names.
    return isIndexableKind(kind) || kind == static_cast<int>(TokenKind::PulseCounter) ||
           kind == static_cast<int>(TokenKind::Can);
}

const std::string& threadWord() {
    static const std::string word = toGbk("线程");
    return word;
}

// Rebuilds the token an operand stands for, so tokenText can print its default name. The number is
// narrowed to the one-byte index, while a slice carries its scope and three parts instead.
Token tokenOf(const Operand& operand) {
    Token token;
    token.kind = operand.tokenKind();
    if (token.kind == TokenKind::ArraySlice) {
        token.scope = operand.scope;
        token.sliceA = operand.number;
        token.sliceB = operand.sliceB;
        token.sliceC = operand.sliceC;
    } else {
        token.index = static_cast<std::uint8_t>(operand.number);
    }
    return token;
}

// «线程N» with N in 1..100.
std::optional<Operand> threadNamed(std::string_view name) {
    if (!startsWith(name, threadWord())) return std::nullopt;
    const std::string_view digits = name.substr(threadWord().size());
    // At most three digits keeps the value under 1000 before the range test. A leading zero is
    // accepted, so «线程07» gives thread 7, while «线程0» and «线程101» give nothing.
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    int number = 0;
    for (const char c : digits) {
        if (!isAsciiDigit(c)) return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 100) return std::nullopt;
    return threadOperand(number);
}

}  // namespace

Operand operandOfKind(TokenKind kind, int number) {
    Operand operand;
    operand.kind = static_cast<std::uint8_t>(kind);
    // Only the low byte of the number is kept, matching the one-byte token index: 5 stays 5, and
    // 261 becomes 5.
    operand.number = static_cast<std::uint16_t>(number & 0xFF);
    return operand;
}

Operand threadOperand(int number) {
    Operand operand;
    operand.kind = kThreadOperand;
    operand.number = static_cast<std::uint16_t>(number);
    return operand;
}

std::optional<Operand> operandOfToken(const Token& token, Edition edition) {
    if (token.kind == TokenKind::Operator) {
        if (token.index != '[') return std::nullopt;
        // An indexed "[" keeps its base kind in bits 8 to 15 of its value and the base's number in
        // the low byte. The operand is the base, not the index expression.
        const int baseKind = (token.value >> 8) & 0xFF;
        if (!isIndexedBaseKind(baseKind) || !kindExists(baseKind, edition)) return std::nullopt;
        return operandOfKind(static_cast<TokenKind>(baseKind), token.value & 0xFF);
    }
    if (!isOperandKind(token.kind) || !kindExists(kindCode(token), edition)) return std::nullopt;
    if (token.kind == TokenKind::ArraySlice) {
        Operand operand;
        operand.kind = static_cast<std::uint8_t>(TokenKind::ArraySlice);
        operand.scope = token.scope;
        operand.number = token.sliceA;
        operand.sliceB = token.sliceB;
        // Only the low three bits of sliceC are kept, which gives the 0..7 range Operand
        // documents.
        operand.sliceC = static_cast<std::uint8_t>(token.sliceC & 7);
        return operand;
    }
    return operandOfKind(token.kind, token.index);
}

std::string operandDefaultName(const Operand& operand, Edition edition) {
    // Threads have no token, so their name is built here: thread 2 prints as 线程 followed by "2".
    if (operand.isThread()) return threadWord() + std::to_string(operand.number);
    return tokenText(tokenOf(operand), LangContext{edition, nullptr});
}

std::string operandDisplayName(const Operand& operand, const LangContext& context) {
    return displayName(context.names, operandDefaultName(operand, context.edition));
}

std::string operandUserName(const Operand& operand, const LangContext& context) {
    const std::string defaultName = operandDefaultName(operand, context.edition);
    std::string shown = displayName(context.names, defaultName);
    // A user name equal to the default name reads the same as having no entry at all, so both give
    // the empty text.
    return shown == defaultName ? std::string() : shown;
}

std::optional<Operand> operandNamed(std::string_view gbkName, const LangContext& context) {
    const std::string name = trimSpaces(gbkName);
    if (name.empty()) return std::nullopt;
    // A user name is turned back into its default name first, so one lookup path serves both
    // spellings.
    const std::string defaultName = canonicalName(context.names, name);
    // The thread form is tried before token classification because no token kind stands for a
    // thread.
    if (auto thread = threadNamed(defaultName)) return thread;
    return operandOfToken(classifyToken(defaultName, context), context.edition);
}

}  // namespace lumio
