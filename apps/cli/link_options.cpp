/*
 * Parses the link options out of a device command's arguments into a LinkOptions and reads the
 * working directory's settings file. parseLinkOptions walks the arguments once. Each option that
 * takes a value consumes the next argument, and everything else passes into rest in order. --tcp
 * and --serial append endpoints, and --baud binds to the latest serial port or, before any, to a
 * common rate. After the walk each serial port is given a rate, duplicate names are refused, and
 * the settings file is read with --preamble put over its preamble_id. Every failure is returned as
 * a one-line text through std::expected.
 */
#include "apps/cli/link_options.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/edition_profile.h"
#include "core/link/frames.h"
#include "core/settings/link_settings.h"

namespace lumio::cli {
namespace {

// Only a whole unsigned decimal number no larger than `maximum` is accepted. "", "12x", "+3" and
// "-1" all give nothing. A number too large for unsigned long also gives nothing, because
// from_chars reports it as an error.
std::optional<unsigned long> parseUnsigned(std::string_view text, unsigned long maximum) {
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value > maximum) return std::nullopt;
    return value;
}

// The settings file of the working directory, as the editor finds it; empty when there is none.
Bytes workingDirectorySettingsText() {
    // The file is read in binary so readSettingsProfile gets its bytes unchanged. A file that
    // cannot be opened gives the same empty bytes as a missing one.
    std::ifstream file{std::string(kSettingsFileName), std::ios::binary};
    return file ? Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()) : Bytes();
}

}  // namespace

// A network endpoint has no rate, so its name is all that is shown. A serial endpoint adds its
// baud, for example "/dev/ttyUSB0 at 9600 baud".
std::string LinkEndpoint::where() const {
    if (isNetwork()) return name();
    return serialDevice + " at " + std::to_string(baud) + " baud";
}

// parseLinkOptions uses this name to find duplicates. The rate is not part of it, so one device
// given twice at two rates still counts as named twice.
std::string LinkEndpoint::name() const { return isNetwork() ? tcpHost + ":" + std::to_string(tcpPort) : serialDevice; }

std::expected<LinkEndpoint, std::string> parseTcpEndpoint(const std::string& value) {
    const std::string bad = "bad value for --tcp: '" + value + "' (expected HOST:PORT)";
    // rfind takes the last colon, so the host may itself hold colons: "::1:6000" gives host "::1"
    // and port 6000. An empty host is refused because an empty tcpHost would make isNetwork()
    // false.
    const size_t colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::unexpected(bad);
    const auto port = parseUnsigned(std::string_view(value).substr(colon + 1), 65535);
    // Port 0 is refused. Values above 65535 already fail in parseUnsigned, so the cast below
    // cannot truncate.
    if (!port || *port == 0) return std::unexpected(bad);
    LinkEndpoint link;
    link.tcpHost = value.substr(0, colon);
    link.tcpPort = static_cast<std::uint16_t>(*port);
    return link;
}

SettingsProfile workingDirectorySettings() { return readSettingsProfile(workingDirectorySettingsText()); }

// A valid text gives nothing. Otherwise a character outside space..~ is reported first, and any
// other failure is reported as a length problem.
std::optional<std::string> preambleProblem(std::string_view text) {
    if (isValidPreambleIdentification(text)) return std::nullopt;
    for (const char c : text)
        if (c < 0x20 || c > 0x7E) return std::string("it holds a character that is not printable ASCII (space to ~)");
    return "it has " + std::to_string(text.size()) + " characters; the identification text has exactly " +
           std::to_string(kPreambleIdentificationSize);
}

