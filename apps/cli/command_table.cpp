// The commands of the lumio tool, in the order --help lists them, with the program that runs each.
#include <cstdio>
#include <cstring>

#include "apps/cli/commands.h"

namespace lumio::cli {

// The list is built on the first call. A function-local static is initialised once, even across
// threads, and lives until the program ends, so pointers returned by findCommand stay valid.
const std::vector<Command>& commands() {
    using enum CommandProgram;
    // Each entry gives the name, the usage text and the program that runs the command; using enum
    // lets Tool, Device and Pdf appear unqualified. Multi-line usage texts keep their embedded
    // newlines and indentation, and are printed exactly as written.
    static const std::vector<Command> list{
        {"check", "lumio check FILE [--edition classic]\n"
                  "                                check that a .zt5 or .hs5 file would open, and summarise it", Tool},
        {"list", "lumio list FILE [--store main|function N|thread N|all] [--edition classic]\n"
                 "                                print the listing of a .zt5 or .hs5 file as the editor shows it",
         Tool},
        {"statement", "lumio statement (--condition|--action) KIND P1 P2 [--or] [--comment TEXT]\n"
                      "                [--edition classic] -- PARAM3\n"
                      "                                encode one statement as the editor does; print its record and text",
         Tool},
        {"read", "lumio read OUT.zt5 LINK [--edition classic]\n"
                 "                                read the program from the board into a program file", Device},
        {"write", "lumio write FILE [--verify] [--report FILE.csv] LINK [LINK...] [--edition classic]\n"
                  "                                write a program file to the board (--verify: read it back and compare);\n"
                  "                                to several boards at once, ending with a table of them (--report: the\n"
                  "                                same table as CSV)",
         Device},
        {"clock", "lumio clock [--set] LINK      read the board clock (--set: set it to this computer's time first)",
         Device},
        {"address", "lumio address [--set N] LINK  read the module address (--set: give every module on the line address N)",
         Device},
        {"info", "lumio info [--report 1|2] LINK print a hardware-information report of the board", Device},
        {"lock", "lumio lock [--password-file F] LINK\n"
                 "                                lock the board's program with a password (typed twice without echo)",
         Device},
        {"unlock", "lumio unlock [--password-file F] LINK\n"
                   "                                unlock the board's program", Device},
        {"firmware", "lumio firmware [--image-dir DIR] [--fast] [--yes] LINK\n"
                     "                                replace the board's processor firmware with the image for its chip\n"
                     "                                (<chip>.bin from DIR; --fast: transfer at 115200 baud; --yes: do not ask)",
         Device},
        {"scan", "lumio scan [--serial DEVICE...] [--baud N...] [--tcp HOST:PORT...] [--timeout S] [--json]\n"
                 "                                find the boards on the serial ports named (none named, no --tcp: every\n"
                 "                                port present), each at every rate, and on the TCP endpoints named;\n"
                 "                                writes nothing to them. One line per board: its link options, a TAB,\n"
                 "                                what its hardware report 1 says",
         Device},
        {"relay", "lumio relay OPERATION [ARGS] [--no-reply] [--address A] (--dry-run | LINK)\n"
                  "                                send a relay board one command of the command wizard and print its\n"
                  "                                reply (--dry-run: only print the command); OPERATION ARGS is one of\n"
                  "                                status, close CH, open CH, toggle CH, jog CH MS, close-all, open-all,\n"
                  "                                group-close CH..., group-open CH..., group-toggle CH..., set CH...,\n"
                  "                                broadcast-address N, change-address N, sequence-open FIRST LAST MS,\n"
                  "                                sequence-close FIRST LAST MS",
         Device},
        {"export", "lumio export FILE [-o OUT] [--edition classic]\n"
                   "                                the program text of a .zt5 or .hs5 file (a git textconv driver too)",
         Tool},
        {"import", "lumio import TEXT -o FILE     the .zt5 or .hs5 file a program text stands for, byte for byte", Tool},
        {"xref", "lumio xref FILE [NAME...] [--json] [--edition classic]\n"
                 "                                every place each operand (or each NAME: a user or default name) is\n"
                 "                                used: store, position, role (读/写/调用/启动/使用), listing line",
         Tool},
        {"lint", "lumio lint FILE [--json] [--edition classic]\n"
                 "                                check a program for faults (exit 1 when any finding is an error)",
         Tool},
        {"diff", "lumio diff A B [--json] [--edition classic]\n"
                 "                                the statements added, removed or changed per store, and the name\n"
                 "                                changes (exit 0 same, 1 different, 2 errors; a git difftool too)",
         Tool},
#ifdef LUMIO_CLI_PDF
        {"pdf", "lumio pdf FILE -o OUT.pdf [--edition classic]\n"
                "                                the printed listing of a .zt5 or .hs5 file as a PDF (no display needed)",
         Pdf},
#endif
    };
    // The pdf entry is present only in builds that define LUMIO_CLI_PDF, so the list's length and
    // contents depend on the build.
    return list;
}

// A linear, exact and case-sensitive comparison of the view against each C-string name. It returns
// nullptr for any name not in the list, such as a misspelt one.
const Command* findCommand(std::string_view name) {
    for (const Command& command : commands())
        if (name == command.name) return &command;
    return nullptr;
}

// usageError("check", "check takes exactly one FILE") prints that message after "lumio: ", then a
// line starting "usage: " with the check entry's usage text. It always returns 2, so callers can
// return its result directly as the exit code.
int usageError(const char* command, const std::string& message) {
    std::fprintf(stderr, "lumio: %s\n", message.c_str());
    // A null or unknown command gives only the message line, with no usage line.
    const Command* entry = command != nullptr ? findCommand(command) : nullptr;
    if (entry != nullptr) std::fprintf(stderr, "usage: %s\n", entry->usage);
    return 2;
}

// Only the commands in own are dispatched, not the whole list, so a program answers just for what
// it runs itself. For example, lumio-device given "check" reports an unknown command and returns
// 2. arguments must not be empty, since front() on an empty vector is undefined.
int runCommand(const Arguments& arguments, std::span<const OwnCommand> own) {
    const std::string& name = arguments.front();
    // The command receives a copy of the arguments after its name, without the name itself.
    const Arguments rest(arguments.begin() + 1, arguments.end());
    for (const OwnCommand& command : own)
        if (name == command.name) return command.run(rest);
    // A null command is passed, so the error shows no usage line; the message quotes the name as
    // it was given.
    return usageError(nullptr, "unknown command '" + name + "' (see lumio --help)");
}

}  // namespace lumio::cli
