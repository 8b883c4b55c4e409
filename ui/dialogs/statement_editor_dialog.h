#pragma once
// Cadd_in: the statement editor. It shows the state of a StatementEditorSession (core) and passes the
// user's choices to it; the session changes the program through the document and names the line it
// wrote, which the editor passes on (lineWritten) to the list that shows the store. The current
// edition has one modeless editor for the whole process, writing back live; the classic edition makes
// one for each use and runs it modally, writing back on 确认.
#include <QByteArray>
#include <QDialog>
#include <QMetaType>
#include <optional>

#include "core/editing/statement_editor_session.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace lumio {

class StatementPreview;


class Cadd_in : public QDialog {
    Q_OBJECT
public:
    // A live editor is the one modeless window; an editor that writes back on confirm is made for one
    // statement and run modally (`loadForEdit` or `loadForAdd`, then `exec`).
    explicit Cadd_in(ProgramDocument& document, QWidget* parent = nullptr,
                     StatementEditorSession::WriteBack writeBack = StatementEditorSession::WriteBack::Live);

    // Shows the editor when `show` is set; then, only while it is visible, loads the statement at
    // `index` of `store` (a blank one outside the store) in add or edit mode. Following the selection
    // (`show` not set) onto the line the editor already edits changes nothing, so what was typed stays.
    void openStatementEditor(StoreRef store, int index, bool show, bool isNew);

    const StatementEditorSession& session() const { return session_; }
    // Loads the statement to edit in a modal editor: the statement at `index` of `store`, or a new one
    // to be inserted after line `index` (appended outside the store) or at `position`.
    void loadForEdit(StoreRef store, int index);
    void loadForAdd(StoreRef store, int index);
    void loadForAddAt(StoreRef store, size_t position);
    // The control with the given resource id (1042, 1036, 1039, 1040, 1041, 1025, 1037, 1, 2).
    QWidget* control(int id) const;
    QPushButton* learnButton() const { return learn_; }
    // The preview below 参数3: the listing line, the form of parameter 3, what is dropped.
    StatementPreview* preview() const { return preview_; }
    // Whether a learn request is waiting for the board's answer.
    bool learnPending() const { return learnPending_; }

signals:
    // 参数3 gained the focus, or 学习 was clicked, on a statement that sends or tests a remote code: the
    // main window asks the board to learn one and answers with learnedCodeArrived (or learnEnded).
    void remoteLearnRequested(lumio::RemoteLearn code);
    // The editor wrote `line` into its store: the list that shows the store selects it.
    void lineWritten(const lumio::WrittenLine& line);
    // 取消 or the close box, on a statement of `store`.
    void cancelled(lumio::StoreRef store);

public slots:
    // A learned remote code: 参数3 shows it as "{XX XX ...}", applied as a text typed there (the live
    // editor writes it back at once, a modal one on 确认). Only a statement on screen that takes a code
    // gets it.
    void learnedCodeArrived(const QByteArray& code);
    // The learn request ended without a code (another command replaced it, the link went away).
    void learnEnded();
    // The live editor follows the program: a change of the line it edits by anything but itself (undo,
    // redo, a command of a list) loads the line again; a line that is gone, or a program replaced whole,
    // closes it.
    void documentChanged(const lumio::DocumentChange& change);
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showParts(StatementEditorSession::Parts parts);
    void showLearnState();
    void requestLearning();
    void reload();
    // Runs a choice of the user on the session, shows what it changed and passes on the line written.
    template <class Choice>
    void choose(Choice choice);

    StatementEditorSession session_;
    const bool modal_;
    bool showing_ = false;  // controls are being set from the session: their signals are not choices
    bool learnPending_ = false;

    QComboBox* choice_ = nullptr;        // 1042
    QCheckBox* orCheck_ = nullptr;       // 1036
    QComboBox* kinds_ = nullptr;         // 1039
    QComboBox* param1_ = nullptr;        // 1040
    QComboBox* param2_ = nullptr;        // 1041
    QComboBox* param3_ = nullptr;        // 1025
    QPushButton* learn_ = nullptr;       // 学习, beside 参数3
    StatementPreview* preview_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;  // 1037
    QPushButton* confirm_ = nullptr;     // 1
    QPushButton* cancel_ = nullptr;      // 2
};

}  // namespace lumio

Q_DECLARE_METATYPE(lumio::WrittenLine)
