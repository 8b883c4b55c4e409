// Writing the whole program on a line that loses frames, tick by tick: the resend time follows the line
// (resend_timing.h) and the give-up rules are measured in time.
#include <gtest/gtest.h>

#include "tests/core/link/link_test_support.h"

namespace lumio {
namespace {

using namespace lumio::test;

const BoardSide kBoard{patterned(250)};  // 5 blocks
const Act kStart = [](DeviceSession& session) { return session.writeAll(kBoard.image); };

// The ticks at which a silent board is sent the block again, and the tick the write fails at.
struct Silence {
    std::vector<int> resentAt;
    int failedAt = 0;
    Effects ending;
};

Silence runSilent(DeviceSession& session, int limit) {
    Silence silence;
    for (int tick = 1; tick <= limit && session.operation() == LinkOperation::WriteAll; ++tick) {
        const Effects effects = session.tick();
        if (!sent(effects).empty()) silence.resentAt.push_back(tick);
        if (!effectsOf<OperationEnded>(effects).empty()) {
            silence.failedAt = tick;
            silence.ending = effects;
        }
    }
    return silence;
}

TEST(WriteResend, ALostFrameCostsHalfASecondOnAFastLine) {
    DeviceSession session;
    const Effects effects = runSteps(session, {
        {"start: block 0 with the preamble", kStart, {attentionPreamble() + kBoard.blockFrame(0)}},
        {"acknowledged within the tick", reply(kBoard.ack(0)), {kBoard.blockFrame(1)}},
        {"block 1 or its acknowledgement is lost", ticks(4), {}},
        {"sent again after 0.5 s", ticks(1), {kBoard.blockFrame(1)}},
        {"acknowledged", reply(kBoard.ack(1)), {kBoard.blockFrame(2)}},
        // The acknowledgement of a block sent twice is not timed: the doubled time holds until one is.
        {"block 2 is lost", ticks(9), {}},
        {"sent again after 1 s", ticks(1), {kBoard.blockFrame(2)}},
        {"acknowledged", reply(kBoard.ack(2)), {kBoard.blockFrame(3)}},
        {"acknowledged within the tick", reply(kBoard.ack(3)), {kBoard.blockFrame(4)}},
        {"block 4 is lost", ticks(4), {}},
        {"back to 0.5 s", ticks(1), {kBoard.blockFrame(4)}},
        {"a repeated acknowledgement is ignored", reply(kBoard.ack(3)), {}},
        {"the last acknowledgement", reply(kBoard.ack(4)), {}},
    });
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::WriteAll, Outcome::Completed));
    EXPECT_EQ(effectsOf<TransferStatus>(effects).back().resends, 3u);
}

TEST(WriteResend, ASlowLineWaitsLongerBeforeSendingAgain) {
    // Each acknowledgement takes 4 ticks: SRTT 4, RTTVAR 2, so 12 ticks.
    DeviceSession session;
    runSteps(session, {
        {"start", kStart, {attentionPreamble() + kBoard.blockFrame(0)}},
        {"the line takes its time", ticks(4), {}},
        {"acknowledged after 0.4 s", reply(kBoard.ack(0)), {kBoard.blockFrame(1)}},
        {"no acknowledgement yet", ticks(11), {}},
        {"sent again after 1.2 s", ticks(1), {kBoard.blockFrame(1)}},
        {"then twice that", ticks(23), {}},
        {"sent again after 2.4 s", ticks(1), {kBoard.blockFrame(1)}},
        {"then at most 3 s", ticks(29), {}},
        {"sent again after 3 s", ticks(1), {kBoard.blockFrame(1)}},
    });
}

TEST(WriteResend, ASilentBoardFailsTheWriteThirtyThreeSecondsAfterTheLastAcknowledgement) {
    DeviceSession session;
    session.writeAll(kBoard.image);
    session.receive(kBoard.ack(0));  // within the tick: 0.5 s, doubling to 3 s
    const Silence silence = runSilent(session, 400);
    EXPECT_EQ(silence.resentAt, (std::vector<int>{5, 15, 35, 65, 95, 125, 155, 185, 215, 245, 275, 305}));
    EXPECT_EQ(silence.failedAt, kGiveUpTicks);
    EXPECT_EQ(messages(silence.ending), std::vector<ShowMessage>{message("写入超时失败！", "提示")});
    EXPECT_EQ(effectsOf<OperationEnded>(silence.ending), ending(LinkOperation::WriteAll, Outcome::TimedOut));
    // The bar goes back to 0 on every ending, this one too.
    EXPECT_EQ(effectsOf<Progress>(silence.ending), (std::vector<Progress>{{5, 0}}));
}

TEST(WriteResend, ABoardThatKeepsTalkingGetsAHundredResends) {
    DeviceSession session;
    session.writeAll(kBoard.image);
    session.receive(kBoard.ack(0));
    int resends = 0;
    Effects effects;
    for (int tick = 1; tick <= 5000 && session.operation() == LinkOperation::WriteAll; ++tick) {
        session.receive(bytes({0x00}));  // a byte that is no acknowledgement, every tick
        effects = session.tick();
        resends += static_cast<int>(sent(effects).size());
    }
    EXPECT_EQ(resends, kResendLimit);
    EXPECT_EQ(messages(effects), std::vector<ShowMessage>{message("写入超时失败！", "提示")});
}

TEST(WriteResend, AnAcknowledgementStartsTheSilenceAnew) {
    DeviceSession session;
    session.writeAll(kBoard.image);
    session.receive(kBoard.ack(0));
    tickTimes(session, kGiveUpTicks - 1);
    session.receive(kBoard.ack(1));
    const Silence silence = runSilent(session, kGiveUpTicks);
    EXPECT_EQ(silence.failedAt, kGiveUpTicks);
}

}  // namespace
}  // namespace lumio
