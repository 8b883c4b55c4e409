#pragma once
// Starting the programs that run the commands lumio does not run itself (commands.h): lumio-device and
// lumio-pdf. They are looked for beside the running lumio (the build tree; Windows) and then in the
// installation's private folder for them (libexec/lumio beside bin), never on PATH, so a lumio always
// starts the helpers it was built with.
#include <string_view>

#include "apps/cli/commands.h"

namespace lumio::cli {

// Runs `program` with `arguments` (the command's name first) in place of this process; returns the exit
// code to end with. On POSIX the process is replaced (exec), so the helper's exit code and signals are
// the process's own; on Windows the helper is started and waited for, and Ctrl+C is left to it. When it
// cannot be found or started: one line on standard error saying where it was looked for, exit code 1.
int runHelperProgram(std::string_view program, const Arguments& arguments);

// A device command (`arguments`: its name first) in lumio-device. A build without the device link (no Qt,
// as the Windows cross-build) says so on one line and fails as a link failure does, exit code 1.
int runDeviceProgram(const Arguments& arguments);

}  // namespace lumio::cli
