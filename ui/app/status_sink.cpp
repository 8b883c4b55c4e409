#include "ui/app/status_sink.h"

#include <QProgressBar>
#include <QStatusBar>

namespace lumio {

void WindowStatus::showProgress(std::uint32_t range, std::uint32_t position) {
    progress_.setRange(0, static_cast<int>(range));
    progress_.setValue(static_cast<int>(position));
}

void WindowStatus::showNote(const QString& note) { statusLine_.showMessage(note, kNoteMilliseconds); }

}  // namespace lumio
