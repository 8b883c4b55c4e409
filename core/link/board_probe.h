#pragma once
// BoardProbe: asks one line, at one rate, who is there, and changes nothing on the board. First the
// read-address request (Frame55 to every module on the line, code 0x40, no preamble); once a module
// answered with its address, hardware report 1 (read request of register 20 after the attention
// preamble) for the kind of board. Nothing else is ever sent: no write request, no address change.
//
// Deterministic like the session: the caller sends the bytes it is given, feeds what arrives, and says
// when the wait for the current answer ran out. A board at another rate sees only noise, and what it
// sends back is noise here (a frame must pass its check), so a probe at a wrong rate finds nothing.
//
//   BoardProbe probe(identification);
//   send(probe.start());
//   ... send(probe.receive(bytes));     // the report request once the address came
//   ... probe.timedOut();               // no answer within the wait
//   probe.stage() == ProbeStage::Done: probe.address() (nothing: no board), probe.summary()
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/link/frames.h"
#include "core/text/bytes.h"

namespace lumio {

// The rates a search tries on each serial port, in order: the two rates boards ship with, then the
// rest of the baud-code table from the fastest down.
inline constexpr std::array<std::uint32_t, 10> kScanRates{9600, 115200, 57600, 38400, 19200, 4800, 2400, 1200, 600, 300};

// How long `bytes` take on a serial line at `baud` (10 bits a byte), in whole milliseconds rounded up.
std::uint32_t lineMilliseconds(std::size_t bytes, std::uint32_t baud);

// What hardware report 1 says about the kind of board: the kernel generation (d[0]), the kernel's
// firmware version (d[2..3]) and the program space in bytes (d[4..7]), little-endian as in the report.
struct BoardSummary {
    unsigned kernel = 0;
    unsigned firmwareVersion = 0;
    std::uint32_t programSpace = 0;
    friend bool operator==(const BoardSummary&, const BoardSummary&) = default;
};
BoardSummary boardSummary(ByteView reportFrame);
// "5.0内核 · 固件版本 16 · 程序空间 499999 字节" (GBK).
std::string boardSummaryText(const BoardSummary& summary);

enum class ProbeStage : std::uint8_t { Address, Report, Done };

class BoardProbe {
public:
    explicit BoardProbe(std::string_view preambleIdentification = kDefaultPreambleIdentification);

    // The read-address request: the first bytes to send.
    Bytes start();
    // Feeds received bytes. Returns what to send next: the report request when the address arrived,
    // nothing otherwise.
    Bytes receive(ByteView bytes);
    // The wait for the current answer ran out: no board (address stage), or a board that did not send
    // its report (report stage; it may expect another identification text).
    void timedOut();

    ProbeStage stage() const { return stage_; }
    // The module address of the board that answered.
    std::optional<std::uint8_t> address() const { return address_; }
    // What its report 1 says, when it sent one.
    const std::optional<BoardSummary>& summary() const { return summary_; }
    // Bytes the exchange of the current stage moves both ways (request and the longest reply): what a
    // caller adds, as line time, to its wait.
    std::size_t exchangeBytes() const;

private:
    std::string identification_;
    ProbeStage stage_ = ProbeStage::Address;
    Bytes received_;  // since the current request, while no reply was found in them
    std::optional<std::uint8_t> address_;
    std::optional<BoardSummary> summary_;
};

}  // namespace lumio
