#pragma once
// LinkJob: one device command run from the command line against one board. It opens the link, starts
// the command once the link is up, shows progress and the board's messages on standard error, bounds the
// wait, and turns the outcome into the exit code (commands.h): 0 only when the command says the board
// confirmed everything; 1 with a one-line reason on a board or link failure; 130 when Ctrl+C cancelled
// it, through the session's cancel, with one line saying what that left behind.
//
// Progress: on a terminal, the session's transfer line ("写入 532/1081 块 · 重发 3 · 剩余约 12 秒")
// redrawn in place; otherwise one plain line for each tenth of the way.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "apps/cli/commands.h"
#include "apps/cli/link_options.h"
#include "link/device_link.h"
#include "link/qt_text.h"

namespace lumio::cli {

class ProgressLines;

// The session configured as the editor's, with the settings the options carry. A preamble_id of the
// settings file that cannot be used is said once on standard error, before anything is sent.
DeviceSessionConfig cliSessionConfig(const LinkOptions& options);
// Points `link` at `endpoint` with the options' module address.
void aimLink(DeviceLink& link, const LinkOptions& options, const LinkEndpoint& endpoint);
// The reason for a board that stayed silent for `seconds`: a board that expects another identification
// text looks exactly like no board, so the text that was sent is named.
QString silentBoardReason(const LinkOptions& options, int seconds);
// The reason when --timeout ran out while the board was answering (a transfer that needs longer):
// `leftBehind` is what the session said when the transfer was ended (a write: the board's program is
// incomplete).
QString timeoutReason(int seconds, const QString& leftBehind);

class LinkJob final : public QObject {
    Q_OBJECT
public:
    // `defaultTimeoutSeconds` applies when the options give none; 0 leaves the bound to the session.
    LinkJob(const LinkOptions& options, int defaultTimeoutSeconds);
    ~LinkJob() override;

    DeviceLink& link() { return link_; }
    // Runs the event loop: opens the link, calls `start` once it is up, returns the exit code.
    int run(const std::function<void()>& start);

    // Ends the job with exit code 0.
    void succeed();
    // Ends the job with exit code 1; prints "lumio: <reason>" to standard error.
    void fail(const QString& reason);
    // A result line on standard output.
    static void print(const QString& line);
    // A line on standard error, below the progress line (a question that follows goes below it too).
    void note(const QString& line) { printError(line); }
    // The last message the board's answer produced ("数据出错", "加密成功", ...).
    QString lastMessage() const { return lastMessage_; }

    // Ends the job on `operation` ending: failed ("<what> failed: <message>") unless it completed,
    // cancelled ("<what> cancelled", or what the session said of it) when Ctrl+C ended it; `onCompleted`
    // decides on completion.
    void finishOn(LinkOperation operation, const QString& what, const std::function<void()>& onCompleted);
    // Whether the board's messages are echoed on standard error (transfers: yes; a command that prints
    // the answer itself: no).
    void setEchoMessages(bool echo) { echoMessages_ = echo; }
    // What Ctrl+C says when the session says nothing of the cancel (by default "cancelled", or
    // "<what> cancelled" for an operation of finishOn()).
    void setCancelText(const QString& text) { cancelText_ = text; }
    QString cancelLine() const { return cancelText_.isEmpty() ? QStringLiteral("cancelled") : cancelText_; }

private:
    void end(int exitCode, const QString& line);
    void printError(const QString& line);
    void showStatus(const TransferStatus& status);
    void showProgress(quint32 range, quint32 position);
    void onInterrupt();
    void onDeadline(int seconds);

    const LinkOptions options_;
    DeviceLink link_;
    QTimer deadline_;
    QTimer interruptPoll_;
    ProgressLines* terminalProgress_ = nullptr;  // child; only on a terminal
    QString lastMessage_;
    QString openFailure_;  // why the serial port could not be opened
    QString cancelText_;
    int exitCode_ = 1;
    bool finished_ = false;
    bool cancelling_ = false;
    bool timingOut_ = false;      // --timeout ran out: the pending operation is being ended
    bool boardAnswered_ = false;  // a block of a transfer was taken
    bool echoMessages_ = true;
    int lastTenth_ = -1;
};

}  // namespace lumio::cli
