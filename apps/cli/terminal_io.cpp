/*
 * Wraps the few console calls the command-line tool needs, choosing at compile time between the
 * Windows console API and POSIX isatty/termios. readHiddenLine turns echo off only when standard
 * input is a terminal, reads one line, then restores the saved mode whether or not a line was
 * read, so the terminal is left as it was found.
 */
#include "apps/cli/terminal_io.h"

#include <iostream>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace lumio::cli {

bool isTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

bool prepareTerminalProgress(std::FILE* stream) {
#ifdef _WIN32
    // Only stdout maps to the output handle; any other stream, not just stderr, gets the error
    // handle.
    HANDLE console = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(console, &mode)) return false;
    return SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
#else
    (void)stream;
    return true;
#endif
}

std::optional<std::string> readHiddenLine(const char* prompt) {
    std::fprintf(stderr, "%s", prompt);
    std::fflush(stderr);
#ifdef _WIN32
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    const bool console = GetConsoleMode(input, &mode) != 0;
    if (console) SetConsoleMode(input, mode & ~ENABLE_ECHO_INPUT);
#else
    termios saved{};
    const bool console = isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (console) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards input typed but not yet read, so nothing typed before the prompt
        // is taken as the hidden line.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
#endif
    std::string line;
    const bool got = static_cast<bool>(std::getline(std::cin, line));
#ifdef _WIN32
    if (console) SetConsoleMode(input, mode);
#else
    if (console) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
#endif
    // The user's Enter was not echoed, so a newline is printed to end the prompt line.
    if (console) std::fputc('\n', stderr);
    if (!got) return std::nullopt;
    // Drops the carriage return left by CRLF input, for example a line piped from a Windows text
    // file.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace lumio::cli
