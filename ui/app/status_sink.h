#pragma once
// Where a panel reports progress and notes that must not stop the user: the main window's progress bar,
// the transfer line beside it and the status line. Panels get this, not the window.
#include <QString>
#include <cstdint>

class QProgressBar;
class QStatusBar;

namespace lumio {

class TransferStatusLabel;

class StatusSink {
public:
    virtual ~StatusSink() = default;
    // The progress bar: range 0..range, at position.
    virtual void showProgress(std::uint32_t range, std::uint32_t position) = 0;
    // A note in the status line for a while; a later note replaces it.
    virtual void showNote(const QString& note) = 0;
    // Where the transfer under way stands ("写入 532/1081 块 · 重发 3 · 剩余约 12 秒"); empty clears it.
    virtual void showTransfer(const QString& line) = 0;
};

// The main window's: its progress bar and status line.
class WindowStatus final : public StatusSink {
public:
    static constexpr int kNoteMilliseconds = 15000;
    // A long note (the folders a firmware image was looked for in, say) stays longer, a second for every
    // further ten characters, up to a minute; its whole text is the status line's tool tip meanwhile,
    // for when the window is narrower than the note.
    static int noteMilliseconds(const QString& note);

    WindowStatus(QProgressBar& progress, QStatusBar& statusLine, TransferStatusLabel& transferLine);
    void showProgress(std::uint32_t range, std::uint32_t position) override;
    void showNote(const QString& note) override;
    void showTransfer(const QString& line) override;

private:
    QProgressBar& progress_;
    QStatusBar& statusLine_;
    TransferStatusLabel& transferLine_;
};

}  // namespace lumio
