// lumio import TEXT -o FILE: the .zt5 or .hs5 file a program text stands for. Nothing is written
// unless the whole text is accepted.
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/file_arguments.h"
#include "core/model/program_files.h"
#include "core/platform/file_io.h"
#include "core/text/bytes.h"
#include "core/textform/program_text.h"

namespace lumio::cli {

int runImport(const Arguments& arguments) {
    std::string path;
    std::string output;
    if (const auto usage = takeInputAndOutput(arguments, "import", "TEXT file", path, output)) return *usage;
    // `-o` is required here. `takeInputAndOutput` has already checked that the named output can be
    // written.
    if (output.empty()) return usageError("import", "import needs -o FILE.zt5 or -o FILE.hs5");
    // Reads at most one byte past `kMaxProgramText` and hands what it read to `importProgramText`.
    auto text = readFilePrefix(path, kMaxProgramText + 1);
    if (!text) return argumentError(describeFailure(text.error()));
    auto imported = importProgramText(*text);
    if (!imported) {
        const TextFailure& failure = imported.error();
        return reportRefusal(failure.line == 0 ? path : path + ":" + std::to_string(failure.line), failure.reason);
    }
    // The extension comes from the kind the text describes, not from `-o`. A mismatched `-o` is
    // refused before anything is written.
    const std::string extension(imported->kind == FileKind::Program ? kProgramFileExtension : kBlockFileExtension);
    if (!endsWith(output, extension))
        return usageError("import", "the text is a " + extension + " file; -o must name a " + extension + " file");
    // Written only after the whole text was accepted, and atomically.
    auto written = writeFileAtomically(output, imported->bytes);
    if (!written) return argumentError(describeFailure(written.error()));
    return 0;
}

}  // namespace lumio::cli
