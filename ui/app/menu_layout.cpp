/*
 * Holds each edition's menus as plain MenuItem trees, built once and then turned into Qt menus by
 * walking them recursively. fill adds an action for each Action item, a divider for each
 * Separator, and a child menu built by buildMenu for each Submenu, with every menu parented to the
 * one that holds it. placedActions walks the same trees to list the ids they place, so the window
 * can add every other action as a key. An id with no action in the registry is skipped and leaves
 * no gap.
 */
#include "ui/app/menu_layout.h"

#include <QMenu>
#include <QMenuBar>

namespace lumio {
namespace {

using enum ActionId;

// The device entries of the 通信 menu that both editions share.
std::vector<MenuItem> deviceEntries() {
    // Returned by value, so each layout gets its own copy. It ends with a separator so that each
    // edition's own 通信 entries follow a divider.
    return {entry(ReadAll),      entry(WriteAll),      entry(VerifyAfterWrite),
            entry(CancelTransfer), separator(),        entry(SetClock),      entry(ReadClock),
            entry(Lock),         entry(Unlock),        submenu("地址操作", "addressMenu", {entry(ReadAddress), entry(WriteAddress)}),
            entry(HardwareInfo), entry(HardwareInfo2), separator()};
}

// first is taken by value and second is appended to its end, so a braced list can be joined onto
// deviceEntries() inline.
std::vector<MenuItem> joined(std::vector<MenuItem> first, std::vector<MenuItem> second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

MenuLayout currentLayout() {
    MenuLayout layout;
    layout.bar = {
        submenu("文件(&F)", "fileMenu",
                {entry(New), entry(Open), entry(Save), entry(SaveAs), separator(), entry(Import), entry(Export),
                 entry(ImportText), entry(ExportText), separator(), entry(Print), entry(ExportPdf), separator(),
                 entry(CompareFile), separator(), entry(Exit)}),
        submenu("编辑(&E)", "editMenu",
                {entry(Undo), entry(Redo), separator(), entry(Delete), entry(DeleteAll), separator(), entry(Cut),
                 entry(Copy), entry(Paste), separator(), entry(FindReferences)}),
        submenu("设置(&S)", "settingsMenu",
                {entry(ComSettings), entry(FunctionList), entry(ThreadList), entry(Rename)}),
        submenu("工具(&T)", "toolsMenu", {entry(CommandWizard), entry(DebugTerminal), separator(), entry(CheckProgram)}),
        submenu("通信(&C)", "linkMenu",
                joined(deviceEntries(), {submenu("固件升级", "firmwareMenu",
                                                 {entry(FirmwareUpgrade), entry(FirmwareUpgrade115200)}),
                                         separator(), entry(CompareWithBoard)})),
        // The About entry of the window menu on the system the editor first ran on lives here.
        submenu("帮助(&H)", "helpMenu", {entry(About)}),
    };
    // Menu 143, popup "主程序右键".
    layout.context = submenu(
        "主程序右键", "mainContextMenu",
        {entry(ContextCut), entry(ContextCopy), entry(ContextPaste), separator(),
         submenu("导入示例程序", "examplesMenu",
                 {entry(ExampleSendData), entry(ExampleJog), entry(ExampleLatch),
                  submenu("临时数据包相关程序", "examplePacketsMenu", {entry(ExamplePortSend)})}),
         submenu("文件", "contextFileMenu", {entry(ContextOpen), entry(ContextImport)}), separator(),
         entry(BlockPair)});
    return layout;
}

MenuLayout classicLayout() {
    MenuLayout layout;
    // Each colour submenu gets its own object name and its own four actions, so the bar's copy and
    // the context menu's copy stay separate menus.
    const auto colours = [](const char* name, ActionId black, ActionId blue, ActionId red, ActionId green) {
        return submenu("设置颜色", name, {entry(black), entry(blue), entry(red), entry(green)});
    };
    // The program-insight entries this editor adds come after this build's own entries (比较文件… just
    // above 退出, 查找引用, 程序检查 and 与目标板比较 last in their menus), so each of those keeps its order.
    layout.bar = {
        submenu("文件(&F)", "fileMenu",
                {entry(New), entry(Open), entry(Save), entry(SaveAs), separator(),
                 submenu("导入", "importMenu", {entry(ImportAtSelection), entry(ImportAtEnd)}), entry(Export),
                 entry(ViewText), entry(CompareFile), separator(), entry(Exit)}),
        // Undo and redo have no entries in this build's menus; they stay keys of the window.
        submenu("编辑(&E)", "editMenu",
                {entry(Delete), entry(DeleteAll), separator(), entry(Cut), entry(Copy), entry(Paste), separator(),
                 entry(FindReferences)}),
        submenu("设置(&S)", "settingsMenu",
                {entry(ComSettings), entry(FunctionList), entry(Rename),
                 colours("actionColourMenu", ColourBlack, ColourBlue, ColourRed, ColourGreen)}),
        submenu("工具(&T)", "toolsMenu",
                {submenu("特殊添加", "specialAddMenu", {entry(AddBefore), entry(AddAfter)}), entry(CommandWizard),
                 entry(DebugTerminal), entry(RelayTest), separator(), entry(CheckProgram)}),
        submenu("通信(&C)", "linkMenu",
                joined(deviceEntries(), {entry(NetworkInfo), entry(ReadId), separator(), entry(CompareWithBoard)})),
        submenu("帮助(&H)", "helpMenu",
                {entry(SaveManual), entry(SaveExamples), entry(ChangeHistory), separator(), entry(About)}),
    };
    // Menu 155.
    layout.context = submenu("主程序右键", "mainContextMenu",
                             {entry(ContextCut), entry(ContextCopy), entry(ContextPaste),
                              colours("contextColourMenu", ContextColourBlack, ContextColourBlue, ContextColourRed,
                                      ContextColourGreen),
                              separator(), entry(BlockPair)});
    return layout;
}

// Depth-first, in the order the menus show. Separators and submenus add no id of their own, only
// the actions nested inside them, and an id placed twice is listed twice.
void collect(const MenuItem& item, std::vector<ActionId>& placed) {
    if (item.kind == MenuItem::Kind::Action) placed.push_back(item.action);
    for (const MenuItem& inner : item.items) collect(inner, placed);
}

void fill(QMenu& menu, const std::vector<MenuItem>& items, const ActionRegistry& actions) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Action:
            if (QAction* action = actions.action(item.action)) menu.addAction(action);
            break;
        case MenuItem::Kind::Separator: menu.addSeparator(); break;
        // Recurses through buildMenu; the child menu is owned by `menu`, so it is destroyed with
        // it.
        case MenuItem::Kind::Submenu: menu.addMenu(buildMenu(item, actions, &menu)); break;
        }
    }
}

}  // namespace

