// lumio: the file commands run here; the device commands and pdf run in the helper programs that load
// Qt (commands.h), started in this process's place.
#include <cstdio>
#include <string>

#include "apps/cli/commands.h"
#include "apps/cli/console.h"
#include "apps/cli/helper_program.h"
#include "apps/cli/link_options.h"

namespace {

using namespace lumio::cli;

// These commands run inside this process. runCommand gets the whole table together with the
// arguments.
constexpr OwnCommand kOwnCommands[] = {
    {"check", runCheck}, {"list", runList},     {"statement", runStatement},
    {"export", runExport}, {"import", runImport}, {"relay", runRelay},
    {"xref", runXref},     {"lint", runLint},     {"diff", runDiff},
};

void printHelp() {
    std::printf("lumio %s: headless tool for Lumio controller programs (.zt5 program files, .hs5 block files)\n\n",
                LUMIO_VERSION);
    std::printf("usage:\n");
    for (const Command& entry : commands()) std::printf("  %s\n", entry.usage);
    std::printf("  lumio --help | --version\n\n");
    std::printf("LINK: %s\n\n", linkOptionsHelp());
    std::printf("Texts are printed as UTF-8; device commands show progress and the board's messages on standard\n"
                "error, and Ctrl+C cancels them cleanly.\n"
                "Exit codes, for every command:\n"
                "  0    success (device commands: the board confirmed everything)\n"
                "  1    the file, the board or the link failed, or the command's negative answer (lint found an\n"
                "       error, diff a difference, scan no board); one line on standard error says why\n"
                "  2    usage error, or a file named that cannot be read or written (found before any board is\n"
                "       touched)\n"
                "  130  cancelled (Ctrl+C, or a question answered No)\n");
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = commandLineArguments(argc, argv);
    // With no arguments the help is printed, but the exit is 2, the usage-error code.
    if (arguments.empty()) {
        printHelp();
        return 2;
    }
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h" || first == "help") {
        printHelp();
        return 0;
    }
    if (first == "--version") {
        std::printf("lumio %s\n", LUMIO_VERSION);
        return 0;
    }
    // Own commands are matched first. The shared command table decides only for commands that run
    // in a helper program.
    for (const OwnCommand& own : kOwnCommands)
        if (first == own.name) return runCommand(arguments, kOwnCommands);
    const Command* command = findCommand(first);
    // An unknown command is a usage error and gives exit 2, before any helper is started.
    if (command == nullptr) return usageError(nullptr, "unknown command '" + first + "' (see lumio --help)");
    // pdf goes to the lumio-pdf helper. Every other known command is handed to runDeviceProgram.
    if (command->program == CommandProgram::Pdf) return runHelperProgram("lumio-pdf", arguments);
    return runDeviceProgram(arguments);
}
