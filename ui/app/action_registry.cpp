/*
 * Holds the one table that defines every main-window command, and the registry that turns its rows
 * into QActions. A compile-time check keeps the rows in ActionId order, so an id indexes its row
 * directly. Helpers pick a row's words and keys for an edition. The registry builds a disabled
 * QAction for each row the edition offers; binding enables the action and replaces any earlier
 * handler connection, and trigger fires only enabled actions.
 */
#include "ui/app/action_registry.h"

#include <QWidget>
#include <algorithm>

#include "core/edition_profile.h"
#include "core/editing/example_programs.h"
#include "ui/app/colour_menu.h"
#include "link/qt_text.h"

namespace lumio {
namespace {

using enum ActionId;

// The UnknownKey standard marks that the two combinations are used instead; an omitted second
// combination stays empty and adds no shortcut.
constexpr ActionKeys key(QKeyCombination first, QKeyCombination second = {}) { return {QKeySequence::UnknownKey, first, second}; }
// A standard key leaves both combinations empty, and shortcutsOf then takes the platform's
// bindings alone.
constexpr ActionKeys standardKey(QKeySequence::StandardKey standard) { return {standard, {}, {}}; }

// The rename entry's words come from the edition profile, so each edition shows its own.
QString namingEntry(Edition edition) { return QString::fromUtf8(editionProfile(edition).namingEntry); }

// The edition is ignored; the name is stored in GBK by core and converted for the menu.
template <ExampleProgram example>
QString exampleName(Edition) {
    return fromGbk(exampleProgramName(example));
}

// Command ids are the resource ids of the menus; entries added by this editor have none.
constexpr ActionRow kActionRows[] = {
    // 文件
    {New, "新建", "actionNew", Offered::Both, 0, standardKey(QKeySequence::New)},
    {Open, "打开", "actionOpen", Offered::Both, 0, standardKey(QKeySequence::Open)},
    {Save, "保存", "actionSave", Offered::Both, 0, standardKey(QKeySequence::Save)},
    {SaveAs, "另存", "actionSaveAs"},
    {Import, "导入", "actionImport", Offered::Current},
    {ImportAtSelection, "导入到选择处", "actionImportAtSelection", Offered::Classic},
    {ImportAtEnd, "导入到文件末尾", "actionImportAtEnd", Offered::Classic},
    {Export, "导出", "actionExport"},
    {ImportText, "导入文本", "actionImportText", Offered::Current},
    {ExportText, "导出文本", "actionExportText", Offered::Current},
    {ViewText, "查看文本", "actionViewText", Offered::Classic},
    {Print, "打印", "actionPrint", Offered::Current, 0, standardKey(QKeySequence::Print)},
    {ExportPdf, "导出PDF", "actionExportPdf", Offered::Current},
    {CompareFile, "比较文件…", "actionCompareFile"},
    {Exit, "退出", "actionExit"},
    // 编辑. Cut, copy and paste act on the list alone (it handles their keys while it has the focus),
    // so their entries carry no shortcut; the classic words show the keys.
    {Undo, "撤销", "actionUndo", Offered::Both, 0, key(Qt::CTRL | Qt::Key_Z)},
    {Redo, "重做", "actionRedo", Offered::Both, 0, key(Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
    {Delete, "删除", "actionDelete"},
    {DeleteAll, "删除全部", "actionDeleteAll"},
    {Cut, "剪切", "actionCut", Offered::Both, 0, {}, "剪切\tCtrl+x"},
    {Copy, "复制", "actionCopy", Offered::Both, 0, {}, "复制\tCtrl+c"},
    {Paste, "粘贴", "actionPaste", Offered::Both, 0, {}, "粘贴\tCtrl+v"},
    {FindReferences, "查找引用", "actionFindReferences", Offered::Both, 0, key(Qt::SHIFT | Qt::Key_F12)},
    // 设置
    {ComSettings, "通讯设置", "actionComSettings", Offered::Both, 32792},
    {FunctionList, "函数列表", "actionFunctionList"},
    {ThreadList, "线程列表", "actionThreadList", Offered::Current},
    {Rename, nullptr, "actionRename", Offered::Both, 0, {}, nullptr, false, namingEntry},
    {ColourBlack, kLineColours[0].caption, "actionColourBlack", Offered::Classic},
    {ColourBlue, kLineColours[1].caption, "actionColourBlue", Offered::Classic},
    {ColourRed, kLineColours[2].caption, "actionColourRed", Offered::Classic},
    {ColourGreen, kLineColours[3].caption, "actionColourGreen", Offered::Classic},
    // 工具
    {AddBefore, "添加到选中项之前", "actionAddBefore", Offered::Classic},
    {AddAfter, "添加到选中项之后", "actionAddAfter", Offered::Classic},
    {CommandWizard, "指令向导", "actionCommandWizard", Offered::Both, 32782},
    {DebugTerminal, "调试助手", "actionDebugTerminal", Offered::Both, 32837},
    {RelayTest, "测试工具", "actionRelayTest", Offered::Classic},
    {CheckProgram, "程序检查", "actionCheckProgram"},
    // 通信
    {ReadAll, "读取全部", "actionReadAll", Offered::Both, 32848},
    {WriteAll, "写入全部", "actionWriteAll", Offered::Both, 32849},
    {VerifyAfterWrite, "写入后校验", "actionVerifyAfterWrite", Offered::Both, 0, {}, nullptr, true},
    // Enabled only while a read, write, verify or firmware upgrade is under way, so Esc means nothing
    // else in the main window at other times (dialogs and the other windows keep it for themselves).
    {CancelTransfer, "取消传送", "actionCancelTransfer", Offered::Both, 0, key(Qt::Key_Escape)},
    {SetClock, "校准时间", "actionSetClock", Offered::Both, 32850},
    {ReadClock, "读取模块时间", "actionReadClock", Offered::Both, 32851},
    {Lock, "设备加密", "actionLock", Offered::Both, 32852},
    {Unlock, "设备解密", "actionUnlock", Offered::Both, 32853},
    {ReadAddress, "读地址", "actionReadAddress", Offered::Both, 32856},
    {WriteAddress, "写地址", "actionWriteAddress", Offered::Both, 32857, {}, "写地址(上电10秒以内)"},
    {HardwareInfo, "读取硬件信息", "actionHardwareInfo", Offered::Both, 32858},
    {HardwareInfo2, "读取硬件信息2", "actionHardwareInfo2", Offered::Both, 32859},
    {NetworkInfo, "读取网络信息", "actionNetworkInfo", Offered::Classic},
    {ReadId, "读取ID", "actionReadId", Offered::Classic},
    {FirmwareUpgrade, "固件升级", "actionFirmwareUpgrade", Offered::Current, 32866},
    {FirmwareUpgrade115200, "固件升级_115200", "actionFirmwareUpgrade115200", Offered::Current, 32868},
    {CompareWithBoard, "与目标板比较", "actionCompareWithBoard"},
    // 帮助
    {SaveManual, "说明文档另存为", "actionSaveManual", Offered::Classic},
    {SaveExamples, "例程文件另存为", "actionSaveExamples", Offered::Classic},
    {ChangeHistory, "升级记录", "actionChangeHistory", Offered::Classic},
    {About, "关于 Lumio工具(&A)...", "actionAbout"},
    // 主程序右键
    {ContextCut, "剪切", "contextCut"},
    {ContextCopy, "复制", "contextCopy"},
    {ContextPaste, "粘贴", "contextPaste"},
    {ContextColourBlack, kLineColours[0].caption, "contextColourBlack", Offered::Classic},
    {ContextColourBlue, kLineColours[1].caption, "contextColourBlue", Offered::Classic},
    {ContextColourRed, kLineColours[2].caption, "contextColourRed", Offered::Classic},
    {ContextColourGreen, kLineColours[3].caption, "contextColourGreen", Offered::Classic},
    {ExampleSendData, nullptr, "exampleSendData", Offered::Current, 0, {}, nullptr, false,
     exampleName<ExampleProgram::InputSendsData>},
    {ExampleJog, nullptr, "exampleJog", Offered::Current, 0, {}, nullptr, false, exampleName<ExampleProgram::InputJogsOutput>},
    {ExampleLatch, nullptr, "exampleLatch", Offered::Current, 0, {}, nullptr, false,
     exampleName<ExampleProgram::InputLatchesOutput>},
    {ExamplePortSend, nullptr, "examplePortSend", Offered::Current, 0, {}, nullptr, false,
     exampleName<ExampleProgram::PacketSendsData>},
    {ContextOpen, "打开文件", "contextOpen", Offered::Current},
    {ContextImport, "导入函数文件", "contextImport", Offered::Current},
    {BlockPair, "导入语句块", "contextBlockPair"},
    // F10 opens the first menu of the bar.
    {MenuKey, "", "actionMenuKey", Offered::Both, 0, key(Qt::Key_F10)},
};

// Every row's id must equal its position, and the row count must equal kActionCount. Swapping two
// rows, or leaving one out, fails the build instead of making actionRow return the wrong entry.
constexpr bool rowsInIdOrder() {
    for (size_t i = 0; i < std::size(kActionRows); ++i)
        if (static_cast<size_t>(kActionRows[i].id) != i) return false;
    return std::size(kActionRows) == kActionCount;
}
static_assert(rowsInIdOrder(), "one row for each ActionId, in ActionId order");

// A standard key wins and yields whatever bindings the platform defines for it, possibly several.
// Otherwise each combination whose key is not Key_unknown becomes one shortcut: Redo gets Ctrl+Y
// and Ctrl+Shift+Z, Undo gets only Ctrl+Z, and Cut gets none.
QList<QKeySequence> shortcutsOf(const ActionKeys& keys) {
    if (keys.standard != QKeySequence::UnknownKey) return QKeySequence::keyBindings(keys.standard);
    QList<QKeySequence> shortcuts;
    for (const QKeyCombination combination : {keys.first, keys.second})
        if (combination.key() != Qt::Key_unknown) shortcuts << QKeySequence(combination);
    return shortcuts;
}

}  // namespace

// The span covers every row, including rows the current edition does not offer.
std::span<const ActionRow> actionRows() { return kActionRows; }

// Direct indexing is valid because the static_assert fixes each row at its id's position.
const ActionRow& actionRow(ActionId id) { return kActionRows[static_cast<size_t>(id)]; }

bool offeredIn(const ActionRow& row, Edition edition) {
    switch (row.offered) {
    case Offered::Both: return true;
    case Offered::Current: return edition == Edition::Current;
    case Offered::Classic: return edition == Edition::Classic;
    }
    // Reached only for a value outside the three enumerators, which is then treated as not
    // offered.
    return false;
}

// captionOf comes first, then the classic words for the classic edition, then the plain caption.
// Cut in the classic edition therefore shows "剪切\tCtrl+x", with the key after a tab, while the
// current edition shows "剪切".
QString actionCaption(const ActionRow& row, Edition edition) {
    if (row.captionOf) return row.captionOf(edition);
    if (edition == Edition::Classic && row.classicCaption) return QString::fromUtf8(row.classicCaption);
    return QString::fromUtf8(row.caption);
}

// The registry and its actions are children of the window, so Qt deletes them with it. Rows the
// edition does not offer leave a null slot, because actions_ starts value-initialized.
ActionRegistry::ActionRegistry(Edition edition, QWidget& window) : QObject(&window), edition_(edition) {
    setObjectName(QStringLiteral("actionRegistry"));
    for (const ActionRow& row : kActionRows) {
        if (!offeredIn(row, edition)) continue;
        auto* action = new QAction(actionCaption(row, edition), &window);
        action->setObjectName(QString::fromLatin1(row.objectName));
        action->setShortcuts(shortcutsOf(row.keys));
        action->setCheckable(row.checkable);
        // The command id goes on as a property only for rows that have one.
        if (row.commandId != 0) action->setProperty("commandId", row.commandId);
        // Every action starts disabled, so an entry with no bound handler cannot be chosen.
        action->setEnabled(false);
        actions_[index(row.id)] = action;
    }
}

// Shared by bind and bindToggle: it gives null for an entry the edition lacks. Otherwise it drops
// any earlier connection, so binding twice leaves only the newest handler; on a first bind the
// stored connection is empty, and disconnect just returns false.
QAction* ActionRegistry::prepareBind(ActionId id) {
    QAction* found = action(id);
    if (!found) return nullptr;
    disconnect(connections_[index(id)]);
    found->setEnabled(true);
    return found;
}

bool ActionRegistry::bindToggle(ActionId id, const QObject* context, std::function<void(bool)> toggled) {
    QAction* found = prepareBind(id);
    if (!found) return false;
    // The connection is tied to context, so Qt removes it when that object is destroyed. toggled
    // fires on every change of the check mark, whether from the user or from setChecked.
    connections_[index(id)] = connect(found, &QAction::toggled, context, std::move(toggled));
    return true;
}

void ActionRegistry::trigger(ActionId id) const {
    // An absent entry, or one still disabled because nothing is bound, is ignored.
    if (QAction* found = action(id); found && found->isEnabled()) found->trigger();
}

}  // namespace lumio
