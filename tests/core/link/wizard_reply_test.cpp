// The command wizard's send and the board's answer: what the session hands over, and how it is shown.
#include <gtest/gtest.h>

#include "core/link/wizard_reply.h"
#include "tests/core/link/link_test_support.h"

namespace lumio {
namespace {

using namespace lumio::test;

// Address used by the wizard's commands and by most replies here. A relay status frame from
// address 9 still answers a command sent to this address, so that frame's address is not matched.
constexpr std::uint8_t kAddress = 1;

// A relay board's status frame: 22 address code states(4) sum.
Bytes statusFrame(std::uint8_t address, std::uint8_t code, std::uint32_t states) {
    // The sum byte is the low eight bits of the seven bytes before it. For address 1, code 0x10
    // and states 5 that is 0x22 + 0x01 + 0x10 + 0x05 = 0x38, the last byte of the first display
    // case.
    Bytes frame = bytes({0x22, address, code});
    appendU32BigEndian(frame, states);
    frame.push_back(static_cast<char>(sum8(frame)));
    return frame;
}

// Each case delivers the same eight-byte answer in a different way. The split case, 1, 1, 5 and 1
// bytes, completes the frame only with its last piece, the sum byte.
TEST(WizardReply, RelayStatusFrameAnswersTheWizard) {
    const Bytes reply = statusFrame(kAddress, 0x12, 0x05);
    const struct {
        const char* name;
        std::vector<Bytes> pieces;
    } cases[] = {
        {"whole", {reply}},
        {"byte by byte", {reply.substr(0, 1), reply.substr(1, 1), reply.substr(2, 5), reply.substr(7)}},
        {"another relay board's address", {statusFrame(9, 0x12, 0x05)}},
    };
    for (const auto& c : cases) {
        DeviceSession session;
        // The command goes out before any bytes arrive, so the session is in the WizardSend
        // operation when the answer comes.
        session.wizardSend(frame55(kAddress, 0x12, 1));
        Effects effects;
        // Effects of every piece are collected, because the reply and the ending appear with
        // whichever piece completes the frame.
        for (const Bytes& piece : c.pieces) {
            const Effects more = session.receive(piece);
            effects.insert(effects.end(), more.begin(), more.end());
        }
        Bytes whole;
        // The expected reply is the pieces joined back together: one WizardReply holding the whole
        // frame, however it was split.
        for (const Bytes& piece : c.pieces) whole += piece;
        EXPECT_EQ(effectsOf<WizardReply>(effects), std::vector<WizardReply>{{whole}}) << c.name;
        EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::WizardSend, Outcome::Completed)) << c.name;
        // Bytes taken as the wizard's answer are not also passed to the debug terminal.
        EXPECT_TRUE(effectsOf<TerminalBytes>(effects).empty()) << c.name;
        EXPECT_EQ(session.operation(), LinkOperation::Idle) << c.name;
    }
}

TEST(WizardReply, CrcFrameOfTheModuleAddressAnswersTheWizard) {
    DeviceSession session;
    session.wizardSend(frame55(kAddress, 0x10, 0));
    const Bytes reply = shortReply(kAddress, kWriteCode, bytes({0, 1, 0, 0}));
    const Effects effects = session.receive(reply);
    EXPECT_EQ(effectsOf<WizardReply>(effects), std::vector<WizardReply>{{reply}});
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::WizardSend, Outcome::Completed));
}

// The raw send leaves the CRC assembler as it was (the board protocol's rule); a status frame that
// left it stuck on a failed check does not keep the next send's answer from arriving.
TEST(WizardReply, EverySendHearsItsAnswer) {
    DeviceSession session;
    for (std::uint32_t channel = 1; channel <= 3; ++channel) {
        // Channel n is answered with only bit n−1 set: 0x1, 0x2 and 0x4 for channels 1 to 3.
        session.wizardSend(frame55(kAddress, 0x20, channel));
        const Bytes reply = statusFrame(kAddress, 0x20, std::uint32_t{1} << (channel - 1));
        EXPECT_EQ(effectsOf<WizardReply>(session.receive(reply)), std::vector<WizardReply>{{reply}}) << channel;
    }
    // Once answered, the link is Idle again: more bytes go to the debug terminal.
    EXPECT_EQ(effectsOf<TerminalBytes>(session.receive(statusFrame(kAddress, 0x20, 0))).size(), 1u);
}

