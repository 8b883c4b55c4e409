#include "apps/cli/analysis_input.h"

#include <cstdio>

#include "apps/cli/console.h"
#include "core/model/program_files.h"
#include "core/model/program_image.h"
#include "core/platform/file_io.h"
#include "core/text/bytes.h"
#include "core/text/gbk.h"

namespace lumio::cli {
namespace {

// Program images end at 499,999 bytes and block files at 500,002; more than this is no file of either kind.
constexpr size_t kMaxReadFile = 1024 * 1024;

FileKind kindOf(const std::string& path, ByteView bytes, Edition edition) {
    if (endsWith(path, kProgramFileExtension)) return FileKind::Program;
    if (endsWith(path, kBlockFileExtension)) return FileKind::Block;
    if (fileRefusal(bytes, FileKind::Program, edition).empty()) return FileKind::Program;
    return FileKind::Block;
}

}  // namespace

std::optional<AnalysedFile> readAnalysedFile(const std::string& path, const EditionProfile& profile, int refusedExit,
                                             int& exitCode, bool emptyForNull) {
    AnalysedFile file;
    if (emptyForNull && path == "/dev/null") return file;
    auto bytes = readFilePrefix(path, kMaxReadFile + 1);
    if (!bytes) {
        std::fprintf(stderr, "lumio: %s\n", describeFailure(bytes.error()).c_str());
        exitCode = 2;
        return std::nullopt;
    }
    file.kind = kindOf(path, *bytes, profile.edition);
    std::string refusal = bytes->size() > kMaxReadFile ? "larger than any program or block file"
                                                        : fileRefusal(*bytes, file.kind, profile.edition);
    if (!refusal.empty()) {
        std::fprintf(stderr, "lumio: %s: refused: %s\n", path.c_str(), refusal.c_str());
        exitCode = refusedExit;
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
