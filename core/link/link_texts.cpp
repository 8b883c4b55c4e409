/*
 * Builds every user-facing text of the device link as GBK. Each text is written here in source
 * text and passed through toGbk, with any numbers put in by formatText first. The clock helpers
 * work in both directions: clockPayload encodes a local time for the board, clockText words a
 * payload read back, and clockShowsTimeBetween rebuilds that wording for candidate seconds to
 * check a read-back.
 */
#include "core/link/link_texts.h"

#include <algorithm>

#include "core/text/gbk.h"

namespace lumio {

namespace caption {
std::string notice() { return toGbk("提示"); }
std::string warning() { return toGbk("注意"); }
std::string addressRead() { return toGbk("读取成功"); }
}  // namespace caption

std::string readDoneText() { return toGbk("全部数据已读取完毕！"); }
std::string readBadFrameText() { return toGbk("数据出错"); }
std::string readBadImageText() { return toGbk("数据有误！"); }
std::string readTimeoutText() { return toGbk("目标板无应答，读取超时失败！"); }
std::string writeDoneText() { return toGbk("全部数据已写入！"); }
std::string writeTimeoutText() { return toGbk("写入超时失败！"); }

std::string writeTooLargeText(std::uint32_t size) {
    return toGbk(formatText("程序过大（%u 字节），无法写入！", unsigned{size}));
}

std::string writeEmptyText() { return toGbk("没有可写入的数据！"); }

std::string readCancelledText() { return toGbk("读取已取消，编辑器中的程序未改变。"); }
std::string writeCancelledText() { return toGbk("写入已取消：目标板上的程序不完整，请重新写入！"); }
// Only two cases ask: a write that has not reached its read-back (verifying false), and a firmware
// upgrade. A WriteAll during its verify read-back, a ReadAll and every other operation give
// nothing, so the window closes without a question.
std::optional<std::string> closeDuringTransferQuestion(LinkOperation operation, bool verifying) {
    if (operation == LinkOperation::WriteAll && !verifying)
        return toGbk("正在写入目标板程序，关闭窗口将中断写入，目标板上的程序将不完整。仍要关闭吗？");
    if (operation == LinkOperation::FirmwareUpgrade)
        return toGbk("正在升级固件，关闭窗口将中断升级，目标板上的固件可能不完整。仍要关闭吗？");
    return std::nullopt;
}

std::string readReplacedText() { return toGbk("读取被新的操作中断，编辑器中的程序未改变。"); }
std::string writeReplacedText() { return toGbk("写入被新的操作中断：目标板上的程序不完整，请重新写入！"); }
std::string verifyReplacedText() { return toGbk("全部数据已写入，但校验被新的操作中断：目标板上的程序未经校验。"); }
std::string linkLostText() { return toGbk("通信连接已断开，操作未完成！"); }

std::string passwordTooLongText() { return toGbk("密码过长，最多100字节！"); }

std::string noAnswerText(std::uint8_t moduleAddress) {
    return toGbk(formatText("目标板无应答 目标地址%u", unsigned{moduleAddress}));
}

Bytes clockPayload(const std::tm& localTime) {
    // tm_wday counts Sunday as 0, while the payload counts Monday 1 .. Sunday 7, so Sunday becomes
    // 7 and the other days keep their number.
    const int weekday = localTime.tm_wday == 0 ? 7 : localTime.tm_wday;
    const int fields[] = {localTime.tm_sec, localTime.tm_min,     localTime.tm_hour,
                          weekday,          localTime.tm_mday,    localTime.tm_mon + 1,
                          localTime.tm_year + 1900 - 2000};
    Bytes payload;
    // Each field keeps only its low byte. For example, 2024 has tm_year 124, so the year byte is
    // 124 + 1900 - 2000 = 24; January has tm_mon 0 and is sent as 1.
    for (int field : fields) payload.push_back(static_cast<char>(field & 0xFF));
    return payload;
}

std::string clockText(ByteView payload) {
    // Fields missing from a short payload read as 0 instead of reading past its end. The sentence
    // prints the payload from the year at index 6 back to the second at index 0.
    auto field = [&](size_t index) { return index < payload.size() ? unsigned{byteAt(payload, index)} : 0u; };
    return toGbk(formatText("系统的当前时间为：20%u年%u月%u日 星期%u %u时%u分%u秒", field(6), field(5), field(4),
                            field(3), field(2), field(1), field(0)));
}

bool clockShowsTimeBetween(ByteView shown, std::time_t from, std::time_t to) {
    constexpr std::time_t kSlackSeconds = 1;
    constexpr std::time_t kLongestRange = 600;
    // Each second in the range is turned into the text a board would show and compared with
    // `shown`. For example, from 1000 to 1005 tries 999 .. 1006, while to - from = 3600 tries only
    // to - 601 .. to + 1, so the loop makes at most about 602 localtime calls.
    const std::time_t first = std::max(from, to - kLongestRange) - kSlackSeconds;
    for (std::time_t second = first; second <= to + kSlackSeconds; ++second) {
        const std::tm* local = std::localtime(&second);
        if (local != nullptr && clockText(clockPayload(*local)) == shown) return true;
    }
    return false;
}

std::string addressText(std::uint8_t address) { return toGbk(formatText("目标模块地址为 %u", unsigned{address})); }

std::optional<std::string> passwordResultText(std::uint8_t resultCode) {
    switch (resultCode) {
    case 0x0A: return toGbk("加密成功");
    case 0x0B: return toGbk("加密失败");
    case 0x0C: return toGbk("解密成功");
    case 0x0D: return toGbk("解密失败");
    default: return std::nullopt;
    }
}

std::string learnedCodeText(RemoteCodeKind kind, ByteView code) {
    const char* lead = kind == RemoteCodeKind::UniversalIr ? "接收到万能红外遥控信号" : "接收到无线遥控信号";
    return toGbk(lead) + hexPairs(code);
}

std::string learnPromptText(RemoteCodeKind kind) {
    return toGbk(kind == RemoteCodeKind::UniversalIr ? "请将红外遥控器对准目标板，按遥控器上要学习的按键…"
                                                     : "请按无线遥控器上要学习的按键…");
}

std::string learnBusyText() { return toGbk("正在传送程序或固件，遥控学习请求没有发出：请在传送结束后再试。"); }

std::string learnNoSignalText(std::uint8_t moduleAddress) {
    return toGbk(formatText("没有收到遥控信号 目标地址%u：请靠近目标板再按一次要学习的按键", unsigned{moduleAddress}));
}

}  // namespace lumio