std::expected<LinkOptions, std::string> parseLinkOptions(const Arguments& arguments, LinkCount count) {
    LinkOptions options;
    std::optional<std::string> preamble;
    std::optional<std::uint32_t> commonBaud;        // a --baud before the first --serial
    std::vector<std::optional<std::uint32_t>> ownBaud;  // of each link, in order
    // A value is taken as it stands, even when it starts with "--". So "--tcp --serial" makes
    // "--serial" the --tcp value, and parseTcpEndpoint refuses it.
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const bool takesValue = argument == "--tcp" || argument == "--serial" || argument == "--baud" ||
                                argument == "--address" || argument == "--timeout" || argument == "--preamble" ||
                                argument == "--edition";
        // Unknown options and the command's own arguments are not checked here. They go to rest,
        // in order, for the command to parse.
        if (!takesValue) {
            options.rest.push_back(argument);
            continue;
        }
        if (index + 1 >= arguments.size()) return std::unexpected(argument + " needs a value");
        const std::string& value = arguments[++index];
        const std::string bad = "bad value for " + argument + ": '" + value + "'";
        if (argument == "--tcp") {
            const auto link = parseTcpEndpoint(value);
            if (!link) return std::unexpected(link.error());
            options.links.push_back(*link);
            // ownBaud grows in step with links, so an index into links is also an index into
            // ownBaud. TCP entries keep an empty slot.
            ownBaud.emplace_back();
        } else if (argument == "--serial") {
            if (value.empty()) return std::unexpected(bad);
            LinkEndpoint link;
            link.serialDevice = value;
            options.links.push_back(link);
            ownBaud.emplace_back();
        } else if (argument == "--baud") {
            const auto baud = parseUnsigned(value, 4000000);
            if (!baud || *baud == 0) return std::unexpected(bad);
            // --baud binds to the latest serial link so far, skipping any --tcp given after it.
            // "--serial A --tcp h:1 --baud 19200" sets A's rate.
            const auto lastSerial = std::find_if(options.links.rbegin(), options.links.rend(),
                                                 [](const LinkEndpoint& link) { return !link.isNetwork(); });
            if (lastSerial == options.links.rend()) {
                if (commonBaud) return std::unexpected("--baud is given twice before the first --serial");
                commonBaud = static_cast<std::uint32_t>(*baud);
            } else {
                // This turns the reverse iterator into a forward index. With three links and the
                // match at the last one, rend() - lastSerial is 3, which gives index 2.
                std::optional<std::uint32_t>& own = ownBaud[static_cast<size_t>(options.links.rend() - lastSerial - 1)];
                if (own) return std::unexpected("--baud is given twice for " + lastSerial->serialDevice);
                own = static_cast<std::uint32_t>(*baud);
            }
        } else if (argument == "--address") {
            const auto address = parseUnsigned(value, 255);
            if (!address) return std::unexpected(bad + " (0..255)");
            options.address = static_cast<std::uint8_t>(*address);
        } else if (argument == "--preamble") {
            if (const auto problem = preambleProblem(value)) return std::unexpected(bad + ": " + *problem);
            preamble = value;
        } else if (argument == "--edition") {
            const EditionProfile* profile = editionProfileNamed(value);
            if (!profile) return std::unexpected(bad + " (current or classic)");
            options.edition = profile->edition;
        } else {
            // This branch is --timeout, the only value-taking option left.
            const auto seconds = parseUnsigned(value, 86400);
            if (!seconds || *seconds == 0) return std::unexpected(bad + " (seconds, 1..86400)");
            options.timeoutSeconds = static_cast<int>(*seconds);
        }
    }
    if (options.links.empty()) return std::unexpected("say where the board is: --tcp HOST:PORT or --serial DEVICE");
    if (count == LinkCount::One && options.links.size() > 1)
        return std::unexpected("give one link: --tcp HOST:PORT or --serial DEVICE (only write takes several)");
    bool anySerial = false;
    for (size_t index = 0; index < options.links.size(); ++index) {
        LinkEndpoint& link = options.links[index];
        if (link.isNetwork()) continue;
        anySerial = true;
        // An own --baud wins, then the --baud before the first --serial, then 9600. For "--baud
        // 19200 --serial A --serial B --baud 4800", A runs at 19200 and B at 4800.
        link.baud = ownBaud[index].value_or(commonBaud.value_or(kDefaultSerialBaud));
    }
    // A common --baud with only TCP links is an error, not silently ignored.
    if (!anySerial && commonBaud) return std::unexpected("--baud applies to a serial port (--serial DEVICE)");
    // Each link is compared by name() with every earlier one, so the error names the later of the
    // two.
    for (size_t index = 0; index < options.links.size(); ++index)
        for (size_t other = 0; other < index; ++other)
            if (options.links[index].name() == options.links[other].name())
                return std::unexpected(options.links[index].name() + " is named twice");
    // The settings file is read only after every argument has parsed, so a usage error never reads
    // it.
    options.settings = workingDirectorySettings();
    if (preamble) {
        options.preambleGiven = true;
        // The rejected record is dropped together with the file's preamble_id. Once a --preamble
        // is given, only the given text stands.
        options.settings.preambleIdentification = *preamble;
        options.settings.rejectedPreambleIdentification.reset();
    }
    return options;
}

// The defaults this text names, 9600 baud and address 1, are those of kDefaultSerialBaud and
// LinkOptions::address.
const char* linkOptionsHelp() {
    return "device commands take --tcp HOST:PORT or --serial DEVICE [--baud N] (default 9600; write takes\n"
           "  several: a --baud after a --serial is that port's rate, one before the first --serial every port's),\n"
           "  --address A (module address, default 1), --timeout S (give up after S seconds),\n"
           "  --preamble TEXT (the 13-character identification text the board's firmware expects; default:\n"
           "  preamble_id of zt_lumio.ini in the working directory, else LUMIO-LINK-01) and --edition classic\n"
           "  (the classic editor's rules: program images up to 199999 bytes, no threads)";
}

}  // namespace lumio::cli
