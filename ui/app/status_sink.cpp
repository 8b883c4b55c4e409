/*
 * Routes progress, timed notes and transfer lines to three widgets the window owns, held by
 * reference so they must outlive this object. The status line's tooltip follows its message, so a
 * note cut off by the bar's width can still be read in full.
 */
#include "ui/app/status_sink.h"

#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>

#include "ui/app/transfer_status_label.h"

namespace lumio {

void WindowStatus::showProgress(std::uint32_t range, std::uint32_t position) {
    // The bar runs from 0 to range, with position within it.
    progress_.setRange(0, static_cast<int>(range));
    progress_.setValue(static_cast<int>(position));
}

WindowStatus::WindowStatus(QProgressBar& progress, QStatusBar& statusLine, TransferStatusLabel& transferLine)
    : progress_(progress), statusLine_(statusLine), transferLine_(transferLine) {
    // The lambda's context is the status bar itself, so the connection ends with it. A cleared or
    // expired message clears the tooltip as well.
    QObject::connect(&statusLine_, &QStatusBar::messageChanged, &statusLine_, [line = &statusLine_](const QString& message) {
        line->setToolTip(message);
    });
}

// Notes up to 40 characters last kNoteMilliseconds, and each further 10 characters, or part of 10,
// adds one second. A 55-character note has 15 extra, and (15+9)/10 = 2 adds 2000 ms. The total is
// capped at 60000 ms.
int WindowStatus::noteMilliseconds(const QString& note) {
    constexpr qsizetype kShortNote = 40;
    constexpr int kLongestNote = 60000;
    const qsizetype extra = std::max<qsizetype>(note.size() - kShortNote, 0);
    return static_cast<int>(std::min<qsizetype>(kNoteMilliseconds + (extra + 9) / 10 * 1000, kLongestNote));
}

void WindowStatus::showNote(const QString& note) { statusLine_.showMessage(note, noteMilliseconds(note)); }

void WindowStatus::showTransfer(const QString& line) { transferLine_.showLine(line); }

}  // namespace lumio
