#pragma once
// Operand roles: for one statement, every operand it touches and how. Roles come from the stored
// statement alone (kind, parameter codes and the decoded parameter-3 forms), never from its text.
//
// - Conditions read what they test (a for-loop header also writes the variables its "=" relations
//   assign).
// - Actions write the operand their parameter codes or their first item name (输出3, 全局整数5, 数组2)
//   and read what their parameter 3 reads; "赋值给" targets are written; an expression statement writes
//   the left-hand side of each "=" and reads the rest.
// - Calls of user functions (函数5, from the parameter codes, a 函数 token or a constant index) are
//   Call; starting a thread is Start; pausing or stopping one is Use.
// - Settings, ports a statement sends through, IO pins, network controllers and the arguments of
//   system functions are Use: the catalogue does not say which way data flows.
// A number typed where the catalogue expects a resource number («闭合第 3 路») names that resource;
// a number computed at run time («闭合第 整数1 路») names none, and its own operands are read.
#include <cstdint>
#include <vector>

#include "core/analysis/operand.h"
#include "core/edition.h"
#include "core/model/statement.h"

namespace lumio {

enum class OperandRole : std::uint8_t { Read, Write, Call, Start, Use };

// "read", "write", "call", "start", "use".
const char* roleId(OperandRole role);
// "读", "写", "调用", "启动", "使用" (GBK).
const std::string& roleWord(OperandRole role);

struct OperandUse {
    Operand operand;
    OperandRole role = OperandRole::Read;
    friend bool operator==(const OperandUse&, const OperandUse&) = default;
};

struct StatementRoles {
    // In the order the statement names them; an operand named twice with one role is listed once.
    std::vector<OperandUse> uses;
    // A user function chosen at run time (函数[整数1](...)): any function may be called.
    bool callsUnknownFunction = false;
    // A thread chosen at run time (启动线程 整数1, or the system word 线程启动): any thread may start.
    bool startsUnknownThread = false;

    void clear() {
        uses.clear();
        callsUnknownFunction = false;
        startsUnknownThread = false;
    }
};

// Replaces `roles` with the roles of `statement` (reusing its storage).
void collectOperandRoles(const Statement& statement, Edition edition, StatementRoles& roles);
StatementRoles operandRoles(const Statement& statement, Edition edition = Edition::Current);

}  // namespace lumio
