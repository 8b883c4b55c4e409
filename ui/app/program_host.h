#pragma once
// What a panel that reads or replaces the whole program needs of the main window, and no more: the
// document, the question about unsaved work before the program is replaced, the question before the
// program goes to a board without what a read left out of the board's, and the replacement by a
// program image (a board's, a program text's) as one undoable step.
#include "core/editing/program_document.h"
#include "core/text/bytes.h"

namespace lumio {

class ProgramHost {
public:
    virtual ~ProgramHost() = default;
    virtual ProgramDocument& document() = 0;
    // Asks whether to save a modified program; false when the command must not go on.
    virtual bool settleUnsavedChanges() = 0;
    // Before 写入全部: when the last read of a board's program left some of it out, asks whether to
    // write over it; false when the write must not go on.
    virtual bool confirmWritingToBoard() = 0;
    virtual bool replaceProgramImage(ByteView image) = 0;
};

}  // namespace lumio
