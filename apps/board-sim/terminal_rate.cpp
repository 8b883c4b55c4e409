// The rate a program set on the simulator's pseudo-terminal. Linux keeps one set of line settings for
// both ends of a pseudo-terminal, so the simulator reads, on the end it holds, the rate the editor set
// on the other. The request that gives the rate as a number (any rate, not only the table's) needs the
// kernel's own termios2, which cannot share a file with <termios.h>: hence this file of its own.
#include "board_io.h"

#if defined(__linux__)
#include <asm/termbits.h>
#include <sys/ioctl.h>
#else
#include <termios.h>
#endif

namespace lumio::boardsim {

std::optional<std::uint32_t> terminalRate(Handle handle)
{
#if defined(__linux__)
    struct termios2 settings {};
    if (::ioctl(handle, TCGETS2, &settings) != 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(settings.c_ospeed);
#else
    // The BSDs keep the rate as a number in the speed field.
    termios settings{};
    if (::tcgetattr(handle, &settings) != 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(::cfgetospeed(&settings));
#endif
}

}  // namespace lumio::boardsim
