#pragma once
// What the window adds, in its status line, to how an operation ended: the session's message says what
// happened in the words the board's users know ("数据出错", "校验失败：无法读回目标板程序！"); the note
// says what the user can do about it.
//   A read, or the read-back of a verified write, that the board answered without program data: a locked
//   board keeps its program to itself, and 设备解密 opens it.
#include <optional>
#include <string>

#include "core/link/link_effects.h"

namespace lumio {

// The note for `ending` (GBK), none when the ending needs none.
std::optional<std::string> endingNote(const OperationEnded& ending);

// "目标板没有给出程序数据：它可能已加密，请先用 通信 → 设备解密。"
std::string lockedBoardNoteText();

}  // namespace lumio
