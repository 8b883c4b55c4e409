/*
 * Drives DeviceSession through whole-program writes and reads by handing it commands, board
 * replies and ticks, then checking the effects it returns: frames sent, Progress, ShowMessage,
 * ImageRead and OperationEnded. A write cuts the image into 50-byte blocks and sends each one only
 * after the board acknowledges the one before it. A read asks for blocks one after another and
 * hands over the image only once it is whole and passes its check. Time is counted in ticks, 30 to
 * a resend, and every test starts from a fresh, idle session.
 */
#include <gtest/gtest.h>

#include "core/model/program_image.h"
#include "tests/core/link/link_test_support.h"

namespace lumio {
namespace {

using namespace lumio::test;

constexpr std::uint8_t kAddress = 1;

// ---------------------------------------------------------------- write all

struct WriteCase {
    // Total size of the patterned image handed to writeAll.
    size_t imageSize;
    // Expected data length of each block, in order; the number of entries is the block total named
    // in every frame.
    std::vector<size_t> blockSizes;
};

class WriteAllBlocks : public testing::TestWithParam<WriteCase> {};

// Each turn of the loop checks the single frame sent by the step before it, then acknowledges that
// block. Acknowledging the last block sends nothing and yields the completion effects instead.
TEST_P(WriteAllBlocks, SendsEachBlockAfterTheAcknowledgementOfThePreviousOne) {
    const WriteCase& param = GetParam();
    const Bytes image = patterned(param.imageSize);
    const auto total = static_cast<std::uint16_t>(param.blockSizes.size());
    DeviceSession session;

    Effects effects = session.writeAll(image);
    EXPECT_EQ(session.operation(), LinkOperation::WriteAll);
    // Starting a write reports the block total as the range, with position 0.
    EXPECT_EQ(effectsOf<Progress>(effects), (std::vector<Progress>{{total, 0}}));
    size_t offset = 0;
    for (std::uint16_t index = 0; index < total; ++index) {
        const ByteView data = ByteView(image).substr(offset, param.blockSizes[index]);
        // The offset moves on by the length actually taken, so a short last block lines up: for
        // 101 bytes the blocks are 50, 50 and 1 byte.
        offset += data.size();
        const Bytes block = blockRequest(kAddress, index, total, data);
        // Only the first block carries the attention preamble.
        const Bytes expected = index == 0 ? attentionPreamble() + block : block;
        ASSERT_EQ(sent(effects), std::vector<Bytes>{expected}) << "block " << index;
        // A block frame is always nine bytes longer than its data, whatever the data's length.
        ASSERT_EQ(block.size(), data.size() + 9);
        effects = session.receive(blockAck(kAddress, index, total));
    }
    EXPECT_EQ(messages(effects), std::vector<ShowMessage>{message("全部数据已写入！", "提示")});
    // Completion reports the full position {total, total}, then resets the position to 0.
    EXPECT_EQ(effectsOf<Progress>(effects), (std::vector<Progress>{{total, total}, {total, 0}}));
    EXPECT_EQ(effectsOf<OperationEnded>(effects),
              ending(LinkOperation::WriteAll, Outcome::Completed));
    EXPECT_TRUE(sent(effects).empty());
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
}

// One byte, exact multiples of 50, one byte over a multiple and one byte under.
INSTANTIATE_TEST_SUITE_P(Sizes, WriteAllBlocks,
                         testing::Values(WriteCase{1, {1}}, WriteCase{50, {50}}, WriteCase{100, {50, 50}},
                                         WriteCase{101, {50, 50, 1}}, WriteCase{149, {50, 50, 49}}));

TEST(WriteAll, IgnoresDuplicateAndForeignAcknowledgements) {
    DeviceSession session;
    // 120 bytes make three blocks of 50, 50 and 20, so every acknowledgement below names a total
    // of 3.
    session.writeAll(patterned(120));
    const Bytes ack0 = blockAck(kAddress, 0, 3);
    // The acknowledgement of block 0 moves the write on to block 1 and sends exactly that one
    // frame.
    EXPECT_EQ(sent(session.receive(ack0)).size(), 1u);
    // Each of these replies leaves the write waiting for block 1: it sends nothing and the
    // operation stays WriteAll.
    const Bytes ignored[] = {
        ack0,                                        // duplicate: the index has moved on
        blockAck(kAddress, 1, 4),                    // wrong total
        blockAck(2, 1, 3),                           // another module's address
        shortReply(kAddress, kWriteCode, bytes({0, 1, 0, 3})),  // not a block acknowledgement
    };
    for (const Bytes& reply : ignored) {
        EXPECT_TRUE(session.receive(reply).empty()) << hexPairs(reply);
        EXPECT_EQ(session.operation(), LinkOperation::WriteAll);
    }
    // The right acknowledgement still advances the write after all the ignored ones.
    EXPECT_EQ(sent(session.receive(blockAck(kAddress, 1, 3))).size(), 1u);
}

// Block 0 has no timed answer before it, so its resend time is the full 3 s.
TEST(WriteAll, SilentBoardGetsTenResendsThenTimesOutAfterThirtyThreeSeconds) {
    DeviceSession session;
    const Bytes image = patterned(120);
    session.writeAll(image);
    const Bytes block0 = blockRequest(kAddress, 0, 3, ByteView(image).substr(0, 50));
    // Block 0 goes again at ticks 30, 60, … 300, which is ten resends within the first 329 ticks.
    // At tick 330 the write gives up instead of resending an eleventh time.
    int resends = 0;
    for (int tick = 1; tick <= 329; ++tick) {
        const Effects effects = session.tick();
        const bool expiry = tick % 30 == 0;
        ASSERT_EQ(sent(effects), expiry ? std::vector<Bytes>{block0} : std::vector<Bytes>{}) << "tick " << tick;
        resends += expiry ? 1 : 0;
        ASSERT_TRUE(messages(effects).empty());
    }
    EXPECT_EQ(resends, 10);
    const Effects last = session.tick();  // tick 330: 33 s
    EXPECT_EQ(messages(last), std::vector<ShowMessage>{message("写入超时失败！", "提示")});
    EXPECT_EQ(effectsOf<OperationEnded>(last), ending(LinkOperation::WriteAll, Outcome::TimedOut));
    EXPECT_TRUE(sent(last).empty());
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
    // Once it has timed out the session has no clock left running: a hundred more ticks produce no
    // effects at all.
    EXPECT_TRUE(tickTimes(session, 100).empty());
}

// Each round feeds one byte that is no acknowledgement, then 30 ticks. The first 100 expiries each
// resend the block, and the 101st ends the write with the timeout message. Here that happens at
// tick 3030, long after the 330 ticks that end a silent write.
TEST(WriteAll, ChattyBoardGetsOneHundredResends) {
    DeviceSession session;
    session.writeAll(patterned(60));
    int resends = 0;
    for (int expiry = 1; expiry <= 101; ++expiry) {
        session.receive(bytes({0x00}));  // a byte that is no acknowledgement
        const Effects effects = tickTimes(session, 30);
        if (expiry <= 100) {
            ASSERT_EQ(sent(effects).size(), 1u) << "expiry " << expiry;
            ++resends;
        } else {
            EXPECT_EQ(messages(effects), std::vector<ShowMessage>{message("写入超时失败！", "提示")});
        }
    }
    EXPECT_EQ(resends, 100);
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
}

// The acknowledgement arrives at tick 29. For 29 ticks after it nothing is sent, and the 30th tick
// sends block 1: the resend clock restarts from the acknowledgement.
TEST(WriteAll, AcknowledgementReloadsTheResendClock) {
    DeviceSession session;
    session.writeAll(patterned(120));
    tickTimes(session, 29);
    session.receive(blockAck(kAddress, 0, 3));
    EXPECT_TRUE(sent(tickTimes(session, 29)).empty());
    EXPECT_EQ(sent(session.tick()).size(), 1u);
}

TEST(WriteAll, RefusesImagesThatDoNotFitTheBufferAndEmptyOnes) {
    DeviceSession session;
    // A read of the clock is made pending first, so the test can show that a refused write does
    // not replace it.
    session.readClock();
    // 500,000 bytes or more and an empty image are refused; the next test shows that 499,999 bytes
    // is accepted.
    for (size_t size : {size_t{500000}, size_t{600000}, size_t{0}}) {
        const Effects effects = session.writeAll(Bytes(size, 'x'));
        EXPECT_TRUE(sent(effects).empty());
        ASSERT_EQ(messages(effects).size(), 1u) << size;
        EXPECT_EQ(messages(effects)[0].caption, toGbk("提示"));
        // The caller learns it from the effects, not from operation().
        EXPECT_EQ(effectsOf<OperationEnded>(effects),
                  ending(LinkOperation::WriteAll, Outcome::Refused, size == 0 ? EndReason::Empty : EndReason::TooLarge));
        EXPECT_EQ(session.operation(), LinkOperation::ReadClock) << "the pending operation goes on";
    }
}

// 499,999 = 9,999 × 50 + 49, so the write has 10,000 blocks. After the acknowledgements of blocks
// 0 to 9,998, the last effects carry block 9,999 with its 49 bytes.
TEST(WriteAll, LargestImageIsWrittenToItsLastBlock) {
    // 499,999 bytes: 10,000 blocks, the last one 49 bytes at offset 499,950.
    const Bytes image = patterned(499999);
    DeviceSession session;
    session.writeAll(image);
    Effects effects;
    for (std::uint16_t index = 0; index < 9999; ++index) effects = session.receive(blockAck(kAddress, index, 10000));
    EXPECT_EQ(sent(effects),
              std::vector<Bytes>{blockRequest(kAddress, 9999, 10000, ByteView(image).substr(499950))});
    effects = session.receive(blockAck(kAddress, 9999, 10000));
    EXPECT_EQ(messages(effects), std::vector<ShowMessage>{message("全部数据已写入！", "提示")});
}

// Starting readClock ends the write as Replaced. The 400 ticks that follow run past the 330-tick
// give-up, yet no frame sent carries the block code in its second byte, the code position in every
// frame built here.
TEST(WriteAll, AnotherCommandReplacesItAndStopsTheResendClock) {
    DeviceSession session;
    session.writeAll(patterned(120));
    const Effects effects = session.readClock();
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::WriteAll, Outcome::Replaced));
    for (const SendBytes& send : effectsOf<SendBytes>(tickTimes(session, 400))) {
        EXPECT_NE(byteAt(send.bytes, 1), kBlockCode);
    }
}

