/*
 * Connects the main window to the statement editor in one of two ways, chosen by the window's
 * profile. In the live way, one hidden editor is created up front. It follows document changes and
 * the window's editor requests, and each line it writes into the main program reaches the main
 * list. In the modal way, a fresh OnConfirm editor is built on the stack for each request and run
 * with exec. Every modal run goes through runModal, which hands the editor to the link panel for
 * remote learning and keeps the last line the editor reports while it runs.
 */
#include "ui/dialogs/statement_editor_wiring.h"

#include <QPushButton>

#include "ui/app/document_notifier.h"
#include "ui/app/main_window.h"
#include "ui/app/statement_list.h"
#include "ui/dialogs/statement_editor_dialog.h"
#include "ui/link/link_panel.h"

namespace lumio {
namespace {

// The main list shows a line the editor wrote into the main program.
void showInMainList(CMy1Dlg& window, const WrittenLine& written) {
    // Only writes into the main store reach the main list; a line written into any other store is
    // ignored here.
    if (written.store.isMain()) window.showEditorWrite(written.line);
}

void serveLearning(CMy1Dlg& window, Cadd_in& editor) {
    // Without a link panel the editor is not connected to anything for remote learning.
    if (LinkPanel* panel = window.linkPanel()) panel->serveRemoteLearning(editor);
}

Cadd_in* attachLiveEditor(CMy1Dlg& window) {
    // Parented to the window, so the window owns it; it stays hidden until openStatementEditor is
    // called with show set.
    auto* editor = new Cadd_in(window.document(), &window);
    editor->hide();
    // Lets the editor reload or close when the line it edits is changed or removed by something
    // other than itself.
    QObject::connect(&window.notifier(), &DocumentNotifier::changed, editor, &Cadd_in::documentChanged);
    QObject::connect(editor, &Cadd_in::lineWritten, &window,
                     [&window](const WrittenLine& written) { showInMainList(window, written); });
    // Every request is forwarded, selection changes (show false) included; the editor itself
    // decides whether to follow.
    QObject::connect(&window, &CMy1Dlg::statementEditorRequested, editor,
                     [editor](int line, bool show, bool addMode) {
                         editor->openStatementEditor(StoreRef::main(), line, show, addMode);
                     });
    if (QPushButton* add = window.addStatementButton()) {
        add->setEnabled(true);
        QObject::connect(add, &QPushButton::clicked, editor, [editor, &window] {
            // The highest selected line is the one to add after; a value that is no line of the
            // store makes the editor start a blank statement to append.
            editor->openStatementEditor(StoreRef::main(), window.mainList()->highestSelected(), true, true);
        });
    }
    return editor;
}

void attachModalEditor(CMy1Dlg& window) {
    QObject::connect(&window, &CMy1Dlg::statementEditorRequested, &window, [&window](int line, bool show, bool addMode) {
        // Only a double click opens it; a selection change does not.
        if (!show || addMode) return;
        // editStatementModally returns nothing for a line outside the store, so such a double
        // click opens no editor.
        if (const auto written = editStatementModally(window, &window, StoreRef::main(), line))
            showInMainList(window, *written);
    });
    if (QPushButton* add = window.addStatementButton()) {
        add->setEnabled(true);
        QObject::connect(add, &QPushButton::clicked, &window, [&window] {
            const int selected = window.mainList()->highestSelected();
            if (const auto written = addStatementModally(window, &window, StoreRef::main(), selected))
                showInMainList(window, *written);
        });
    }
}

// Runs `editor` modally; the line it wrote on OK.
std::optional<WrittenLine> runModal(CMy1Dlg& window, Cadd_in& editor) {
    serveLearning(window, editor);
    std::optional<WrittenLine> written;
    // The lambda runs inside exec's event loop and writes into the local `written`; the connection
    // ends with the editor, before `written` goes out of scope.
    QObject::connect(&editor, &Cadd_in::lineWritten, &editor, [&written](const WrittenLine& line) { written = line; });
    // A rejected dialog yields nothing, even if a line was reported while it ran.
    if (editor.exec() != QDialog::Accepted) return std::nullopt;
    // Accepted without any write also yields nullopt.
    return written;
}

}  // namespace

Cadd_in* attachStatementEditor(CMy1Dlg& window) {
    // Only the live style returns an editor; the modal style keeps no editor between uses.
    if (window.profile().statementEditor == StatementEditorStyle::ModelessLive) return attachLiveEditor(window);
    attachModalEditor(window);
    return nullptr;
}

std::optional<WrittenLine> addStatementModally(CMy1Dlg& window, QWidget* parent, StoreRef store, int afterLine) {
    // The editor lives only for this call; its connections end when it is destroyed on return.
    Cadd_in editor(window.document(), parent, StatementEditorSession::WriteBack::OnConfirm);
    editor.loadForAdd(store, afterLine);
    return runModal(window, editor);
}

std::optional<WrittenLine> addStatementModallyAt(CMy1Dlg& window, QWidget* parent, StoreRef store, size_t position) {
    Cadd_in editor(window.document(), parent, StatementEditorSession::WriteBack::OnConfirm);
    editor.loadForAddAt(store, position);
    return runModal(window, editor);
}

std::optional<WrittenLine> editStatementModally(CMy1Dlg& window, QWidget* parent, StoreRef store, int index) {
    // Out-of-range indices return before any editor exists; for example, index 5 in a store of 5
    // lines, or index -1, opens nothing.
    if (index < 0 || static_cast<size_t>(index) >= window.document().store(store).count()) return std::nullopt;
    Cadd_in editor(window.document(), parent, StatementEditorSession::WriteBack::OnConfirm);
    editor.loadForEdit(store, index);
    return runModal(window, editor);
}

bool addMainStatementAt(CMy1Dlg& window, size_t position) {
    const auto written = addStatementModallyAt(window, &window, StoreRef::main(), position);
    // The list is updated only after OK; on Cancel the program and the selection stay as they
    // were.
    if (written) showInMainList(window, *written);
    return written.has_value();
}

}  // namespace lumio
