/*
 * Fills a StatementRoles for one statement through RoleCollector, whose methods each read one
 * shape of stored parameter. expression records every operand its tokens name, and target records
 * what an assignment writes. numbered and numberedRange turn typed resource numbers into operands,
 * while thread and calledFunction handle indexes that may only be known at run time.
 * collectOperandRoles clears the result and hands the statement to the action or condition walker,
 * which calls these methods; every use goes through add, so the list keeps first-seen order
 * without duplicates.
 */
#include "core/analysis/operand_roles.h"

#include <algorithm>

#include "core/analysis/role_collector.h"
#include "core/lang/expressions/argument_list.h"
#include "core/model/store_ref.h"
#include "core/text/gbk.h"

namespace lumio {
namespace analysis {
namespace {

// The system word 线程启动 starts a thread the program names only at run time.
constexpr int kThreadStartWord = 85;

// The value of a lone integer constant (decimal or hexadecimal).
std::optional<std::int32_t> constantValue(const Expression& expression) {
    // Only an expression of exactly one integer or hexadecimal token counts; anything spread over
    // several tokens, such as arithmetic, is not a constant here.
    if (expression.tokens.size() != 1) return std::nullopt;
    const Token& token = expression.tokens.front();
    if (token.kind != TokenKind::Integer && token.kind != TokenKind::HexInteger) return std::nullopt;
    return token.value;
}

// The index of the "]" that closes the "[" at `open`, or npos.
size_t closingBracket(const std::vector<Token>& tokens, size_t open) {
    // Depth starts at zero and the "[" at `open` raises it to one. Nested pairs inside are
    // skipped, and only the matching "]" brings depth back to zero.
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (isOperatorToken(tokens[i], '[')) ++depth;
        if (isOperatorToken(tokens[i], ']') && --depth == 0) return i;
    }
    return std::string::npos;
}

}  // namespace

void RoleCollector::add(const Operand& operand, OperandRole role) {
    const OperandUse use{operand, role};
    // The linear search keeps one entry per operand and role pair; the same operand both read and
    // written gets two entries.
    if (std::find(roles_.uses.begin(), roles_.uses.end(), use) == roles_.uses.end()) roles_.uses.push_back(use);
}

void RoleCollector::expression(const Expression& expression, OperandRole role) {
    const std::vector<Token>& tokens = expression.tokens;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const std::optional<Operand> operand = operandOfToken(token, edition_);
        if (!operand) continue;
        // A function token is a call whatever role the caller asked for.
        if (token.kind == TokenKind::Function) {
            add(*operand, OperandRole::Call);
        } else if (token.kind == TokenKind::SystemWord) {
            // The word still gets its own use recorded below; the flag only says that some thread
            // may start.
            if (token.index == kThreadStartWord) startsUnknownThread();
            // A system word directly followed by "(" is a system function being called, so it is
            // recorded as Call rather than the surrounding role.
            const bool called = i + 1 < tokens.size() && isOperatorToken(tokens[i + 1], '(');
            add(*operand, called ? OperandRole::Call : role);
        } else {
            add(*operand, role);
        }
    }
}

void RoleCollector::expressions(std::span<const Expression> items, OperandRole role, size_t from) {
    for (size_t i = from; i < items.size(); ++i) expression(items[i], role);
}

void RoleCollector::target(const Expression& target) {
    const std::vector<Token>& tokens = target.tokens;
    // A lone operand token is written. A lone function token is left to the read path below, where
    // it is recorded as a call.
    if (tokens.size() == 1 && tokens.front().kind != TokenKind::Function) {
        if (const auto operand = operandOfToken(tokens.front(), edition_)) {
            add(*operand, OperandRole::Write);
            return;
        }
    }
    // This path is taken only when the first "[" closes at the last token, so the whole target is
    // one indexed access. For "[", "整数1", "]" the base is written and 整数1 inside the brackets is
    // read.
    if (!tokens.empty() && isOperatorToken(tokens.front(), '[') && closingBracket(tokens, 0) == tokens.size() - 1) {
        if (const auto base = operandOfToken(tokens.front(), edition_)) {
            add(*base, OperandRole::Write);
            expression(Expression{std::vector<Token>(tokens.begin() + 1, tokens.end() - 1)}, OperandRole::Read);
            return;
        }
    }
    // Any other target shape names no single written operand, so everything in it is recorded as
    // read.
    expression(target, OperandRole::Read);
}

