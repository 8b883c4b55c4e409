/*
 * Reads files whole or up to a byte limit, and replaces files by writing a temporary beside them
 * and renaming it over the target. Failures come back as a FileIoFailure naming the step, the path
 * and the system error, and describeFailure turns that into a message. The write fully writes and
 * flushes the temporary before it takes the target's name, so the target holds either its old
 * bytes or all of the new ones.
 */
#include "core/platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <random>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lumio {
namespace {

FileIoFailure failed(FileIoFailure::Step step, const std::filesystem::path& path, int code) {
    return {step, path, std::error_code(code, std::generic_category())};
}

// The temporary sits in the target's own directory, because a rename replaces a file in one step
// only within the same filesystem. The random suffix is below 1000000.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
    std::random_device device;
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(device() % 1000000);
    return temporary;
}

}  // namespace

// The strings follow the order of FileIoFailure::Step, since the step's value is used as the
// index.
std::string describeFailure(const FileIoFailure& failure) {
    static constexpr const char* steps[] = {"cannot open", "cannot read", "cannot create",
                                            "cannot write", "cannot flush", "cannot replace"};
    return std::string(steps[static_cast<int>(failure.step)]) + " " + failure.path.string() + ": " +
           failure.error.message();
}

std::optional<std::uintmax_t> fileSize(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

Expected<Bytes, FileIoFailure> readFilePrefix(const std::filesystem::path& path, size_t limit) {
    // errno is cleared so that a value left by earlier code is not reported. When the stream sets
    // no errno, ENOENT or EIO stands in.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return unexpected(failed(FileIoFailure::Step::Open, path, errno ? errno : ENOENT));
    // Read straight into a string sized for what the file holds (the size is only a hint: a file that
    // grows or shrinks meanwhile still reads correctly).
    std::error_code sizeError;
    const auto fileSize = std::filesystem::file_size(path, sizeError);
    Bytes bytes(sizeError ? 0 : std::min<size_t>(limit, fileSize), '\0');
    size_t filled = 0;
    // The buffer grows in 64 KiB steps up to the limit. With a 10-byte file and a limit of 4, one
    // read fills 4 bytes, and the next pass stops because filled has reached the limit.
    while (in) {
        if (filled == bytes.size()) {
            if (filled >= limit) break;
            bytes.resize(std::min(limit, filled + 65536));
        }
        in.read(bytes.data() + filled, static_cast<std::streamsize>(bytes.size() - filled));
        filled += static_cast<size_t>(in.gcount());
    }
    bytes.resize(filled);
    // Reaching end of file sets only failbit and ends the loop. badbit alone marks a real read
    // error.
    if (in.bad()) return unexpected(failed(FileIoFailure::Step::Read, path, errno ? errno : EIO));
    return bytes;
}

Expected<Bytes, FileIoFailure> readWholeFile(const std::filesystem::path& path) {
    // The largest size_t serves as the limit, so the whole file is read however large it is.
    return readFilePrefix(path, static_cast<size_t>(-1));
}

#if defined(_WIN32)

Expected<void, FileIoFailure> writeFileAtomically(const std::filesystem::path& path, ByteView bytes) {
    const std::filesystem::path temporary = temporaryBeside(path);
    auto systemFailure = [&](FileIoFailure::Step step) {
        return FileIoFailure{step, path, std::error_code(static_cast<int>(GetLastError()), std::system_category())};
    };
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return unexpected(systemFailure(FileIoFailure::Step::Create));
    DWORD written = 0;
    // The data is flushed to disk before the rename, so the new name never points at bytes still
    // in the cache.
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size() && FlushFileBuffers(file);
    CloseHandle(file);
    // On any failure the temporary is deleted, and the target keeps its old content.
    if (!ok || !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const FileIoFailure failure = systemFailure(FileIoFailure::Step::Write);
        DeleteFileW(temporary.c_str());
        return unexpected(failure);
    }
    return {};
}

#else

Expected<void, FileIoFailure> writeFileAtomically(const std::filesystem::path& path, ByteView bytes) {
    const std::filesystem::path temporary = temporaryBeside(path);
    // O_TRUNC empties a leftover file that already has the temporary's name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return unexpected(failed(FileIoFailure::Step::Create, path, errno));
    // The error is captured before close and unlink run, since either could change errno.
    auto fail = [&](FileIoFailure::Step step) -> Expected<void, FileIoFailure> {
        const FileIoFailure failure = failed(step, path, errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return unexpected(failure);
    };
    size_t done = 0;
    // write may return less than asked, so the loop continues from done. EINTR retries the same
    // call.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(FileIoFailure::Step::Write);
        }
        done += static_cast<size_t>(n);
    }
    // fsync comes before rename, so the new name only ever points at content already on disk.
    if (::fsync(fd) != 0) return fail(FileIoFailure::Step::Flush);
    if (::close(fd) != 0) {
        const FileIoFailure failure = failed(FileIoFailure::Step::Flush, path, errno);
        ::unlink(temporary.c_str());
        return unexpected(failure);
    }
    // rename replaces the existing target in one step, so readers never see a half-written file.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const FileIoFailure failure = failed(FileIoFailure::Step::Replace, path, errno);
        ::unlink(temporary.c_str());
        return unexpected(failure);
    }
    return {};
}

#endif

}  // namespace lumio