// ---------------------------------------------------------------- read all

TEST(ReadAll, AsksForTheFirstBlockWithThePreambleAndTheNextOnesWithout) {
    // 120 bytes are read as three blocks of 50, 50 and 20.
    const Bytes image = validImage(120);
    DeviceSession session;
    Effects effects = session.readAll();
    EXPECT_EQ(sent(effects), std::vector<Bytes>{attentionPreamble() + readProgramRequest(kAddress, 0)});
    EXPECT_EQ(readProgramRequest(kAddress, 0).substr(0, 6), bytes({1, 0x67, 0, 0, 0, 0}));
    EXPECT_EQ(session.operation(), LinkOperation::ReadAll);

    effects = session.receive(programBlock(kAddress, 0, 3, ByteView(image).substr(0, 50)));
    // The second argument of readProgramRequest picks the first (0) or the next (1) block, not a
    // block index. After block 1 the same "next" request goes out again.
    EXPECT_EQ(sent(effects), std::vector<Bytes>{readProgramRequest(kAddress, 1)});
    // The total in the reply sets the Progress range; after block 0 the position is still 0.
    EXPECT_EQ(effectsOf<Progress>(effects), (std::vector<Progress>{{3, 0}}));
    effects = session.receive(programBlock(kAddress, 1, 3, ByteView(image).substr(50, 50)));
    EXPECT_EQ(sent(effects), std::vector<Bytes>{readProgramRequest(kAddress, 1)});
    EXPECT_TRUE(effectsOf<ImageRead>(effects).empty()) << "nothing is offered before the image is whole";

    effects = session.receive(programBlock(kAddress, 2, 3, ByteView(image).substr(100)));
    // The last block asks for nothing further.
    EXPECT_TRUE(sent(effects).empty());
    // Completion reports the index of the last block, 2, then resets the position to 0.
    EXPECT_EQ(effectsOf<Progress>(effects), (std::vector<Progress>{{3, 2}, {3, 0}}));
    EXPECT_EQ(effectsOf<ImageRead>(effects), std::vector<ImageRead>{{image}});
    EXPECT_EQ(messages(effects), std::vector<ShowMessage>{message("全部数据已读取完毕！", "提示")});
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::ReadAll, Outcome::Completed));
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
}

