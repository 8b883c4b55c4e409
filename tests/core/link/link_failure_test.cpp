/*
 * Checks that every LinkFailure kind in the table maps to fixed, distinct Chinese words, and that
 * the classic port error box puts those words inside a fixed English frame. linkFailureText and
 * the message text come back in the GBK encoding and are turned into UTF-8 with toUtf8 before they
 * are compared with the table. The box text names the failed call, then gives the failure's words
 * and the port number on lines of their own.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "core/link/classic_port_error.h"
#include "core/link/link_failure.h"
#include "core/text/gbk.h"

namespace lumio {
namespace {

struct FailureCase {
    LinkFailure failure;
    const char* text;  // UTF-8
};

// One row for each of the twelve kinds checked; a LinkFailure kind with no row here is not covered
// by the test below.
constexpr FailureCase kFailureCases[] = {
    {LinkFailure::DeviceRemoved, "设备已拔出或断开"},
    {LinkFailure::PortNotFound, "找不到该串口，请检查端口名称和连线"},
    {LinkFailure::PortUnavailable, "端口被占用或没有权限打开端口，请关闭占用它的程序或检查权限"},
    {LinkFailure::SettingsRefused, "端口不接受所设的参数（波特率等）"},
    {LinkFailure::ConnectionRefused, "目标拒绝连接，请检查IP地址、端口和目标板的网络设置"},
    {LinkFailure::ConnectionClosed, "目标已断开连接（目标板断电、重启或被其他程序占用）"},
    {LinkFailure::HostNotFound, "找不到目标地址，请检查IP地址"},
    {LinkFailure::HostUnreachable, "无法到达目标，请检查网线和网络设置"},
    {LinkFailure::NoPermission, "没有权限建立网络连接"},
    {LinkFailure::TimedOut, "目标无应答，连接超时"},
    {LinkFailure::SystemResources, "系统资源不足"},
    {LinkFailure::Other, "通信出错"},
};

// Every kind has words of its own, and none of them is a system's English text.
TEST(LinkFailure, EveryKindHasItsOwnChineseWords) {
    std::set<std::string> seen;
    for (const FailureCase& c : kFailureCases) {
        const std::string text = toUtf8(linkFailureText(c.failure));
        EXPECT_EQ(text, c.text);
        // set::insert reports false for a text already seen, so two kinds that share the same
        // words fail here.
        EXPECT_TRUE(seen.insert(text).second) << text;
        int letters = 0;
        for (const char byte : text) letters = std::isalpha(static_cast<unsigned char>(byte)) ? letters + 1 : 0;
        EXPECT_LE(letters, 2) << "an English word in " << text;
    }
}

TEST(ClassicPortError, TheBoxKeepsItsFrameAndSaysWhatHappenedInWords) {
    // ClassicPortCall::Read names ReadFile() in the frame, and ReadResult names the
    // overlapped-result call inside ReadFile(). The port number follows "Port: " in decimal with a
    // trailing newline, and the caption is "Application Error" whatever the failure.
    const UserMessage message = classicPortErrorMessage(ClassicPortCall::Read, LinkFailure::DeviceRemoved, 3);
    EXPECT_EQ(toUtf8(message.text), "WARNING:  ReadFile() Failed with the following error: \n设备已拔出或断开\nPort: 3\n");
    EXPECT_EQ(message.caption, "Application Error");
    EXPECT_EQ(toUtf8(classicPortErrorMessage(ClassicPortCall::ReadResult, LinkFailure::SettingsRefused, 12).text),
              "WARNING:  GetOverlappedResults() in ReadFile() Failed with the following error: \n"
              "端口不接受所设的参数（波特率等）\nPort: 12\n");
}

}  // namespace
}  // namespace lumio
