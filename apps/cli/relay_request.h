#pragma once
// The arguments of lumio relay, read into the command wizard's request (core/link/wizard_frames.h):
//   OPERATION [ARGS] [--no-reply] [--address A] (--dry-run | LINK)
// Both lumio (--dry-run, and every usage error before a link is touched) and lumio-device (the link)
// read them with this one function.
#include <cstdint>
#include <expected>
#include <string>

#include "apps/cli/commands.h"
#include "apps/cli/link_options.h"
#include "core/link/wizard_frames.h"
#include "core/text/bytes.h"

namespace lumio::cli {

struct RelayInvocation {
    WizardRequest request;
    bool dryRun = false;
    LinkOptions link;  // without --dry-run
};

// The invocation, or the usage error to print.
std::expected<RelayInvocation, std::string> parseRelayArguments(const Arguments& arguments);

// The frame of the request, or the wizard's refusal as UTF-8 text (a usage error).
std::expected<Bytes, std::string> composeRelayFrame(const WizardRequest& request);

// What a status frame's channel states say, as the command wizard words it (UTF-8): "闭合：1, 3", or
// "全部断开" when every channel is open.
std::string relayStatesText(std::uint32_t states);

// A note for standard error when the sequence interval cannot be sent as given (the board waits
// mantissa x 10^exponent ms): "interval 1234 ms is sent as 1200 ms"; empty otherwise.
std::string relayIntervalNote(const WizardRequest& request);

}  // namespace lumio::cli