TEST(ReadAll, OneBlockAndTotalZeroFinishOnTheFirstReply) {
    const Bytes image = validImage(40);
    // A total of 1 and a total of 0 both end the read on block 0.
    for (std::uint16_t total : {1, 0}) {
        DeviceSession session;
        session.readAll();
        const Effects effects = session.receive(programBlock(kAddress, 0, total, image));
        EXPECT_TRUE(sent(effects).empty()) << total;
        EXPECT_EQ(effectsOf<ImageRead>(effects), std::vector<ImageRead>{{image}}) << total;
    }
}

TEST(ReadAll, AReadToCompareHandsOverTheImageWithoutItsBox) {
    const Bytes image = validImage(40);
    DeviceSession session;
    // reportDone = false leaves out only the success message; the image and the Completed ending
    // still come.
    session.readAll(ReadOptions{.reportDone = false});
    const Effects effects = session.receive(programBlock(kAddress, 0, 1, image));
    EXPECT_EQ(effectsOf<ImageRead>(effects), std::vector<ImageRead>{{image}});
    EXPECT_TRUE(messages(effects).empty());
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::ReadAll, Outcome::Completed));
    // Its failures say why, as any read's do; and the next read reports again.
    session.readAll(ReadOptions{.reportDone = false});
    // Only 30 bytes of the 40-byte image arrive, so the image check fails and the failure message
    // is shown even with reportDone off.
    EXPECT_EQ(messages(session.receive(programBlock(kAddress, 0, 1, image.substr(0, 30)))),
              std::vector<ShowMessage>{message("数据有误！", "提示")});
    // The option does not carry over: a plain readAll shows the success message again.
    session.readAll();
    EXPECT_EQ(messages(session.receive(programBlock(kAddress, 0, 1, image))),
              std::vector<ShowMessage>{message("全部数据已读取完毕！", "提示")});
}

