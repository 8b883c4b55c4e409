/*
 * Finds a helper executable and runs it with the caller's arguments. It looks first beside the
 * running lumio and then in `LUMIO_HELPER_FOLDER` below that folder. On Windows, `quoted` rebuilds
 * a command line the C runtime parses back into the same arguments, and the helper is started and
 * waited for. On POSIX, `execv` replaces the process, so a successful call never returns. When
 * `ownFolder` cannot find the running executable it returns an empty path, and no candidate is
 * tried.
 */
#include "apps/cli/helper_program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace lumio::cli {
namespace {

#if defined(_WIN32)

std::wstring wide(const std::string& utf8) {
    // Returns early because a zero-length conversion would make `MultiByteToWideChar` fail. The
    // first call measures and the second converts.
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), result.data(), length);
    return result;
}

std::filesystem::path ownFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        // A truncated result returns the full buffer size, so the buffer doubles until the name
        // fits. For example, 260 returned for a 260-character buffer retries with 520.
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A length of 0 is a failure, and the empty path it gives makes every lookup fail.
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer).parent_path();
        }
        buffer.resize(buffer.size() * 2);
    }
}

constexpr const char* kExecutableSuffix = ".exe";

// One argument as the C runtime's parser (CommandLineToArgvW) reads it back: quoted when it holds
// blanks or quotes or is empty; backslashes doubled where they precede a quote.
std::wstring quoted(const std::wstring& argument) {
    // Plain arguments pass unchanged. An empty argument becomes "" and `a b` becomes "a b".
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
    std::wstring result = L"\"";
    size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and one more escapes the quote. For example,
        // `a\"b` becomes `"a\\\"b"`, while other backslashes stay single.
        result.append(character == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        result += character;
    }
    // Trailing backslashes precede the closing quote, so they are doubled: `C:\my dir\` becomes
    // `"C:\my dir\\"`.
    result.append(backslashes * 2, L'\\');
    result += L'"';
    return result;
}

int run(const std::filesystem::path& program, const Arguments& arguments) {
    std::wstring commandLine = quoted(program.wstring());
    for (const std::string& argument : arguments) commandLine += L" " + quoted(wide(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Handle inheritance is TRUE so the helper writes to the same standard streams.
    if (!CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "lumio: cannot start %s (error %lu)\n", program.string().c_str(), GetLastError());
        return 1;
    }
    // Ctrl+C reaches every process on the console: the helper answers it; this one only waits.
    SetConsoleCtrlHandler(nullptr, TRUE);
    WaitForSingleObject(process.hProcess, INFINITE);
    // Starts at 1 so that a failed `GetExitCodeProcess` still reports a failure.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

#else

std::filesystem::path ownFolder() {
    std::error_code error;
    // Reads the `/proc/self/exe` link; any error gives an empty folder.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

constexpr const char* kExecutableSuffix = "";

int run(const std::filesystem::path& program, const Arguments& arguments) {
    const std::string path = program.string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // All stdio buffers are flushed first, because output still buffered when `execv` replaces the
    // process would be lost.
    std::fflush(nullptr);
    execv(path.c_str(), argv.data());
    // Reached only when `execv` failed.
    std::fprintf(stderr, "lumio: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
}

#endif

}  // namespace

int runHelperProgram(std::string_view name, const Arguments& arguments) {
    const std::string file = std::string(name) + kExecutableSuffix;
    const std::filesystem::path folder = ownFolder();
    // LUMIO_HELPER_FOLDER: where the installation keeps the helpers, relative to its bin folder.
    const std::filesystem::path candidates[] = {folder / file, folder / LUMIO_HELPER_FOLDER / file};
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        // With an unknown folder, nothing is looked for relative to the working directory.
        if (!folder.empty() && std::filesystem::is_regular_file(candidate, error)) return run(candidate, arguments);
    }
    // The first argument is the command name, so the message leads with it.
    std::fprintf(stderr, "lumio: %s: %s is missing (looked in %s and %s); reinstall lumio\n",
                 arguments.empty() ? "" : arguments.front().c_str(), file.c_str(), folder.string().c_str(),
                 (folder / LUMIO_HELPER_FOLDER).lexically_normal().string().c_str());
    return 1;
}

int runDeviceProgram(const Arguments& arguments) {
#ifdef LUMIO_CLI_DEVICE
    return runHelperProgram("lumio-device", arguments);
#else
    // Used when the build does not define `LUMIO_CLI_DEVICE`.
    std::fprintf(stderr, "lumio: %s: this build has no device link (it was built without Qt)\n",
                 arguments.empty() ? "" : arguments.front().c_str());
    return 1;
#endif
}

}  // namespace lumio::cli
