#pragma once
// The program the analysis commands (xref, lint, diff) read from a .zt5 program file or a .hs5 block
// file, and what they print it with.
#include <optional>
#include <string>
#include <string_view>

#include "core/edition_profile.h"
#include "core/model/program.h"
#include "core/textform/program_text.h"

namespace lumio::cli {

struct AnalysedFile {
    // A block file's statements are the main program of an otherwise empty program.
    Program program;
    FileKind kind = FileKind::Program;
};

// Reads FILE as the editor would open it: a program file or a block file by its extension, or, for
// other names (git passes temporary copies), by what its bytes are. A file the editor would refuse (exit
// code 1), or one that cannot be read (2), is reported in one line on standard error (file_arguments.h).
// With `emptyForNull`, the name /dev/null (git's side of an added or deleted file) stands for an empty
// program.
std::optional<AnalysedFile> readAnalysedFile(const std::string& path, const EditionProfile& profile, int& exitCode,
                                             bool emptyForNull = false);

// Writes GBK text to standard output as UTF-8, bytes as they are on every system.
void printGbk(std::string_view gbk);
void printUtf8(std::string_view utf8);

}  // namespace lumio::cli
