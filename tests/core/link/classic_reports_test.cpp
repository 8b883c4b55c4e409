/*
 * Tests the text reports made from 'i' replies. classicReportKind picks the report from the first
 * data byte, networkReport turns type-6 data into addresses and counts, and identificationReport
 * lists the identification bytes and counts from type-7 data of register 24. Every frame is built
 * by reply() with a real CRC. Several tests cut the data or the frame short to show the readers
 * stop at the end of the data and never take CRC bytes as fields.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/checks/crc16.h"
#include "core/link/classic_reports.h"
#include "core/text/gbk.h"

namespace lumio {
namespace {

// An 'i' reply from address 1 carrying `data`, with its CRC.
Bytes reply(const std::vector<std::uint8_t>& data) {
    // Layout: address 1, 'i', a length byte equal to the data size, then the data, followed by the
    // Modbus CRC16 of all bytes before it, low byte first.
    Bytes frame{'\x01', 'i', static_cast<char>(data.size())};
    for (const auto byte : data) frame.push_back(static_cast<char>(byte));
    appendU16LowFirst(frame, Crc16Modbus(frame));
    return frame;
}

std::vector<std::uint8_t> networkData() {
    // Address bytes are stored least significant first, so 0x6E, 0x01, 0xA8, 0xC0 prints as
    // 192.168.1.110. The counts are 16-bit and low byte first, so 0x2C, 0x01 reads as 300.
    return {6,    0,    0,    0,                          // report type, three unused bytes
            0x6E, 0x01, 0xA8, 0xC0,                       // IP address, least significant first
            0x00, 0xFF, 0xFF, 0xFF,                       // subnet mask
            0x01, 0x01, 0xA8, 0xC0,                       // gateway
            0x04, 0x00, 0x02, 0x00, 0x2C, 0x01};          // 4 TCP, 2 UDP, 300 service ports
}

TEST(ClassicReports, ReportChosenByFirstDataByte) {
    const struct {
        std::uint8_t first;
        ClassicReport report;
    } cases[] = {{5, ClassicReport::Hardware},
                 {6, ClassicReport::Network},
                 {7, ClassicReport::Identification},
                 {0, ClassicReport::None},
                 {8, ClassicReport::None}};
    // Only 5, 6 and 7 select a report; the trailing 24 and 0 are filler.
    for (const auto& c : cases) EXPECT_EQ(classicReportKind(reply({c.first, 24, 0})), c.report) << int(c.first);
    // Both a reply with no data bytes and a frame cut off after 'i' give None.
    EXPECT_EQ(classicReportKind(reply({})), ClassicReport::None);
    EXPECT_EQ(classicReportKind(Bytes("\x01i")), ClassicReport::None);
}

TEST(ClassicReports, NetworkReportEveryLine) {
    EXPECT_EQ(toUtf8(networkReport(reply(networkData()))),
              "读取网络参数成功:\r\n\r\n"
              "IP地址: 192.168.1.110\r\n"
              "子网掩码: 255.255.255.0\r\n"
              "网关: 192.168.1.1\r\n"
              "tcp控制器数量: 4\r\n"
              "udp控制器数量: 2\r\n"
              "tcp服务端口数量: 300\r\n");
}

TEST(ClassicReports, NetworkReportReadsNeitherCrcNorPastTheFrame) {
    // Only the address made it into the reply: the CRC after it is not read as the mask.
    auto data = networkData();
    // Eight bytes keep the type, the unused bytes and the IP. The mask and every field after it
    // read as zero, rather than as the CRC that now follows the data.
    data.resize(8);
    const std::string report = toUtf8(networkReport(reply(data)));
    EXPECT_NE(report.find("IP地址: 192.168.1.110\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("子网掩码: 0.0.0.0\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("tcp服务端口数量: 0\r\n"), std::string::npos) << report;
    // A length byte claiming more than the frame holds: the frame ends after d[6].
    Bytes cut = reply(networkData()).substr(0, 10);
    EXPECT_NE(toUtf8(networkReport(cut)).find("IP地址: 0.168.1.110\r\n"), std::string::npos);
}

// Identification reply: type 7, register, filled length, n identification bytes, the four counts.
std::vector<std::uint8_t> identificationData(std::uint8_t filled, std::uint8_t count, std::array<std::uint8_t, 4> counts) {
    // Layout: [0] type 7, [1] register 24, [2] filled length, [3] identification count, [4..15]
    // bytes 0xA0..0xAB, [16..23] zero, [24..27] the four counts.
    std::vector<std::uint8_t> data(28, 0);
    data[0] = 7;
    data[1] = 24;
    data[2] = filled;
    data[3] = count;
    for (std::uint8_t k = 0; k < 12; ++k) data[4 + k] = static_cast<std::uint8_t>(0xA0 + k);
    for (size_t k = 0; k < 4; ++k) data[24 + k] = counts[k];
    return data;
}

// The filled length decides which count lines appear: 28 gives all four, 26 or 27 give the first
// two, and 25 or less gives the heading alone. A count of 255 is left out.
TEST(ClassicReports, IdentificationReportLinesAndConditions) {
    const std::string head = "读取ID成功:\r\n\r\n";
    const struct {
        const char* name;
        std::vector<std::uint8_t> data;
        std::string expected;
    } cases[] = {
        {"full", identificationData(28, 3, {16, 8, 4, 1}),
         head + "识别ID：A0 A1 A2\r\n输入数量：16\r\n输出数量：8\r\n缓冲区数量：4\r\n缓冲区使用数量：1\r\n"},
        {"one identification byte has no trailing space", identificationData(28, 1, {16, 8, 4, 1}),
         head + "识别ID：A0\r\n输入数量：16\r\n输出数量：8\r\n缓冲区数量：4\r\n缓冲区使用数量：1\r\n"},
        {"no identification bytes", identificationData(28, 0, {16, 8, 4, 1}),
         head + "输入数量：16\r\n输出数量：8\r\n缓冲区数量：4\r\n缓冲区使用数量：1\r\n"},
        {"255 is not reported", identificationData(28, 2, {255, 8, 255, 0}),
         head + "识别ID：A0 A1\r\n输出数量：8\r\n缓冲区使用数量：0\r\n"},
        {"filled 27: no buffer lines", identificationData(27, 2, {16, 8, 4, 1}),
         head + "识别ID：A0 A1\r\n输入数量：16\r\n输出数量：8\r\n"},
        {"filled 26", identificationData(26, 2, {16, 8, 4, 1}), head + "识别ID：A0 A1\r\n输入数量：16\r\n输出数量：8\r\n"},
        {"filled 25: only the heading", identificationData(25, 2, {16, 8, 4, 1}), head},
        {"filled 0", identificationData(0, 2, {16, 8, 4, 1}), head},
    };
    for (const auto& c : cases) EXPECT_EQ(toUtf8(identificationReport(reply(c.data))), c.expected) << c.name;
}

TEST(ClassicReports, IdentificationReportOfAnotherRegisterIsEmpty) {
    auto data = identificationData(28, 3, {16, 8, 4, 1});
    // With register 23 in place of 24 the result is empty, without even the heading; a reply
    // holding only the type byte gives the same.
    data[1] = 23;
    EXPECT_EQ(identificationReport(reply(data)), "");
    EXPECT_EQ(identificationReport(reply({7})), "");
}

TEST(ClassicReports, IdentificationBytesLimitedToTheReply) {
    // The count claims 40 identification bytes; the reply holds 24 after it, the counts among them.
    auto data = identificationData(28, 40, {16, 8, 4, 1});
    const std::string report = toUtf8(identificationReport(reply(data)));
    EXPECT_NE(report.find("识别ID：A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB 00 00 00 00 00 00 00 00 10 08 04 01\r\n"),
              std::string::npos)
        << report;
}

}  // namespace
}  // namespace lumio
