// lumio relay: one command of the relay-board command wizard. Here the arguments are read and the frame
// composed, so usage errors and the wizard's refusals (exit code 2) and --dry-run need no link; the
// command itself goes to the board from lumio-device (relay_link_command.cpp).
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/helper_program.h"
#include "apps/cli/relay_request.h"

namespace lumio::cli {

int runRelay(const Arguments& arguments) {
    const auto invocation = parseRelayArguments(arguments);
    if (!invocation) return usageError("relay", invocation.error());
    const auto frame = composeRelayFrame(invocation->request);
    if (!frame) return usageError("relay", frame.error());
    if (!invocation->dryRun) {
        Arguments forwarded{"relay"};
        forwarded.insert(forwarded.end(), arguments.begin(), arguments.end());
        return runDeviceProgram(forwarded);
    }
    if (const std::string note = relayIntervalNote(invocation->request); !note.empty())
        std::fprintf(stderr, "lumio: %s\n", note.c_str());
    std::printf("%s\n", wizardFrameText(*frame).c_str());
    return 0;
}

}  // namespace lumio::cli
