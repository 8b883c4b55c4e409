// lumio export FILE [-o OUT] [--edition classic]: the program text of a .zt5 or .hs5 file, to standard output or OUT.
// Also serves as a git textconv driver, which passes a temporary copy of the file.
#include <cstdio>

#include "apps/cli/console.h"
#include "apps/cli/commands.h"
#include "apps/cli/file_arguments.h"
#include "core/model/program_files.h"
#include "core/platform/file_io.h"
#include "core/text/bytes.h"
#include "core/textform/program_text.h"

namespace lumio::cli {
namespace {

// Files are read whole; bytes past a program image (which the editor ignores) are kept up to this.
constexpr size_t kMaxExportedFile = 8 * 1024 * 1024;

}  // namespace

int runExport(const Arguments& given) {
    Arguments arguments = given;
    std::string editionError;
    const EditionProfile* profile = takeEditionOption(arguments, editionError);
    if (!profile) return usageError("export", editionError);
    std::string path;
    std::string output;
    if (const auto usage = takeInputAndOutput(arguments, "export", "FILE", path, output)) return *usage;
    auto bytes = readFilePrefix(path, kMaxExportedFile + 1);
    if (!bytes) return reportFileFailure(path, FileFailure{FileError::Unreadable, bytes.error()}, FileKind::Program);
    if (bytes->size() > kMaxExportedFile)
        return reportRefusal(path, "larger than " + std::to_string(kMaxExportedFile) + " bytes");
    const FileKind kind = fileKindOf(path, *bytes, profile->edition);
    const auto failure = kind == FileKind::Program ? programFileFailure(*bytes, profile->edition) : blockFileFailure(*bytes);
    if (failure) return reportFileFailure(path, *failure, kind);
    auto text = exportProgramText(*bytes, kind, profile->edition);
    if (!text) return reportRefusal(path, text.error());
    if (output.empty()) {
        useBinaryStandardOutput();
        std::fwrite(text->data(), 1, text->size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    auto written = writeFileAtomically(output, *text);
    if (!written) return argumentError(describeFailure(written.error()));
    return 0;
}

}  // namespace lumio::cli
