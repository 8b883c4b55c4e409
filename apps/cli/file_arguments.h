#pragma once
// How every command of lumio speaks about the files named on its command line: one line on standard
// error, the same for every command. A file that cannot be read, or an output that cannot be written,
// is an argument error (exit code 2), found before a board is touched; a file the editor would refuse is
// the file failing (exit code 1).
#include <optional>
#include <string>

#include "apps/cli/commands.h"
#include "core/model/program_files.h"
#include "core/textform/program_text.h"

namespace lumio::cli {

// "lumio: FILE: refused: <first failing check> (<what the editor says>)", exit code 1; for a file that
// could not be read, "lumio: cannot open FILE: <system text>", exit code 2.
int reportFileFailure(const std::string& path, const FileFailure& failure, FileKind kind);
// "lumio: FILE: refused: <reason>", exit code 1.
int reportRefusal(const std::string& path, const std::string& reason);
// "lumio: <message>" without the usage lines (the command line was right, a file it names is not);
// exit code 2.
int argumentError(const std::string& message);

// Why `path` cannot be read as a file; nothing when it can.
std::optional<std::string> unreadableReason(const std::string& path);
// Why `path` cannot be written (replaced by a file written beside it and renamed over it, as every
// output is); nothing when it can. Creates and removes a file beside it to know for sure.
std::optional<std::string> unwritableReason(const std::string& path);

// The kind of program file the name says (.zt5 / .hs5); for other names (git passes temporary names),
// what the bytes are: a program image when the editor would open them as one, a block file otherwise.
FileKind fileKindOf(const std::string& path, ByteView bytes, Edition edition);

}  // namespace lumio::cli
