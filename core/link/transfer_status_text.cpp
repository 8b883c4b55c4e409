/*
 * Composes the transfer line in source text with formatText, then converts the whole line to GBK
 * once at the end.
 */
#include "core/link/transfer_status_text.h"

#include "core/text/bytes.h"
#include "core/text/gbk.h"

namespace lumio {
namespace {

const char* kindWord(TransferKind kind) {
    switch (kind) {
    case TransferKind::Read: return "读取";
    case TransferKind::Write: return "写入";
    case TransferKind::Verify: return "校验";
    case TransferKind::Firmware: return "固件";
    }
    return "";
}

}  // namespace

std::string transferStatusText(const TransferStatus& status) {
    // A blockTotal of zero means the total is not known yet, so only the blocks done are shown.
    std::string text = status.blockTotal != 0
                           ? formatText("%s %u/%u 块", kindWord(status.kind), unsigned{status.blocksDone}, unsigned{status.blockTotal})
                           : formatText("%s %u 块", kindWord(status.kind), unsigned{status.blocksDone});
    text += formatText(" · 重发 %u", unsigned{status.resends});
    if (status.secondsLeft) {
        const unsigned seconds = *status.secondsLeft;
        // From 60 seconds on, the time is split into minutes and zero-padded seconds: 125 gives "2
        // 分 05 秒".
        text += seconds < 60 ? formatText(" · 剩余约 %u 秒", seconds)
                             : formatText(" · 剩余约 %u 分 %02u 秒", seconds / 60, seconds % 60);
    }
    return toGbk(text);
}

}  // namespace lumio
