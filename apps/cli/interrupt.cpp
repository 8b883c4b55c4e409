#include "apps/cli/interrupt.h"

#include <csignal>

namespace lumio::cli {
namespace {

volatile std::sig_atomic_t interruptSeen = 0;

extern "C" void onInterrupt(int) {
    interruptSeen = 1;
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace

void watchForInterrupt() { std::signal(SIGINT, onInterrupt); }

bool interrupted() { return interruptSeen != 0; }

}  // namespace lumio::cli
