#pragma once
// The pieces operand roles are built from: what an expression, a relation, a call or a numbered item
// of parameter 3 touches. Shared by the condition and the action roles; not part of the analysis API.
#include <span>

#include "core/analysis/operand_roles.h"
#include "core/lang/expressions/call_form.h"
#include "core/lang/expressions/relation.h"

namespace lumio::analysis {

class RoleCollector {
public:
    RoleCollector(Edition edition, StatementRoles& roles) : edition_(edition), roles_(roles) {}

    Edition edition() const { return edition_; }

    // An operand the statement's codes name.
    void add(const Operand& operand, OperandRole role);
    void add(TokenKind kind, int number, OperandRole role) { add(operandOfKind(kind, number), role); }

    // Every operand of the expression with `role`; user functions in it are called, system words
    // followed by "(" are called.
    void expression(const Expression& expression, OperandRole role);
    void expressions(std::span<const Expression> items, OperandRole role, size_t from = 0);
    // An expression that receives a value: a lone operand is written, and so is the base of an
    // indexed target («数组3[整数1]»: 数组3 written, 整数1 read); anything else is only read.
    void target(const Expression& expression);
    // An item that gives the number of a resource of `kind`: a constant (or an operand of that very
    // kind, as typed through a user name) names it with `role`; a number computed at run time names
    // none and its own operands are read. Returns whether it named one.
    bool numbered(const Expression& expression, TokenKind kind, OperandRole role);
    // The outputs first..last of a sequence, when both are constants.
    void numberedRange(const Expression& first, const Expression& last, TokenKind kind, OperandRole role);
    // A thread number: started, paused or stopped.
    void thread(const Expression& expression, OperandRole role);
    // A user function chosen by a number (an indexed call's object).
    void calledFunction(const Expression& expression);

    // A relation that assigns («整数0=整数0+1») writes its left side when `assigns` is set; otherwise
    // (a comparison) both sides are read.
    void relation(const Relation& relation, bool assigns);
    void call(const Expression& result, RelationCode code, const ArgumentList& arguments, bool assigns,
              OperandRole argumentRole);

    void callsUnknownFunction() { roles_.callsUnknownFunction = true; }
    void startsUnknownThread() { roles_.startsUnknownThread = true; }

private:
    Edition edition_;
    StatementRoles& roles_;
};

// The items of a parameter 3 that holds expressions: one for an Expression, the list's items for an
// ArgumentList; nothing for other bytes.
std::vector<Expression> expressionItems(ByteView param3, bool isList);

void collectConditionRoles(const Statement& statement, RoleCollector& collector);
void collectActionRoles(const Statement& statement, RoleCollector& collector);

}  // namespace lumio::analysis
