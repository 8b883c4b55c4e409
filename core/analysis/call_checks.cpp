// call-empty-function and unused-function: calls of user functions and starts of threads.
#include <array>

#include "core/analysis/check_names.h"
#include "core/analysis/check_rules.h"
#include "core/text/bytes.h"
#include "core/text/gbk.h"

namespace lumio::analysis {
namespace {

// Only operands of the Function token kind count as user functions, so calls of system functions
// are ignored by both rules below.
bool isUserFunction(const Operand& operand) { return operand.tokenKind() == TokenKind::Function; }

}  // namespace

// Leads with the user name in GBK quotes and puts the default name in parentheses; for example,
// function 3 with the user name 报警 gives “报警”（函数3）. Without a user name, only the default name is
// returned.
std::string namedOperand(const Operand& operand, const LangContext& context) {
    const std::string defaultName = operandDefaultName(operand, context.edition);
    const std::string userName = operandUserName(operand, context);
    if (userName.empty()) return defaultName;
    return toGbk("“") + userName + toGbk("”（") + defaultName + toGbk("）");
}

// Walks every use site once. A call of a user function is reported when its number is outside
// 1..kFunctionCount, or when that function has no statements. A thread start is reported in the
// Classic edition whatever the thread holds, and otherwise only when the thread has no statements.
void checkEmptyCalls(const CheckInput& input, std::vector<Finding>& findings) {
    const Program& program = input.program;
    const LangContext& context = input.context;
    for (const UseSite& site : input.references.sites()) {
        const Operand& operand = site.operand;
        if (site.role == OperandRole::Call && isUserFunction(operand)) {
            // The range is tested first, so program.function is only asked for numbers from 1 to
            // kFunctionCount.
            if (operand.number < 1 || operand.number > kFunctionCount)
                findings.push_back(finding("call-empty-function", site.place,
                                           toGbk("调用的") + namedOperand(operand, context) +
                                               toGbk("不存在（函数编号为1到100）")));
            else if (program.function(operand.number).empty())
                findings.push_back(finding("call-empty-function", site.place,
                                           toGbk("调用的") + namedOperand(operand, context) + toGbk("没有任何语句")));
        } else if (site.role == OperandRole::Start && operand.isThread()) {
            // Classic has no threads, so the thread's store is not looked up at all.
            if (context.edition == Edition::Classic)
                findings.push_back(finding("call-empty-function", site.place,
                                           toGbk("经典版没有线程，不能启动") + namedOperand(operand, context)));
            else if (program.thread(operand.number).empty())
                findings.push_back(finding("call-empty-function", site.place,
                                           toGbk("启动的") + namedOperand(operand, context) + toGbk("没有任何语句")));
        }
    }
}

// A function is called, or a thread started, when a statement outside its own store does so. When
// some statement calls a function (or starts a thread) chosen at run time, any of them may be, and
// the rule says nothing about that kind of store.
void checkUnusedFunctions(const CheckInput& input, std::vector<Finding>& findings) {
    const Program& program = input.program;
    // The arrays are indexed directly by the function or thread number, so slot 0 stays unused.
    std::array<bool, kFunctionCount + 1> called{};
    std::array<bool, kThreadCount + 1> started{};
    for (const UseSite& site : input.references.sites()) {
        const Operand& operand = site.operand;
        // A use counts only when it comes from another store. A function that calls itself, or a
        // thread that starts itself, is still reported as unused.
        const bool fromItself = site.place.store == (operand.isThread() ? StoreRef::thread(operand.number)
                                                                        : StoreRef::function(operand.number));
        if (fromItself) continue;
        // The upper bound keeps the number inside the array before it is used as an index.
        if (site.role == OperandRole::Call && isUserFunction(operand) && operand.number <= kFunctionCount)
            called[operand.number] = true;
        if (site.role == OperandRole::Start && operand.isThread() && operand.number <= kThreadCount)
            started[operand.number] = true;
    }
    // One run-time chosen call anywhere could reach any function, so no function is reported at
    // all.
    if (!input.references.callsUnknownFunction) {
        for (int number = 1; number <= kFunctionCount; ++number) {
            // Functions with no statements are never reported; only those with statements that
            // nothing calls.
            if (program.function(number).empty() || called[static_cast<size_t>(number)]) continue;
            // The finding points at statement 0 of the unused function's own store.
            findings.push_back(finding("unused-function", StatementPlace{*StoreRef::function(number), 0},
                                       namedOperand(operandOfKind(TokenKind::Function, number), input.context) +
                                           toGbk("有语句，但没有任何语句调用它")));
        }
    }
    if (input.context.edition == Edition::Current && !input.references.startsUnknownThread) {
        for (int number = 1; number <= kThreadCount; ++number) {
            if (program.thread(number).empty() || started[static_cast<size_t>(number)]) continue;
            findings.push_back(finding("unused-function", StatementPlace{*StoreRef::thread(number), 0},
                                       namedOperand(threadOperand(number), input.context) +
                                           toGbk("有语句，但没有任何语句启动它")));
        }
    }
}

}  // namespace lumio::analysis
