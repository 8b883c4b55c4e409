#pragma once
// The 设置颜色 entries: 黑色（默认）, 蓝色, 红色, 绿色, each setting the colour code of the selected lines
// (0, 4, 1 and 2).
#include <cstdint>
#include <functional>

class QMenu;

namespace lumio {

struct LineColour {
    const char* caption;  // UTF-8
    const char* name;     // object name after its prefix ("actionColourBlack", "contextColourBlack")
    std::uint8_t code;
};
inline constexpr LineColour kLineColours[] = {
    {"黑色（默认）", "ColourBlack", 0},
    {"蓝色", "ColourBlue", 4},
    {"红色", "ColourRed", 1},
    {"绿色", "ColourGreen", 2},
};

// Adds the submenu "设置颜色" to `menu` (a window without the action registry's menus: the function
// list); choosing an entry calls `setColour` with its code. The submenu is named `prefix` +
// "ColourMenu", the entries `prefix` + the colour's name.
QMenu* addColourMenu(QMenu* menu, const char* prefix, std::function<void(std::uint8_t)> setColour);

}  // namespace lumio