struct ReadFailure {
    // Suffix of the test name, passed on by the naming lambda below.
    const char* name;
    // The single reply fed to a read just started.
    Bytes reply;
    const char* text;
    Outcome outcome;
    EndReason reason;
};

class ReadAllFailure : public testing::TestWithParam<ReadFailure> {};

// On every failure the user's program is untouched: no ImageRead, and the read ends.
TEST_P(ReadAllFailure, EndsWithAMessageAndOffersNoImage) {
    const ReadFailure& param = GetParam();
    DeviceSession session;
    session.readAll();
    const Effects effects = session.receive(param.reply);
    EXPECT_TRUE(effectsOf<ImageRead>(effects).empty());
    EXPECT_EQ(messages(effects), std::vector<ShowMessage>{message(param.text, "提示")});
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::ReadAll, param.outcome, param.reason));
    // Every failure resets the progress, so the last Progress reported has position 0.
    ASSERT_FALSE(effectsOf<Progress>(effects).empty());
    EXPECT_EQ(effectsOf<Progress>(effects).back().position, 0u);
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
}

Bytes corruptedImage() {
    Bytes image = validImage(60);
    // Flipping one bit of a sealed image makes it fail checkProgramImage.
    image[30] ^= 0x01;
    return image;
}

// Replies with another code end as WrongReply. A read-program reply with no block data after its
// four leading bytes, or with none at all, is Refused with NoData. Images that fail the check end
// as BadImage.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReadAllFailure,
    testing::Values(
        ReadFailure{"WrongCode", dataReply(kAddress, kReadCode, bytes({0, 0, 0, 1, 9})), "数据出错", Outcome::Failed,
                    EndReason::WrongReply},
        // The first reply carries no block: the board keeps its program (it may be locked).
        ReadFailure{"LengthFour", dataReply(kAddress, kReadProgramCode, bytes({0, 0, 0, 1})), "数据出错",
                    Outcome::Refused, EndReason::NoData},
        ReadFailure{"LengthZero", dataReply(kAddress, kReadProgramCode, ""), "数据出错", Outcome::Refused,
                    EndReason::NoData},
        ReadFailure{"WriteReply", shortReply(kAddress, kWriteCode, bytes({0, 10, 0, 0})), "数据出错", Outcome::Failed,
                    EndReason::WrongReply},
        ReadFailure{"BadImage", programBlock(kAddress, 0, 1, corruptedImage()), "数据有误！", Outcome::Failed,
                    EndReason::BadImage},
        ReadFailure{"NoImage", programBlock(kAddress, 0, 1, bytes({1, 2, 3})), "数据有误！", Outcome::Failed,
                    EndReason::BadImage},
        // Index 10000 starts past the 500,000-byte buffer; index 9999 with 51 bytes ends past it.
        ReadFailure{"PastBuffer", programBlock(kAddress, 10000, 10001, Bytes(50, 'x')), "数据出错", Outcome::Failed,
                    EndReason::WrongReply},
        ReadFailure{"EndsPastBuffer", programBlock(kAddress, 9999, 10001, Bytes(51, 'x')), "数据出错",
                    Outcome::Failed, EndReason::WrongReply},
        // A block whose index is not below the total it names.
        ReadFailure{"IndexPastTotal", programBlock(kAddress, 3, 3, Bytes(50, 'x')), "数据出错", Outcome::Failed,
                    EndReason::WrongReply}),
    [](const testing::TestParamInfo<ReadFailure>& info) { return info.param.name; });

