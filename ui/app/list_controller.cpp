/*
 * Applies the commands of one statement list (delete, cut, copy, paste, colour, inserts and block
 * files) to the store the list shows. Each command builds a SpanChange for the store that store_
 * returns and applies it to the document. It reads the list's top line and selection before the
 * change, then restores the scroll position and selects the affected lines. The document's
 * clipboard is shared by cut, copy and paste, and the prompter is fetched through prompter_ on
 * each use.
 */
#include "ui/app/list_controller.h"

#include <QFile>
#include <filesystem>

#include "core/editing/store_edit.h"
#include "core/model/program_files.h"
#include "ui/app/file_failure_text.h"
#include "ui/app/prompter.h"
#include "link/qt_text.h"
#include "ui/app/statement_list.h"

namespace lumio {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

std::filesystem::path filePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

ListController::ListController(ProgramDocument& document, Clist_command& list, StoreOf store, PrompterOf prompter)
    : document_(document), list_(list), store_(std::move(store)), prompter_(std::move(prompter)) {
    // The list's own keys, active while it has the focus. The list outlives no controller: both
    // belong to the same window.
    QObject::connect(&list_, &Clist_command::deleteRequested, &list_, [this] { deleteSelected(); });
    QObject::connect(&list_, &Clist_command::cutRequested, &list_, [this] { cut(); });
    QObject::connect(&list_, &Clist_command::copyRequested, &list_, [this] { copy(); });
    QObject::connect(&list_, &Clist_command::pasteRequested, &list_, [this] { paste(); });
}

// Every change targets the controller's store, with the remaining request fields empty and 0.
// Returns whether the document applied it.
bool ListController::apply(SpanChange change) { return document_.apply({store(), std::move(change), {}, {}, 0}); }

void ListController::removeSelected(int topLine, int lowest) {
    // The selection is read before the change. The store shrinks, so the line to select is
    // computed from the new count, and a negative line leaves nothing selected.
    apply(deleteSelectionChange(shown(), list_.selectedLines()));
    list_.setTopLine(topLine);
    const int line = lineAfterDelete(lowest, shown().count());
    if (line >= 0) list_.selectOnly(line);
    list_.showCaret();
}

void ListController::deleteSelected() {
    // Top line and lowest selection are read before the question, while the list is unchanged; a
    // refusal changes nothing.
    const int top = list_.topLine();
    const int lowest = list_.lowestSelected();
    if (!confirmDeleteSelection(prompter_(), lowest)) return;
    removeSelected(top, lowest);
}

void ListController::deleteAll() {
    if (!confirmDeleteAll(prompter_())) return;
    apply(deleteAllChange(shown()));
}

void ListController::cut() {
    const int lowest = list_.lowestSelected();
    // With nothing selected, nothing is copied or removed.
    if (lowest < 0) return;
    const int top = list_.topLine();
    // Copies to the document clipboard first, then removes the same lines.
    copySelection(list_.selectedLines(), shown(), document_.clipboard());
    removeSelected(top, lowest);
}

void ListController::copy() {
    // Copying nothing leaves the clipboard as it is.
    if (list_.lowestSelected() < 0) return;
    copySelection(list_.selectedLines(), shown(), document_.clipboard());
}

void ListController::paste() {
    if (document_.clipboard().empty()) return;
    const int top = list_.topLine();
    const int highest = list_.highestSelected();
    const int lines = list_.count();
    // highest is -1 when nothing is selected; lines is the list's current count.
    SpanChange change = pasteChange(shown(), document_.clipboard(), highest, static_cast<size_t>(lines));
    const int pasted = static_cast<int>(change.inserted.size());
    apply(std::move(change));
    list_.setTopLine(top);
    list_.selectRange(lines > 0 ? highest + 1 : 0, pasted);
    list_.showCaret();
}

void ListController::insertBlockPair() {
    const int top = list_.topLine();
    SpanChange change = blockPairChange(shown(), list_.highestSelected());
    // The change's position is where the pair begins, and that line is selected afterwards.
    const int begin = static_cast<int>(change.position);
    apply(std::move(change));
    list_.setTopLine(top);
    list_.selectOnly(begin);
    list_.showCaret();
}

void ListController::insertAtCaret(const ProgramStore& statements) {
    // The caret line is the line holding the list's focus, 0 when nothing is selected.
    insertAfter(statements, list_.highestSelected() < 0 ? 0 : std::max(list_.caretLine(), 0));
}

void ListController::insertAtEnd(const ProgramStore& statements) {
    // After the last line; an empty store takes them at the top.
    insertAfter(statements, std::max(static_cast<int>(shown().count()) - 1, 0));
}

void ListController::setColour(std::uint8_t code) {
    const std::vector<int> selected = list_.selectedLines();
    if (selected.empty()) return;
    const int top = list_.topLine();
    // If the document refuses the change, selection and scroll are left alone; otherwise the same
    // lines are selected again.
    if (!apply(colourChange(shown(), selected, code))) return;
    list_.selectLines(selected);
    list_.setTopLine(top);
}

void ListController::insertAfter(const ProgramStore& statements, int line) {
    const int top = list_.topLine();
    SpanChange change = insertStoreChange(shown(), statements, static_cast<size_t>(line));
    // The position comes from the change, so the inserted lines are selected wherever
    // insertStoreChange placed them.
    const int first = static_cast<int>(change.position);
    const int count = static_cast<int>(change.inserted.size());
    apply(std::move(change));
    list_.setTopLine(top);
    list_.selectRange(first, count);
    list_.showCaret();
}

void ListController::replaceAll(const ProgramStore& statements) {
    apply(replaceAllChange(shown(), statements.statements));
}

std::optional<ProgramStore> ListController::readBlock(const QString& path) {
    ProgramStore block;
    // A file that cannot be loaded is reported with blockFileMessage's text and yields no block.
    auto loaded = loadBlockFile(block, filePath(path));
    if (!loaded) {
        informOpenFailure(prompter_(), loaded.error(), blockFileMessage);
        return std::nullopt;
    }
    return block;
}

bool ListController::writeBlock(const QString& path) {
    const ProgramStore& source = shown();
    // A store whose image exceeds kMaxStoreImage is exported only after a yes, since importing it
    // gives an empty store.
    if (source.imageSize() > kMaxStoreImage &&
        !prompter_().askYesNo(text("%1超过 %2 字节，导入时将为空。\n仍要导出吗？")
                                  .arg(fromGbk(store().displayName(nullptr)))
                                  .arg(kMaxStoreImage),
                              text("警告")))
        return false;
    auto written = saveBlockFile(source, filePath(path));
    // A write failure is reported in the write-failure box and returns false; true comes only
    // after the file is written.
    if (!written) {
        informWriteFailure(prompter_(), written.error());
        return false;
    }
    return true;
}

}  // namespace lumio
