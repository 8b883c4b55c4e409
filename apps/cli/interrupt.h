#pragma once
// Ctrl+C as a request to stop: the first one only sets a flag that the command polls, so it can close
// the link and end with exit code 130; a second one ends the process at once.
namespace lumio::cli {

void watchForInterrupt();
bool interrupted();

}  // namespace lumio::cli