// During a read a block acknowledgement brings no effects, and the read goes on.
TEST(ReadAll, ALateBlockAcknowledgementIsNoAnswer) {
    // A write cancelled a moment ago may still have its last acknowledgement on the way.
    DeviceSession session;
    session.readAll();
    EXPECT_TRUE(session.receive(blockAck(kAddress, 7, 9)).empty());
    EXPECT_EQ(session.operation(), LinkOperation::ReadAll);
}

TEST(ReadAll, LastBlockOfTheBufferFitsExactly) {
    // A board that answers the first request with the block at the buffer's end: the block is no fault
    // (only a reply to an earlier request, so it is passed over) and the read goes on.
    DeviceSession session;
    session.readAll();
    // 9,999 × 50 + 50 = 500,000, so this block ends exactly at the buffer's end, unlike the
    // 51-byte one in EndsPastBuffer.
    const Effects effects = session.receive(programBlock(kAddress, 9999, 10001, Bytes(50, 'x')));
    EXPECT_TRUE(messages(effects).empty());
    EXPECT_EQ(session.operation(), LinkOperation::ReadAll);
}

// The board keeps silent: the first request goes again on the resend time (3 s before any answer was
// timed), and the read gives up 33 s after its start, or after its last block.
TEST(ReadAll, GivesUpThirtyThreeSecondsAfterItsLastBlock) {
    const Bytes image = validImage(120);
    DeviceSession session;
    session.readAll();
    const Bytes first = attentionPreamble() + readProgramRequest(kAddress, 0);
    // The loop stops one tick short of the give-up, resending the first request on every 30th
    // tick.
    for (int tick = 1; tick < kGiveUpTicks; ++tick) {
        const Effects effects = session.tick();
        ASSERT_EQ(sent(effects), tick % 30 == 0 ? std::vector<Bytes>{first} : std::vector<Bytes>{}) << "tick " << tick;
        ASSERT_TRUE(messages(effects).empty());
    }
    // Block 0 arriving at the last moment restarts the wait: kGiveUpTicks − 1 more silent ticks
    // pass with no message, and the next tick times out.
    session.receive(programBlock(kAddress, 0, 3, ByteView(image).substr(0, 50)));
    EXPECT_TRUE(messages(tickTimes(session, kGiveUpTicks - 1)).empty()) << "each block restarts the wait";
    const Effects effects = session.tick();
    EXPECT_EQ(messages(effects), std::vector<ShowMessage>{message("目标板无应答，读取超时失败！", "提示")});
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::ReadAll, Outcome::TimedOut));
    EXPECT_TRUE(effectsOf<ImageRead>(effects).empty());
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
    // Giving up resets the position that progress() reports.
    EXPECT_EQ(session.progress().position, 0u);
    // A block arriving late is no longer taken for the read.
    EXPECT_TRUE(effectsOf<ImageRead>(session.receive(programBlock(kAddress, 1, 3, image))).empty());
}

TEST(ReadAll, BytesNeverReceivedReadAsZeros) {
    // Total 0 ends the read at the first block; the image's zero tail was never sent but checks as zeros.
    Bytes image(kImageHeaderSize, '\0');
    image += patterned(34) + Bytes(70, '\0');
    sealProgramImage(image);
    DeviceSession session;
    session.readAll();
    const Effects effects = session.receive(programBlock(kAddress, 0, 0, ByteView(image).substr(0, 50)));
    EXPECT_EQ(effectsOf<ImageRead>(effects), std::vector<ImageRead>{{image}});
}

TEST(ReadAll, NewReadStartsFromAnEmptyBuffer) {
    const Bytes image = validImage(120);
    DeviceSession session;
    session.readAll();
    session.receive(programBlock(kAddress, 0, 3, ByteView(image).substr(0, 50)));
    session.receive(programBlock(kAddress, 1, 3, ByteView(image).substr(50, 50)));
    // The new read must clear what blocks 0 and 1 of the earlier read left behind. Otherwise bytes
    // 50 to 99 would still be in the buffer, and the single block below would look like a whole
    // image.
    session.readAll();
    // This time the board holds one block whose image claims 120 bytes: the 70 bytes after it must not be
    // taken from the earlier read.
    const Effects effects = session.receive(programBlock(kAddress, 0, 1, ByteView(image).substr(0, 50)));
    EXPECT_TRUE(effectsOf<ImageRead>(effects).empty());
    EXPECT_EQ(messages(effects), std::vector<ShowMessage>{message("数据有误！", "提示")});
}

}  // namespace
}  // namespace lumio
