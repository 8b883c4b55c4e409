#pragma once
// The texts the device link shows, as GBK bytes, each a function of the values it shows so it can be
// tested alone. Captions are separate; an empty caption is the application's default.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "core/link/link_effects.h"
#include "core/text/bytes.h"

namespace lumio {

namespace caption {
std::string notice();   // "提示"
std::string warning();  // "注意"
std::string addressRead();  // "读取成功"
}  // namespace caption

// Whole-program transfer.
std::string readDoneText();      // "全部数据已读取完毕！"
std::string readBadFrameText();  // "数据出错"
std::string readBadImageText();  // "数据有误！"
std::string readTimeoutText();   // the board fell silent while reading
std::string writeDoneText();     // "全部数据已写入！"
std::string writeTimeoutText();  // "写入超时失败！"
std::string writeTooLargeText(std::uint32_t size);
std::string writeEmptyText();
// Cancelled by the user: a read leaves the editor's program as it was (a note); a write leaves the
// board with part of the new program (a box).
std::string readCancelledText();
std::string writeCancelledText();  // "写入已取消：目标板上的程序不完整，请重新写入！"
// The question before the window closes under a transfer that would leave the board incomplete (a
// write, a firmware upgrade); nothing when closing harms nothing (a read, a verify's read-back).
std::optional<std::string> closeDuringTransferQuestion(LinkOperation operation, bool verifying);
// Replaced by another command while under way (a note: the new command goes out at once).
std::string readReplacedText();
std::string writeReplacedText();
// The blocks were all acknowledged; the read-back was not finished.
std::string verifyReplacedText();
// A pending operation ended because the link went away under it: "通信连接已断开，操作未完成！".
std::string linkLostText();

// Device commands.
std::string passwordTooLongText();
std::string noAnswerText(std::uint8_t moduleAddress);
// The 7-byte clock payload: second, minute, hour, weekday (1 Monday .. 7 Sunday), day, month, year - 2000.
Bytes clockPayload(const std::tm& localTime);
// "系统的当前时间为：20%u年%u月%u日 星期%u %u时%u分%u秒" from a 7-byte payload.
std::string clockText(ByteView payload);
// Whether `shown` (clockText of a clock read back) is the computer's local time of a second from `from`
// to `to`, with a second of slack each side: a board set at `from` and read back at `to` took the time
// it was sent. A range of more than ten minutes is looked at from its end back.
bool clockShowsTimeBetween(ByteView shown, std::time_t from, std::time_t to);
std::string addressText(std::uint8_t address);
// The message of an 'l' reply's result byte; nothing for codes other than 0x0A..0x0D.
std::optional<std::string> passwordResultText(std::uint8_t resultCode);
std::string learnedCodeText(RemoteCodeKind kind, ByteView code);
// Remote learning: what the user must do while the board waits for the remote ("请按…遥控器上要学习的
// 按键…"), and the note when no signal came for a long while (the request stays pending).
std::string learnPromptText(RemoteCodeKind kind);
std::string learnNoSignalText(std::uint8_t moduleAddress);
// A learn request while a program or firmware transfer is under way: not sent.
std::string learnBusyText();

}  // namespace lumio
