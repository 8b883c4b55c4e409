#pragma once
// How each edition arranges the registry's actions: its menu bar (menu 129 of the current editor,
// menu 132 of the classic one) and the listing's context menu (menus 143 and 155). A layout is data:
// entries, separators and submenus with their words and object names. An action the edition offers
// but does not place (undo and redo in the classic editor, the F10 key) is a key of the window.
#include <vector>

#include "core/edition.h"
#include "ui/app/action_registry.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace lumio {

struct MenuItem {
    enum class Kind : std::uint8_t { Action, Separator, Submenu };
    Kind kind = Kind::Action;
    ActionId action{};
    const char* caption = nullptr;     // a submenu's words (UTF-8)
    const char* objectName = nullptr;  // a submenu's object name
    std::vector<MenuItem> items;       // a submenu's entries
};

MenuItem entry(ActionId id);
MenuItem separator();
MenuItem submenu(const char* caption, const char* objectName, std::vector<MenuItem> items);

struct MenuLayout {
    std::vector<MenuItem> bar;  // the top menus, each a submenu
    MenuItem context;           // the listing's context menu
};

const MenuLayout& menuLayout(Edition edition);

// Every action the layout places, in order.
std::vector<ActionId> placedActions(const MenuLayout& layout);

// Fills `bar` with the layout's top menus.
void fillMenuBar(QMenuBar& bar, const std::vector<MenuItem>& menus, const ActionRegistry& actions);
// A submenu item as a menu owned by `parent`.
QMenu* buildMenu(const MenuItem& menu, const ActionRegistry& actions, QWidget* parent);

}  // namespace lumio
