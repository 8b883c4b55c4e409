#include "apps/cli/interrupt.h"

#include <csignal>

namespace lumio::cli {
namespace {

volatile std::sig_atomic_t interruptSeen = 0;

extern "C" void onInterrupt(int) {
    interruptSeen = 1;
#if defined(_WIN32)
    std::signal(SIGINT, SIG_DFL);
#endif
}

}  // namespace

void watchForInterrupt() {
#if defined(_WIN32)
    std::signal(SIGINT, onInterrupt);
#else
    // Without SA_RESTART: a prompt waiting for a line (a password, a question) returns at once, so the
    // command can end as cancelled, with the terminal's echo put back. The second Ctrl+C is the
    // default's: the process ends.
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
#endif
}

bool interrupted() { return interruptSeen != 0; }

}  // namespace lumio::cli
