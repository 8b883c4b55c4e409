#include "apps/cli/analysis_input.h"

#include <cstdio>

#include "apps/cli/console.h"
#include "apps/cli/file_arguments.h"
#include "core/model/program_files.h"
#include "core/model/program_image.h"
#include "core/platform/file_io.h"
#include "core/text/bytes.h"
#include "core/text/gbk.h"

namespace lumio::cli {
namespace {

// Program images end at 499,999 bytes and block files at 500,002: no check reads further.
constexpr size_t kMaxReadFile = 500002;

}  // namespace

std::optional<AnalysedFile> readAnalysedFile(const std::string& path, const EditionProfile& profile, int& exitCode,
                                             bool emptyForNull) {
    AnalysedFile file;
    if (emptyForNull && path == "/dev/null") return file;
    if (const auto unreadable = unreadableReason(path)) {
        exitCode = argumentError(*unreadable);
        return std::nullopt;
    }
    // The editor reads a file up to the end of the image its header gives; what follows is ignored.
    auto bytes = readFilePrefix(path, kMaxReadFile);
    if (!bytes) {
        exitCode = reportFileFailure(path, FileFailure{FileError::Unreadable, bytes.error()}, FileKind::Program);
        return std::nullopt;
    }
    file.kind = fileKindOf(path, *bytes, profile.edition);
    const auto failure = file.kind == FileKind::Program ? programFileFailure(*bytes, profile.edition) : blockFileFailure(*bytes);
    if (failure) {
        exitCode = reportFileFailure(path, *failure, file.kind);
        return std::nullopt;
    }
    if (file.kind == FileKind::Program)
        loadProgramImage(file.program, *bytes, profile.edition);
    else
        file.program.main.readImage(ByteView(*bytes).substr(2));
    return file;
}

void printGbk(std::string_view gbk) { printUtf8(toUtf8(gbk)); }

void printUtf8(std::string_view utf8) {
    useBinaryStandardOutput();
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

}  // namespace lumio::cli
