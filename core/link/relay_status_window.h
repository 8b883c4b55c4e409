#pragma once
// RelayStatusWindow: finds a relay board's 8-byte status frame (0x22, address, code, four state bytes,
// the low 8 bits of the sum of the seven bytes before) in a byte stream: the last eight bytes received,
// whenever they begin with 0x22 and their sum checks. Unlike the address assembler it needs no request
// to line it up and is not thrown by stray bytes before the frame (a 0x22 among them included), so it
// listens beside the CRC assembler while the command wizard waits for an answer.
#include <array>
#include <cstdint>
#include <optional>

#include "core/text/bytes.h"

namespace lumio {

class RelayStatusWindow {
public:
    // The status frame `byte` completes, if any; the view stays valid until the next call.
    std::optional<ByteView> push(std::uint8_t byte);

private:
    std::array<std::uint8_t, 8> bytes_{};
    size_t size_ = 0;
};

}  // namespace lumio
