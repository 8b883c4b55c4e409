#pragma once
// Why a link to a board failed, in words the user can act on. The transports sort their platform's
// errors into these kinds; the window, the classic "Application Error" box and the command line all say
// the kind's text, so the system's own wording (often English) never reaches the user. It goes to the
// standard error stream only, as one diagnostic line.
#include <string>

namespace lumio {

enum class LinkFailure {
    DeviceRemoved,      // the open port failed under the program: adapter pulled out, board switched off
    PortNotFound,       // no such serial port
    PortUnavailable,    // the port is held by another program, or the user may not open it
    SettingsRefused,    // the port refused the line settings (baud rate ...)
    ConnectionRefused,  // nothing accepts connections at the address and port
    ConnectionClosed,   // the other end closed the connection
    HostNotFound,       // the address does not name a host
    HostUnreachable,    // no route to the host: cable, network settings
    NoPermission,       // the system does not let the program use the network
    TimedOut,           // the other end did not answer in time
    SystemResources,    // the system ran out of sockets, memory or handles
    Other,              // anything else
};

// The kind's text (GBK), e.g. "设备已拔出或断开".
std::string linkFailureText(LinkFailure failure);

}  // namespace lumio
