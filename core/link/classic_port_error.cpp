/*
 * Maps each classic-port call to the name the failure box shows, then formats that box with the
 * failure in words and the COM port number, under the caption "Application Error".
 */
#include "core/link/classic_port_error.h"

#include "core/text/bytes.h"

namespace lumio {

std::string_view classicPortCallName(ClassicPortCall call) {
    switch (call) {
        case ClassicPortCall::SetTimeouts: return "SetCommTimeouts()";
        case ClassicPortCall::SetMask: return "SetCommMask()";
        case ClassicPortCall::GetState: return "GetCommState()";
        case ClassicPortCall::BuildLineSettings: return "BuildCommDCB()";
        case ClassicPortCall::SetState: return "SetCommState()";
        case ClassicPortCall::WaitEvent: return "WaitCommEvent()";
        case ClassicPortCall::Write: return "WriteFile()";
        case ClassicPortCall::Read: return "ReadFile()";
        case ClassicPortCall::WriteResult: return "GetOverlappedResults() in WriteFile()";
        case ClassicPortCall::ReadResult: return "GetOverlappedResults() in ReadFile()";
    }
    // A value outside the enumerators gives an empty name, so the box shows nothing in the first
    // %s.
    return {};
}

UserMessage classicPortErrorMessage(ClassicPortCall call, LinkFailure failure, int port) {
    // Copied into a std::string so %s receives a null-terminated pointer; a string_view's data
    // need not end in one.
    const std::string name(classicPortCallName(call));
    const std::string words = linkFailureText(failure);
    return {formatText("WARNING:  %s Failed with the following error: \n%s\nPort: %d\n", name.c_str(), words.c_str(),
                       port),
            "Application Error"};
}

}  // namespace lumio
