#pragma once
// The line beside the progress bar (and on lumio's progress line) for a TransferStatus, GBK:
//   "写入 532/1081 块 · 重发 3 · 剩余约 12 秒"   ("读取 …", "校验 …", "固件 …")
// A read that does not know its total yet shows "读取 0 块"; the time left appears once there is an
// estimate, in minutes and seconds from a minute on ("剩余约 2 分 05 秒").
#include <string>

#include "core/link/link_effects.h"

namespace lumio {

std::string transferStatusText(const TransferStatus& status);

}  // namespace lumio