TEST(WizardReply, NothingButAWholeFrameAnswers) {
    DeviceSession session;
    session.wizardSend(frame55(kAddress, 0x10, 0));
    Bytes badSum = statusFrame(kAddress, 0x10, 0x05);
    // Adding one to the sum byte makes it disagree with the seven bytes before it. The char wraps,
    // so this holds for any sum.
    badSum.back() = static_cast<char>(badSum.back() + 1);
    const Effects effects = session.receive(badSum);
    EXPECT_TRUE(effectsOf<WizardReply>(effects).empty());
    EXPECT_TRUE(effectsOf<OperationEnded>(effects).empty());
    // With no whole frame, the session keeps waiting in WizardSend rather than ending.
    EXPECT_EQ(session.operation(), LinkOperation::WizardSend);
}

// State bits count from 1 at the low end: 0x05 closes 1 and 3, 0x80000000 closes 32, and no bit
// set shows all open. Address 7 is named in the text while address 1 is not, and a single unknown
// byte is shown as unrecognised.
TEST(WizardReply, ShownAsHexadecimalAndExplained) {
    const struct {
        Bytes frame;
        const char* text;
    } cases[] = {
        {bytes({0x22, 0x01, 0x10, 0x00, 0x00, 0x00, 0x05, 0x38}), "回码：22 01 10 00 00 00 05 38 — 闭合：1, 3"},
        {statusFrame(1, 0x13, 0), "回码：22 01 13 00 00 00 00 36 — 全部断开"},
        {statusFrame(7, 0x40, 0x80000000u), "回码：22 07 40 80 00 00 00 E9 — 模块地址 7，闭合：32"},
        {shortReply(1, kWriteCode, bytes({0, 1, 0, 0})), nullptr},
        {bytes({0x01}), "回码：01 — 无法识别"},
    };
    for (const auto& c : cases) {
        // The display text is converted to UTF-8 to compare with the literals.
        const std::string text = toUtf8(wizardReplyText(c.frame));
        // A null expected text marks the CRC reply, whose bytes come from shortReply, so its
        // expected line is built from the frame's own hex pairs.
        if (c.text) {
            EXPECT_EQ(text, c.text);
        } else {
            EXPECT_EQ(text, "回码：" + hexPairs(c.frame) + " — 校验帧，地址 1，功能码 6C（写入应答）");
        }
    }
}

// Codes 0x10, 0x12 and 0x2F, and 0x40 at address 0xF5, expect a reply. Codes 0x32 and 0x3A, and
// 0x41 at 0xF5, do not. Bytes not built by frame55, even an empty command, count as asking.
TEST(WizardReply, WhichCommandsAskForAReply) {
    const struct {
        Bytes command;
        bool asks;
    } cases[] = {
        {frame55(1, 0x10, 0), true},   {frame55(1, 0x12, 1), true},  {frame55(1, 0x2F, 1), true},
        {frame55(0xF5, 0x40, 0), true}, {frame55(1, 0x32, 1), false}, {frame55(1, 0x3A, 1), false},
        {frame55(0xF5, 0x41, 7), false}, {bytes({0x01, 0x69}), true},  {Bytes(), true},
    };
    // The command's hex pairs name the failing case.
    for (const auto& c : cases) EXPECT_EQ(wizardCommandAsksReply(c.command), c.asks) << hexPairs(c.command);
}

}  // namespace
}  // namespace lumio
