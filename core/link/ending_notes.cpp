#include "core/link/ending_notes.h"

#include "core/text/gbk.h"

namespace lumio {
namespace {

// The board answered the read request, but with no block: the session ends such a read as Refused
// with NoData, and a verified write the same way with the verdict NotRead.
bool boardKeptItsProgram(const OperationEnded& ending) {
    if (ending.outcome != Outcome::Refused || ending.reason != EndReason::NoData) return false;
    if (ending.operation == LinkOperation::ReadAll) return true;
    return ending.operation == LinkOperation::WriteAll && ending.verify &&
           ending.verify->result == VerifyResult::NotRead;
}

}  // namespace

std::optional<std::string> endingNote(const OperationEnded& ending) {
    if (boardKeptItsProgram(ending)) return lockedBoardNoteText();
    return std::nullopt;
}

std::string lockedBoardNoteText() { return toGbk("目标板没有给出程序数据：它可能已加密，请先用 通信 → 设备解密。"); }

}  // namespace lumio
