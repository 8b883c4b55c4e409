#pragma once
// What program analysis counts as one operand: a numbered resource or variable (输出3, 全局整数5, 定时器0),
// a user function (函数7), a thread (线程2), a system word (本机地址, 年) or an array slice (数组1_2_1).
// Constants are not operands. An operand's default name is the text the listing shows for it without
// user names; its user name comes from the program's RenameTable.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/lang/context.h"
#include "core/lang/operands/token.h"

namespace lumio {

// The kind of a thread operand. Threads are not tokens: they are named by number where a statement
// starts, pauses or stops one.
inline constexpr std::uint8_t kThreadOperand = 200;

struct Operand {
    std::uint8_t kind = 0;       // a TokenKind code (1..99), or kThreadOperand
    std::uint8_t scope = 0;      // array slice only: 0 local array, 1 global array
    std::uint16_t number = 0;    // resource, variable, function or thread number; system-word code; slice: sliceA
    std::uint16_t sliceB = 0;    // array slice only
    std::uint8_t sliceC = 0;     // array slice only (0..7)

    TokenKind tokenKind() const { return static_cast<TokenKind>(kind); }
    bool isThread() const { return kind == kThreadOperand; }

    friend auto operator<=>(const Operand&, const Operand&) = default;
};

Operand operandOfKind(TokenKind kind, int number);
Operand threadOperand(int number);

// The operand a token names: an operand token (kinds 1..99 other than constants) or the base of an
// indexed "[" token. Nothing for constants, operators, kinds without a printed name (5, 23, 46, 52..58)
// and kinds the edition does not have.
std::optional<Operand> operandOfToken(const Token& token, Edition edition);

// The default name («输出3», «线程2», «本机地址», «数组1_2_1»), GBK.
std::string operandDefaultName(const Operand& operand, Edition edition = Edition::Current);
// The name the listing shows: the user's name when the context's names give one, else the default.
std::string operandDisplayName(const Operand& operand, const LangContext& context);
// The user's name, or the empty text when the operand has none.
std::string operandUserName(const Operand& operand, const LangContext& context);

// The operand a typed name stands for: a user name of the context's names or a default name
// (read as the token layer reads a typed operand: «pa3» is PA3, «全局变量5» is 全局整数5), or «线程N».
// Nothing when the text names no operand (a constant, an operator, an unknown word).
std::optional<Operand> operandNamed(std::string_view gbkName, const LangContext& context);

}  // namespace lumio
