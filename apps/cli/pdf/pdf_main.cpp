// lumio-pdf: `lumio pdf`, which lumio starts in its place; the one command that loads Qt Gui.
#include "apps/cli/commands.h"
#include "apps/cli/console.h"

namespace {

using namespace lumio::cli;

constexpr OwnCommand kPdfCommands[] = {{"pdf", runPdf}};

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = commandLineArguments(argc, argv);
    if (arguments.empty()) return usageError(nullptr, "lumio-pdf runs lumio pdf (see lumio --help)");
    return runCommand(arguments, kPdfCommands);
}
