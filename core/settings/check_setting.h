#pragma once
// Whether 写入 runs the program checks first and, when they find errors, asks before the board is
// erased. This editor's own key: the editor only reads it (the settings dialog never writes it), and
// readers that do not know it ignore it:
//
//   [canshu_v2]
//   check_before_write=1    1 on (also when missing or not a number), 0 off
#include <string_view>

#include "core/text/bytes.h"

namespace lumio {

inline constexpr std::string_view kCheckBeforeWriteKey = "check_before_write";

bool readCheckBeforeWrite(ByteView profile);

}  // namespace lumio