// Only a Submenu carries a caption and an object name; entries and separators leave both null and
// their item list empty.
MenuItem entry(ActionId id) { return MenuItem{MenuItem::Kind::Action, id, nullptr, nullptr, {}}; }
MenuItem separator() { return MenuItem{MenuItem::Kind::Separator, {}, nullptr, nullptr, {}}; }
MenuItem submenu(const char* caption, const char* objectName, std::vector<MenuItem> items) {
    return MenuItem{MenuItem::Kind::Submenu, {}, caption, objectName, std::move(items)};
}

// Both layouts are function-local statics, built on the first call, so the returned reference
// stays valid for the rest of the run. Any edition other than Classic gets the current layout.
const MenuLayout& menuLayout(Edition edition) {
    static const MenuLayout current = currentLayout();
    static const MenuLayout classic = classicLayout();
    return edition == Edition::Classic ? classic : current;
}

// The bar's menus come first, from left to right, then the context menu.
std::vector<ActionId> placedActions(const MenuLayout& layout) {
    std::vector<ActionId> placed;
    for (const MenuItem& menu : layout.bar) collect(menu, placed);
    collect(layout.context, placed);
    return placed;
}

// The caption is decoded as UTF-8 and the object name as Latin-1. The caller receives a menu owned
// by `parent`.
QMenu* buildMenu(const MenuItem& menu, const ActionRegistry& actions, QWidget* parent) {
    auto* built = new QMenu(QString::fromUtf8(menu.caption), parent);
    built->setObjectName(QString::fromLatin1(menu.objectName));
    fill(*built, menu.items, actions);
    return built;
}

// Each top menu is parented to the bar and added in layout order.
void fillMenuBar(QMenuBar& bar, const std::vector<MenuItem>& menus, const ActionRegistry& actions) {
    for (const MenuItem& menu : menus) bar.addMenu(buildMenu(menu, actions, &bar));
}

}  // namespace lumio
