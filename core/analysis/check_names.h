#pragma once
// How check messages name an operand: «报警（函数3）» when it has a user name, «函数3» otherwise (GBK).
#include <string>

#include "core/analysis/operand.h"

namespace lumio::analysis {

std::string namedOperand(const Operand& operand, const LangContext& context);

}  // namespace lumio::analysis
