#pragma once
// The words for what loading left out of a program (DroppedOnLoad: the threads an edition without
// thread stores drops, the stores too long to load): the note when a file is opened, a board's program
// is read or a program text imported, and the question (caption "警告") before a save over that file or
// a write to the board would lose it for good.
#include <QString>

#include "core/model/program_summary.h"

namespace lumio {

class RenameTable;

// Where the program came from. A program text keeps what was left out, and no save writes over it.
enum class DroppedFrom { File, Board, Text };

// Stores are named as the lists name them (`names`: the user's names of functions and threads).
QString droppedNote(const DroppedOnLoad& dropped, DroppedFrom from, const RenameTable* names);
// The compare window's note: what of the program on one side loading left out, and so is not compared.
QString droppedFromComparison(const DroppedOnLoad& dropped, DroppedFrom from, const RenameTable* names);
// For a file or a board.
QString droppedQuestion(const DroppedOnLoad& dropped, DroppedFrom from, const RenameTable* names);

}  // namespace lumio
