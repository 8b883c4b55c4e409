#pragma once
// ListWindows: the modeless windows the main window's 设置 menu opens (函数列表, 线程列表 in the current
// edition, and 重命名 / 重命名设置). Each is created on its first use as a child of the window, kept here
// and shown again on later uses; closing one only hides it. A list is tied to the statement editor the
// first time it opens.
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "core/editing/statement_editor_session.h"

#include "ui/dialogs/function_list_dialog.h"
#include "ui/dialogs/naming_dialog.h"

class QWidget;

namespace lumio {

class ActionRegistry;
class Cadd_in;

// What the list windows work with.
struct ListWindowParts {
    NamingParts naming;          // the document, its notifier, the prompter and the folder of the file dialogs
    QWidget& window;             // the main window: the windows' parent
    Cadd_in* statementEditor;    // the modeless editor the lists write back through; null for the modal one
    // Makes a function or thread list (the list takes the main window itself).
    std::function<Chanshu_dlg*(Chanshu_dlg::Mode)> makeList;
    // Where the edition's editor is modal: runs one over `parent` for a new statement of `store` after
    // line `line` (addMode) or on statement `line`; the line written, nothing on Cancel.
    std::function<std::optional<WrittenLine>(QWidget* parent, StoreRef store, int line, bool addMode)> runModalEditor;
};

class ListWindows final : public QObject {
    Q_OBJECT
public:
    explicit ListWindows(ListWindowParts parts);

    // Serves 函数列表, 线程列表 and 重命名 (the entries the edition offers).
    void bind(ActionRegistry& actions);

    // Opens the window: created on the first call, placed, shown and brought up.
    Chanshu_dlg& openFunctionList() { return openList(Chanshu_dlg::Mode::Functions); }
    Chanshu_dlg& openThreadList() { return openList(Chanshu_dlg::Mode::Threads); }
    Cmming_dlg& openGlobalNaming();

    // The window, created on the first call but not shown.
    Chanshu_dlg& list(Chanshu_dlg::Mode mode);
    Cmming_dlg& globalNaming();

private:
    Chanshu_dlg& openList(Chanshu_dlg::Mode mode);
    QPointer<Chanshu_dlg>& slot(Chanshu_dlg::Mode mode);
    void attachStatementEditor(Chanshu_dlg& list);
    void placeBesideOtherList(Chanshu_dlg& list);

    ListWindowParts parts_;
    QPointer<Chanshu_dlg> functions_;
    QPointer<Chanshu_dlg> threads_;
    QPointer<Cmming_dlg> naming_;
};

}  // namespace lumio
