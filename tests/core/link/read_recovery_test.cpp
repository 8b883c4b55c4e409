// Reading the whole program on a line that loses frames, tick by tick. The board moves its cursor on
// every request it receives (p = 1 the next block), so only the index of the reply tells a lost request
// from a lost reply.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/link/link_test_support.h"

namespace lumio {
namespace {

using namespace lumio::test;

// validImage(250) splits into five blocks of 50 bytes each. kBoard.block(n) is the reply the board
// sends for block n in every test below.
const BoardSide kBoard{validImage(250)};  // 5 blocks
const Act kStart = [](DeviceSession& session) { return session.readAll(); };

// A read-program reply that carries no block. The session either ends the read on it or restarts
// the read, depending on which request it answers.
Bytes noDataReply() { return dataReply(1, kReadProgramCode, ""); }

// Collects the position of every Progress effect in the order emitted, so a test can check how the
// bar moved over the whole run.
std::vector<std::uint32_t> positions(const Effects& effects) {
    std::vector<std::uint32_t> found;
    for (const Progress& progress : effectsOf<Progress>(effects)) found.push_back(progress.position);
    return found;
}

// Requires exactly one ImageRead holding the full image and exactly one Completed ending. A
// duplicate delivery or a second end makes a vector longer and fails.
void expectReadOf(const Effects& effects, const Bytes& image) {
    EXPECT_EQ(effectsOf<ImageRead>(effects), std::vector<ImageRead>{{image}});
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::ReadAll, Outcome::Completed));
}

// A tick is 100 ms: 30 ticks is the 3 s used before any answer is timed, and 5 ticks is the 0.5 s
// floor. Block 2 answers a request sent only once within its tick, so it is the first timed
// answer, and the next gap shrinks to 5 ticks.
TEST(ReadRecovery, LostRequestIsSentAgainAfterTheResendTime) {
    DeviceSession session;
    const Effects effects = runSteps(session, {
        {"start", kStart, {firstBlockRequest()}},
        {"the first request is lost: 3 s before any answer was timed", ticks(29), {}},
        {"asked again, with its preamble", ticks(1), {firstBlockRequest()}},
        {"block 0", reply(kBoard.block(0)), {nextBlockRequest()}},
        // Block 0 answered a request sent twice: its time says nothing (either sending may have brought
        // it), so the resend time is still 3 s.
        {"the request for block 1 is lost", ticks(29), {}},
        {"asked again after 3 s", ticks(1), {nextBlockRequest()}},
        {"block 1", reply(kBoard.block(1)), {nextBlockRequest()}},
        {"block 2 within the tick: now timed", reply(kBoard.block(2)), {nextBlockRequest()}},
        {"the request for block 3 is lost", ticks(4), {}},
        {"asked again after 0.5 s", ticks(1), {nextBlockRequest()}},
        {"block 3", reply(kBoard.block(3)), {nextBlockRequest()}},
        {"block 4, the last", reply(kBoard.block(4)), {}},
    });
    expectReadOf(effects, kBoard.image);
    // Three resends, each counted where the transfer's status says it.
    EXPECT_EQ(effectsOf<TransferStatus>(effects).back().resends, 3u);
}

// Block 3 arriving where block 2 was expected shows the board advanced after the resend, so the
// reply was lost. Block 3 is kept, block 0 is asked for again, and on the next pass the read still
// asks past the held block 3 for block 4.
TEST(ReadRecovery, LostReplyRestartsFromTheFirstBlockKeepingWhatItHolds) {
    DeviceSession session;
    const Effects effects = runSteps(session, {
        {"start", kStart, {firstBlockRequest()}},
        {"block 0", reply(kBoard.block(0)), {nextBlockRequest()}},
        {"block 1", reply(kBoard.block(1)), {nextBlockRequest()}},
        {"the reply with block 2 is lost", ticks(5), {nextBlockRequest()}},
        {"the board moved on: block 3 is kept, the read starts again", reply(kBoard.block(3)), {firstBlockRequest()}},
        {"block 0 again", reply(kBoard.block(0)), {nextBlockRequest()}},
        {"block 1 again", reply(kBoard.block(1)), {nextBlockRequest()}},
        {"block 2 at last", reply(kBoard.block(2)), {nextBlockRequest()}},
        {"block 3, held already", reply(kBoard.block(3)), {nextBlockRequest()}},
        {"block 4, the last", reply(kBoard.block(4)), {}},
    });
    expectReadOf(effects, kBoard.image);
    // The bar counts the blocks held: it never moves back, and ends at 0.
    std::vector<std::uint32_t> bar = positions(effects);
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.back(), 0u);
    bar.pop_back();
    EXPECT_TRUE(std::ranges::is_sorted(bar)) << testing::PrintToString(bar);
}

