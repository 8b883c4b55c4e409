#include "ui/app/status_sink.h"

#include <QProgressBar>
#include <QStatusBar>

#include "ui/app/transfer_status_label.h"

namespace lumio {

void WindowStatus::showProgress(std::uint32_t range, std::uint32_t position) {
    progress_.setRange(0, static_cast<int>(range));
    progress_.setValue(static_cast<int>(position));
}

void WindowStatus::showNote(const QString& note) { statusLine_.showMessage(note, kNoteMilliseconds); }

void WindowStatus::showTransfer(const QString& line) { transferLine_.showLine(line); }

}  // namespace lumio
