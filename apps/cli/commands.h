#pragma once
// The subcommands of the lumio tool. Each takes the arguments after its name and returns the exit
// code, the same contract for every command:
//   0    success (device commands: the board confirmed everything)
//   1    the file, the board or the link failed, or the command's own negative answer (lint found an
//        error, diff found a difference, scan found no board); one line on standard error says why
//   2    usage errors, and arguments that cannot be read or written, found before a link is touched
//   130  cancelled (Ctrl+C, or a question answered No)
//
// Three programs run them, so that a command loads only what it needs: `lumio` itself (standard C++ and
// lumio_core: the file commands start in a millisecond), `lumio-device` (the device commands, on Qt's
// Core, Network and SerialPort) and `lumio-pdf` (Qt Gui). `lumio` starts the other two in its place
// (helper_program.h); a user only ever names `lumio`.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/edition_profile.h"

namespace lumio::cli {

inline constexpr int kSucceededExitCode = 0;
inline constexpr int kFailedExitCode = 1;
inline constexpr int kUsageExitCode = 2;
inline constexpr int kCancelledExitCode = 130;

using Arguments = std::vector<std::string>;

using RunCommand = int (*)(const Arguments& arguments);

// The program that runs a command.
enum class CommandProgram { Tool, Device, Pdf };

struct Command {
    const char* name;
    const char* usage;    // shown by --help
    CommandProgram program;
};

// Every subcommand, in the order --help lists them (pdf only where the Qt programs are built).
const std::vector<Command>& commands();
const Command* findCommand(std::string_view name);

// A command a program runs itself.
struct OwnCommand {
    std::string_view name;
    RunCommand run;
};
// Runs the command named by the first of `arguments` (which must not be empty) from `own`; a usage
// error for any other name.
int runCommand(const Arguments& arguments, std::span<const OwnCommand> own);

int runCheck(const Arguments& arguments);
int runList(const Arguments& arguments);
int runStatement(const Arguments& arguments);
// Device commands (link options: link_options.h).
int runRead(const Arguments& arguments);
int runWrite(const Arguments& arguments);
int runClock(const Arguments& arguments);
int runAddress(const Arguments& arguments);
int runInfo(const Arguments& arguments);
int runLock(const Arguments& arguments);
int runUnlock(const Arguments& arguments);
int runFirmware(const Arguments& arguments);
// Finding boards: every serial port present (or named) at each rate, and the TCP endpoints named.
int runScan(const Arguments& arguments);
// lumio relay: --dry-run and usage errors in lumio itself, the rest in lumio-device (runRelayOnLink).
int runRelay(const Arguments& arguments);
int runRelayOnLink(const Arguments& arguments);
int runExport(const Arguments& arguments);
int runImport(const Arguments& arguments);
// Program analysis: cross-references, checks, compare.
int runXref(const Arguments& arguments);
int runLint(const Arguments& arguments);
int runDiff(const Arguments& arguments);
// lumio-pdf, built only with the Qt programs (it draws pages with Qt Gui).
int runPdf(const Arguments& arguments);

// Takes "--edition current|classic" out of `arguments` (current when absent). Nothing, with `error`
// set, when the option has no known edition after it.
const EditionProfile* takeEditionOption(Arguments& arguments, std::string& error);

// Reads "INPUT [-o OUT]" into `input` and `output` (empty without -o) and checks that the input is a
// readable file; on a usage error returns the exit code, having printed why.
std::optional<int> takeInputAndOutput(const Arguments& arguments, const char* command, const char* inputName,
                                      std::string& input, std::string& output);

// Prints "lumio: <message>" and the usage line of `command` to standard error; returns 2.
int usageError(const char* command, const std::string& message);

}  // namespace lumio::cli
