#pragma once
// The rules behind checkProgram, each appending its findings. Not part of the analysis API.
#include <vector>

#include "core/analysis/program_checks.h"

namespace lumio::analysis {

struct CheckInput {
    const Program& program;
    const CrossReferences& references;
    const LangContext& context;
};

Finding finding(const char* rule, std::optional<StatementPlace> place, std::string message);

void checkBlocks(const CheckInput& input, std::vector<Finding>& findings);             // block-unbalanced
void checkDanglingConditions(const CheckInput& input, std::vector<Finding>& findings);  // dangling-condition
void checkEmptyCalls(const CheckInput& input, std::vector<Finding>& findings);          // call-empty-function
void checkUnusedFunctions(const CheckInput& input, std::vector<Finding>& findings);     // unused-function
void checkSharedWrites(const CheckInput& input, std::vector<Finding>& findings);        // shared-write
void checkUnusedNames(const CheckInput& input, std::vector<Finding>& findings);         // unused-name

}  // namespace lumio::analysis