// Block 4 is already held from the first pass, so block 3 completes the image and no request
// follows it.
TEST(ReadRecovery, BlocksHeldPastTheGapEndTheReadOnceTheGapIsFilled) {
    DeviceSession session;
    const Effects effects = runSteps(session, {
        {"start", kStart, {firstBlockRequest()}},
        {"block 0", reply(kBoard.block(0)), {nextBlockRequest()}},
        {"block 1", reply(kBoard.block(1)), {nextBlockRequest()}},
        {"block 2", reply(kBoard.block(2)), {nextBlockRequest()}},
        {"the reply with block 3 is lost", ticks(5), {nextBlockRequest()}},
        {"the board sends the last block: kept, start again", reply(kBoard.block(4)), {firstBlockRequest()}},
        {"block 0 again", reply(kBoard.block(0)), {nextBlockRequest()}},
        {"block 1 again", reply(kBoard.block(1)), {nextBlockRequest()}},
        {"block 2 again", reply(kBoard.block(2)), {nextBlockRequest()}},
        {"block 3: nothing is missing any more", reply(kBoard.block(3)), {}},
    });
    expectReadOf(effects, kBoard.image);
}

TEST(ReadRecovery, RepeatedAndEarlierRepliesAreIgnored) {
    DeviceSession session;
    runSteps(session, {
        {"start", kStart, {firstBlockRequest()}},
        {"block 0", reply(kBoard.block(0)), {nextBlockRequest()}},
        {"block 1", reply(kBoard.block(1)), {nextBlockRequest()}},
        {"block 2", reply(kBoard.block(2)), {nextBlockRequest()}},
    });
    // Replies for blocks already held produce no effects at all. No request goes out and the
    // cursor stays put, which the following steps for blocks 3 and 4 confirm.
    for (const Bytes& stale : {kBoard.block(2), kBoard.block(1), kBoard.block(0)}) {
        EXPECT_TRUE(session.receive(stale).empty()) << hexPairs(stale);
    }
    const Effects effects = runSteps(session, {
        {"block 3", reply(kBoard.block(3)), {nextBlockRequest()}},
        {"block 4", reply(kBoard.block(4)), {}},
    });
    expectReadOf(effects, kBoard.image);
}

TEST(ReadRecovery, AfterARestartOnlyTheFirstBlockCounts) {
    // Replies to requests sent before the restart may still come in; they answer nothing now.
    DeviceSession session;
    // After the restart only block 0 is awaited. The late block 3 and the late empty reply both
    // produce nothing, not even the end an empty reply could otherwise cause.
    runSteps(session, {
        {"start", kStart, {firstBlockRequest()}},
        {"block 0", reply(kBoard.block(0)), {nextBlockRequest()}},
        {"the reply with block 1 is lost", ticks(5), {nextBlockRequest()}},
        {"the board moved on", reply(kBoard.block(2)), {firstBlockRequest()}},
        {"a late repeat of block 3", reply(kBoard.block(3)), {}},
        {"a late 'no block' (the board had ended its read)", reply(noDataReply()), {}},
    });
    EXPECT_EQ(session.operation(), LinkOperation::ReadAll);
    const Effects effects = runSteps(session, {
        {"block 0", reply(kBoard.block(0)), {nextBlockRequest()}},
        {"block 1", reply(kBoard.block(1)), {nextBlockRequest()}},
        {"block 2, held", reply(kBoard.block(2)), {nextBlockRequest()}},
        {"block 3", reply(kBoard.block(3)), {nextBlockRequest()}},
        {"block 4", reply(kBoard.block(4)), {}},
    });
    expectReadOf(effects, kBoard.image);
}

