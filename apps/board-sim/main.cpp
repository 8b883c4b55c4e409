// lumio-board-sim: a Lumio board on a TCP port of 127.0.0.1 and/or a pseudo-terminal.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <iterator>
#include <string_view>
#include <vector>

#include "board_io.h"
#include "board_server.h"
#include "sim/board_firmware.h"
#include "sim/board_image.h"
#include "sim/board_model.h"
#include "sim/board_relay.h"
#include "sim/sim_options.h"

namespace {

// A board on the desk keeps the time it was last set to; the simulated one starts at the host's local time.
lumio::sim::BoardClock hostClock()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // The payload holds the year as one byte counted from 2000, so tm_year is limited to 100..355
    // (2000..2255). Outside that range, or when localtime fails, the board gets a default clock.
    if (local == nullptr || local->tm_year < 100 || local->tm_year > 355)
        return {};
    // tm_sec can be 60 on a leap second, and % 60 folds it to 0. tm_mon counts from 0, while the
    // payload's month counts from 1.
    const lumio::sim::Bytes payload{static_cast<std::uint8_t>(local->tm_sec % 60), static_cast<std::uint8_t>(local->tm_min),
                                    static_cast<std::uint8_t>(local->tm_hour), 1,
                                    static_cast<std::uint8_t>(local->tm_mday), static_cast<std::uint8_t>(local->tm_mon + 1),
                                    static_cast<std::uint8_t>(local->tm_year - 100)};
    // If fromPayload rejects the payload, the board also gets a default-constructed clock.
    return lumio::sim::BoardClock::fromPayload(payload).value_or(lumio::sim::BoardClock{});
}

}  // namespace

int main(int argc, char** argv)
{
    // Skips argv[0], the program name.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto options = lumio::sim::parseSimOptions(arguments);
    if (!options) {
        // The help text is a string_view, so it is printed with %.*s and its size rather than
        // relying on a terminator.
        std::fprintf(stderr, "lumio-board-sim: %s\n%.*s", options.error().c_str(),
                     static_cast<int>(lumio::sim::simHelpText().size()), lumio::sim::simHelpText().data());
        // Exit code 2 is for bad arguments or an unreadable or oversized image; runBoardServer
        // supplies 0 or 1.
        return 2;
    }
    if (options->help) {
        std::fwrite(lumio::sim::simHelpText().data(), 1, lumio::sim::simHelpText().size(), stdout);
        return 0;
    }
    lumio::sim::BoardConfig config;
    config.address = options->address;
    config.identification = options->identification;
    config.corruptHeldOffset = options->corruptHeldOffset;
    config.clock = hostClock();
    if (!options->imagePath.empty()) {
        std::ifstream file(options->imagePath, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "lumio-board-sim: cannot read %s\n", options->imagePath.c_str());
            return 2;
        }
        config.program.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        // Only images strictly smaller than kProgramMemorySize are accepted; an image of exactly
        // that size is refused too.
        if (config.program.size() >= lumio::sim::kProgramMemorySize) {
            std::fprintf(stderr, "lumio-board-sim: %s is larger than the program memory\n", options->imagePath.c_str());
            return 2;
        }
    }
    lumio::sim::BoardModel board(std::move(config));
    // A nonzero relay channel count selects the relay extension. Otherwise the board answers as a
    // firmware target for the given address and chip.
    if (options->relayChannels != 0)
        board.setExtension(std::make_unique<lumio::sim::RelayBoard>(board, options->relayChannels));
    else
        board.setExtension(std::make_unique<lumio::sim::FirmwareTarget>(options->address, options->chip));
    // The handlers are installed before the server loop, so a SIGINT ends run() through its normal
    // shutdown and it returns 0.
    lumio::boardsim::installStopSignals();
    return lumio::boardsim::runBoardServer(*options, board);
}
