#pragma once
// The classic serial transport's message box for a failed port call: "WARNING:  %s Failed with the
// following error: \n%s\nPort: %d\n", caption "Application Error". The earlier program put the
// system's error text in the second place; here it is what happened in the user's words (the system's
// text goes to the standard error stream).
#include <string>
#include <string_view>

#include "core/link/link_failure.h"
#include "core/model/program_files.h"

namespace lumio {

// The port calls whose failure the message names.
enum class ClassicPortCall {
    SetTimeouts,
    SetMask,
    GetState,
    BuildLineSettings,
    SetState,
    WaitEvent,
    Write,
    Read,
    WriteResult,
    ReadResult,
};

// The call's name as the message shows it, e.g. "SetCommTimeouts()".
std::string_view classicPortCallName(ClassicPortCall call);

// The box for `call` failing with `failure` on COM port `port` (GBK).
UserMessage classicPortErrorMessage(ClassicPortCall call, LinkFailure failure, int port);

}  // namespace lumio
