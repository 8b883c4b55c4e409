/*
 * Keeps the program, its edit history and the file it belongs to in step. apply and replaceAsEdit
 * record a step in the history before they change the program, while undo and redo let the history
 * change it; each then reports what changed to the listener through tell. Beside these, the
 * document tracks the file that was opened without some of its content, so droppedBySaving can
 * flag a save that would write over that file, and markSaved clears that record once it has.
 */
#include "core/editing/program_document.h"

#include <algorithm>
#include <system_error>

#include "core/model/program_files.h"

namespace lumio {
namespace {

// Two paths name one file on disk (a file that is not there is no file to write over).
bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
    // The error_code overload reports a missing file or a failed check as false instead of
    // throwing.
    std::error_code error;
    return !first.empty() && !second.empty() && std::filesystem::equivalent(first, second, error);
}

}  // namespace

ProgramDocument::ProgramDocument(Edition edition) : edition_(edition) {}

bool ProgramDocument::apply(EditStep step) {
    if (!step.store.existsIn(edition_)) return false;
    // namesBefore is taken from the names the document holds now, so undo brings back what was
    // really there.
    if (step.namesAfter) step.namesBefore = program_.names;
    ProgramStore& target = program_.store(step.store);
    // The span removed is what the store holds there now, whatever the caller computed it from.
    const size_t position = std::min(step.change.position, target.count());
    const size_t removed = std::min(step.change.removed.size(), target.count() - position);
    step.change.position = position;
    step.change.removed.assign(target.statements.begin() + static_cast<std::ptrdiff_t>(position),
                               target.statements.begin() + static_cast<std::ptrdiff_t>(position + removed));
    // When the history does not record the step, the program stays untouched and the listener
    // hears nothing.
    if (!history_.record(step)) return false;
    if (!step.change.empty()) applyChange(target, step.change);
    if (step.namesAfter) program_.names = *step.namesAfter;
    tell(DocumentChange::Cause::Edit, step);
    return true;
}

std::optional<EditStep> ProgramDocument::undo() {
    std::optional<EditStep> step = history_.undo(program_);
    if (step) tell(DocumentChange::Cause::Undo, *step);
    return step;
}

std::optional<EditStep> ProgramDocument::redo() {
    std::optional<EditStep> step = history_.redo(program_);
    if (step) tell(DocumentChange::Cause::Redo, *step);
    return step;
}

bool ProgramDocument::replaceAsEdit(Program program) {
    EditStep step = wholeProgramStep(program_, program);
    if (!history_.record(step)) return false;
    program_ = std::move(program);
    tell(DocumentChange::Cause::Edit, step);
    return true;
}

void ProgramDocument::replace(Program program, std::filesystem::path path, DroppedOnLoad dropped) {
    program_ = std::move(program);
    path_ = std::move(path);
    droppedFromFile_ = std::move(dropped);
    // The path is kept only when something was left out; otherwise it is empty, and sameFile never
    // matches an empty path.
    droppedFilePath_ = droppedFromFile_ ? path_ : std::filesystem::path();
    history_.clear();
    if (listener_) listener_({DocumentChange::Cause::Replaced, std::nullopt, 0, 0, false, true});
}

void ProgramDocument::markSaved(std::filesystem::path path) {
    // That file holds what the program holds now: nothing of it is left to lose.
    if (sameFile(path, droppedFilePath_)) {
        droppedFromFile_ = {};
        droppedFilePath_.clear();
    }
    path_ = std::move(path);
    history_.markClean();
}

const DroppedOnLoad* ProgramDocument::droppedBySaving(const std::filesystem::path& path) const {
    // The path is first turned into the one a save would write, then compared with the file that
    // was opened without some of its content.
    if (!droppedFromFile_ || !sameFile(programFileSavePath(path), droppedFilePath_)) return nullptr;
    return &droppedFromFile_;
}

void ProgramDocument::tell(DocumentChange::Cause cause, const EditStep& step) {
    if (!listener_) return;
    if (step.replacesProgram()) {
        // Every store and the names may have changed.
        listener_({cause, std::nullopt, 0, 0, false, true});
        return;
    }
    const SpanChange& change = step.change;
    // On undo the store again holds the step's removed lines, so those are the lines now and its
    // inserted lines are the ones gone.
    const auto& now = cause == DocumentChange::Cause::Undo ? change.removed : change.inserted;
    const auto& before = cause == DocumentChange::Cause::Undo ? change.inserted : change.removed;
    DocumentChange told;
    told.cause = cause;
    told.store = step.store;
    told.position = change.position;
    told.lines = now.size();
    // lineOnly is set only when one line replaced one line and changesOnlyItsLine holds for the
    // pair.
    told.lineOnly = now.size() == 1 && before.size() == 1 && changesOnlyItsLine(before.front(), now.front());
    told.namesChanged = step.namesBefore.has_value();
    listener_(told);
}

}  // namespace lumio
