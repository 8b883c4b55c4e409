#pragma once
// What a panel that reads or replaces the whole program needs of the main window, and no more: the
// document, the question about unsaved work before the program is replaced, and the replacement by a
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
    virtual bool replaceProgramImage(ByteView image) = 0;
};

}  // namespace lumio
