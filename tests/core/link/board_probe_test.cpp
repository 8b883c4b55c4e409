// BoardProbe: who is on a line, asked without changing anything on the board.
#include <gtest/gtest.h>

#include "core/link/board_probe.h"
#include "tests/core/link/link_test_support.h"

namespace lumio {
namespace {

using namespace lumio::test;

// The address reply of the module at `address`: 22 address, five bytes, sum.
Bytes addressReply(std::uint8_t address) {
    // Seven bytes (0x22, the address, 0x40 and four zeros) followed by sum8 of those seven, so any
    // change to one byte breaks the check.
    Bytes frame = bytes({0x22, address, 0x40, 0, 0, 0, 0});
    frame.push_back(static_cast<char>(sum8(frame)));
    return frame;
}

// Report 1 of a board with kernel 5, firmware version 0x0210 and 499999 bytes of program space.
Bytes reportReply(std::uint8_t address) {
    // Fields are little-endian: bytes 2–3 give 0x10 + 0x02·256 = 0x0210 = 528, and bytes 4–6 give
    // 0x1F + 0xA1·256 + 0x07·65536 = 499999; byte 1 and every byte past 6 stay zero.
    Bytes data(100, '\0');
    data[0] = 5;
    data[2] = 0x10;
    data[3] = 0x02;
    data[4] = static_cast<char>(0x1F);
    data[5] = static_cast<char>(0xA1);
    data[6] = 0x07;
    return dataReply(address, kReadCode, data);
}

// Both summary() after a full probe and boardSummary() of reportReply must produce this value.
const BoardSummary kReported{5, 0x0210, 499999};

// Feeds `stream` in pieces of `piece` bytes; returns everything the probe asked to send.
Bytes feed(BoardProbe& probe, const Bytes& stream, size_t piece) {
    Bytes sent;
    // substr clips the last piece, so a 10-byte stream fed in threes goes in as 3, 3, 3 and 1
    // bytes, and a piece of 200 hands any stream here over in one call; the bytes each call asks
    // to send are appended in order.
    for (size_t offset = 0; offset < stream.size(); offset += piece) sent += probe.receive(ByteView(stream).substr(offset, piece));
    return sent;
}

// The probe sends only two requests, the address request and then report 1, and it must find the
// real reply whether the stream comes one byte, three bytes or all at once.
TEST(BoardProbe, AsksTheAddressThenReportOneAndNothingElse) {
    // However the line cuts the replies, and with noise from a board at another rate before them.
    for (const size_t piece : {size_t{1}, size_t{3}, size_t{200}}) {
        // The middle noise holds 0x22, the byte an address reply starts with, so a false start
        // comes before the real reply.
        for (const Bytes& noise : {Bytes(), bytes({0xFF, 0x00, 0x22, 0x13}), Bytes(40, '\x80')}) {
            SCOPED_TRACE(testing::Message() << "piece " << piece << ", noise " << noise.size());
            BoardProbe probe;
            // start() returns the same bare frame the ReadAddress command sends, with no attention
            // preamble, and exchangeBytes() is 16 for that exchange.
            EXPECT_EQ(probe.start(), frame55(0xF5, 0x40, 0));
            EXPECT_EQ(probe.exchangeBytes(), 16u);
            const Bytes request = feed(probe, noise + addressReply(7), piece);
            EXPECT_EQ(request, attentionPreamble() + readRequest(7, 20)) << "report 1 of the module that answered";
            EXPECT_EQ(probe.stage(), ProbeStage::Report);
            EXPECT_EQ(probe.address(), std::uint8_t{7});
            // Once report 1 has been requested, the expected exchange is larger than the 100 data
            // bytes of the report.
            EXPECT_GT(probe.exchangeBytes(), 100u);
            EXPECT_EQ(feed(probe, reportReply(7), piece), Bytes()) << "nothing more is sent";
            EXPECT_EQ(probe.stage(), ProbeStage::Done);
            EXPECT_EQ(probe.summary(), kReported);
        }
    }
}

// None of these streams yields a valid address reply, so the probe sends nothing, and only
// timedOut() ends it, with neither an address nor a summary.
TEST(BoardProbe, FindsNothingInNoiseOrABadCheck) {
    struct Case {
        const char* what;
        Bytes stream;
    };
    Bytes badSum = addressReply(1);
    // Adding one to the last byte breaks only the sum8 check; the cast lets 0xFF wrap to 0x00.
    badSum.back() = static_cast<char>(badSum.back() + 1);
    const Case cases[] = {
        {"silence", Bytes()},
        {"noise", Bytes(64, '\x55')},
        {"address reply with a wrong sum", badSum},
        {"a CRC frame instead of the address reply", reportReply(1)},
    };
    for (const Case& each : cases) {
        BoardProbe probe;
        probe.start();
        EXPECT_EQ(feed(probe, each.stream, 1), Bytes()) << each.what;
        probe.timedOut();
        EXPECT_EQ(probe.stage(), ProbeStage::Done) << each.what;
        EXPECT_FALSE(probe.address()) << each.what;
        EXPECT_FALSE(probe.summary()) << each.what;
    }
}

// After a valid address reply, a missing report, a report from address 2 or a write-code reply
// leaves the probe at Report; timedOut() then ends it with address 3 kept and no summary.
TEST(BoardProbe, ABoardWithoutItsReportIsStillFound) {
    struct Case {
        const char* what;
        Bytes stream;
    };
    const Case cases[] = {
        {"no report (another identification text)", Bytes()},
        {"a report of another module", reportReply(2)},
        {"a reply that is no report", shortReply(3, kWriteCode, bytes({0, 0x0A, 0, 0}))},
    };
    for (const Case& each : cases) {
        BoardProbe probe;
        probe.start();
        probe.receive(addressReply(3));
        probe.receive(each.stream);
        EXPECT_EQ(probe.stage(), ProbeStage::Report) << each.what;
        probe.timedOut();
        EXPECT_EQ(probe.address(), std::uint8_t{3}) << each.what;
        EXPECT_FALSE(probe.summary()) << each.what;
    }
}

TEST(BoardProbe, SendsTheIdentificationTextItWasGiven) {
    // The given identification text replaces the default one in the attention preamble that comes
    // before the report request.
    BoardProbe probe("ZT-LINK-2024A");
    probe.start();
    EXPECT_EQ(probe.receive(addressReply(1)), attentionPreamble("ZT-LINK-2024A") + readRequest(1, 20));
    // Started again, it asks afresh.
    EXPECT_EQ(probe.start(), frame55(0xF5, 0x40, 0));
    EXPECT_EQ(probe.stage(), ProbeStage::Address);
    EXPECT_FALSE(probe.address());
}

TEST(BoardSummary, ReadsReportOneLittleEndianAndSaysIt) {
    EXPECT_EQ(boardSummary(reportReply(1)), kReported);
    // Kernel 5 prints as "5.0" and firmware 0x0210 as its decimal value 528; a reply with only one
    // data byte fills the kernel alone, leaving the other fields zero.
    EXPECT_EQ(toUtf8(boardSummaryText(kReported)), "5.0内核 · 固件版本 528 · 程序空间 499999 字节");
    // A short reply reads as zeros past its end.
    EXPECT_EQ(boardSummary(dataReply(1, kReadCode, bytes({3}))), (BoardSummary{3, 0, 0}));
}

TEST(LineMilliseconds, TenBitsAByteRoundedUp) {
    // Each byte counts as ten bits, rounded up: 16 bytes at 9600 baud take 160/9600 s ≈ 16.7 ms,
    // giving 17; at 300 baud 533.3 gives 534; 1152 bytes at 115200 baud take exactly 100.
    EXPECT_EQ(lineMilliseconds(16, 9600), 17u);
    EXPECT_EQ(lineMilliseconds(16, 300), 534u);
    EXPECT_EQ(lineMilliseconds(1152, 115200), 100u);
    // A zero rate gives zero rather than a division by zero.
    EXPECT_EQ(lineMilliseconds(16, 0), 0u);
}

TEST(ScanRates, StartWithTheShippedRatesAndCoverTheTable) {
    EXPECT_EQ(kScanRates[0], 9600u);
    EXPECT_EQ(kScanRates[1], 115200u);
    // The first two entries are fixed. Sorting a copy and comparing it with the full table checks
    // that each table rate appears exactly once, with no extra rate.
    std::vector<std::uint32_t> sorted(kScanRates.begin(), kScanRates.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, std::vector<std::uint32_t>({300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}));
}

}  // namespace
}  // namespace lumio
