// Where a transfer stands: the counts the session reports and the line the window and lumio show.
#include <gtest/gtest.h>

#include "core/link/transfer_status_text.h"
#include "tests/core/link/link_test_support.h"

namespace lumio {
namespace {

using namespace lumio::test;

TEST(TransferStatusText, OneLineForEachKind) {
    struct Case {
        TransferStatus status;
        const char* text;
    };
    const Case cases[] = {
        {{TransferKind::Write, 532, 1081, 3, 2900, 12}, "写入 532/1081 块 · 重发 3 · 剩余约 12 秒"},
        {{TransferKind::Read, 10, 1081, 0, 2500, 214}, "读取 10/1081 块 · 重发 0 · 剩余约 3 分 34 秒"},
        {{TransferKind::Verify, 1081, 1081, 1, 2500, 0}, "校验 1081/1081 块 · 重发 1 · 剩余约 0 秒"},
        {{TransferKind::Firmware, 3, 1955, 0, 0, std::nullopt}, "固件 3/1955 块 · 重发 0"},
        // A read before its first block does not know how many there are.
        {{TransferKind::Read, 0, 0, 0, 0, std::nullopt}, "读取 0 块 · 重发 0"},
        {{TransferKind::Write, 1, 2, 0, 50, 60}, "写入 1/2 块 · 重发 0 · 剩余约 1 分 00 秒"},
    };
    for (const Case& c : cases) EXPECT_EQ(toUtf8(transferStatusText(c.status)), c.text);
}

TEST(TransferStatus, AWriteCountsBlocksResendsAndTimeLeft) {
    const BoardSide board{patterned(500)};  // 10 blocks
    DeviceSession session;
    const Effects start = session.writeAll(board.image);
    EXPECT_EQ(effectsOf<TransferStatus>(start),
              (std::vector<TransferStatus>{{TransferKind::Write, 0, 10, 0, 0, std::nullopt}}));
    // Two blocks a tick: 100 bytes in 100 ms.
    Effects effects;
    for (std::uint16_t index = 0; index < 4; ++index) {
        if (index % 2 == 0) session.tick();
        effects = session.receive(board.ack(index));
    }
    EXPECT_EQ(effectsOf<TransferStatus>(effects),
              (std::vector<TransferStatus>{{TransferKind::Write, 4, 10, 0, 1000, 1}}));
    // Block 4 is lost: the resend is counted.
    effects = tickTimes(session, 5);
    ASSERT_EQ(sent(effects).size(), 1u);
    EXPECT_EQ(effectsOf<TransferStatus>(effects).back().resends, 1u);
    EXPECT_EQ(effectsOf<TransferStatus>(effects).back().blocksDone, 4u);
}

TEST(TransferStatus, ARepliedBlockReadInItsTurnIsReported) {
    const BoardSide board{validImage(250)};
    DeviceSession session;
    const Effects start = session.readAll();
    EXPECT_EQ(effectsOf<TransferStatus>(start).size(), 1u);
    EXPECT_EQ(effectsOf<TransferStatus>(start)[0].kind, TransferKind::Read);
    const Effects effects = session.receive(board.block(0));
    ASSERT_EQ(effectsOf<TransferStatus>(effects).size(), 1u);
    EXPECT_EQ(effectsOf<TransferStatus>(effects)[0].blocksDone, 1u);
    EXPECT_EQ(effectsOf<TransferStatus>(effects)[0].blockTotal, 5u);
}

}  // namespace
}  // namespace lumio
