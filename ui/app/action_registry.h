#pragma once
// The main window's commands, one typed registry for both editions. Every menu entry (and the few
// keys without one) is an ActionId with one row in the table of action_registry.cpp: its words, the
// editions that offer it, its menu command id, its keys and its object name (kept for tests and
// accessibility tools). The registry makes one QAction per entry the window's edition offers, disabled
// until a handler is bound; the menus of each edition are arranged from these actions
// (menu_layout.h), so both editions show the same action under their own menus.
//
// Adding a command: an ActionId below, a row in kActionRows, an entry in the edition's menu layout,
// and one bind() where its handler lives:
//
//   window.actionRegistry().bind(ActionId::FindReferences, this, &SomePanel::findReferences);
//
// Panels get the registry and bind the entries they serve; they never look actions up by name.
#include <QAction>
#include <QKeySequence>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/edition.h"

class QWidget;

namespace lumio {

enum class ActionId : std::uint8_t {
    // 文件
    New, Open, Save, SaveAs, Import, ImportAtSelection, ImportAtEnd, Export, ImportText, ExportText, ViewText,
    Print, ExportPdf, CompareFile, Exit,
    // 编辑
    Undo, Redo, Delete, DeleteAll, Cut, Copy, Paste, FindReferences,
    // 设置
    ComSettings, FunctionList, ThreadList, Rename, ColourBlack, ColourBlue, ColourRed, ColourGreen,
    // 工具
    AddBefore, AddAfter, CommandWizard, DebugTerminal, RelayTest, CheckProgram,
    // 通信
    ReadAll, WriteAll, VerifyAfterWrite, CancelTransfer, SetClock, ReadClock, Lock, Unlock, ReadAddress, WriteAddress,
    HardwareInfo, HardwareInfo2, NetworkInfo, ReadId, FirmwareUpgrade, FirmwareUpgrade115200, CompareWithBoard,
    // 帮助
    SaveManual, SaveExamples, ChangeHistory, About,
    // The listing's context menu (主程序右键)
    ContextCut, ContextCopy, ContextPaste, ContextColourBlack, ContextColourBlue, ContextColourRed,
    ContextColourGreen, ExampleSendData, ExampleJog, ExampleLatch, ExamplePortSend, ContextOpen, ContextImport,
    BlockPair,
    // Keys without a menu entry
    MenuKey,
};
inline constexpr size_t kActionCount = static_cast<size_t>(ActionId::MenuKey) + 1;

// Which editions offer an entry.
enum class Offered : std::uint8_t { Both, Current, Classic };

// Up to two key combinations, or a platform's standard key.
struct ActionKeys {
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    QKeyCombination first{};
    QKeyCombination second{};
};

struct ActionRow {
    ActionId id;
    const char* caption;     // UTF-8 menu words; null when `captionOf` gives them
    const char* objectName;  // "actionSave"
    Offered offered = Offered::Both;
    int commandId = 0;       // the menu command id, 0 for none
    ActionKeys keys{};
    const char* classicCaption = nullptr;  // the classic edition's words where they differ
    bool checkable = false;
    // Words kept elsewhere (the edition profile, core's example names).
    QString (*captionOf)(Edition edition) = nullptr;
};

// The table, in ActionId order.
std::span<const ActionRow> actionRows();
const ActionRow& actionRow(ActionId id);
bool offeredIn(const ActionRow& row, Edition edition);
QString actionCaption(const ActionRow& row, Edition edition);

class ActionRegistry final : public QObject {
    Q_OBJECT
public:
    // Makes the actions `edition` offers, as children of `window` (so they live as long as it does).
    ActionRegistry(Edition edition, QWidget& window);

    Edition edition() const { return edition_; }
    // The entry's action; null when the edition does not offer it.
    QAction* action(ActionId id) const { return actions_[index(id)]; }
    bool offers(ActionId id) const { return action(id) != nullptr; }

    // Choosing the entry runs `handler` (with `context` alive); the entry is enabled. Binding again
    // replaces the handler. False, and nothing done, when the edition does not offer the entry.
    template <class Handler>
    bool bind(ActionId id, const QObject* context, Handler handler) {
        QAction* found = prepareBind(id);
        if (!found) return false;
        connections_[index(id)] = connect(found, &QAction::triggered, context, [handler] { handler(); });
        return true;
    }
    template <class Receiver, class Result>
    bool bind(ActionId id, Receiver* receiver, Result (Receiver::*member)()) {
        return bind(id, receiver, [receiver, member] { (receiver->*member)(); });
    }
    // A checkable entry: `toggled` hears every change of its check mark.
    bool bindToggle(ActionId id, const QObject* context, std::function<void(bool)> toggled);

    // As if the user chose the entry; nothing for a disabled or absent one.
    void trigger(ActionId id) const;

private:
    static size_t index(ActionId id) { return static_cast<size_t>(id); }
    QAction* prepareBind(ActionId id);

    const Edition edition_;
    std::array<QAction*, kActionCount> actions_{};
    std::array<QMetaObject::Connection, kActionCount> connections_{};
};

}  // namespace lumio
