/*
 * Turns the relay test panel's buttons into commands, and reads the board's 8-byte status replies
 * into an address and channel states. readRelayPanelReply takes address replies from any module
 * but channel replies only from the selected one. RelayChannelCount learns the board's channel
 * count from these replies. sent must be called for each button before received sees that button's
 * reply, because received relies on the flag that sent leaves.
 */
#include "core/link/relay_panel_status.h"

#include <bit>

#include "core/link/frames.h"

namespace lumio {
namespace {

// The commands the panel sends (the address commands are those of frames.h).
constexpr std::uint8_t kToggleWithReply = 0x20;
constexpr std::uint8_t kSetAll = 0x13;
constexpr std::uint8_t kQuery = 0x10;

}  // namespace

RelayPanelCommand relayPanelCommand(RelayPanelButton button, std::uint8_t selectedAddress, int channel) {
    switch (button) {
        case RelayPanelButton::Channel:
            return {selectedAddress, kToggleWithReply, static_cast<std::uint32_t>(channel)};
        case RelayPanelButton::CloseAll: return {selectedAddress, kSetAll, 0xFFFFFFFFu};
        case RelayPanelButton::OpenAll: return {selectedAddress, kSetAll, 0};
        case RelayPanelButton::Query: return {selectedAddress, kQuery, 0};
        // Address reads and writes both go to kEveryModule; a write carries the selected address
        // as its value.
        case RelayPanelButton::ReadAddress: return {kEveryModule, kReadAddressCode, 0};
        case RelayPanelButton::WriteAddress: return {kEveryModule, kWriteAddressCode, selectedAddress};
    }
    return {};
}

std::optional<RelayStatus> readRelayStatus(ByteView frame) {
    if (!isAddressReply(frame)) return std::nullopt;
    // Byte 1 is the address, byte 2 the code, and bytes 3..6 the channel states, most significant
    // byte first.
    return RelayStatus{byteAt(frame, 1), byteAt(frame, 2), readU32BigEndian(frame, 3)};
}

RelayPanelReply readRelayPanelReply(ByteView frame, unsigned selectedAddress) {
    const std::optional<RelayStatus> status = readRelayStatus(frame);
    if (!status) return {};
    RelayPanelReply reply;
    if (status->code == kReadAddressCode) reply.addressRead = status->address;
    const bool channelCode =
        status->code >= kFirstChannelReplyCode && status->code <= kLastChannelReplyCode && status->address == selectedAddress;
    if (status->code == kReadAddressCode || channelCode) reply.channelStates = status->states;
    return reply;
}

// Gives the 1-based position of the highest set bit: 0b1010 gives 4, and 0 gives 0.
int highestClosedChannel(std::uint32_t states) { return static_cast<int>(std::bit_width(states)); }

std::string closedChannelList(std::uint32_t states) {
    std::string list;
    for (int channel = 1; channel <= kRelayPanelChannels; ++channel) {
        if (!relayChannelClosed(states, channel)) continue;
        if (!list.empty()) list += ", ";
        list += std::to_string(channel);
    }
    return list;
}

void RelayChannelCount::sent(RelayPanelButton button) { closeAllPending_ = button == RelayPanelButton::CloseAll; }

void RelayChannelCount::received(const RelayStatus& status) {
    const int highest = highestClosedChannel(status.states);
    // Only a reply to a close-all reveals the board's size. Every bit was sent set, so a
    // 16-channel board answers with its low 16 bits set, and bit_width gives 16. Any reply clears
    // the pending flag. A later reply with a higher closed channel raises a known count but never
    // sets an unknown one.
    if (closeAllPending_ && status.code == kSetAll && highest > 0) channels_ = highest;
    closeAllPending_ = false;
    if (channels_ && highest > *channels_) channels_ = highest;
}

}  // namespace lumio
