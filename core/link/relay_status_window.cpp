/*
 * Keeps the last eight bytes received and hands them out as a frame when they pass isAddressReply.
 */
#include "core/link/relay_status_window.h"

#include <algorithm>

#include "core/link/frames.h"

namespace lumio {

std::optional<ByteView> RelayStatusWindow::push(std::uint8_t byte) {
    // A full window drops its oldest byte, so a frame is found whatever bytes came before it.
    if (size_ == bytes_.size()) {
        std::shift_left(bytes_.begin(), bytes_.end(), 1);
        --size_;
    }
    bytes_[size_++] = byte;
    if (size_ < bytes_.size()) return std::nullopt;
    const ByteView frame(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
    if (!isAddressReply(frame)) return std::nullopt;
    // The frame is taken: its bytes start no other.
    size_ = 0;
    return frame;
}

}  // namespace lumio
