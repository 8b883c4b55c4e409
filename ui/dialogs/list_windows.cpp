/*
 * Opens and keeps the function list, thread list and global naming windows for the main window's
 * actions. bind ties three action ids to the open calls. list() creates a list through
 * parts_.makeList on first use and keeps it in a QPointer slot, so a list that has been deleted is
 * simply made again. openList places a list beside the other one, attaches the statement editor
 * once per list object, then opens it. How the editor is attached depends on the edition profile:
 * either a modal editor runs per request, or the shared modeless Cadd_in is wired to the list in
 * both directions.
 */
#include "ui/dialogs/list_windows.h"

#include <QScreen>

#include "core/edition_profile.h"
#include "core/editing/program_document.h"
#include "ui/app/action_registry.h"
#include "ui/app/statement_list.h"
#include "ui/app/window_placement.h"
#include "ui/dialogs/statement_editor_dialog.h"
#include "ui/dialogs/statement_editor_wiring.h"

namespace lumio {

namespace {

// The list shows a line the editor wrote into the function or thread it shows.
void showWritten(Chanshu_dlg& list, const WrittenLine& written) {
    // A line written into another function or thread is ignored, so it does not move this list's
    // selection.
    if (written.store == list.shownStore()) list.showWrittenLine(written.line);
}

}  // namespace

// The main window is the QObject parent, so this object is destroyed along with it.
ListWindows::ListWindows(ListWindowParts parts) : QObject(&parts.window), parts_(std::move(parts)) {}

void ListWindows::bind(ActionRegistry& actions) {
    actions.bind(ActionId::FunctionList, this, [this] { openFunctionList(); });
    actions.bind(ActionId::ThreadList, this, [this] { openThreadList(); });
    actions.bind(ActionId::Rename, this, [this] { openGlobalNaming(); });
}

QPointer<Chanshu_dlg>& ListWindows::slot(Chanshu_dlg::Mode mode) {
    // Any mode other than Functions maps to the threads slot.
    return mode == Chanshu_dlg::Mode::Functions ? functions_ : threads_;
}

Chanshu_dlg& ListWindows::list(Chanshu_dlg::Mode mode) {
    QPointer<Chanshu_dlg>& kept = slot(mode);
    // A QPointer reads null once its dialog is deleted, so a destroyed list is created again here
    // rather than dereferenced.
    if (!kept) kept = parts_.makeList(mode);
    return *kept;
}

Chanshu_dlg& ListWindows::openList(Chanshu_dlg::Mode mode) {
    Chanshu_dlg& shown = list(mode);
    // Only a hidden list that has never been moved is placed, so a list the user has moved keeps
    // its place. Qt sets WA_Moved once a widget has been moved.
    if (!shown.isVisible() && !shown.testAttribute(Qt::WA_Moved)) placeBesideOtherList(shown);
    // Called on every open; the property check inside makes repeat calls do nothing.
    attachStatementEditor(shown);
    shown.open();
    return shown;
}

// Lets the statement editor (when there is one) write back through the list and follow its selection.
void ListWindows::attachStatementEditor(Chanshu_dlg& list) {
    static const char* const attached = "statementEditorAttached";
    // The flag is a dynamic property of the list object itself. A list recreated after deletion is
    // attached again, and reopening the same list adds no duplicate connections.
    if (list.property(attached).toBool()) return;
    ProgramDocument& document = parts_.naming.document;
    if (editionProfile(document.edition()).statementEditor == StatementEditorStyle::ModalOnOk) {
        // A modal editor for each 添加指令 and double click; a selection change opens nothing.
        list.setProperty(attached, true);
        // The list is the connection context, so the lambda, which holds a reference to the list,
        // stops when the list is destroyed.
        QObject::connect(&list, &Chanshu_dlg::statementEditorRequested, &list,
                         [this, &list, &document](int storeId, int line, bool show, bool addMode) {
                             const auto store = StoreRef::fromId(storeId, document.edition());
                             if (!show || !store) return;
                             const int selected = list.statementList()->highestSelected();
                             // In add mode the new statement goes after the highest selected row
                             // rather than the requested line; edit mode uses the requested line.
                             const auto written = parts_.runModalEditor(&list, *store, addMode ? selected : line, addMode);
                             // nullopt means the user cancelled, so focus goes back to the
                             // statement list instead.
                             if (written)
                                 showWritten(list, *written);
                             else
                                 list.focusStatements();
                         });
        return;
    }
    Cadd_in* editor = parts_.statementEditor;
    // With no modeless editor the flag stays unset, so a later open tries again.
    if (!editor) return;
    list.setProperty(attached, true);
    QObject::connect(&list, &Chanshu_dlg::statementEditorRequested, editor,
                     [editor, &document](int storeId, int line, bool show, bool addMode) {
                         if (const auto store = StoreRef::fromId(storeId, document.edition()))
                             editor->openStatementEditor(*store, line, show, addMode);
                     });
    // Every attached list hears each lineWritten; showWritten keeps only the lines written into
    // the store that list shows.
    QObject::connect(editor, &Cadd_in::lineWritten, &list, [&list](const WrittenLine& written) { showWritten(list, written); });
    QObject::connect(editor, &Cadd_in::cancelled, &list, [&list](StoreRef store) {
        // Only a list of the same kind as the cancelled store (functions or threads) takes the
        // focus.
        if (store.kind() == list.kind()) list.focusStatements();
    });
}

// Both lists would open centred over the main window, one hiding the other: the one opened while the
// other is shown opens offset from it, and keeps that place.
void ListWindows::placeBesideOtherList(Chanshu_dlg& list) {
    static constexpr QPoint kOffset(48, 48);
    // The other list: threads_ for the function list, functions_ otherwise. data() is null when
    // that list was never made or has been deleted.
    const Chanshu_dlg* shown = list.mode() == Chanshu_dlg::Mode::Functions ? threads_.data() : functions_.data();
    if (!shown || !shown->isVisible() || !list.screen()) return;
    // The window frame minus the client area gives the border and title bar. For example, a
    // 640x520 frame around a 620x480 client adds 20x40, so the whole window size is what gets
    // placed.
    const QSize frame = shown->frameGeometry().size() - shown->size();
    list.move(offsetPlacement(shown->pos(), list.size() + frame, kOffset, list.screen()->availableGeometry()));
}

Cmming_dlg& ListWindows::globalNaming() {
    // The main window is the parent, so Qt deletes the dialog with it; if it is deleted earlier,
    // naming_ reads null and it is built again.
    if (!naming_) naming_ = new Cmming_dlg(parts_.naming, &parts_.window);
    return *naming_;
}

Cmming_dlg& ListWindows::openGlobalNaming() {
    Cmming_dlg& naming = globalNaming();
    naming.open();
    return naming;
}

}  // namespace lumio
