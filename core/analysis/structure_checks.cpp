// block-unbalanced and dangling-condition: how the statements of each store fit together.
#include <vector>

#include "core/analysis/check_rules.h"
#include "core/text/gbk.h"

namespace lumio::analysis {

void checkBlocks(const CheckInput& input, std::vector<Finding>& findings) {
    static const std::string endWithoutBegin = toGbk("语句块结束“}”没有对应的语句块开始“{”");
    static const std::string beginLeftOpen = toGbk("语句块开始“{”到程序结束仍没有对应的语句块结束“}”");
    std::vector<std::uint32_t> open;
    for (const StoreRef store : programStores(input.context.edition)) {
        const ProgramStore& statements = input.program.store(store);
        open.clear();
        for (std::uint32_t index = 0; index < statements.count(); ++index) {
            const Statement& statement = statements[index];
            if (statement.isBlockBegin()) {
                open.push_back(index);
            } else if (statement.isBlockEnd()) {
                if (open.empty())
                    findings.push_back(finding("block-unbalanced", StatementPlace{store, index}, endWithoutBegin));
                else
                    open.pop_back();
            }
        }
        for (const std::uint32_t index : open)
            findings.push_back(finding("block-unbalanced", StatementPlace{store, index}, beginLeftOpen));
    }
}

// A run of conditions guards the actions that follow it. A run that the end of its store, or the end of
// its block, follows directly guards nothing.
void checkDanglingConditions(const CheckInput& input, std::vector<Finding>& findings) {
    static const std::string atStoreEnd = toGbk("条件之后到程序结束没有动作");
    static const std::string atBlockEnd = toGbk("条件之后紧接着语句块结束“}”，没有动作");
    for (const StoreRef store : programStores(input.context.edition)) {
        const ProgramStore& statements = input.program.store(store);
        std::uint32_t runStart = 0;
        for (std::uint32_t index = 0; index <= statements.count(); ++index) {
            const bool atEnd = index == statements.count();
            if (!atEnd && !statements[index].isAction) continue;
            if (index > runStart) {  // statements runStart .. index - 1 are conditions
                if (atEnd)
                    findings.push_back(finding("dangling-condition", StatementPlace{store, runStart}, atStoreEnd));
                else if (statements[index].isBlockEnd())
                    findings.push_back(finding("dangling-condition", StatementPlace{store, runStart}, atBlockEnd));
            }
            runStart = index + 1;
        }
    }
}

}  // namespace lumio::analysis
