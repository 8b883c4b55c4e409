// The note the window adds to an ending: a board that answers a read without program data may be
// locked. Driven through the session, so the endings are those a locked board really produces.
#include <gtest/gtest.h>

#include "core/link/ending_notes.h"
#include "tests/core/link/link_test_support.h"

namespace lumio {
namespace {

using namespace lumio::test;

// A read-program reply without a block: what a locked board answers.
const Bytes kNoData = dataReply(1, kReadProgramCode, {});
// The existing "3 blocks" means that every full write or read of kBoard takes block indices 0, 1
// and 2, which is what writeThenReadBack and ReadOfABadImage step through.
const BoardSide kBoard{patterned(120)};  // 3 blocks

// If no ending was produced, the EXPECT fails the test, and a default OperationEnded is returned
// so the caller can go on without reading past an empty vector. When several endings are produced,
// only the last counts.
OperationEnded lastEnding(const Effects& effects) {
    const std::vector<OperationEnded> endings = effectsOf<OperationEnded>(effects);
    EXPECT_FALSE(endings.empty());
    return endings.empty() ? OperationEnded{} : endings.back();
}

// Writes kBoard with the WriteOptions flag set and acknowledges each block in index order. It then
// hands firstReadReply to the session as the next reply. Only the effects of that final receive
// are returned, so the ending comes from the reply after the write.
Effects writeThenReadBack(DeviceSession& session, const Bytes& firstReadReply) {
    session.writeAll(kBoard.image, WriteOptions{true});
    for (std::uint16_t index = 0; index < kBoard.total(); ++index) session.receive(kBoard.ack(index));
    return session.receive(firstReadReply);
}

struct EndingCase {
    const char* name;
    std::function<Effects(DeviceSession&)> run;
    // This flag decides the check: when true, the note must equal lockedBoardNoteText(); when
    // false, there must be no note at all.
    bool locked;  // the note says the board may be locked
};

class EndingNotes : public testing::TestWithParam<EndingCase> {};

// Each case builds a fresh session, so no state from one case reaches another.
TEST_P(EndingNotes, OnlyAReplyWithoutProgramDataSuggestsALockedBoard) {
    DeviceSession session;
    const OperationEnded ending = lastEnding(GetParam().run(session));
    const std::optional<std::string> note = endingNote(ending);
    if (GetParam().locked) {
        EXPECT_EQ(note, lockedBoardNoteText());
        EXPECT_EQ(toUtf8(*note), "目标板没有给出程序数据：它可能已加密，请先用 通信 → 设备解密。");
    } else {
        EXPECT_EQ(note, std::nullopt);
    }
}

// Only the two cases whose reply to a program read carries no block expect the note. Every other
// way an operation can end must leave the ending without one.
std::vector<EndingCase> endingCases() {
    return {
        {"ReadRefusedWithoutData", [](DeviceSession& s) { s.readAll(); return s.receive(kNoData); }, true},
        {"VerifyRefusedWithoutData", [](DeviceSession& s) { return writeThenReadBack(s, kNoData); }, true},
        {"ReadOfAWrongReply",
         [](DeviceSession& s) {
             // The board answers with a short 'l' reply instead of a data block, so the read ends
             // with some reply that is still not the empty data reply.
             s.readAll();
             return s.receive(shortReply(1, 'l', bytes({0, 0x0A, 0, 0})));
         },
         false},
        {"ReadTimedOut", [](DeviceSession& s) { s.readAll(); return tickTimes(s, 400); }, false},
        {"ReadCancelled", [](DeviceSession& s) { s.readAll(); return s.cancel(); }, false},
        {"ReadOfABadImage",
         [](DeviceSession& s) {
             // The three blocks of kBoard are fed back as replies, and the ending comes from the
             // third receive. The board did hand over data, so no locked-board note may follow.
             s.readAll();
             s.receive(kBoard.block(0));
             s.receive(kBoard.block(1));
             return s.receive(kBoard.block(2));
         },
         false},
        {"VerifyTimedOut",
         [](DeviceSession& s) {
             // An empty reply adds no bytes, so the read-back gets no answer and the 400 ticks run
             // it out.
             writeThenReadBack(s, {});
             return tickTimes(s, 400);
         },
         false},
        {"PasswordRefused",
         [](DeviceSession& s) {
             // A refused password ends the decrypt with a short reply, which must not be taken for
             // a locked board either.
             s.decrypt("pw");
             return s.receive(shortReply(1, 'l', bytes({0, 0x0D, 0, 0})));
         },
         false},
        {"WriteTooLarge", [](DeviceSession& s) { return s.writeAll(Bytes(kTransferBufferSize, 'x')); }, false},
    };
}

// The name generator uses each case's name as the test-name suffix, so every name in endingCases
// must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Endings, EndingNotes, testing::ValuesIn(endingCases()),
                         [](const testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lumio