TEST(ReadRecovery, NoBlockAfterTheFirstMeansTheBoardEndedItsRead) {
    // The reply with the last block was lost and the board, done, answers the request again without one.
    DeviceSession session;
    const Effects effects = runSteps(session, {
        {"start", kStart, {firstBlockRequest()}},
        {"block 0", reply(kBoard.block(0)), {nextBlockRequest()}},
        {"block 1", reply(kBoard.block(1)), {nextBlockRequest()}},
        {"block 2", reply(kBoard.block(2)), {nextBlockRequest()}},
        {"block 3", reply(kBoard.block(3)), {nextBlockRequest()}},
        {"the reply with block 4 is lost", ticks(5), {nextBlockRequest()}},
        {"no block: start again", reply(noDataReply()), {firstBlockRequest()}},
        {"block 0 again", reply(kBoard.block(0)), {nextBlockRequest()}},
        {"block 1 again", reply(kBoard.block(1)), {nextBlockRequest()}},
        {"block 2 again", reply(kBoard.block(2)), {nextBlockRequest()}},
        {"block 3 again", reply(kBoard.block(3)), {nextBlockRequest()}},
        {"block 4", reply(kBoard.block(4)), {}},
    });
    expectReadOf(effects, kBoard.image);
    // Only the completion box appears; the restart caused by the empty reply shows no message of
    // its own.
    EXPECT_TRUE(messages(effects).size() == 1) << "only 全部数据已读取完毕！";
}

// Block 0 is answered within its tick, so the resend time starts at 5 ticks. Each unanswered
// resend doubles it, capped at 30, giving gaps 5, 10, 20, 30, 30 between the expected resend
// ticks.
TEST(ReadRecovery, ResendsDoubleAndTheReadGivesUpThirtyThreeSecondsAfterItsLastBlock) {
    DeviceSession session;
    session.readAll();
    session.receive(kBoard.block(0));  // timed within the tick: 0.5 s
    std::vector<int> resentAt;
    Effects last;
    // The loop stops once the read ends. The message check runs on every earlier tick, so the
    // timeout box may appear only on the last tick.
    for (int tick = 1; tick <= kGiveUpTicks && session.operation() == LinkOperation::ReadAll; ++tick) {
        last = session.tick();
        if (!sent(last).empty()) {
            EXPECT_EQ(sent(last), std::vector<Bytes>{nextBlockRequest()});
            resentAt.push_back(tick);
        }
        if (tick < kGiveUpTicks) {
            ASSERT_TRUE(messages(last).empty()) << tick;
        }
    }
    EXPECT_EQ(resentAt, (std::vector<int>{5, 15, 35, 65, 95, 125, 155, 185, 215, 245, 275, 305}));
    EXPECT_EQ(messages(last), std::vector<ShowMessage>{message("目标板无应答，读取超时失败！", "提示")});
    EXPECT_EQ(effectsOf<OperationEnded>(last), ending(LinkOperation::ReadAll, Outcome::TimedOut));
    // 100 further ticks send nothing, so no resend timer outlives the end.
    EXPECT_TRUE(tickTimes(session, 100).empty());
}

TEST(ReadRecovery, RestartsThatBringNothingNewEndTheRead) {
    // A board that always skips block 1: every pass restarts without a block the read lacks.
    DeviceSession session;
    session.readAll();
    Effects effects;
    int passes = 0;
    while (session.operation() == LinkOperation::ReadAll && passes < 100) {
        // Each pass answers the first request with block 0, then sends block 2 instead of block 1,
        // which restarts the read. Only the first pass adds a new block (block 2), hence
        // kFruitlessRestartLimit fruitless passes plus that one.
        session.receive(kBoard.block(0));
        effects = session.receive(kBoard.block(2));
        ++passes;
    }
    EXPECT_EQ(passes, kFruitlessRestartLimit + 1);
    EXPECT_EQ(messages(effects), std::vector<ShowMessage>{message("目标板无应答，读取超时失败！", "提示")});
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::ReadAll, Outcome::TimedOut));
    EXPECT_TRUE(effectsOf<ImageRead>(effects).empty());
}

}  // namespace
}  // namespace lumio
