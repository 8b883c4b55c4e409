#pragma once
// Program checks: faults a program shows before it is written to a board, each found by a rule with
// an id, a severity and a Chinese message. Every rule is decided from the program alone.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/cross_references.h"
#include "core/analysis/program_stores.h"
#include "core/lang/context.h"
#include "core/model/program.h"

namespace lumio {

enum class Severity : std::uint8_t { Error, Warning, Info };

// "error", "warning", "info".
const char* severityId(Severity severity);
// "错误", "警告", "信息" (GBK).
const std::string& severityWord(Severity severity);

struct CheckRule {
    const char* id;        // "block-unbalanced", ...
    Severity severity;
    const char* summary;   // what it finds, UTF-8 (Chinese)
};

// The rules, in the order their findings are listed at one statement:
//   block-unbalanced (error)     a block end without its begin, or a begin left open at the end of a store
//   call-empty-function (error)  a call of a function that holds no statements, or one that does not exist;
//                                starting a thread that holds none (or, in the classic edition, any thread)
//   dangling-condition (warning) conditions with no action after them before the store or their block ends
//   shared-write (warning)       an output or global variable written from more than one thread (the main
//                                program counts as one; a function counts for every thread that calls it)
//   unused-name (info)           a user name that no statement uses
//   unused-function (info)       a function or thread that holds statements but is never called or started
const std::vector<CheckRule>& checkRules();
const CheckRule* checkRule(std::string_view id);

struct Finding {
    std::string rule;  // the rule's id
    Severity severity = Severity::Info;
    std::optional<StatementPlace> place;  // none for a finding about the user names
    std::string message;                  // GBK
    friend bool operator==(const Finding&, const Finding&) = default;
};

// What the checked statements are: a whole program, or one statement list (a block file), where
// only the rules that need nothing beyond the list apply.
enum class CheckScope { Program, StatementList };

// The findings, ordered by store and statement (findings about the names last), then by rule.
std::vector<Finding> checkProgram(const Program& program, const LangContext& context,
                                  CheckScope scope = CheckScope::Program);
// The same with the program's cross-references already at hand.
std::vector<Finding> checkProgram(const Program& program, const CrossReferences& references, const LangContext& context,
                                  CheckScope scope = CheckScope::Program);

size_t countFindings(const std::vector<Finding>& findings, Severity severity);

}  // namespace lumio
