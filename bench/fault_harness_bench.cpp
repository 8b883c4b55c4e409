// Runs the fault harness over thousands of seeded schedules and reports what happened and how fast:
//   fault_harness_bench [--operation NAME|all] [--schedules N] [--size BYTES] [--first-seed S]
//                       [--interrupt cancel|link-loss]
// (--interrupt: each schedule is also cancelled, or loses its link, at a moment drawn from its seed)
// or replays one case alone, printing every arrival and effect:
//   fault_harness_bench --operation write-all --size 5000 --schedule seed=7,drop=0.02
//                       [--cancel-at MS | --lose-link-at MS] --trace
// Exit code 1 when any schedule broke the oracle (each such case is printed with its replay line).
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sim/harness/fault_harness.h"

namespace {

using lumio::harness::HarnessCase;
using lumio::harness::Interruption;
using lumio::harness::HarnessOperation;
using lumio::harness::HarnessResult;

// A non-empty schedule selects replay of one case; otherwise main runs a sweep over seeds
// firstSeed up to firstSeed + schedules - 1. interruptAt is read only by replay, since a sweep
// lets interruptedCase choose the moment.
struct Arguments {
    std::vector<HarnessOperation> operations{HarnessOperation::WriteAll};
    std::uint64_t schedules = 10000;
    std::uint64_t firstSeed = 1;
    std::uint32_t size = 5000;
    std::string schedule;  // replay one case
    Interruption interruption = Interruption::None;
    std::uint64_t interruptAt = 0;  // replay: when
    bool trace = false;
};

// A flag that needs a value but comes last has no value, so it falls to the final else and fails,
// as does any unknown flag. When a flag repeats, the last one wins.
bool parse(int argc, char** argv, Arguments& arguments)
{
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        const bool hasValue = index + 1 < argc;
        if (argument == "--trace") {
            arguments.trace = true;
        } else if (argument == "--operation" && hasValue) {
            const std::string_view name = argv[++index];
            // Clearing the list first makes --operation replace the WriteAll default instead of
            // adding to it.
            arguments.operations.clear();
            if (name == "all") {
                arguments.operations.assign(std::begin(lumio::harness::kAllHarnessOperations),
                                            std::end(lumio::harness::kAllHarnessOperations));
            } else if (const auto operation = lumio::harness::harnessOperationNamed(name)) {
                arguments.operations.push_back(*operation);
            } else {
                return false;
            }
        } else if (argument == "--schedules" && hasValue) {
            arguments.schedules = std::stoull(argv[++index]);
        } else if (argument == "--first-seed" && hasValue) {
            arguments.firstSeed = std::stoull(argv[++index]);
        } else if (argument == "--size" && hasValue) {
            arguments.size = static_cast<std::uint32_t>(std::stoul(argv[++index]));
        } else if (argument == "--schedule" && hasValue) {
            arguments.schedule = argv[++index];
        } else if (argument == "--interrupt" && hasValue) {
            const std::string_view kind = argv[++index];
            if (kind != "cancel" && kind != "link-loss")
                return false;
            arguments.interruption = kind == "cancel" ? Interruption::Cancel : Interruption::LinkLoss;
        } else if ((argument == "--cancel-at" || argument == "--lose-link-at") && hasValue) {
            arguments.interruption = argument == "--cancel-at" ? Interruption::Cancel : Interruption::LinkLoss;
            arguments.interruptAt = std::stoull(argv[++index]);
        } else {
            return false;
        }
    }
    // The size must lie in [16, 500000). For example, 5000 passes, while 15 and 500000 both make
    // parse fail.
    return arguments.size >= 16 && arguments.size < 500000;
}

// Replay runs a single case and uses only the first operation, so with --operation all it runs the
// first entry of kAllHarnessOperations. An unparsable schedule exits with 2, and a broken oracle
// exits with 1.
int replay(const Arguments& arguments)
{
    const auto schedule = lumio::sim::FaultSchedule::parse(arguments.schedule);
    if (!schedule) {
        std::fprintf(stderr, "fault_harness_bench: %s\n", schedule.error().c_str());
        return 2;
    }
    // Without --cancel-at or --lose-link-at, the case carries Interruption::None and moment 0,
    // unless --interrupt set a kind.
    const HarnessCase harnessCase{arguments.operations.front(), *schedule, arguments.size, arguments.interruption,
                                  arguments.interruptAt};
    const HarnessResult result = lumio::harness::runHarnessCase(harnessCase, arguments.trace);
    std::fputs(result.trace.c_str(), stdout);
    // replayArguments turns the case back into the command-line flags that reproduce it, so the
    // printed line can be run again.
    std::printf("%s: %s after %llu ms virtual; faults fired: %s\n", replayArguments(harnessCase).c_str(),
                result.ending.c_str(), static_cast<unsigned long long>(result.virtualMilliseconds),
                result.faultsFired.c_str());
    if (!result.oracleHeld)
        std::printf("ORACLE BROKEN: %s\n", result.violation.c_str());
    return result.oracleHeld ? 0 : 1;
}

