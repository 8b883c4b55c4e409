#pragma once
// The texts of the firmware upgrade (GBK). An empty caption is the application's default.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/link/firmware_image.h"

namespace lumio {

std::string firmwareQuestionText();        // "确认要升级处理器固件为当前适配版本吗？"
std::string firmwareQuestionCaption();     // "警告"
std::string firmwareNotFoundText();        // "找不到资源 "
std::string firmwareUnloadableText();      // "无法加载资源!"
std::string firmwareDoneText();            // "固件已更新为当前适用版本！" (caption "提示")
// The second question, once the board has named its chip: chip, image and size.
std::string firmwareConfirmText(std::string_view chipName, std::string_view source, std::uint32_t size);
// The note beside "找不到资源 " (one line, GBK): the chip the board named and, for a chip the editor
// knows, the file it needs and every place it was looked for, in order; for another chip, the chips
// the editor has images for.
std::string firmwareNotFoundNote(std::string_view chipName, const FirmwareCatalog& catalog);
// The note beside "无法加载资源!": the file that could not be read.
std::string firmwareUnloadableNote(std::string_view chipName, std::string_view source);
// Cancelled by the user: before any of the image went out (a note), or part-way (a box: the board's
// firmware may be incomplete).
std::string firmwareCancelledNote();
std::string firmwareCancelledText();
// The same when another command replaced the upgrade (notes both: the new command goes out at once).
std::string firmwareReplacedNote();
std::string firmwareReplacedText();
// The board stopped answering part-way.
std::string firmwareStalledText(std::uint32_t step, std::uint32_t blockTotal);
std::string errorCaption();                // "错误"

}  // namespace lumio
