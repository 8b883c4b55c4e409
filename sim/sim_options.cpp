/*
 * Turns the board simulator's command-line words into SimOptions and supplies its usage text,
 * without opening files or sockets. parseSimOptions walks the words once, left to right. Each
 * option that takes a value consumes the next word, and the first bad or unknown word ends parsing
 * with a message. A repeated option overwrites the earlier one. After the loop, a help request
 * skips the listening check, and a seed is folded into the fault schedule.
 */
#include "sim/sim_options.h"

#include <algorithm>
#include <charconv>

#include "sim/board_image.h"

namespace lumio::sim {
namespace {

// Accepts only text that is wholly one decimal number no greater than `highest`. Text such as
// "12x", "", "+5" or "-1" for an unsigned type gives nullopt, as does anything from_chars finds
// out of range. Example: parseNumber<unsigned>("256", 255) parses 256 and then fails the bound.
template <class Number>
std::optional<Number> parseNumber(std::string_view text, Number highest)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > highest)
        return std::nullopt;
    return value;
}

}  // namespace

std::string_view simHelpText()
{
    return "usage: lumio-board-sim [--tcp PORT] [--pty] [options]\n"
           "Plays a Lumio board on 127.0.0.1:PORT (0 picks a free port) and/or a pseudo-terminal.\n"
           "The first line printed says where it listens.\n"
           "\n"
           "  --tcp PORT       listen for one editor at a time on 127.0.0.1:PORT\n"
           "  --pty            open a pseudo-terminal in raw mode and print its path\n"
           "  --address A      module address, 0..255 (default 1)\n"
           "  --baud N         pace the line at N baud both ways, 10 bits a byte (default: no pacing);\n"
           "                   on the pseudo-terminal the board hears and is heard only while the\n"
           "                   other end has set the line to N baud (other rates are noise)\n"
           "  --faults SPEC    fault schedule, e.g. drop=0.02,split=0.1,silent=40,disconnect=7\n"
           "                   (drop duplicate flip truncate split delay garbage replay: rates 0..1;\n"
           "                   silent: replies before falling silent; disconnect: block index)\n"
           "  --seed S         seed of the fault schedule (default 0)\n"
           "  --image FILE     program memory at start (default: an empty program)\n"
           "  --dump FILE      write the program memory to FILE whenever a write completes\n"
           "  --chip NAME      chip name told to a firmware upgrade (default at32f403avgt7)\n"
           "  --relay N        play a relay board of N channels (1..32) answering 0x55 commands\n"
           "  --preamble TEXT  play a firmware that expects this 13-character identification text in\n"
           "                   the attention preamble (default: any text is taken)\n"
           "  --corrupt-held OFFSET  after each completed write, invert the byte at OFFSET of the\n"
           "                   program memory (a board that does not keep what it acknowledged)\n"
           "  --verbose        one line per frame in and out, with what the board made of it\n"
           "  --help           this text\n"
           "\n"
           "Exit codes: 0 ended by SIGINT/SIGTERM or --help, 1 could not listen, 2 bad command line.\n";
}

std::expected<SimOptions, std::string> parseSimOptions(const std::vector<std::string_view>& arguments)
{
    SimOptions options;
    std::optional<std::uint64_t> seed;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        // Takes the following word as this option's value by advancing the loop index, so the loop
        // then skips that word. An option given in last place yields the "needs a value" error.
        const auto value = [&]() -> std::expected<std::string_view, std::string> {
            if (index + 1 >= arguments.size())
                return std::unexpected(std::string(argument) + " needs a value");
            return arguments[++index];
        };
        // Flags take no value. "--help" or "-h" only records the request, and the remaining words
        // are still checked, so an unknown word after it is still an error.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--pty") {
            options.pty = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--tcp" || argument == "--address" || argument == "--baud" ||
                   argument == "--faults" || argument == "--seed" || argument == "--image" ||
                   argument == "--dump" || argument == "--chip" || argument == "--relay" ||
                   argument == "--preamble" || argument == "--corrupt-held") {
            const auto text = value();
            if (!text)
                return std::unexpected(text.error());
            const std::string bad = "bad value for " + std::string(argument) + ": " + std::string(*text);
            if (argument == "--tcp") {
                // Port 0 passes here and means any free port.
                options.tcpPort = parseNumber<std::uint16_t>(*text, 65535);
                if (!options.tcpPort)
                    return std::unexpected(bad);
            } else if (argument == "--address") {
                const auto address = parseNumber<unsigned>(*text, 255);
                if (!address)
                    return std::unexpected(bad);
                options.address = static_cast<std::uint8_t>(*address);
            } else if (argument == "--baud") {
                // Zero is refused because 0 in SimOptions means no pacing.
                const auto baud = parseNumber<std::uint32_t>(*text, 4000000);
                if (!baud || *baud == 0)
                    return std::unexpected(bad);
                options.baud = *baud;
            } else if (argument == "--faults") {
                // A later --faults replaces the whole earlier schedule. A --seed anywhere on the
                // line is applied after the loop, so it sets the schedule's seed whatever the
                // order of the two options.
                auto schedule = FaultSchedule::parse(*text);
                if (!schedule)
                    return std::unexpected(schedule.error());
                options.faults = *schedule;
            } else if (argument == "--seed") {
                // Kept aside, not stored, because the schedule it belongs to may come later on the
                // line or not at all.
                seed = parseNumber<std::uint64_t>(*text, UINT64_MAX);
                if (!seed)
                    return std::unexpected(bad);
            } else if (argument == "--chip") {
                // A chip name must be 1 to 250 bytes long; its characters are not checked.
                if (text->empty() || text->size() > 250)
                    return std::unexpected(bad);
                options.chip = std::string(*text);
            } else if (argument == "--relay") {
                const auto channels = parseNumber<unsigned>(*text, 32);
                if (!channels || *channels == 0)
                    return std::unexpected(bad);
                options.relayChannels = static_cast<int>(*channels);
            } else if (argument == "--preamble") {
                // Only bytes 0x20 to 0x7E pass, so any multi-byte UTF-8 text fails, and the length
                // of 13 is counted in bytes.
                const bool printable = std::all_of(text->begin(), text->end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
                if (text->size() != 13 || !printable)
                    return std::unexpected(bad + " (13 printable ASCII characters)");
                options.identification = std::string(*text);
            } else if (argument == "--corrupt-held") {
                // The offset must lie inside program memory, from 0 to kProgramMemorySize - 1.
                const auto offset = parseNumber<std::size_t>(*text, kProgramMemorySize - 1);
                if (!offset)
                    return std::unexpected(bad);
                options.corruptHeldOffset = *offset;
            } else if (argument == "--image") {
                options.imagePath = std::string(*text);
            } else {
                // Only --dump reaches this branch. Paths are taken as given, and nothing is opened
                // while parsing.
                options.dumpPath = std::string(*text);
            }
        } else {
            return std::unexpected("unknown argument: " + std::string(argument));
        }
    }
    // Help returns before the listening check, so "--help" alone is a valid line.
    if (options.help)
        return options;
    if (!options.tcpPort && !options.pty)
        return std::unexpected("say where to listen: --tcp PORT, --pty or both");
    // A seed given without --faults still creates a schedule: a default one that carries that
    // seed.
    if (seed) {
        if (!options.faults)
            options.faults = FaultSchedule{};
        options.faults->seed = *seed;
    }
    return options;
}

}  // namespace lumio::sim
