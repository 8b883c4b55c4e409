// cancel() and linkLost() end whatever is pending, cleanly: the right outcome, the right words, the bar
// back at 0, nothing half applied and nothing sent afterwards.
#include <gtest/gtest.h>

#include "core/link/firmware_texts.h"
#include "core/link/link_texts.h"
#include "tests/core/link/link_test_support.h"

namespace lumio {
namespace {

using namespace lumio::test;

constexpr std::uint32_t kConfiguredBaud = 9600;
const BoardSide kBoard{validImage(250)};

FirmwareCatalog firmwareCatalog() {
    return FirmwareCatalog{{{"at32f403avgt7", FirmwareState::Loaded, "at32f403avgt7.bin", Bytes(120, 'f')}}};
}

// Starts the upgrade and lets the board name its chip: the user is asked next.
void upgradeToTheQuestion(DeviceSession& session) {
    session.firmwareUpgrade(FirmwareRate::Fast, firmwareCatalog(), kConfiguredBaud);
    tickTimes(session, kFirmwareStartTicks);
    session.receive(dataReply(1, kReadCode, "at32f403avgt7"));
    session.tick();
}

struct Pending {
    const char* name;
    LinkOperation operation;
    std::function<void(DeviceSession&)> start;  // leaves the operation under way
};

const Pending kPending[] = {
    {"read all", LinkOperation::ReadAll,
     [](DeviceSession& session) {
         session.readAll();
         session.receive(kBoard.block(0));
         session.receive(kBoard.block(1));
     }},
    {"write all", LinkOperation::WriteAll,
     [](DeviceSession& session) {
         session.writeAll(kBoard.image);
         session.receive(kBoard.ack(0));
     }},
    {"firmware, the user being asked", LinkOperation::FirmwareUpgrade, upgradeToTheQuestion},
    {"firmware, the image going out", LinkOperation::FirmwareUpgrade,
     [](DeviceSession& session) {
         upgradeToTheQuestion(session);
         session.confirmFirmware(true);
         session.receive(shortReply(1, kWriteCode, bytes({0, 0, 0, 0})));
     }},
    {"read clock", LinkOperation::ReadClock, [](DeviceSession& session) { session.readClock(); }},
    {"lock", LinkOperation::Encrypt, [](DeviceSession& session) { session.encrypt("1234"); }},
    {"read address", LinkOperation::ReadAddress, [](DeviceSession& session) { session.readAddress(); }},
    {"hardware report", LinkOperation::HardwareInfo, [](DeviceSession& session) { session.hardwareInfo(); }},
    {"learn a code", LinkOperation::LearnRadio,
     [](DeviceSession& session) { session.learnRemote(RemoteCodeKind::Radio); }},
};

// What cancel() says for each: a box, a note or nothing.
struct CancelWords {
    std::vector<ShowMessage> messages;
    std::vector<ShowNote> notes;
    std::vector<ChangeBaud> baud;
};

CancelWords cancelWords(const Pending& pending) {
    const std::string name = pending.name;
    if (name == "read all") return {{}, {{readCancelledText()}}, {}};
    if (name == "write all") return {{{writeCancelledText(), toGbk("注意")}}, {}, {}};
    if (name == "firmware, the user being asked") return {{}, {{firmwareCancelledNote()}}, {{kConfiguredBaud, 0}}};
    if (name == "firmware, the image going out") {
        return {{{firmwareCancelledText(), toGbk("注意")}}, {}, {{kConfiguredBaud, 0}}};
    }
    return {};  // a single reply ends quietly
}

TEST(Cancel, EndsEachPendingOperationCleanly) {
    for (const Pending& pending : kPending) {
        SCOPED_TRACE(pending.name);
        DeviceSession session;
        pending.start(session);
        ASSERT_EQ(session.operation(), pending.operation);
        const Effects effects = session.cancel();
        const CancelWords words = cancelWords(pending);
        EXPECT_EQ(messages(effects), words.messages);
        EXPECT_EQ(effectsOf<ShowNote>(effects), words.notes);
        EXPECT_EQ(effectsOf<ChangeBaud>(effects), words.baud);
        EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(pending.operation, Outcome::Cancelled));
        EXPECT_TRUE(effectsOf<ImageRead>(effects).empty());
        EXPECT_TRUE(sent(effects).empty());
        EXPECT_EQ(session.operation(), LinkOperation::Idle);
        EXPECT_EQ(session.progress().position, 0u);
        // Nothing goes out afterwards, and the port is not switched again.
        const Effects later = tickTimes(session, 400);
        EXPECT_TRUE(sent(later).empty());
        EXPECT_TRUE(effectsOf<ChangeBaud>(later).empty());
        EXPECT_TRUE(session.cancel().empty()) << "a second cancel finds nothing pending";
    }
}

// Another command started while a transfer runs replaces it (nothing is queued). The user who chose a
// menu entry, or tabbed into a field that asks for a remote code, is told what that left behind: the
// replaced transfer ended without a word before.
TEST(Replace, ATransferReplacedByAnotherCommandSaysWhatItLeftBehind) {
    std::vector<Pending> pending(std::begin(kPending), std::end(kPending));
    pending.push_back({"verify", LinkOperation::WriteAll, [](DeviceSession& session) {
                           session.writeAll(kBoard.image, WriteOptions{.verify = true});
                           for (std::uint16_t index = 0; index < kBoard.total(); ++index) session.receive(kBoard.ack(index));
                       }});
    const auto wordsFor = [](const std::string& name) -> std::vector<ShowNote> {
        if (name == "read all") return {{toGbk("读取被新的操作中断，编辑器中的程序未改变。")}};
        if (name == "write all") return {{toGbk("写入被新的操作中断：目标板上的程序不完整，请重新写入！")}};
        if (name == "verify") return {{toGbk("全部数据已写入，但校验被新的操作中断：目标板上的程序未经校验。")}};
        if (name == "firmware, the user being asked") return {{toGbk("固件升级被新的操作中断，目标板未收到固件。")}};
        if (name == "firmware, the image going out")
            return {{toGbk("固件升级被新的操作中断：目标板上的固件可能不完整，请重新升级！")}};
        return {};  // a single reply: nothing was half done
    };
    for (const Pending& item : pending) {
        SCOPED_TRACE(item.name);
        DeviceSession session;
        item.start(session);
        ASSERT_EQ(session.operation(), item.operation);
        const Effects effects = session.readClock();
        EXPECT_EQ(effectsOf<ShowNote>(effects), wordsFor(item.name));
        EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(item.operation, Outcome::Replaced));
        EXPECT_TRUE(messages(effects).empty()) << "a box would hold the new request back";
        EXPECT_EQ(sent(effects).size(), 1u) << "the new request goes out at once";
        EXPECT_EQ(session.operation(), LinkOperation::ReadClock);
    }
}

