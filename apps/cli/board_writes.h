#pragma once
// lumio write FILE [--verify] LINK [LINK...]: one program written to several boards at once, one
// DeviceLink each, all in one event loop, so the line's time is that of its slowest board rather than
// the sum of them all. Progress: a line per board redrawn in place on a terminal, plain lines (each
// tenth, and each board's end) otherwise. Then the table of write_report.h on standard output and, with
// --report, the same as a CSV file.
//
// Exit code: 0 only when every board succeeded; 130 when Ctrl+C cancelled them (every board is
// cancelled through its session); 1 otherwise (a board failed, or the report could not be written).
#include <string>

#include "apps/cli/link_options.h"
#include "core/text/bytes.h"

namespace lumio::cli {

// `reportPath`: where the CSV goes (empty: none); the caller checked that it can be written.
int writeBoards(const LinkOptions& options, const Bytes& image, bool verify, const std::string& reportPath);

}  // namespace lumio::cli
