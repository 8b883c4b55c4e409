#pragma once
// Shared by the analysis tests: operand roles as one readable line, and small programs.
#include <string>

#include "core/analysis/operand_roles.h"
#include "core/model/program.h"
#include "core/text/gbk.h"
#include "tests/support/statements.h"

namespace lumio::testing {

// "write 输出3, read 整数1": each use as its role id and the operand's default name, in order.
inline std::string rolesText(const StatementRoles& roles, Edition edition = Edition::Current) {
    std::string text;
    for (const OperandUse& use : roles.uses) {
        if (!text.empty()) text += ", ";
        text += std::string(roleId(use.role)) + " " + toUtf8(operandDefaultName(use.operand, edition));
    }
    return text;
}

inline std::string rolesText(const Statement& statement, Edition edition = Edition::Current) {
    return rolesText(operandRoles(statement, edition), edition);
}

// A store of the given statements, depths computed.
inline ProgramStore storeOf(std::initializer_list<Statement> statements) {
    ProgramStore store;
    store.statements = statements;
    store.recomputeDepths();
    return store;
}

}  // namespace lumio::testing