int sweep(const Arguments& arguments)
{
    bool allHeld = true;
    for (const HarnessOperation operation : arguments.operations) {
        std::uint64_t successes = 0;
        // The rate printed later is computed only over these schedules, because the other
        // schedules, by their flags, cut the board off.
        std::uint64_t reachable = 0;  // schedules where the board never falls silent nor the link drops
        std::uint64_t reachableSuccesses = 0;
        std::uint64_t violations = 0;
        std::uint64_t virtualMilliseconds = 0;
        std::map<std::string, std::uint64_t> endings;
        const auto started = std::chrono::steady_clock::now();
        for (std::uint64_t seed = arguments.firstSeed; seed < arguments.firstSeed + arguments.schedules; ++seed) {
            const lumio::sim::FaultSchedule schedule = lumio::sim::randomSchedule(seed);
            // Without --interrupt, the case is built from the operation, schedule and size alone.
            // With it, interruptedCase adds the interruption at a moment drawn from the seed.
            const HarnessCase harnessCase =
                arguments.interruption == Interruption::None
                    ? HarnessCase{operation, schedule, arguments.size}
                    : lumio::harness::interruptedCase(operation, schedule, arguments.size, arguments.interruption);
            const HarnessResult result = lumio::harness::runHarnessCase(harnessCase);
            successes += result.succeeded ? 1 : 0;
            if (!harnessCase.schedule.silentAfterReplies && !harnessCase.schedule.disconnectAtBlock) {
                ++reachable;
                reachableSuccesses += result.succeeded ? 1 : 0;
            }
            virtualMilliseconds += result.virtualMilliseconds;
            // The map is keyed by the ending text, so endings are counted and later printed in
            // sorted order.
            ++endings[result.ending];
            if (!result.oracleHeld) {
                ++violations;
                std::printf("ORACLE BROKEN: %s\n  faults fired: %s\n  replay: fault_harness_bench %s --trace\n",
                            result.violation.c_str(), result.faultsFired.c_str(),
                            replayArguments(harnessCase).c_str());
            }
        }
        // This is wall-clock time from steady_clock, while virtualMilliseconds is simulated time.
        // Dividing the latter by 3.6e6 gives hours: 7,200,000 ms gives 2.0 h.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%-16s %llu schedules of a %u-byte image in %.2f s (%.0f per second, %.1f h virtual): "
                    "%llu successes, %llu oracle violations\n",
                    std::string(lumio::harness::harnessOperationName(operation)).c_str(),
                    static_cast<unsigned long long>(arguments.schedules), arguments.size, seconds,
                    arguments.schedules / seconds, virtualMilliseconds / 3.6e6,
                    static_cast<unsigned long long>(successes), static_cast<unsigned long long>(violations));
        // When no schedule is reachable the rate prints as 0.0 rather than dividing by zero. For
        // example, 9,500 successes of 10,000 reachable schedules print 95.00%.
        std::printf("    board reachable (no silence, no disconnect): %llu of %llu succeed (%.2f%%)\n",
                    static_cast<unsigned long long>(reachableSuccesses), static_cast<unsigned long long>(reachable),
                    reachable == 0 ? 0.0 : 100.0 * static_cast<double>(reachableSuccesses) / static_cast<double>(reachable));
        for (const auto& [ending, count] : endings)
            std::printf("    %6llu  %s\n", static_cast<unsigned long long>(count), ending.c_str());
        // A violation in one operation does not stop the sweep: every operation still runs, and
        // any violation gives exit code 1.
        allHeld = allHeld && violations == 0;
    }
    return allHeld ? 0 : 1;
}

}  // namespace

// Exit codes: 2 for bad arguments (or, in replay, a bad schedule spec), 1 when an oracle broke, 0
// otherwise.
int main(int argc, char** argv)
{
    Arguments arguments;
    if (!parse(argc, argv, arguments)) {
        std::fputs("usage: fault_harness_bench [--operation NAME|all] [--schedules N] [--size BYTES] "
                   "[--first-seed S] [--interrupt cancel|link-loss] "
                   "[--schedule SPEC [--cancel-at MS|--lose-link-at MS] [--trace]]\n",
                   stderr);
        return 2;
    }
    return arguments.schedule.empty() ? sweep(arguments) : replay(arguments);
}
