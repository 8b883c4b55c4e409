/*
 * Reads the arguments of the relay command into a WizardRequest and words the replies as text.
 * parseRelayArguments first removes --dry-run and --no-reply wherever they stand. In a dry run it
 * accepts only --address; otherwise it hands the rest to parseLinkOptions. It then looks up the
 * operation by name in kOperations and lets takeValues check how many arguments follow and their
 * ranges. composeRelayFrame passes the request to composeWizardFrame, and relayStatesText and
 * relayIntervalNote turn a status reply and a rounded sequence interval into lines for the user.
 */
#include "apps/cli/relay_request.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "core/link/relay_panel_status.h"
#include "core/text/gbk.h"

namespace lumio::cli {
namespace {

// What an operation takes after its name.
enum class Takes { Nothing, Channel, ChannelAndTime, Channels, Address, Sequence };

// One row per operation name. `arguments` is appended after "takes" in a count error, so jog given
// three values reads "jog takes CH MS, not '…'" with the third value quoted.
struct RelayOperation {
    std::string_view name;
    WizardOperation operation;
    Takes takes;
    const char* arguments;  // for the usage error
};

// The operations are found by a linear search on `name`, so each name must appear once; the
// array's size is tied to kWizardOperationCount at compile time.
constexpr std::array<RelayOperation, kWizardOperationCount> kOperations = {{
    {"status", WizardOperation::QueryStatus, Takes::Nothing, ""},
    {"close", WizardOperation::CloseOne, Takes::Channel, " CH"},
    {"open", WizardOperation::OpenOne, Takes::Channel, " CH"},
    {"toggle", WizardOperation::ToggleOne, Takes::Channel, " CH"},
    {"jog", WizardOperation::JogOne, Takes::ChannelAndTime, " CH MS"},
    {"close-all", WizardOperation::CloseAll, Takes::Nothing, ""},
    {"open-all", WizardOperation::OpenAll, Takes::Nothing, ""},
    {"group-close", WizardOperation::CloseGroup, Takes::Channels, " CH..."},
    {"group-open", WizardOperation::OpenGroup, Takes::Channels, " CH..."},
    {"group-toggle", WizardOperation::ToggleGroup, Takes::Channels, " CH..."},
    {"set", WizardOperation::Execute, Takes::Channels, " [CH...]"},
    {"broadcast-address", WizardOperation::BroadcastAddress, Takes::Address, " N"},
    {"change-address", WizardOperation::ChangeAddress, Takes::Address, " N"},
    {"sequence-open", WizardOperation::SequenceOpen, Takes::Sequence, " FIRST LAST MS"},
    {"sequence-close", WizardOperation::SequenceClose, Takes::Sequence, " FIRST LAST MS"},
}};

// The jog time goes out in 24 bits.
constexpr std::uint32_t kLongestJog = 0xFFFFFF;

// Accepts only decimal digits that fill the whole text and fall within [lowest, highest]. An empty
// text, a sign, a space, a trailing letter, or a value too big for 32 bits (from_chars reports it
// out of range) all give nullopt.
std::optional<std::uint32_t> number(std::string_view text, std::uint32_t lowest, std::uint32_t highest) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

std::expected<std::uint8_t, std::string> channelArgument(const std::string& text) {
    const auto channel = number(text, 1, kWizardChannelCount);
    if (!channel) return std::unexpected("bad channel '" + text + "' (a number 1..32)");
    return static_cast<std::uint8_t>(*channel);
}

std::expected<std::uint8_t, std::string> addressArgument(const std::string& text, const char* what) {
    const auto address = number(text, 0, 255);
    if (!address) return std::unexpected(std::string("bad ") + what + " '" + text + "' (0..255)");
    return static_cast<std::uint8_t>(*address);
}

std::expected<std::uint32_t, std::string> millisecondsArgument(const std::string& text, std::uint32_t highest) {
    const auto milliseconds = number(text, 0, highest);
    if (!milliseconds)
        return std::unexpected("bad time '" + text + "' (milliseconds, 0.." + std::to_string(highest) + ")");
    return *milliseconds;
}

// Fills the request's values from the operation's arguments.
std::optional<std::string> takeValues(const RelayOperation& entry, const Arguments& values, WizardRequest& request) {
    // Gives nullopt when exactly `wanted` values were given, else the usage text. "status" with
    // ["3"] gives "status takes nothing more, not '3'", and "close" with no values gives "close
    // takes CH".
    const auto count = [&](size_t wanted) -> std::optional<std::string> {
        if (values.size() == wanted) return std::nullopt;
        return std::string(entry.name) + " takes" + (wanted == 0 ? " nothing more" : std::string(entry.arguments)) +
               (values.size() > wanted ? ", not '" + values[wanted] + "'" : "");
    };
    switch (entry.takes) {
    case Takes::Nothing: return count(0);
    case Takes::Channel:
    case Takes::ChannelAndTime: {
        const size_t wanted = entry.takes == Takes::Channel ? 1 : 2;
        if (auto error = count(wanted)) return error;
        // values[0] exists here because count(wanted) has already required one or two values.
        const auto channel = channelArgument(values[0]);
        if (!channel) return channel.error();
        request.channel = *channel;
        if (wanted == 2) {
            const auto time = millisecondsArgument(values[1], kLongestJog);
            if (!time) return time.error();
            request.jogMilliseconds = *time;
        }
        return std::nullopt;
    }
    case Takes::Channels: {
        // None listed: the wizard's empty parameter (refused for the group operations; "set" opens all).
        if (values.empty()) return std::nullopt;
        std::vector<std::uint32_t> channels;
        for (const std::string& value : values) {
            const auto channel = channelArgument(value);
            if (!channel) return channel.error();
            channels.push_back(*channel);
        }
        request.channels = std::move(channels);
        return std::nullopt;
    }
    case Takes::Address: {
        if (auto error = count(1)) return error;
        const auto address = addressArgument(values[0], "new address");
        if (!address) return address.error();
        request.newAddress = *address;
        return std::nullopt;
    }
    case Takes::Sequence: {
        // Fewer than three: the wizard's refusal of an incomplete parameter.
        if (values.size() < 3) return std::nullopt;
        if (auto error = count(3)) return error;
        const auto first = channelArgument(values[0]);
        if (!first) return first.error();
        const auto last = channelArgument(values[1]);
        if (!last) return last.error();
        // Any 32-bit interval is accepted here; one that cannot be encoded exactly is reported by
        // relayIntervalNote.
        const auto interval = millisecondsArgument(values[2], UINT32_MAX);
        if (!interval) return interval.error();
        request.sequence = WizardSequence{*first, *last, *interval};
        return std::nullopt;
    }
    }
    return std::nullopt;
}

}  // namespace

std::expected<RelayInvocation, std::string> parseRelayArguments(const Arguments& arguments) {
    RelayInvocation invocation;
    Arguments rest;
    for (const std::string& argument : arguments) {
        // Both flags are taken out before anything else is read, so they may stand anywhere, even
        // after the operation's values.
        if (argument == "--dry-run") {
            invocation.dryRun = true;
        } else if (argument == "--no-reply") {
            invocation.request.withReply = false;
        } else {
            rest.push_back(argument);
        }
    }
    Arguments positional;
    if (invocation.dryRun) {
        // Nothing is sent, so no link option counts; the address still goes into the frame.
        for (size_t index = 0; index < rest.size(); ++index) {
            // An "--address" with no value after it fails this test and is refused by the next
            // branch as a link option.
            if (rest[index] == "--address" && index + 1 < rest.size()) {
                const auto address = addressArgument(rest[++index], "value for --address");
                if (!address) return std::unexpected(address.error());
                invocation.request.address = *address;
            } else if (rest[index].starts_with("--")) {
                return std::unexpected("--dry-run sends nothing: no link option but --address A (not '" + rest[index] +
                                       "')");
            } else {
                positional.push_back(rest[index]);
            }
        }
    } else {
        // Whatever parseLinkOptions does not recognise is left in link.rest and becomes the
        // positional arguments. The frame's address is copied from the link's address.
        auto link = parseLinkOptions(rest);
        if (!link) return std::unexpected(link.error());
        invocation.link = std::move(*link);
        invocation.request.address = invocation.link.address;
        positional = std::move(invocation.link.rest);
        // Cleared so the stored LinkOptions carry no leftover positionals once they have been
        // moved into `positional`.
        invocation.link.rest.clear();
    }
    if (positional.empty()) return std::unexpected("relay needs an OPERATION");
    // The first positional names the operation; everything after it goes to takeValues as that
    // operation's values.
    const auto entry = std::ranges::find(kOperations, positional.front(), &RelayOperation::name);
    if (entry == kOperations.end()) return std::unexpected("unknown relay operation '" + positional.front() + "'");
    invocation.request.operation = entry->operation;
    if (auto error = takeValues(*entry, Arguments(positional.begin() + 1, positional.end()), invocation.request))
        return std::unexpected(*error);
    return invocation;
}

std::expected<Bytes, std::string> composeRelayFrame(const WizardRequest& request) {
    auto frame = composeWizardFrame(request);
    // The refusal's text is passed through toUtf8, so callers get UTF-8 to print as a usage error.
    if (!frame) return std::unexpected(toUtf8(frame.error().text));
    return std::move(*frame);
}

std::string relayStatesText(std::uint32_t states) {
    std::string closed;
    // Channels are tested in ascending order with relayChannelClosed and joined with ", ". With no
    // channel closed, the string stays empty and the open-all wording is returned.
    for (int channel = 1; channel <= kRelayPanelChannels; ++channel) {
        if (!relayChannelClosed(states, channel)) continue;
        if (!closed.empty()) closed += ", ";
        closed += std::to_string(channel);
    }
    return closed.empty() ? "全部断开" : "闭合：" + closed;
}

std::string relayIntervalNote(const WizardRequest& request) {
    if (!request.sequence) return {};
    const std::uint32_t asked = request.sequence->intervalMilliseconds;
    // The interval actually sent is rebuilt as mantissa × 10^exponent in 64 bits. For example,
    // with mantissa 12 and exponent 2 it is 1200; asked for 1234, the two differ and a note is
    // returned, while an exact match returns an empty string.
    const WizardInterval interval = encodeInterval(asked);
    std::uint64_t sent = interval.mantissa;
    for (int k = 0; k < interval.exponent; ++k) sent *= 10;
    if (sent == asked) return {};
    return "interval " + std::to_string(asked) + " ms is sent as " + std::to_string(sent) + " ms (" +
           std::to_string(interval.mantissa) + " x 10^" + std::to_string(interval.exponent) + ")";
}

}  // namespace lumio::cli
