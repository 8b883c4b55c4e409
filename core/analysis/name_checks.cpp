// unused-name: user names no statement uses.
#include "core/analysis/check_rules.h"
#include "core/text/gbk.h"

namespace lumio::analysis {

// A name is used when a statement uses its operand, or, for a function or thread, when that store
// holds statements (its lists show the name). Names of texts that name no operand are left alone.
void checkUnusedNames(const CheckInput& input, std::vector<Finding>& findings) {
    const Program& program = input.program;
    const LangContext plain{input.context.edition, nullptr};
    for (const RenameEntry& entry : program.names.entries) {
        if (entry.defaultName.empty() || entry.userName.empty()) continue;
        const auto operand = operandNamed(entry.defaultName, plain);
        if (!operand || !input.references.usesOf(*operand).empty()) continue;
        if (operand->isThread() && input.context.edition == Edition::Current && !program.thread(operand->number).empty())
            continue;
        if (operand->tokenKind() == TokenKind::Function && operand->number >= 1 && operand->number <= kFunctionCount &&
            !program.function(operand->number).empty())
            continue;
        findings.push_back(finding("unused-name", std::nullopt,
                                   toGbk("用户名称“") + entry.userName + toGbk("”（") + entry.defaultName +
                                       toGbk("）没有被任何语句使用")));
    }
}

}  // namespace lumio::analysis
