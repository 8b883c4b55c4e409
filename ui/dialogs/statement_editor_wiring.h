#pragma once
// How the windows meet the statement editor. Where the edition's editor is live, it is created once,
// hidden, at start-up; 添加指令 opens it in add mode, a double click on a line in edit mode, and a
// selection change makes an open editor follow; what it writes goes through the window's document,
// and the list that shows the store selects the line written. Where the editor applies on OK, a modal
// editor is made for each use: 添加指令 and a double click run it, a selection change does nothing,
// and Cancel leaves the program untouched. Either way the editor's remote learning goes to the link.
#include <cstddef>
#include <optional>

#include "core/editing/statement_editor_session.h"

class QWidget;

namespace lumio {

class CMy1Dlg;
class Cadd_in;

// Wires the statement editor to `window`'s listing and buttons; returns the live editor, owned by the
// window, or null when the edition's editor is modal.
Cadd_in* attachStatementEditor(CMy1Dlg& window);

// Runs a modal editor over `parent` for a new statement of `store`, inserted on OK after line
// `afterLine` (appended when that is no line of the store). The line written; nothing on Cancel.
std::optional<WrittenLine> addStatementModally(CMy1Dlg& window, QWidget* parent, StoreRef store, int afterLine);
// The same, inserted at `position` (appended past the end).
std::optional<WrittenLine> addStatementModallyAt(CMy1Dlg& window, QWidget* parent, StoreRef store, size_t position);
// Runs a modal editor over `parent` on a copy of statement `index` of `store`; on OK that statement is
// replaced, as one edit step.
std::optional<WrittenLine> editStatementModally(CMy1Dlg& window, QWidget* parent, StoreRef store, int index);
// The modal editor for a new statement of the main program at `position`; the main list selects it.
bool addMainStatementAt(CMy1Dlg& window, size_t position);

}  // namespace lumio
