// lumio-device: the device commands of lumio (commands.h), which lumio starts in its place. They run on
// lumio_link, and so load Qt Core, Network and SerialPort, which the file commands do without.
#include "apps/cli/commands.h"
#include "apps/cli/console.h"
#include "apps/cli/interrupt.h"
#include "link/link_diagnostics.h"

namespace {

using namespace lumio::cli;

constexpr OwnCommand kDeviceCommands[] = {
    {"read", runRead},   {"write", runWrite}, {"clock", runClock},       {"address", runAddress},
    {"info", runInfo},   {"lock", runLock},   {"unlock", runUnlock},     {"firmware", runFirmware},
    {"relay", runRelayOnLink}, {"scan", runScan},
};

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = commandLineArguments(argc, argv);
    if (arguments.empty()) return usageError(nullptr, "lumio-device runs the device commands of lumio (see lumio --help)");
    // The ports' and sockets' own diagnostic lines stay off the command line's output: what failed is
    // said in the one line of reason each command ends with (commands.h).
    lumio::setLinkDiagnosticSink([](lumio::DiagnosticStream, const QString&) {});
    // Watched from the start, so a Ctrl+C that comes before the link is up cancels as cleanly.
    watchForInterrupt();
    return runCommand(arguments, kDeviceCommands);
}
