/*
 * Holds the rule catalogue and runs the checks. checkProgram builds one CheckInput, lets each
 * check function append findings, then sorts them. finding gives each new Finding the severity its
 * rule has in the catalogue, and the catalogue's order breaks ties between findings at the same
 * statement.
 */
#include "core/analysis/program_checks.h"

#include <algorithm>

#include "core/analysis/check_rules.h"
#include "core/text/gbk.h"

namespace lumio {

const char* severityId(Severity severity) {
    switch (severity) {
        case Severity::Error: return "error";
        case Severity::Warning: return "warning";
        case Severity::Info: return "info";
    }
    return "info";
}

const std::string& severityWord(Severity severity) {
    static const std::string words[] = {toGbk("错误"), toGbk("警告"), toGbk("信息")};
    // Indexed by the enum's value, so the words must follow the order Error, Warning, Info.
    return words[static_cast<size_t>(severity)];
}

const std::vector<CheckRule>& checkRules() {
    static const std::vector<CheckRule> rules{
        {"block-unbalanced", Severity::Error, "语句块结束没有对应的开始，或语句块开始到程序结束仍未结束"},
        {"call-empty-function", Severity::Error, "调用没有语句的函数，或启动没有语句的线程"},
        {"dangling-condition", Severity::Warning, "条件之后没有动作"},
        {"shared-write", Severity::Warning, "输出或全局变量被多个线程写入"},
        {"unused-name", Severity::Info, "没有被任何语句使用的用户名称"},
        {"unused-function", Severity::Info, "有语句但从未被调用的函数或从未被启动的线程"},
    };
    return rules;
}

const CheckRule* checkRule(std::string_view id) {
    // Linear search by id, returning nullptr for an id not in the catalogue.
    for (const CheckRule& rule : checkRules())
        if (id == rule.id) return &rule;
    return nullptr;
}

namespace analysis {

Finding finding(const char* rule, std::optional<StatementPlace> place, std::string message) {
    const CheckRule* known = checkRule(rule);
    // An id missing from the catalogue gets Info severity.
    return Finding{rule, known ? known->severity : Severity::Info, place, std::move(message)};
}

}  // namespace analysis

std::vector<Finding> checkProgram(const Program& program, const LangContext& context, CheckScope scope) {
    // When the caller has no cross-references, they are computed here for the context's edition.
    return checkProgram(program, crossReferences(program, context.edition), context, scope);
}

std::vector<Finding> checkProgram(const Program& program, const CrossReferences& references, const LangContext& context,
                                  CheckScope scope) {
    using namespace analysis;
    const CheckInput input{program, references, context};
    std::vector<Finding> findings;
    checkBlocks(input, findings);
    checkDanglingConditions(input, findings);
    // A statement list gets only the block-balance and dangling-condition checks; the other four
    // run only on a whole program.
    if (scope == CheckScope::Program) {
        checkEmptyCalls(input, findings);
        checkSharedWrites(input, findings);
        checkUnusedNames(input, findings);
        checkUnusedFunctions(input, findings);
    }
    auto ruleOrder = [](const Finding& finding) {
        const auto& rules = checkRules();
        // For an id not in the catalogue, find_if returns end, so that finding sorts after every
        // known rule.
        return std::find_if(rules.begin(), rules.end(), [&](const CheckRule& rule) { return finding.rule == rule.id; }) -
               rules.begin();
    };
    std::stable_sort(findings.begin(), findings.end(), [&](const Finding& left, const Finding& right) {
        // Findings with a place come before those without one.
        if (left.place.has_value() != right.place.has_value()) return left.place.has_value();
        if (left.place && right.place) {
            const int leftStore = storeOrder(left.place->store);
            const int rightStore = storeOrder(right.place->store);
            if (leftStore != rightStore) return leftStore < rightStore;
            if (left.place->index != right.place->index) return left.place->index < right.place->index;
        }
        // Within one place and rule, stable_sort keeps the order in which the checks emitted the
        // findings.
        return ruleOrder(left) < ruleOrder(right);
    });
    return findings;
}

size_t countFindings(const std::vector<Finding>& findings, Severity severity) {
    return static_cast<size_t>(
        std::count_if(findings.begin(), findings.end(), [&](const Finding& finding) { return finding.severity == severity; }));
}

}  // namespace lumio
