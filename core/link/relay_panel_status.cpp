#include "core/link/relay_panel_status.h"

#include <bit>

#include "core/link/frames.h"

namespace lumio {
namespace {

constexpr size_t kFrameSize = 8;
constexpr std::uint8_t kStatusMarker = 0x22;
constexpr std::uint8_t kFirstChannelCode = 0x10;
constexpr std::uint8_t kLastChannelCode = 0x2F;
// The commands the panel sends (the address commands are those of frames.h).
constexpr std::uint8_t kToggleWithReply = 0x20;
constexpr std::uint8_t kSetAll = 0x13;
constexpr std::uint8_t kQuery = 0x10;

bool sumMatches(ByteView frame) {
    unsigned sum = 0;
    for (size_t k = 0; k + 1 < kFrameSize; ++k) sum += byteAt(frame, k);
    return (sum & 0xFF) == byteAt(frame, kFrameSize - 1);
}

}  // namespace

RelayPanelCommand relayPanelCommand(RelayPanelButton button, std::uint8_t selectedAddress, int channel) {
    switch (button) {
        case RelayPanelButton::Channel:
            return {selectedAddress, kToggleWithReply, static_cast<std::uint32_t>(channel)};
        case RelayPanelButton::CloseAll: return {selectedAddress, kSetAll, 0xFFFFFFFFu};
        case RelayPanelButton::OpenAll: return {selectedAddress, kSetAll, 0};
        case RelayPanelButton::Query: return {selectedAddress, kQuery, 0};
        case RelayPanelButton::ReadAddress: return {kEveryModule, kReadAddressCode, 0};
        case RelayPanelButton::WriteAddress: return {kEveryModule, kWriteAddressCode, selectedAddress};
    }
    return {};
}

std::optional<RelayStatus> readRelayStatus(ByteView frame) {
    if (frame.size() != kFrameSize || byteAt(frame, 0) != kStatusMarker || !sumMatches(frame)) return std::nullopt;
    return RelayStatus{byteAt(frame, 1), byteAt(frame, 2), readU32BigEndian(frame, 3)};
}

RelayPanelReply readRelayPanelReply(ByteView frame, unsigned selectedAddress) {
    const std::optional<RelayStatus> status = readRelayStatus(frame);
    if (!status) return {};
    RelayPanelReply reply;
    if (status->code == kReadAddressCode) reply.addressRead = status->address;
    const bool channelCode =
        status->code >= kFirstChannelCode && status->code <= kLastChannelCode && status->address == selectedAddress;
    if (status->code == kReadAddressCode || channelCode) reply.channelStates = status->states;
    return reply;
}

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
    if (closeAllPending_ && status.code == kSetAll && highest > 0) channels_ = highest;
    closeAllPending_ = false;
    if (channels_ && highest > *channels_) channels_ = highest;
}

}  // namespace lumio
