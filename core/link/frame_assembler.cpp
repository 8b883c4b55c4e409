/*
 * Cuts received bytes into frames, one byte per call, with both assemblers writing the same buffer
 * and counters. pushCrc takes the length from the function code (and from n for 'g'/'i'), checks
 * the CRC on the last byte and delivers the frame only for the module address. pushAddress
 * collects 8-byte replies that start with 0x22 and checks them with sum8. requestSent must come
 * before each request so the next byte starts a frame. Each pushed byte sets the in-frame marker
 * again.
 */
#include "core/link/frame_assembler.h"

#include "core/checks/crc16.h"
#include "core/link/frames.h"

namespace lumio {
namespace {

// Any non-zero value marks "inside a frame"; requestSent sets the marker to 0.
constexpr std::uint8_t kInFrame = 5;
// The shortest CRC reply: address, code, n = 0, two check bytes.
constexpr int kShortestCrcReply = 5;

bool fixesLength(int code) {
    return code == kReadProgramCode || code == kReadCode || code == kBlockCode || code == kWriteCode;
}

bool hasLengthByte(int code) { return code == kReadProgramCode || code == kReadCode; }

}  // namespace

std::optional<ByteView> FrameAssembler::pushCrc(std::uint8_t byte, std::uint8_t moduleAddress) {
    std::optional<ByteView> delivered;
    if (dropped_) {
        inFrame_ = kInFrame;
        return delivered;
    }
    // The first byte after a request restarts at position 0. A discard flag left by the address
    // assembler is cleared at a frame start.
    if (inFrame_ == 0) count_ = 0;
    if (count_ == 0) discarding_ = false;
    if (discarding_) {
        count_ = 0;
        inFrame_ = kInFrame;
        return delivered;
    }
    if (count_ == 1) {
        code_ = byte;
        if (fixesLength(code_)) expected_ = 8;
    }
    // The reply length is n + 5: n = 3 gives 8. n = 251 gives 256, which wraps to 0.
    if (count_ == 2 && hasLengthByte(code_)) expected_ = static_cast<std::uint8_t>(byte + 5);

    // With expected_ at 0 the value of last is -1, so neither branch runs and each byte is lost
    // until the next request.
    const int last = int{expected_} - 1;
    if (count_ < last) {
        buffer_[count_] = byte;
        ++count_;
    } else if (count_ == last) {
        buffer_[count_] = byte;
        const ByteView frame = view(expected_);
        // A wrapped length (n >= 251) gives 0..4 bytes: never a frame, handled like a failed check.
        if (expected_ >= kShortestCrcReply && crcFrameChecks(frame)) {
            if (buffer_[0] == moduleAddress) delivered = frame;
        } else {
            // dropped_ stays set until requestSent or rawBytesSent. Until then each byte returns
            // at once.
            dropped_ = true;
        }
        code_ = 0;
        count_ = 0;
    }
    inFrame_ = kInFrame;
    return delivered;
}

std::optional<ByteView> FrameAssembler::pushAddress(std::uint8_t byte) {
    std::optional<ByteView> delivered;
    if (inFrame_ == 0) count_ = 0;
    // An address reply can only begin with 0x22. Any other first byte is discarded and the next
    // byte is tried as a start.
    if (count_ == 0) discarding_ = byte != kAddressReplyMarker;
    if (discarding_) {
        count_ = 0;
    } else {
        buffer_[count_] = byte;
        if (count_ < 7) {
            ++count_;
        } else if (buffer_[0] == kAddressReplyMarker && sum8(view(7)) == buffer_[7]) {
            delivered = view(8);
            count_ = 0;
        }
    }
    inFrame_ = kInFrame;
    return delivered;
}

}  // namespace lumio
