#include "core/link/resend_timing.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumio {
namespace {

struct TimingCase {
    const char* name;
    std::vector<std::uint32_t> samples;  // answers timed, in ticks, in order
    int resendTicks;                     // the resend time after them
};

TEST(ResendTiming, FollowsTheTimedAnswersWithinHalfASecondAndThreeSeconds) {
    const TimingCase cases[] = {
        {"nothing timed yet", {}, 30},
        {"answers within the tick", {0, 0, 0}, 5},
        // First answer R: SRTT = R, RTTVAR = R / 2, so 3R.
        {"first answer after 2 ticks", {2}, 6},
        {"first answer after 4 ticks", {4}, 12},
        {"first answer after 10 ticks", {10}, 30},
        {"a steady 12 ticks: SRTT plus the one-tick floor", std::vector<std::uint32_t>(40, 12), 13},
        {"a steady 3 ticks comes down to the lower bound", std::vector<std::uint32_t>(40, 3), 5},
        {"an answer slower than any resend", {1000}, 30},
        // One slow answer among fast ones raises the variation, and the time, for a while.
        {"one slow answer", {0, 0, 0, 0, 8}, 9},
    };
    for (const TimingCase& c : cases) {
        ResendTiming timing;
        for (std::uint32_t sample : c.samples) timing.answerTimed(sample);
        EXPECT_EQ(timing.resendTicks(), c.resendTicks) << c.name;
        EXPECT_EQ(timing.timed(), !c.samples.empty()) << c.name;
    }
}

TEST(ResendTiming, DoublesAfterEachUnansweredResendUpToThreeSeconds) {
    ResendTiming timing;
    timing.answerTimed(0);
    std::vector<int> times{timing.resendTicks()};
    for (int resend = 0; resend < 4; ++resend) {
        timing.resent();
        times.push_back(timing.resendTicks());
    }
    EXPECT_EQ(times, (std::vector<int>{5, 10, 20, 30, 30}));
    // A timed answer ends the backing off; an untimed one (to a resent request) is never given.
    timing.answerTimed(0);
    EXPECT_EQ(timing.resendTicks(), 5);
}

TEST(ResendTiming, BeforeAnyAnswerTheResendTimeStaysThreeSeconds) {
    ResendTiming timing;
    timing.resent();
    EXPECT_EQ(timing.resendTicks(), 30);
    timing.answerTimed(0);
    timing.reset();
    EXPECT_EQ(timing.resendTicks(), 30);
    EXPECT_FALSE(timing.timed());
}

}  // namespace
}  // namespace lumio
