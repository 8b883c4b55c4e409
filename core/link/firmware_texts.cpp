/*
 * Builds the GBK texts of the firmware upgrade's boxes and notes. Each function converts its fixed
 * wording with toGbk, and appends chip names, sources and folder paths passed in without
 * converting them. The not-found note lists what a FirmwareCatalog searched, in order. The stalled
 * text counts steps against the block total plus three.
 */
#include "core/link/firmware_texts.h"

#include <algorithm>

#include "core/link/firmware_library.h"
#include "core/text/bytes.h"
#include "core/text/gbk.h"

namespace lumio {

std::string firmwareQuestionText() { return toGbk("确认要升级处理器固件为当前适配版本吗？"); }
std::string firmwareQuestionCaption() { return toGbk("警告"); }
std::string firmwareNotFoundText() { return toGbk("找不到资源 "); }
std::string firmwareUnloadableText() { return toGbk("无法加载资源!"); }
std::string firmwareDoneText() { return toGbk("固件已更新为当前适用版本！"); }

// The size line goes through formatText first and is converted as one piece, so the number ends up
// inside the GBK text.
std::string firmwareConfirmText(std::string_view chipName, std::string_view source, std::uint32_t size) {
    // chipName and source are GBK already; only the frame of the text is converted.
    return toGbk("目标板报告的芯片：") + std::string(chipName) + toGbk("\r\n将要发送的固件：") + std::string(source) +
           toGbk(formatText("\r\n固件大小：%u 字节\r\n\r\n开始发送后请勿断开连接。确认开始升级吗？", unsigned{size}));
}

std::string firmwareNotFoundNote(std::string_view chipName, const FirmwareCatalog& catalog) {
    const std::string chip(chipName);
    // For a chip with no entry in kFirmwareChips there is no file name to report, so the note
    // lists the known chips instead. Those names pass through toGbk with the wording, while the
    // reported chip is appended unconverted.
    if (std::ranges::find(kFirmwareChips, chipName) == std::end(kFirmwareChips)) {
        std::string known;
        for (std::string_view each : kFirmwareChips) known += (known.empty() ? "" : "、") + std::string(each);
        return toGbk("目标板报告的芯片 ") + chip + toGbk("（本程序只有这些芯片的固件：" + known + "）");
    }
    std::string text = toGbk("目标板报告的芯片 ") + chip + toGbk("，需要固件文件 ") + firmwareFileName(chipName) +
                       toGbk("，依次查找过：");
    // Folders are numbered from 1 and the built-in images take the next number: two folders give
    // "1. … 2. … 3. 程序内置固件：…". An empty folder entry stands for a settings file that named no
    // firmware folder.
    int number = 0;
    for (const std::string& folder : catalog.searchedFolders) {
        text += toGbk(formatText("%d. ", ++number));
        text += folder.empty() ? toGbk("（设置文件未指定固件文件夹 firmware_dir）") : folder;
        text += toGbk("；");
    }
    std::string builtIn;
    // Built-in chip names are joined with "、" and appended unconverted. An empty list shows the
    // converted "无" instead.
    for (const std::string& each : catalog.builtInChips) builtIn += (builtIn.empty() ? "" : "、") + each;
    text += toGbk(formatText("%d. 程序内置固件：", ++number)) + (builtIn.empty() ? toGbk("无") : builtIn);
    return text;
}

std::string firmwareUnloadableNote(std::string_view chipName, std::string_view source) {
    return toGbk("目标板报告的芯片 ") + std::string(chipName) + toGbk("，固件文件无法读取（为空、过大或没有读取权限）：") +
           std::string(source);
}

std::string firmwareCancelledNote() { return toGbk("固件升级已取消，目标板未收到固件。"); }

std::string firmwareCancelledText() { return toGbk("固件升级已取消：目标板上的固件可能不完整，请重新升级！"); }

std::string firmwareReplacedNote() { return toGbk("固件升级被新的操作中断，目标板未收到固件。"); }

std::string firmwareReplacedText() { return toGbk("固件升级被新的操作中断：目标板上的固件可能不完整，请重新升级！"); }

// The shown total adds 3 for the three lead replies (identify, descriptor, header), which count as
// steps: 10 image blocks read "共 13 步".
std::string firmwareStalledText(std::uint32_t step, std::uint32_t blockTotal) {
    return toGbk(formatText("固件升级中断：目标板 3 秒没有应答（第 %u 步，共 %u 步）。\r\n"
                            "串口已恢复为设定的波特率，请检查连接后重新升级。",
                            unsigned{step}, unsigned{blockTotal + 3}));
}

std::string errorCaption() { return toGbk("错误"); }

}  // namespace lumio
