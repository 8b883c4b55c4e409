// A verified write: after the last acknowledgement the session reads the program back (recovering as
// read all does) and ends once, with one box and the verdict.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/link/transfer_status_text.h"
#include "core/link/write_verify.h"
#include "tests/core/link/link_test_support.h"

namespace lumio {
namespace {

using namespace lumio::test;

// patterned(250) gives five 50-byte blocks. It is what gets written and, unless a case says
// otherwise, what the board reads back.
const BoardSide kWritten{patterned(250)};  // 5 blocks

// Writes kWritten with verify on, every block acknowledged; returns the effects of the last
// acknowledgement.
Effects writeEveryBlock(DeviceSession& session) {
    // WriteOptions{true} turns the read-back on. Only the last acknowledgement's effects are
    // returned, since that is where the read-back begins.
    session.writeAll(kWritten.image, WriteOptions{true});
    Effects effects;
    for (std::uint16_t index = 0; index < kWritten.total(); ++index) effects = session.receive(kWritten.ack(index));
    return effects;
}

// Joins the effects of every block reply, so the box, the ending and any VerifyReadBack can be
// looked for across the whole read-back.
Effects readBack(DeviceSession& session, const BoardSide& board) {
    Effects all;
    for (std::uint16_t index = 0; index < board.total(); ++index) {
        const Effects effects = session.receive(board.block(index));
        all.insert(all.end(), effects.begin(), effects.end());
    }
    return all;
}

// The write-done line and the verdict share one box: both texts are in GBK, joined by a newline,
// under one title.
ShowMessage oneBox(const std::string& verdictLine) {
    return ShowMessage{toGbk("全部数据已写入！") + "\n" + verdictLine, toGbk("提示")};
}

TEST(Verify, TheReadBackStartsAfterTheLastAcknowledgementAndNothingIsShownBefore) {
    DeviceSession session;
    const Effects effects = writeEveryBlock(session);
    EXPECT_TRUE(messages(effects).empty()) << "全部数据已写入！ waits for the verdict";
    EXPECT_TRUE(effectsOf<OperationEnded>(effects).empty());
    EXPECT_EQ(sent(effects), std::vector<Bytes>{firstBlockRequest()});
    // During the read-back the session still reports WriteAll and emits a Verify status, so the
    // write has not ended yet.
    EXPECT_EQ(session.operation(), LinkOperation::WriteAll);
    EXPECT_TRUE(session.verifying());
    ASSERT_FALSE(effectsOf<TransferStatus>(effects).empty());
    EXPECT_EQ(effectsOf<TransferStatus>(effects).back().kind, TransferKind::Verify);
    // A late or repeated acknowledgement of the write is no answer to the read.
    EXPECT_TRUE(session.receive(kWritten.ack(4)).empty());
}

struct VerdictCase {
    const char* name;
    Bytes onBoard;
    Outcome outcome;
    EndReason reason;
    VerifyVerdict verdict;
    std::string line;
};

class Verdicts : public testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, OneBoxAndOneEndCarryTheVerdict) {
    const VerdictCase& c = GetParam();
    DeviceSession session;
    writeEveryBlock(session);
    const Effects effects = readBack(session, BoardSide{c.onBoard});
    EXPECT_EQ(messages(effects), std::vector<ShowMessage>{oneBox(c.line)});
    EXPECT_EQ(effectsOf<OperationEnded>(effects),
              (std::vector<OperationEnded>{{LinkOperation::WriteAll, c.outcome, c.reason, c.verdict}}));
    EXPECT_TRUE(effectsOf<ImageRead>(effects).empty()) << "the read-back is no program for the editor";
    // Where the board holds other bytes, both images come just before the box, for showing the difference.
    const std::vector<VerifyReadBack> readBacks = effectsOf<VerifyReadBack>(effects);
    // Only a Differs verdict carries both images and the first differing offset. at() returns the
    // index of the first effect of a kind, so the read-back must sit directly before the box.
    if (c.verdict.result == VerifyResult::Differs) {
        EXPECT_EQ(readBacks, (std::vector<VerifyReadBack>{{kWritten.image, c.onBoard, c.verdict.offset}}));
        const auto at = [&effects](auto holds) { return std::ranges::find_if(effects, holds) - effects.begin(); };
        EXPECT_EQ(at([](const Effect& e) { return std::holds_alternative<VerifyReadBack>(e); }) + 1,
                  at([](const Effect& e) { return std::holds_alternative<ShowMessage>(e); }));
    } else {
        EXPECT_TRUE(readBacks.empty());
    }
    // After any verdict the bar is back at 0 and the session is idle.
    EXPECT_EQ(session.progress().position, 0u);
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
}

// XOR with 0x01 flips the lowest bit, so the byte at offset always differs while every other byte
// matches.
Bytes changedAt(size_t offset) {
    Bytes image = kWritten.image;
    image[offset] = static_cast<char>(image[offset] ^ 0x01);
    return image;
}

// Shorter returns 230 of the 250 bytes, all equal to the image. The first difference is therefore
// the first missing byte, offset 230, and the verdict's length stays 250.
INSTANTIATE_TEST_SUITE_P(
    ReadBacks, Verdicts,
    testing::Values(VerdictCase{"Equal", kWritten.image, Outcome::Completed, EndReason::None,
                                VerifyVerdict{VerifyResult::Equal, 0, 250}, verifyOkText(250)},
                    VerdictCase{"DiffersAt137", changedAt(137), Outcome::Failed, EndReason::Mismatch,
                                VerifyVerdict{VerifyResult::Differs, 137, 250}, verifyMismatchText(137)},
                    VerdictCase{"Shorter", kWritten.image.substr(0, 230), Outcome::Failed, EndReason::Mismatch,
                                VerifyVerdict{VerifyResult::Differs, 230, 250}, verifyMismatchText(230)}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

TEST(Verify, AReadBackThatCannotCompleteSaysWhy) {
    struct Case {
        const char* name;
        Act act;
        Outcome outcome;
        EndReason reason;
        const char* line;
    };
    const Case cases[] = {
        // The first reply carries no block: the board may be locked.
        {"no data", reply(dataReply(1, kReadProgramCode, "")), Outcome::Refused, EndReason::NoData,
         "校验失败：无法读回目标板程序！"},
        {"wrong reply", reply(dataReply(1, kReadCode, "x")), Outcome::Failed, EndReason::WrongReply,
         "校验失败：无法读回目标板程序！"},
        {"board silent", ticks(kGiveUpTicks), Outcome::TimedOut, EndReason::None,
         "校验失败：目标板无应答，无法读回目标板程序！"},
        {"link lost", [](DeviceSession& session) { return session.linkLost(); }, Outcome::LinkLost, EndReason::None,
         "校验失败：通信连接已断开，无法读回目标板程序！"},
        {"cancelled", [](DeviceSession& session) { return session.cancel(); }, Outcome::Cancelled, EndReason::None,
         "校验已取消：目标板上的程序未经校验。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceSession session;
        writeEveryBlock(session);
        // No data ends the read only as the answer to its first request; later it restarts the read.
        if (c.reason != EndReason::NoData) session.receive(kWritten.block(0));
        const Effects effects = c.act(session);
        EXPECT_EQ(messages(effects), std::vector<ShowMessage>{oneBox(toGbk(c.line))});
        // Whatever stops the read-back, the verdict is NotRead with offset 0 and length 250.
        EXPECT_EQ(effectsOf<OperationEnded>(effects),
                  (std::vector<OperationEnded>{
                      {LinkOperation::WriteAll, c.outcome, c.reason, VerifyVerdict{VerifyResult::NotRead, 0, 250}}}));
        EXPECT_EQ(effectsOf<Progress>(effects).back().position, 0u);
        // 400 silent ticks run past the whole doubling resend schedule and the give-up point, so
        // an empty send list shows no timer was left running.
        EXPECT_TRUE(sent(tickTimes(session, 400)).empty()) << "nothing goes out after the end";
    }
}

// This is the lost-reply pattern of a plain read: early block 2 restarts the read from block 0 and
// is later counted as held, and the verdict is still Equal.
TEST(Verify, TheReadBackRecoversLikeAnyRead) {
    DeviceSession session;
    writeEveryBlock(session);
    const Effects effects = runSteps(session, {
        {"block 0", reply(kWritten.block(0)), {nextBlockRequest()}},
        {"the reply with block 1 is lost", ticks(5), {nextBlockRequest()}},
        {"the board moved on", reply(kWritten.block(2)), {firstBlockRequest()}},
        {"block 0 again", reply(kWritten.block(0)), {nextBlockRequest()}},
        {"block 1", reply(kWritten.block(1)), {nextBlockRequest()}},
        {"block 2, held", reply(kWritten.block(2)), {nextBlockRequest()}},
        {"block 3", reply(kWritten.block(3)), {nextBlockRequest()}},
        {"block 4", reply(kWritten.block(4)), {}},
    });
    EXPECT_EQ(messages(effects), std::vector<ShowMessage>{oneBox(verifyOkText(250))});
}

// The write gets no acknowledgement and times out itself, so its box has the write timeout alone
// and no verdict line.
TEST(Verify, AWriteThatFailsNeverStartsTheReadBack) {
    DeviceSession session;
    session.writeAll(kWritten.image, WriteOptions{true});
    const Effects effects = tickTimes(session, kGiveUpTicks);
    EXPECT_EQ(messages(effects), std::vector<ShowMessage>{message("写入超时失败！", "提示")});
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::WriteAll, Outcome::TimedOut));
}

}  // namespace
}  // namespace lumio
