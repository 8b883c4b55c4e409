#include "ui/dialogs/list_windows.h"

#include <QScreen>

#include "ui/app/main_window.h"
#include "ui/app/statement_list.h"
#include "ui/app/window_placement.h"
#include "ui/dialogs/function_list_dialog.h"
#include "ui/dialogs/naming_dialog.h"
#include "ui/dialogs/statement_editor_dialog.h"
#include "ui/dialogs/statement_editor_wiring.h"

namespace lumio {
namespace {

// The list shows a line the editor wrote into the function or thread it shows.
void showWritten(Chanshu_dlg& list, const WrittenLine& written) {
    if (written.store == list.shownStore()) list.showWrittenLine(written.line);
}

// Lets the main window's statement editor (when there is one) edit the list's statements and follow
// its selection; the list selects what the editor wrote and takes the focus back on Cancel.
void attachStatementEditor(CMy1Dlg& mainWindow, Chanshu_dlg& list) {
    static const char* const attached = "statementEditorAttached";
    if (list.property(attached).toBool()) return;
    if (mainWindow.profile().statementEditor == StatementEditorStyle::ModalOnOk) {
        // A modal editor for each 添加 and double click; a selection change opens nothing.
        list.setProperty(attached, true);
        QObject::connect(&list, &Chanshu_dlg::statementEditorRequested, &list,
                         [&list, &mainWindow](int storeId, int line, bool show, bool addMode) {
                             const auto store = StoreRef::fromId(storeId, mainWindow.edition());
                             if (!show || !store) return;
                             const int selected = list.statementList()->highestSelected();
                             const auto written = addMode ? addStatementModally(mainWindow, &list, *store, selected)
                                                          : editStatementModally(mainWindow, &list, *store, line);
                             if (written)
                                 showWritten(list, *written);
                             else
                                 list.focusStatements();
                         });
        return;
    }
    Cadd_in* editor = mainWindow.statementEditor();
    if (!editor) return;
    list.setProperty(attached, true);
    QObject::connect(&list, &Chanshu_dlg::statementEditorRequested, editor,
                     [editor, &mainWindow](int storeId, int line, bool show, bool addMode) {
                         if (const auto store = StoreRef::fromId(storeId, mainWindow.edition()))
                             editor->openStatementEditor(*store, line, show, addMode);
                     });
    QObject::connect(editor, &Cadd_in::lineWritten, &list, [&list](const WrittenLine& written) { showWritten(list, written); });
    QObject::connect(editor, &Cadd_in::cancelled, &list, [&list](StoreRef store) {
        if (store.kind() == list.kind()) list.focusStatements();
    });
}

QString listName(Chanshu_dlg::Mode mode) {
    return mode == Chanshu_dlg::Mode::Functions ? QStringLiteral("functionList") : QStringLiteral("threadList");
}

// Both lists would open centred over the main window, one hiding the other: the one opened while the
// other is shown opens offset from it, and keeps that place.
void placeBesideOtherList(CMy1Dlg& mainWindow, Chanshu_dlg& list) {
    static constexpr QPoint kOffset(48, 48);
    const auto other = list.mode() == Chanshu_dlg::Mode::Functions ? Chanshu_dlg::Mode::Threads : Chanshu_dlg::Mode::Functions;
    const auto* shown = mainWindow.findChild<Chanshu_dlg*>(listName(other), Qt::FindDirectChildrenOnly);
    if (!shown || !shown->isVisible() || !list.screen()) return;
    const QSize frame = shown->frameGeometry().size() - shown->size();
    list.move(offsetPlacement(shown->pos(), list.size() + frame, kOffset, list.screen()->availableGeometry()));
}

Chanshu_dlg& listWindow(CMy1Dlg& mainWindow, Chanshu_dlg::Mode mode) {
    auto* list = mainWindow.findChild<Chanshu_dlg*>(listName(mode), Qt::FindDirectChildrenOnly);
    if (!list) list = new Chanshu_dlg(mode, mainWindow);
    if (!list->isVisible() && !list->testAttribute(Qt::WA_Moved)) placeBesideOtherList(mainWindow, *list);
    attachStatementEditor(mainWindow, *list);
    list->open();
    return *list;
}

}  // namespace

Chanshu_dlg& openFunctionList(CMy1Dlg& mainWindow) { return listWindow(mainWindow, Chanshu_dlg::Mode::Functions); }
Chanshu_dlg& openThreadList(CMy1Dlg& mainWindow) { return listWindow(mainWindow, Chanshu_dlg::Mode::Threads); }

Cmming_dlg& openGlobalNaming(CMy1Dlg& mainWindow) {
    auto* naming = mainWindow.findChild<Cmming_dlg*>(QStringLiteral("Cmming_dlg"), Qt::FindDirectChildrenOnly);
    if (!naming) naming = new Cmming_dlg(mainWindow);
    naming->open();
    return *naming;
}

}  // namespace lumio
