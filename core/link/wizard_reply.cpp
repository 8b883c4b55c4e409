/*
 * Builds the command wizard's reply line from a frame the board sent, and decides from a sent
 * command whether a reply is awaited at all. wizardReplyText tries the frame as a relay status
 * frame first, then names it as a CRC frame by its function code, and otherwise calls it
 * unrecognised; the remaining functions give the fixed reply-line texts.
 */
#include "core/link/wizard_reply.h"

#include "core/link/frames.h"
#include "core/link/relay_panel_status.h"
#include "core/text/gbk.h"

namespace lumio {
namespace {


// The closed channels are listed, or "全部断开" when none is closed; a status that answers the address
// read also gets the module address in front.
std::string statusMeaning(const RelayStatus& status) {
    const std::string closed = closedChannelList(status.states);
    std::string meaning = closed.empty() ? toGbk("全部断开") : toGbk("闭合：") + closed;
    if (status.code == kReadAddressCode)
        meaning = formatText(toGbk("模块地址 %u，").c_str(), unsigned{status.address}) + meaning;
    return meaning;
}

// The kind of a CRC frame by its function code: the four replies the board protocol knows by name.
std::string crcFrameMeaning(ByteView frame) {
    // Byte 0 is the address and byte 1 the function code; a code outside the four named ones is
    // shown as address and code alone, without the bracketed kind.
    const std::uint8_t code = byteAt(frame, 1);
    const char* kind = nullptr;
    switch (code) {
    case kReadProgramCode: kind = "程序数据"; break;
    case kReadCode: kind = "读取应答"; break;
    case kBlockCode: kind = "数据块确认"; break;
    case kWriteCode: kind = "写入应答"; break;
    default: break;
    }
    std::string meaning = formatText(toGbk("校验帧，地址 %u，功能码 %02X").c_str(), unsigned{byteAt(frame, 0)}, unsigned{code});
    if (kind) meaning += toGbk("（") + toGbk(kind) + toGbk("）");
    return meaning;
}

}  // namespace

std::string wizardReplyText(ByteView frame) {
    std::string text = toGbk("回码：") + hexPairs(frame) + toGbk(" — ");
    if (const std::optional<RelayStatus> status = readRelayStatus(frame)) return text + statusMeaning(*status);
    // Any frame that is not a status frame but holds the two bytes crcFrameMeaning reads is
    // described as a CRC frame; anything shorter is unrecognised.
    if (frame.size() >= 2) return text + crcFrameMeaning(frame);
    return text + toGbk("无法识别");
}

bool wizardCommandAsksReply(ByteView command) {
    // Bytes that are not an 8-byte frame starting with the 0x55 marker count as asking, so the
    // wizard keeps waiting for whatever answers.
    if (command.size() != kFrame55Size || byteAt(command, 0) != kFrame55Marker) return true;
    const std::uint8_t code = byteAt(command, 2);
    return (code >= kFirstChannelReplyCode && code <= kLastChannelReplyCode) || code == kReadAddressCode;
}

std::string wizardNothingSentText() { return toGbk("回码：发送命令后在此显示目标板的回码"); }
std::string wizardAwaitingReplyText() { return toGbk("回码：等待目标板回码…"); }
std::string wizardNoReplyText() { return toGbk("回码：此命令不要求回码"); }
std::string wizardReplyMissingText() {
    // The wait is inserted from kWizardReplySeconds, so the text and the timeout cannot disagree.
    return toGbk("回码：" + std::to_string(kWizardReplySeconds) +
                 " 秒内没有收到目标板的回码（请检查连接、目标地址和波特率）");
}

}  // namespace lumio
