#pragma once
// The statements whose parameter 3 is a remote code a board can learn for the editor: the actions that
// send a universal infrared code (kind 19, parameter 1 = 1) or a radio code (kind 19, parameter 1 = 3),
// and the condition on a received radio code (kind 15, object 4, mode 1).
#include <optional>

#include "core/model/statement.h"

namespace lumio {

enum class RemoteLearn { Radio, Infrared };

// The code `statement` takes, nothing for any other statement.
std::optional<RemoteLearn> learnableRemoteCode(const Statement& statement);

}  // namespace lumio
