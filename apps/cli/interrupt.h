#pragma once
// Ctrl+C as a request to stop: the first one only sets a flag that the command polls, so it can cancel
// what the board is doing, close the link and end with exit code 130 (a prompt waiting for a line
// returns at once); a second one ends the process at once. lumio-device watches from its start.
namespace lumio::cli {

// How often a command waiting on the board looks at the flag.
inline constexpr int kInterruptPollMilliseconds = 50;

void watchForInterrupt();
bool interrupted();

}  // namespace lumio::cli