TEST(Cancel, ACancelledReadHandsOverNothingEvenWhenTheLastBlockComesLate) {
    DeviceSession session;
    session.readAll();
    for (std::uint16_t index = 0; index + 1 < kBoard.total(); ++index) session.receive(kBoard.block(index));
    session.cancel();
    const Effects late = session.receive(kBoard.block(kBoard.total() - 1));
    EXPECT_TRUE(effectsOf<ImageRead>(late).empty());
    EXPECT_EQ(effectsOf<TerminalBytes>(late).size(), 1u) << "while Idle the bytes go to the terminal";
}

TEST(Cancel, NothingPendingNothingDone) {
    DeviceSession session;
    EXPECT_TRUE(session.cancel().empty());
    session.openTerminal();
    EXPECT_TRUE(session.cancel().empty());
    EXPECT_EQ(session.operation(), LinkOperation::DebugTerminal) << "the open terminal is no transfer";
}

TEST(LinkLoss, EndsEachPendingOperationWithItsMessage) {
    for (const Pending& pending : kPending) {
        SCOPED_TRACE(pending.name);
        DeviceSession session;
        pending.start(session);
        const Effects effects = session.linkLost();
        EXPECT_EQ(messages(effects), (std::vector<ShowMessage>{{linkLostText(), toGbk("提示")}}));
        EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(pending.operation, Outcome::LinkLost));
        EXPECT_TRUE(effectsOf<ImageRead>(effects).empty());
        EXPECT_TRUE(sent(effects).empty());
        EXPECT_EQ(session.operation(), LinkOperation::Idle);
        EXPECT_EQ(session.progress().position, 0u);
        EXPECT_FALSE(session.awaitingFirmwareConfirmation());
        // No resend, no stall message, no switch of a port that is gone.
        EXPECT_TRUE(tickTimes(session, 400).empty());
    }
}

TEST(LinkLoss, WithNothingPendingSaysNothingAndTheNextOperationStartsFresh) {
    DeviceSession session;
    EXPECT_TRUE(session.linkLost().empty());
    session.readAll();
    session.receive(kBoard.block(0).substr(0, 20));  // half a reply, then the link goes
    session.linkLost();
    // A new read after reconnecting: its replies assemble from their first byte.
    session.readAll();
    Effects effects;
    for (std::uint16_t index = 0; index < kBoard.total(); ++index) effects = session.receive(kBoard.block(index));
    EXPECT_EQ(effectsOf<ImageRead>(effects), std::vector<ImageRead>{{kBoard.image}});
}

}  // namespace
}  // namespace lumio