bool RoleCollector::numbered(const Expression& item, TokenKind kind, OperandRole role) {
    if (const auto value = constantValue(item)) {
        // A constant outside 0..255 cannot be a resource number: nothing is recorded, and false
        // tells the caller that no operand was named.
        if (*value < 0 || *value > 255) return false;
        add(kind, *value, role);
        return true;
    }
    if (item.tokens.size() == 1 && item.tokens.front().kind == kind) {
        if (const auto operand = operandOfToken(item.tokens.front(), edition_)) {
            add(*operand, role);
            return true;
        }
    }
    // A computed number names no resource, so its own operands are read and false is returned.
    expression(item, OperandRole::Read);
    return false;
}

void RoleCollector::numberedRange(const Expression& first, const Expression& last, TokenKind kind, OperandRole role) {
    const auto low = constantValue(first);
    const auto high = constantValue(last);
    // Both ends must be constants in 0..255 with low <= high. For ends 2 and 4, the operands
    // numbered 2, 3 and 4 get the role; otherwise both ends are only read.
    if (!low || !high || *low < 0 || *high > 255 || *low > *high) {
        expression(first, OperandRole::Read);
        expression(last, OperandRole::Read);
        return;
    }
    for (int number = *low; number <= *high; ++number) add(kind, number, role);
}

void RoleCollector::thread(const Expression& item, OperandRole role) {
    if (const auto value = constantValue(item)) {
        // A constant outside 1..kThreadCount records nothing and does not mark an unknown thread.
        if (*value >= 1 && *value <= kThreadCount) add(threadOperand(*value), role);
        return;
    }
    expression(item, OperandRole::Read);
    // Only starting a thread by a computed number widens to any thread; pausing or stopping one
    // that way only reads the number.
    if (role == OperandRole::Start) startsUnknownThread();
}

void RoleCollector::calledFunction(const Expression& object) {
    // False covers both a computed index and a constant outside 0..255, and either one marks the
    // call as going to an unknown function.
    if (!numbered(object, TokenKind::Function, OperandRole::Call)) callsUnknownFunction();
}

void RoleCollector::relation(const Relation& relation, bool assigns) {
    // Only an "=" relation in an assigning context writes its left side; every other relation
    // reads both sides.
    if (assigns && relation.code == RelationCode::Equal && !relation.left.empty()) {
        target(relation.left);
    } else {
        expression(relation.left, OperandRole::Read);
    }
    expression(relation.right, OperandRole::Read);
}

void RoleCollector::call(const Expression& result, RelationCode code, const ArgumentList& arguments, bool assigns,
                         OperandRole argumentRole) {
    if (assigns && code == RelationCode::Equal) {
        target(result);
    } else {
        expression(result, OperandRole::Read);
    }
    // Arguments take whatever role the caller passes in, not a fixed Read.
    expressions(arguments, argumentRole);
}

std::vector<Expression> expressionItems(ByteView param3, bool isList) {
    if (isList) return decodeArgumentList(param3);
    Expression single = decodeExpression(param3);
    // An empty single expression gives no items rather than one empty item.
    if (single.empty()) return {};
    return {std::move(single)};
}

}  // namespace analysis

const char* roleId(OperandRole role) {
    switch (role) {
        case OperandRole::Read: return "read";
        case OperandRole::Write: return "write";
        case OperandRole::Call: return "call";
        case OperandRole::Start: return "start";
        case OperandRole::Use: return "use";
    }
    // Reached only for a value outside the enum.
    return "use";
}

const std::string& roleWord(OperandRole role) {
    static const std::string words[] = {toGbk("读"), toGbk("写"), toGbk("调用"), toGbk("启动"), toGbk("使用")};
    // Indexed by the enum's value, so the words must stay in the order Read, Write, Call, Start,
    // Use.
    return words[static_cast<size_t>(role)];
}

void collectOperandRoles(const Statement& statement, Edition edition, StatementRoles& roles) {
    // Clearing first lets a caller reuse one StatementRoles across statements without leftover
    // uses or flags.
    roles.clear();
    analysis::RoleCollector collector(edition, roles);
    if (statement.isAction)
        analysis::collectActionRoles(statement, collector);
    else
        analysis::collectConditionRoles(statement, collector);
}

StatementRoles operandRoles(const Statement& statement, Edition edition) {
    StatementRoles roles;
    collectOperandRoles(statement, edition, roles);
    return roles;
}

}  // namespace lumio
