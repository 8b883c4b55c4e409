#pragma once
// Where a panel reports progress and notes that must not stop the user: the main window's progress bar
// and status line. Panels get this, not the window.
#include <QString>
#include <cstdint>

class QProgressBar;
class QStatusBar;

namespace lumio {

class StatusSink {
public:
    virtual ~StatusSink() = default;
    // The progress bar: range 0..range, at position.
    virtual void showProgress(std::uint32_t range, std::uint32_t position) = 0;
    // A note in the status line for a while; a later note replaces it.
    virtual void showNote(const QString& note) = 0;
};

// The main window's: its progress bar and status line.
class WindowStatus final : public StatusSink {
public:
    static constexpr int kNoteMilliseconds = 15000;

    WindowStatus(QProgressBar& progress, QStatusBar& statusLine) : progress_(progress), statusLine_(statusLine) {}
    void showProgress(std::uint32_t range, std::uint32_t position) override;
    void showNote(const QString& note) override;

private:
    QProgressBar& progress_;
    QStatusBar& statusLine_;
};

}  // namespace lumio
