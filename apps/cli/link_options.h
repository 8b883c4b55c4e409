#pragma once
// The options every device command takes: where the board is, how long to wait for it, and how to talk
// to it.
//   --tcp HOST:PORT | --serial DEVICE [--baud N]   one link (write: one or more)
//     --baud N after a --serial is that port's rate; before the first --serial it is the rate of every
//     port without one of its own (so with one port it may stand on either side); default 9600
//   --address A                                    module address, 0..255 (default 1)
//   --timeout S                                    give up after S seconds (default: see the command)
//   --preamble TEXT                                identification text of the attention preamble
//   --edition current|classic                      whose rules apply (default current)
//
// The settings file zt_lumio.ini of the working directory is read as the editor reads it (preamble_id,
// firmware_dir), once; --preamble takes the place of its preamble_id.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/cli/commands.h"
#include "core/edition.h"
#include "core/settings/settings_profile.h"

namespace lumio::cli {

inline constexpr std::uint32_t kDefaultSerialBaud = 9600;

// One board's link: a TCP endpoint or a serial port at a rate.
struct LinkEndpoint {
    std::string tcpHost;
    std::uint16_t tcpPort = 0;
    std::string serialDevice;
    std::uint32_t baud = kDefaultSerialBaud;

    bool isNetwork() const { return !tcpHost.empty(); }
    std::string where() const;  // "127.0.0.1:6000" or "/dev/ttyUSB0 at 9600 baud"
    std::string name() const;   // "127.0.0.1:6000" or "/dev/ttyUSB0"
};

// How many links a command takes.
enum class LinkCount { One, Several };

struct LinkOptions {
    std::vector<LinkEndpoint> links;  // in the order given; at least one
    std::uint8_t address = 1;
    int timeoutSeconds = 0;  // 0: the command's default
    Edition edition = Edition::Current;
    bool preambleGiven = false;  // --preamble: settings.preambleIdentification holds it
    SettingsProfile settings;    // the working directory's settings file, --preamble applied
    Arguments rest;              // what is not a link option, in order

    const LinkEndpoint& link() const { return links.front(); }
};

// Takes the link options out of `arguments` and reads the settings file; an error text for a bad or
// missing option, or for more links than the command takes.
std::expected<LinkOptions, std::string> parseLinkOptions(const Arguments& arguments, LinkCount count = LinkCount::One);

// HOST:PORT of a --tcp option; an error text when it is not one.
std::expected<LinkEndpoint, std::string> parseTcpEndpoint(const std::string& value);

// The settings file of the working directory as the editor reads it (defaults when there is none).
SettingsProfile workingDirectorySettings();

// Why `text` cannot be the identification text (13 printable ASCII characters); nothing when it can.
std::optional<std::string> preambleProblem(std::string_view text);

// The option lines shared by the device commands, for --help.
const char* linkOptionsHelp();

}  // namespace lumio::cli
