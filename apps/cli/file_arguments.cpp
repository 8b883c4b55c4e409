/*
 * Turns problems with files named on the command line into one line on standard error and an exit
 * code, and checks before any work that an input opens and an output can be created. Unreadable
 * inputs and `argumentError` give `kUsageExitCode`. Files the editor refuses go through
 * `reportRefusal` and give `kFailedExitCode`. `fileKindOf` trusts the extension first and looks at
 * the bytes only for other names.
 */
#include "apps/cli/file_arguments.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/text/bytes.h"
#include "core/text/gbk.h"

namespace lumio::cli {
namespace {

namespace fs = std::filesystem;

// An errno of 0 after a failed open still gets a reason instead of the text for no error.
std::string systemText(int error) { return error != 0 ? std::strerror(error) : "not permitted"; }

}  // namespace

int reportFileFailure(const std::string& path, const FileFailure& failure, FileKind kind) {
    if (failure.error == FileError::Unreadable) {
        // The detailed I/O description is used when one was recorded; otherwise the line only
        // names the path.
        std::fprintf(stderr, "lumio: %s\n", failure.io ? describeFailure(*failure.io).c_str() : ("cannot open " + path).c_str());
        return kUsageExitCode;
    }
    const UserMessage message = kind == FileKind::Program ? programFileMessage(failure) : blockFileMessage(failure);
    std::string reason = fileErrorName(failure.error);
    // The editor's own message is added in parentheses only when it has text.
    if (!message.text.empty()) reason += " (" + toUtf8(message.text) + ")";
    return reportRefusal(path, reason);
}

int reportRefusal(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "lumio: %s: refused: %s\n", path.c_str(), reason.c_str());
    return kFailedExitCode;
}

int argumentError(const std::string& message) {
    std::fprintf(stderr, "lumio: %s\n", message.c_str());
    return kUsageExitCode;
}

std::optional<std::string> unreadableReason(const std::string& path) {
    std::error_code error;
    const fs::path file(path);
    // The `error_code` overload keeps a missing path from throwing; the open below then reports
    // it.
    if (fs::is_directory(file, error)) return "cannot read " + path + ": it is a folder";
    // errno is cleared so a value left by earlier calls is not reported as this open's reason.
    errno = 0;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return "cannot read " + path + ": " + systemText(errno);
    return std::nullopt;
}

std::optional<std::string> unwritableReason(const std::string& path) {
    const std::string prefix = "cannot write " + path + ": ";
    if (path.empty()) return std::string("cannot write a file without a name");
    std::error_code error;
    const fs::path target(path);
    if (fs::is_directory(target, error)) return prefix + "it is a folder";
    // A bare file name is checked in the current folder.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) return prefix + "the folder " + folder.string() + " does not exist";
    // The output is written beside its target and renamed over it: a file made in the same folder is
    // the proof that it can be.
    std::random_device random;
    // A dot-prefixed name with a random number is unlikely to match an existing file beside the
    // target.
    const fs::path probe = folder / ("." + target.filename().string() + "." + std::to_string(random()) + ".lumio-probe");
    errno = 0;
    std::ofstream stream(probe, std::ios::binary);
    if (!stream) return prefix + systemText(errno);
    stream.close();
    // A probe that cannot be removed is ignored; the folder has already proved writable.
    fs::remove(probe, error);
    return std::nullopt;
}

FileKind fileKindOf(const std::string& path, ByteView bytes, Edition edition) {
    if (endsWith(path, kProgramFileExtension)) return FileKind::Program;
    if (endsWith(path, kBlockFileExtension)) return FileKind::Block;
    // An empty refusal means the editor would open the bytes as a program image.
    if (fileRefusal(bytes, FileKind::Program, edition).empty()) return FileKind::Program;
    return FileKind::Block;
}

}  // namespace lumio::cli
