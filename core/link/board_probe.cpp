#include "core/link/board_probe.h"

#include "core/text/gbk.h"

namespace lumio {
namespace {

// The read-address Frame55 out, the address reply back.
constexpr std::size_t kAddressExchange = 2 * kFrame55Size;
// Preamble and read request out; the longest 'i' reply back (n = 255).
constexpr std::size_t kLongestDataReply = 255 + 5;
constexpr std::size_t kReportExchange = kPreambleSize + 8 + kLongestDataReply;
// Received bytes kept while no reply has been found in them: enough for the longest reply behind noise.
constexpr std::size_t kKeptBytes = 2 * kLongestDataReply;

// Data byte k of a reply (its n data bytes from frame byte 3); bytes past them read as 0.
unsigned dataByte(ByteView data, std::size_t k) { return k < data.size() ? byteAt(data, k) : 0u; }

// The first address reply in `bytes`: 22, the address, five bytes, their sum.
std::optional<std::uint8_t> findAddressReply(ByteView bytes) {
    for (std::size_t start = 0; start + kFrame55Size <= bytes.size(); ++start) {
        const ByteView frame = bytes.substr(start, kFrame55Size);
        if (isAddressReply(frame)) return byteAt(frame, 1);
    }
    return std::nullopt;
}

// The first 'i' reply of `address` in `bytes` that passes its check.
std::optional<ByteView> findReadReply(ByteView bytes, std::uint8_t address) {
    for (std::size_t start = 0; start + 5 <= bytes.size(); ++start) {
        if (byteAt(bytes, start) != address || byteAt(bytes, start + 1) != kReadCode) continue;
        const std::size_t length = std::size_t{byteAt(bytes, start + 2)} + 5;
        if (start + length <= bytes.size() && crcFrameChecks(bytes.substr(start, length))) return bytes.substr(start, length);
    }
    return std::nullopt;
}

}  // namespace

std::uint32_t lineMilliseconds(std::size_t bytes, std::uint32_t baud) {
    if (baud == 0) return 0;
    const std::uint64_t bits = std::uint64_t{bytes} * 10 * 1000;
    return static_cast<std::uint32_t>((bits + baud - 1) / baud);
}

BoardSummary boardSummary(ByteView frame) {
    const ByteView data = CrcReply{frame}.data();
    BoardSummary summary;
    summary.kernel = dataByte(data, 0);
    summary.firmwareVersion = dataByte(data, 2) | dataByte(data, 3) << 8;
    summary.programSpace = static_cast<std::uint32_t>(dataByte(data, 4)) | static_cast<std::uint32_t>(dataByte(data, 5)) << 8 |
                           static_cast<std::uint32_t>(dataByte(data, 6)) << 16 |
                           static_cast<std::uint32_t>(dataByte(data, 7)) << 24;
    return summary;
}

std::string boardSummaryText(const BoardSummary& summary) {
    return toGbk(formatText("%u.0内核 · 固件版本 %u · 程序空间 %u 字节", summary.kernel, summary.firmwareVersion,
                            unsigned{summary.programSpace}));
}

BoardProbe::BoardProbe(std::string_view preambleIdentification) : identification_(preambleIdentification) {}

Bytes BoardProbe::start() {
    stage_ = ProbeStage::Address;
    address_.reset();
    summary_.reset();
    received_.clear();
    return frame55(kEveryModule, kReadAddressCode, 0);
}

Bytes BoardProbe::receive(ByteView bytes) {
    if (stage_ == ProbeStage::Done) return {};
    // Replies are searched for at every position, so noise ahead of them (a board that sent at another
    // rate, a line that settled) never hides them.
    received_.append(bytes);
    if (stage_ == ProbeStage::Address) {
        address_ = findAddressReply(received_);
        if (address_) {
            stage_ = ProbeStage::Report;
            received_.clear();
            return attentionPreamble(identification_) + readRequest(*address_, reg::kHardwareInfo);
        }
    } else if (const auto reply = findReadReply(received_, *address_)) {
        summary_ = boardSummary(*reply);
        stage_ = ProbeStage::Done;
    }
    if (received_.size() > kKeptBytes) received_.erase(0, received_.size() - kKeptBytes);
    return {};
}

void BoardProbe::timedOut() { stage_ = ProbeStage::Done; }

std::size_t BoardProbe::exchangeBytes() const {
    return stage_ == ProbeStage::Report ? kReportExchange : kAddressExchange;
}

}  // namespace lumio
