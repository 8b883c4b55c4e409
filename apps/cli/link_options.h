#pragma once
// The options every device command takes: where the board is, how long to wait for it, and how to talk
// to it.
//   --tcp HOST:PORT | --serial DEVICE [--baud N]   exactly one of the two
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

#include "apps/cli/commands.h"
#include "core/edition.h"
#include "core/settings/settings_profile.h"

namespace lumio::cli {

struct LinkOptions {
    std::string tcpHost;
    std::uint16_t tcpPort = 0;
    std::string serialDevice;
    std::uint32_t baud = 9600;
    std::uint8_t address = 1;
    int timeoutSeconds = 0;  // 0: the command's default
    Edition edition = Edition::Current;
    bool preambleGiven = false;  // --preamble: settings.preambleIdentification holds it
    SettingsProfile settings;    // the working directory's settings file, --preamble applied
    Arguments rest;              // what is not a link option, in order

    bool isNetwork() const { return !tcpHost.empty(); }
    std::string where() const;  // "127.0.0.1:6000" or "/dev/ttyUSB0 at 9600 baud"
};

// Takes the link options out of `arguments` and reads the settings file; an error text for a bad or
// missing option.
std::expected<LinkOptions, std::string> parseLinkOptions(const Arguments& arguments);

// Why `text` cannot be the identification text (13 printable ASCII characters); nothing when it can.
std::optional<std::string> preambleProblem(std::string_view text);

// The option lines shared by the device commands, for --help.
const char* linkOptionsHelp();

}  // namespace lumio::cli
