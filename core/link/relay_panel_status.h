#pragma once
// The relay test panel's reading of a relay board's 8-byte status frame:
//   22, address, code, state bits 31..24, 23..16, 15..8, 7..0, low 8 bits of the sum of bytes 0..6.
// Bit k - 1 set means channel k is closed.
#include <cstdint>
#include <optional>
#include <string>

#include "core/text/bytes.h"

namespace lumio {

inline constexpr int kRelayPanelChannels = 32;

// A relay board's status frame, read: the board's address, the code of the command it answers and the
// channel states. Nothing for a frame that is not 8 bytes, does not start with 0x22 or fails its sum.
struct RelayStatus {
    std::uint8_t address = 0;
    std::uint8_t code = 0;
    std::uint32_t states = 0;
};
std::optional<RelayStatus> readRelayStatus(ByteView frame);

struct RelayPanelReply {
    std::optional<unsigned> addressRead;          // code 0x40: the board's address, to show and select
    std::optional<std::uint32_t> channelStates;   // when the frame reports the channels
};

// What the panel does with a received frame while `selectedAddress` is chosen in its address list.
// Frames that are not 8 bytes, do not start with 0x22 or fail the sum give nothing. Code 0x40 (read
// address) always reports its address and the channel states; codes 0x10..0x2F report the channel
// states only when they come from the selected address.
RelayPanelReply readRelayPanelReply(ByteView frame, unsigned selectedAddress);

// The panel's buttons: the channel buttons 1..32 and the five others.
enum class RelayPanelButton { Channel, CloseAll, OpenAll, Query, ReadAddress, WriteAddress };

// One Frame55 command: 55 target code value(4, big-endian) sum.
struct RelayPanelCommand {
    std::uint8_t target = 0;
    std::uint8_t code = 0;
    std::uint32_t value = 0;
    friend bool operator==(const RelayPanelCommand&, const RelayPanelCommand&) = default;
};

// What a button sends with `selectedAddress` chosen: a channel button toggles its channel (with reply),
// 全闭合 / 全断开 set every channel, 查询 asks for the states; the address buttons go to every module.
// `channel` counts only for RelayPanelButton::Channel.
RelayPanelCommand relayPanelCommand(RelayPanelButton button, std::uint8_t selectedAddress, int channel = 0);

constexpr bool relayChannelClosed(std::uint32_t states, int channel) {
    return channel >= 1 && channel <= kRelayPanelChannels && (states >> (channel - 1) & 1u) != 0;
}

// The highest closed channel of `states`, 0 when every channel is open.
int highestClosedChannel(std::uint32_t states);
// The closed channels as "1, 3, 12" (ASCII), empty when every channel is open.
std::string closedChannelList(std::uint32_t states);

// How many channels the board at the panel's address has, as far as its status frames tell. The frame
// carries no count, but a board closes every channel it has on 全闭合 and no other: the highest channel
// closed in the answer to 全闭合 is the count. A later status that shows a higher channel closed raises
// it. Unknown until the board answered 全闭合; another address starts again.
class RelayChannelCount {
public:
    // A command went out; only 全闭合 makes the next status frame tell the count.
    void sent(RelayPanelButton button);
    // A status frame of the board at the panel's address.
    void received(const RelayStatus& status);
    // The panel's address changed: another board.
    void reset() { *this = RelayChannelCount{}; }
    std::optional<int> channels() const { return channels_; }

private:
    std::optional<int> channels_;
    bool closeAllPending_ = false;
};

}  // namespace lumio
