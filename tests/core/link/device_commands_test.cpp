/*
 * Drives DeviceSession through its single-reply commands and checks the effects each call returns:
 * the request bytes, the operation left pending, the notes and boxes, and how a reply, a timeout
 * or a later command ends it. commandCases feeds one parameterized suite that checks sending, the
 * single no-answer note after a counted number of ticks, and replacement by a later command. Other
 * tests cover the clock payload and its read-back check, password replies, the module address, the
 * hardware reports, remote learning, and how received bytes are split between replies and the
 * terminal. Thirty ticks stand for the three-second reply wait.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/link/link_texts.h"

#include "tests/core/link/link_test_support.h"

namespace lumio {
namespace {

using namespace lumio::test;

// The address a default-constructed session frames its requests with, and the one named in the
// no-answer note.
constexpr std::uint8_t kAddress = 1;

// tm_wday is set by hand rather than computed, so each test chooses the weekday sent; the year is
// stored from 1900 and the month from zero.
std::tm localTime(int year, int month, int day, int weekday, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_wday = weekday;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// Every request in this file except the two module-address frames goes out after the attention
// preamble.
Bytes armed(const Bytes& frame) { return attentionPreamble() + frame; }

// The window shows the time in its own box before it calls setClock with the time of sending, so the
// session only sends: a box among the effects would hold the send back for as long as it stayed open.
TEST(SetClock, SendsItsPayloadAtOnce) {
    DeviceSession session;
    const Effects effects = session.setClock(localTime(2024, 3, 5, 2, 9, 8, 7));
    // Order: second, minute, hour, weekday, day, month, then the year less 2000 (0x18 = 24 for
    // 2024).
    const Bytes payload = bytes({0x07, 0x08, 0x09, 0x02, 0x05, 0x03, 0x18});
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(std::get<SendBytes>(effects[0]).bytes, armed(writeRequest(kAddress, 21, payload)));
    EXPECT_EQ(toUtf8(clockText(payload)), "系统的当前时间为：2024年3月5日 星期2 9时8分7秒");
    EXPECT_EQ(session.operation(), LinkOperation::Idle) << "no reply is awaited";
}

TEST(SetClock, SundayIsSentAsSeven) {
    // tm_wday 0 (Sunday) is sent as 7, and Monday stays 1.
    EXPECT_EQ(clockPayload(localTime(2026, 12, 6, 0, 23, 59, 58)), bytes({58, 59, 23, 7, 6, 12, 26}));
    EXPECT_EQ(clockPayload(localTime(2026, 12, 7, 1, 0, 0, 0)), bytes({0, 0, 0, 1, 7, 12, 26}));
}

// How long a command waits before its no-answer note, what the note says, and the note it starts with.
struct AnswerWait {
    // A tick stands for a tenth of a second, so 30 ticks are three seconds and 300 are thirty.
    int ticks = 30;
    const char* noAnswer = "目标板无应答 目标地址1";
    // Left null, the command shows no note when it starts.
    const char* atStart = nullptr;
};
// Remote learning waits for someone to press the remote.
constexpr AnswerWait kRadioWait{300, "没有收到遥控信号 目标地址1：请靠近目标板再按一次要学习的按键",
                                "请按无线遥控器上要学习的按键…"};
// Infrared learning has the same wait and no-answer note as radio, but its own prompt.
constexpr AnswerWait kInfraredWait{300, kRadioWait.noAnswer, "请将红外遥控器对准目标板，按遥控器上要学习的按键…"};

// One row per single-reply command: how it starts, what it sends, the operation it sets, how it waits.
struct CommandCase {
    const char* name;
    std::function<Effects(DeviceSession&)> start;
    Bytes sent;
    LinkOperation operation;
    AnswerWait wait{};
};

// NetworkInfo and Identification both set HardwareInfo as their operation, and ReadAddress sends
// its bare frame with no preamble.
std::vector<CommandCase> commandCases() {
    return {
        {"ReadClock", [](DeviceSession& s) { return s.readClock(); }, armed(readRequest(kAddress, 21)),
         LinkOperation::ReadClock},
        {"Encrypt", [](DeviceSession& s) { return s.encrypt("pw"); }, armed(writeRequest(kAddress, 10, "pw")),
         LinkOperation::Encrypt},
        {"Decrypt", [](DeviceSession& s) { return s.decrypt("pw"); }, armed(writeRequest(kAddress, 12, "pw")),
         LinkOperation::Decrypt},
        {"ReadAddress", [](DeviceSession& s) { return s.readAddress(); }, frame55(0xF5, 0x40, 0),
         LinkOperation::ReadAddress},
        {"HardwareInfo", [](DeviceSession& s) { return s.hardwareInfo(); }, armed(readRequest(kAddress, 20)),
         LinkOperation::HardwareInfo},
        {"HardwareInfo2", [](DeviceSession& s) { return s.hardwareInfo2(); }, armed(readRequest(kAddress, 102)),
         LinkOperation::HardwareInfo2},
        {"NetworkInfo", [](DeviceSession& s) { return s.networkInfo(); }, armed(readRequest(kAddress, 23)),
         LinkOperation::HardwareInfo},
        {"Identification", [](DeviceSession& s) { return s.identification(); }, armed(readRequest(kAddress, 24)),
         LinkOperation::HardwareInfo},
        {"LearnRadio", [](DeviceSession& s) { return s.learnRemote(RemoteCodeKind::Radio); },
         armed(readRequest(kAddress, 1)), LinkOperation::LearnRadio, kRadioWait},
        {"LearnUniversalIr", [](DeviceSession& s) { return s.learnRemote(RemoteCodeKind::UniversalIr); },
         armed(readRequest(kAddress, 3)), LinkOperation::LearnUniversalIr, kInfraredWait},
    };
}

// Run once for each row of commandCases.
class SingleReplyCommand : public testing::TestWithParam<CommandCase> {};

// lumio clock --set: the time read back confirms the set only when it is the time sent, or a second or
// so later.
TEST(SetClock, TheTimeReadBackConfirmsTheSetOnlyWhenItIsTheTimeSent) {
    const std::time_t sent = 1796000000;  // late 2026
    // The shown time goes through clockPayload and clockText, the same path the board's reply
    // takes to its text.
    const auto shownAt = [](std::time_t at) { return clockText(clockPayload(*std::localtime(&at))); };
    const struct {
        std::time_t shown;
        std::time_t readAt;
        bool taken;
    } cases[] = {
        {sent, sent, true},          {sent + 3, sent + 3, true}, {sent + 4, sent + 3, true},
        {sent - 1, sent, true},      {sent - 2, sent, false},    {sent + 5, sent + 3, false},
        {sent - 3600, sent, false},  // an hour behind: the old time
        {sent + 700, sent + 700, true},  // a long wait is looked at from its end
    };
    // By these rows, a shown time is taken when it lies from one second before the time sent to
    // one second after the read; text that holds no time is never taken.
    for (const auto& row : cases)
        EXPECT_EQ(clockShowsTimeBetween(shownAt(row.shown), sent, row.readAt), row.taken) << row.shown - sent;
    EXPECT_FALSE(clockShowsTimeBetween("", sent, sent));
}

// Each command sends exactly one request.
TEST_P(SingleReplyCommand, SendsItsRequestAndSetsItsOperation) {
    DeviceSession session;
    const Effects effects = GetParam().start(session);
    EXPECT_EQ(sent(effects), std::vector<Bytes>{GetParam().sent});
    EXPECT_EQ(session.operation(), GetParam().operation);
}

// Three seconds for a reply; thirty for a learn request, which starts with a note that tells the user
// what to do. Either way one note, never a box, and the request stays pending for a late answer.
TEST_P(SingleReplyCommand, NoAnswerGivesOneNoteAndStaysPending) {
    const AnswerWait& wait = GetParam().wait;
    DeviceSession session;
    const Effects started = GetParam().start(session);
    const std::vector<ShowNote> atStart =
        wait.atStart ? std::vector<ShowNote>{{toGbk(wait.atStart)}} : std::vector<ShowNote>{};
    EXPECT_EQ(effectsOf<ShowNote>(started), atStart);
    // Silent for ticks − 1 ticks; the note comes on the last tick, and then never again.
    EXPECT_TRUE(tickTimes(session, wait.ticks - 1).empty()) << "nothing before " << wait.ticks << " ticks";
    const Effects effects = session.tick();
    EXPECT_EQ(effectsOf<ShowNote>(effects), std::vector<ShowNote>{{toGbk(wait.noAnswer)}});
    EXPECT_TRUE(messages(effects).empty()) << "a note, never a modal box";
    EXPECT_EQ(session.operation(), GetParam().operation);
    EXPECT_TRUE(tickTimes(session, 600).empty()) << "the note comes once";
}

TEST_P(SingleReplyCommand, IsReplacedByTheNextCommand) {
    DeviceSession session;
    GetParam().start(session);
    const Effects effects = session.writeAll("x");
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(GetParam().operation, Outcome::Replaced));
    // Sixty ticks are twice the thirty-tick wait of a plain command.
    EXPECT_TRUE(effectsOf<ShowNote>(tickTimes(session, 60)).empty()) << "the replaced command's note is gone";
}

INSTANTIATE_TEST_SUITE_P(Commands, SingleReplyCommand, testing::ValuesIn(commandCases()),
                         [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST(ReadClock, ShowsTheBoardTimeAndIgnoresOtherReplies) {
    DeviceSession session;
    session.readClock();
    // A three-byte 'i' reply and an 'l' reply both leave the clock read pending, and produce no
    // effect.
    EXPECT_TRUE(session.receive(dataReply(kAddress, 'i', bytes({1, 2, 3}))).empty());
    EXPECT_TRUE(session.receive(shortReply(kAddress, 'l', bytes({0, 0x0A, 0, 0}))).empty());
    EXPECT_EQ(session.operation(), LinkOperation::ReadClock);
    tickTimes(session, 40);  // a late reply still works after the note
    // Weekday byte 7 is shown as 星期7.
    const Effects effects = session.receive(dataReply(kAddress, 'i', bytes({7, 8, 9, 7, 5, 3, 0x18})));
    EXPECT_EQ(messages(effects),
              std::vector<ShowMessage>{message("系统的当前时间为：2024年3月5日 星期7 9时8分7秒", "")});
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::ReadClock, Outcome::Completed));
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
}

struct PasswordReply {
    bool encrypt;
    Bytes reply;
    const char* text;  // nullptr: no message
    Outcome outcome;
};

class PasswordReplies : public testing::TestWithParam<PasswordReply> {};

// An 'l' reply ends the operation with its message chosen by the second data byte: 0x0A and 0x0C
// succeed, 0x0B and 0x0D are refused, 0x0E ends with no message. An 'i' reply ends it as Failed.
TEST_P(PasswordReplies, AnyFrameEndsTheOperationAndByteThreeDecides) {
    DeviceSession session;
    if (GetParam().encrypt) {
        session.encrypt("1234");
    } else {
        session.decrypt("1234");
    }
    const Effects effects = session.receive(GetParam().reply);
    const std::vector<ShowMessage> expected =
        GetParam().text ? std::vector<ShowMessage>{message(GetParam().text, "注意")} : std::vector<ShowMessage>{};
    EXPECT_EQ(messages(effects), expected);
    ASSERT_EQ(effectsOf<OperationEnded>(effects).size(), 1u);
    EXPECT_EQ(effectsOf<OperationEnded>(effects)[0].outcome, GetParam().outcome);
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
}

INSTANTIATE_TEST_SUITE_P(
    Results, PasswordReplies,
    // The board refuses a lock when it is locked already, and an unlock with a wrong password.
    testing::Values(PasswordReply{true, shortReply(kAddress, 'l', bytes({0, 0x0A, 0, 0})), "加密成功", Outcome::Completed},
                    PasswordReply{true, shortReply(kAddress, 'l', bytes({0, 0x0B, 0, 0})), "加密失败", Outcome::Refused},
                    PasswordReply{false, shortReply(kAddress, 'l', bytes({0, 0x0C, 0, 0})), "解密成功", Outcome::Completed},
                    PasswordReply{false, shortReply(kAddress, 'l', bytes({0, 0x0D, 0, 0})), "解密失败", Outcome::Refused},
                    PasswordReply{false, shortReply(kAddress, 'l', bytes({0, 0x0E, 0, 0})), nullptr, Outcome::Completed},
                    PasswordReply{true, dataReply(kAddress, 'i', bytes({0x0A})), nullptr, Outcome::Failed}));

TEST(Password, EmptySendsNothingAndOverLongIsRefused) {
    DeviceSession session;
    // An empty password sends nothing and starts no operation.
    EXPECT_TRUE(session.encrypt("").empty());
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
    for (bool encrypt : {true, false}) {
        // 101 bytes is one over the limit: a box, with nothing sent.
        const Bytes tooLong(101, 'p');
        const Effects effects = encrypt ? session.encrypt(tooLong) : session.decrypt(tooLong);
        EXPECT_TRUE(sent(effects).empty());
        EXPECT_EQ(messages(effects), std::vector<ShowMessage>{message("密码过长，最多100字节！", "提示")});
        EXPECT_EQ(session.operation(), LinkOperation::Idle);
    }
    // Exactly 100 bytes is accepted.
    const Bytes longest(100, 'p');
    EXPECT_EQ(sent(session.decrypt(longest)), std::vector<Bytes>{armed(writeRequest(kAddress, 12, longest))});
}

TEST(ModuleAddress, ReadShowsTheAddressOfTheReply) {
    DeviceSession session;
    session.readAddress();
    Bytes reply = bytes({0x22, 0x05, 0, 0, 0, 0, 0});
    reply.push_back(static_cast<char>(sum8(reply)));
    // The leading 0x55 before the reply is not passed to the terminal, and the address shown is
    // the reply's second byte.
    const Effects effects = session.receive(bytes({0x55}) + reply);
    EXPECT_TRUE(effectsOf<TerminalBytes>(effects).empty());
    EXPECT_EQ(messages(effects), std::vector<ShowMessage>{message("目标模块地址为 5", "读取成功")});
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
}

TEST(ModuleAddress, WriteSendsTheSelectedAddressToEveryModuleAndKeepsTheOperation) {
    DeviceSession session;
    session.readClock();
    session.setModuleAddress(3);
    const Effects effects = session.writeAddress();
    // The chosen address 3 is in the seventh byte, and the frame is sent without changing the
    // pending ReadClock.
    EXPECT_EQ(sent(effects), std::vector<Bytes>{bytes({0x55, 0xF5, 0x41, 0x00, 0x00, 0x00, 0x03, 0x8E})});
    EXPECT_EQ(session.operation(), LinkOperation::ReadClock);
    // Later frames carry the new address.
    EXPECT_EQ(sent(session.hardwareInfo()), std::vector<Bytes>{armed(readRequest(3, 20))});
}

// An 'l' reply is ignored; an 'i' reply opens the report with the whole frame and ends the
// operation.
TEST(HardwareInfo, OpensItsReportOnAnIReplyOnly) {
    DeviceSession session;
    session.hardwareInfo();
    EXPECT_TRUE(session.receive(shortReply(kAddress, 'l', bytes({0, 0, 0, 0}))).empty());
    const Bytes reply = dataReply(kAddress, 'i', Bytes(100, '\0'));
    const std::vector<OpenReport> reports = effectsOf<OpenReport>(session.receive(reply));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].mode, ReportMode::HardwareInfo);
    EXPECT_EQ(reports[0].frame, reply);
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
}

// Even an 'l' reply opens the report; its zero length byte gives empty text.
TEST(HardwareInfo2, AnyFrameOpensTheReportItsLengthSelects) {
    DeviceSession session;
    session.hardwareInfo2();
    const Bytes reply = shortReply(kAddress, 'l', bytes({0, 0, 0, 0}));
    const std::vector<OpenReport> reports = effectsOf<OpenReport>(session.receive(reply));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].mode, ReportMode::HardwareInfo2);
    EXPECT_EQ(reports[0].text, "") << "length byte 0: the empty report";
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
}

struct LearnCase {
    RemoteCodeKind kind;
    const char* text;
};

class RemoteLearning : public testing::TestWithParam<LearnCase> {};

TEST_P(RemoteLearning, StoresTheCodeShowsItThenTellsTheEditor) {
    DeviceSession session;
    session.learnRemote(GetParam().kind);
    const Bytes code = bytes({0x01, 0x0A, 0xFF});
    const Effects effects = session.receive(dataReply(kAddress, 'i', code));
    ASSERT_GE(effects.size(), 2u);
    // The message comes before CodeLearned, and it shows the code in hex, "01 0A FF".
    EXPECT_EQ(std::get<ShowMessage>(effects[0]), message(GetParam().text, "注意"));
    EXPECT_EQ(std::get<CodeLearned>(effects[1]), (CodeLearned{GetParam().kind, code}));
    EXPECT_EQ(session.learnedCode(GetParam().kind), code);
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
}

// A 'j' frame ends learning with no message and no stored code.
TEST_P(RemoteLearning, OtherFramesEndItSilently) {
    DeviceSession session;
    session.learnRemote(GetParam().kind);
    const Effects effects = session.receive(shortReply(kAddress, 'j', bytes({0, 0, 0, 0})));
    EXPECT_TRUE(messages(effects).empty());
    EXPECT_TRUE(effectsOf<CodeLearned>(effects).empty());
    EXPECT_TRUE(session.learnedCode(GetParam().kind).empty());
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
}

// After the single no-signal note, a late code is still learned.
TEST_P(RemoteLearning, ACodeAfterTheNoSignalNoteIsStillTaken) {
    DeviceSession session;
    session.learnRemote(GetParam().kind);
    EXPECT_EQ(effectsOf<ShowNote>(tickTimes(session, 400)).size(), 1u);
    const Bytes code = bytes({0x55, 0xAA});
    const Effects effects = session.receive(dataReply(kAddress, 'i', code));
    EXPECT_EQ(effectsOf<CodeLearned>(effects), (std::vector<CodeLearned>{{GetParam().kind, code}}));
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
}

// The statement editor asks for a code when its 参数3 takes the focus: a user who tabs through a
// statement while the program is being written must not end the write. The request is refused with a
// note, and its end tells the editor to stop waiting.
TEST_P(RemoteLearning, NeverReplacesATransfer) {
    // The third transfer has all three blocks acknowledged, so the write is already checking; the
    // learn request is refused with one note, while the transfer and its operation stay as they
    // were.
    const LinkOperation learn = GetParam().kind == RemoteCodeKind::Radio ? LinkOperation::LearnRadio : LinkOperation::LearnUniversalIr;
    const Bytes image = patterned(120);
    const std::function<void(DeviceSession&)> transfers[] = {
        [](DeviceSession& session) { session.readAll(); },
        [&image](DeviceSession& session) { session.writeAll(image); },
        [&image](DeviceSession& session) {
            session.writeAll(image, WriteOptions{.verify = true});
            for (std::uint16_t index = 0; index < 3; ++index) session.receive(blockAck(kAddress, index, 3));
        },
    };
    for (const auto& start : transfers) {
        DeviceSession session;
        start(session);
        const LinkOperation pending = session.operation();
        const Effects effects = session.learnRemote(GetParam().kind);
        EXPECT_TRUE(sent(effects).empty());
        EXPECT_EQ(effectsOf<ShowNote>(effects).size(), 1u);
        EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(learn, Outcome::Refused));
        EXPECT_EQ(session.operation(), pending);
    }
}

TEST_P(RemoteLearning, AnotherRequestStartsItsOwnWait) {
    DeviceSession session;
    session.learnRemote(GetParam().kind);
    tickTimes(session, 250);
    // The user presses 学习 again: the prompt again, and thirty seconds from now.
    EXPECT_EQ(effectsOf<ShowNote>(session.learnRemote(GetParam().kind)).size(), 1u);
    // A second learn request restarts the wait: 299 silent ticks, then the note on the 300th.
    EXPECT_TRUE(tickTimes(session, 299).empty());
    EXPECT_EQ(effectsOf<ShowNote>(session.tick()).size(), 1u);
    // A command that is not a learn request waits three seconds, as before.
    session.readClock();
    // After learning, a plain command is back to the thirty-tick wait.
    EXPECT_EQ(effectsOf<ShowNote>(tickTimes(session, 30)), std::vector<ShowNote>{{toGbk("目标板无应答 目标地址1")}});
}

// Named by kind: a name made from the bytes of the case (its text pointer) changes from build to build.
INSTANTIATE_TEST_SUITE_P(Kinds, RemoteLearning,
                         testing::Values(LearnCase{RemoteCodeKind::Radio, "接收到无线遥控信号01 0A FF"},
                                         LearnCase{RemoteCodeKind::UniversalIr, "接收到万能红外遥控信号01 0A FF"}),
                         [](const testing::TestParamInfo<LearnCase>& info) {
                             // The suffix of each test name comes from the kind alone.
                             return std::string(info.param.kind == RemoteCodeKind::Radio ? "Radio" : "UniversalIr");
                         });

// While Idle, bytes go to the terminal. Once the clock reply ends ReadClock, the "tail" after it
// in the same chunk also goes to the terminal.
TEST(Routing, IdleBytesGoToTheTerminalAndRepliesEndOperationsMidStream) {
    DeviceSession session;
    EXPECT_EQ(session.receive("abc"), Effects{TerminalBytes{"abc"}});
    session.readClock();
    const Bytes reply = dataReply(kAddress, 'i', bytes({1, 2, 3, 4, 5, 6, 7}));
    // One call carries both the full reply and the trailing bytes.
    const Effects effects = session.receive(reply + "tail");
    EXPECT_EQ(effectsOf<TerminalBytes>(effects), std::vector<TerminalBytes>{{"tail"}});
    EXPECT_EQ(messages(effects).size(), 1u);
}

TEST(Routing, AnySplitOfTheStreamGivesTheSameEffects) {
    const Bytes stream = blockAck(kAddress, 0, 2) + blockAck(kAddress, 1, 2) + "after";
    DeviceSession whole;
    whole.writeAll(Bytes(60, 'w'));
    const Effects expected = whole.receive(stream);
    DeviceSession split;
    split.writeAll(Bytes(60, 'w'));
    Effects pieces;
    for (char c : stream) {
        Effects effects = split.receive(ByteView(&c, 1));
        pieces.insert(pieces.end(), effects.begin(), effects.end());
    }
    EXPECT_EQ(effectsOf<SendBytes>(pieces), effectsOf<SendBytes>(expected));
    EXPECT_EQ(messages(pieces), messages(expected));
    EXPECT_EQ(messages(pieces).size(), 1u);
    // Fed one byte at a time, the sends and messages match a single whole feed, but "after"
    // reaches the terminal as five one-byte pieces.
    EXPECT_EQ(effectsOf<TerminalBytes>(pieces), (std::vector<TerminalBytes>{{"a"}, {"f"}, {"t"}, {"e"}, {"r"}}));
}

}  // namespace
}  // namespace lumio

namespace lumio {
namespace {

// A 13-character identification text is put into the preamble, and the configured address 7 frames
// the request.
TEST(SessionConfig, PreambleCarriesTheConfiguredIdentificationAndFramesTheConfiguredAddress) {
    DeviceSession session(DeviceSessionConfig{"ABCDEFGHIJKLM", Edition::Current, 7});
    EXPECT_EQ(test::sent(session.readClock()),
              std::vector<Bytes>{attentionPreamble("ABCDEFGHIJKLM") + readRequest(7, 21)});
    // With "bad" as its text, the session sends the default preamble.
    DeviceSession fallback(DeviceSessionConfig{"bad", Edition::Current, 1});
    EXPECT_EQ(test::sent(fallback.readClock()), std::vector<Bytes>{attentionPreamble() + readRequest(1, 21)});
}

}  // namespace
}  // namespace lumio
