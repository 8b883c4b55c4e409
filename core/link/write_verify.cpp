/*
 * Compares a written program image with the image read back from the board, and supplies the
 * verdict texts for each way the verification can end.
 */
#include "core/link/write_verify.h"

#include <algorithm>

#include "core/text/gbk.h"

namespace lumio {

std::optional<std::size_t> firstDifference(ByteView sent, ByteView readBack) {
    // mismatch stops at the end of the shorter range, so the images count as equal only when both
    // ranges are used up; sent of 10 bytes against an identical 8-byte readBack gives offset 8.
    const auto [sentAt, readAt] = std::ranges::mismatch(sent, readBack);
    if (sentAt == sent.end() && readAt == readBack.end()) return std::nullopt;
    return static_cast<std::size_t>(sentAt - sent.begin());
}

std::string verifyOkText(std::size_t size) {
    return toGbk(formatText("校验通过：板上程序与写入的 %zu 字节一致", size));
}

std::string verifyMismatchText(std::size_t offset) {
    return toGbk(formatText("校验失败：第 %zu 字节起与写入的不一致！", offset));
}

std::string verifyReadFailedText() { return toGbk("校验失败：无法读回目标板程序！"); }

// Outcomes other than the three named ones fall back to the generic read-failure text.
std::string verifyNotReadText(Outcome outcome) {
    switch (outcome) {
    case Outcome::TimedOut: return toGbk("校验失败：目标板无应答，无法读回目标板程序！");
    case Outcome::LinkLost: return toGbk("校验失败：通信连接已断开，无法读回目标板程序！");
    case Outcome::Cancelled: return toGbk("校验已取消：目标板上的程序未经校验。");
    default: return verifyReadFailedText();
    }
}

}  // namespace lumio
