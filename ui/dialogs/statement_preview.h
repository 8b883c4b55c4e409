#pragma once
// The three lines below 参数3 in the statement editor: the listing line the statement will produce
// (as the list will show it, user names applied), the form its parameter 3 takes with an example, and
// what that form drops of the text typed. Each line keeps its height whatever it shows (a long text is
// cut with "…" and shown whole in its tool tip), so the editor does not move while the user types.
#include <QFrame>
#include <QString>

#include "core/editing/statement_editor_session.h"

class QLabel;

namespace lumio {

class StatementPreview : public QFrame {
    Q_OBJECT
public:
    explicit StatementPreview(QWidget* parent = nullptr);

    void setPreview(const StatementEditorSession::Preview& preview);

    // The whole texts shown, however they are cut to fit.
    QString lineText() const { return line_.text; }
    QString formText() const { return form_.text; }
    QString droppedText() const { return dropped_.text; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QLabel* label = nullptr;
        QString text;
    };
    void setRow(Row& row, const QString& text);
    void fit(Row& row);

    Row line_;
    Row form_;
    Row dropped_;
};

}  // namespace lumio
