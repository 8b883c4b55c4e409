/*
 * Writes one program image to every link in the options at the same time, each board through its
 * own BoardWrite that holds a DeviceLink, all driven by one Qt event loop. A BoardWrite connects
 * or opens its port and then writes the image. It turns the link's signals into a status line and
 * progress figures, and ends once through finish, which records the result, the reason and the
 * elapsed seconds. Each change reaches writeBoards through the onChanged callback, which draws the
 * board's progress and quits the loop when the last board ends. A polled interrupt cancels every
 * board; the records then become a table on standard output, an optional CSV report and the exit
 * code.
 */
#include "apps/cli/board_writes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <vector>

#include "apps/cli/interrupt.h"
#include "apps/cli/link_job.h"
#include "apps/cli/progress_lines.h"
#include "apps/cli/terminal_io.h"
#include "apps/cli/write_report.h"
#include "core/link/transfer_status_text.h"
#include "core/platform/file_io.h"

namespace lumio::cli {
namespace {

// One board of the line: its link, and how its write went.
class BoardWrite final : public QObject {
public:
    // The options and the image are held by reference, so both must outlive the object, as they do
    // inside writeBoards. All link signals are wired here, before start() can make the link emit
    // anything.
    BoardWrite(const LinkOptions& options, const LinkEndpoint& endpoint, const DeviceSessionConfig& config,
               const Bytes& image, bool verify, QObject* parent)
        : QObject(parent), options_(options), endpoint_(endpoint), link_(config), deadline_(this), image_(image), verify_(verify) {
        // The record is named from the start, so the table names a board even when it never
        // connects.
        record_.link = endpoint.name();
        aimLink(link_, options, endpoint);
        // For a network link the write begins only once the connection reports that it is up;
        // serial links begin it from start() instead.
        connect(&link_, &DeviceLink::networkConnected, this, [this] { link_.writeAll(image_, verify_); });
        connect(&link_, &DeviceLink::connectFailed, this, [this](const QString& reason) {
            fail(QStringLiteral("cannot connect: 建立连接失败 (%1)").arg(reason));
        });
        // These reasons are only stored: the open failure is reported by start(), and the
        // lost-link reason and the last shown message by onEnded or the deadline.
        connect(&link_, &DeviceLink::openFailed, this, [this](const QString& reason) { openFailure_ = reason; });
        connect(&link_, &DeviceLink::linkLost, this, [this](const QString& reason) { lostReason_ = reason; });
        connect(&link_, &DeviceLink::messageShown, this, [this](const QString& text, const QString&) { lastMessage_ = text; });
        connect(&link_, &DeviceLink::transferStatus, this, [this](const TransferStatus& status) {
            // Any acknowledged block marks the board as answering, which decides at the deadline
            // between a silent board and one that was too slow.
            if (status.blocksDone != 0) answered_ = true;
            status_ = progressBar(status.blocksDone, status.blockTotal) + fromGbk(transferStatusText(status));
            emitChanged();
        });
        connect(&link_, &DeviceLink::progressChanged, this, [this](quint32 range, quint32 position) {
            range_ = range;
            position_ = position;
            emitChanged();
        });
        connect(&link_, &DeviceLink::operationFinished, this, [this](const OperationEnded& ended) {
            // The end of a write that --timeout cut short: the deadline says why.
            if (ended.operation == LinkOperation::WriteAll && !timingOut_) onEnded(ended);
        });
        // The deadline fires at most once, and finish() stops it, so a board that has ended is
        // never timed out.
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] {
            // A zero timeout means no deadline, and a board that is already done keeps the result
            // it recorded.
            if (options_.timeoutSeconds == 0 || done_) return;
            if (!answered_) {
                // Nothing was acknowledged before the deadline, so the board is reported as silent
                // rather than slow.
                fail(silentBoardReason(options_, options_.timeoutSeconds));
                return;
            }
            // The board was answering: the write ends as a cancel ends it, and says what it left behind.
            timingOut_ = true;
            // The message is cleared before cancelling, so the timeout reason carries only what
            // was shown while the write was cut short. timingOut_ keeps the cancel's own end
            // notification out of onEnded.
            lastMessage_.clear();
            link_.cancel();
            fail(timeoutReason(options_.timeoutSeconds, lastMessage_));
        });
    }

    void start() {
        clock_.start();
        // Seconds become milliseconds: a --timeout of 30 arms the timer for 30000 ms. The clock
        // starts first, so the recorded seconds include connecting.
        if (options_.timeoutSeconds != 0) deadline_.start(options_.timeoutSeconds * 1000);
        if (endpoint_.isNetwork()) {
            link_.connectNetwork();
        } else if (!link_.openSerial()) {
            // The reason is whatever the openFailed handler last stored, and is empty if it stored
            // none.
            fail(QStringLiteral("cannot open serial port: %1").arg(openFailure_));
        } else {
            // The write is deferred to the event loop so that start() returns first. done_ is
            // checked again because a cancel may have ended the board in between.
            QTimer::singleShot(0, this, [this] {
                if (!done_) link_.writeAll(image_, verify_);
            });
        }
    }

    void cancel() {
        // An ended board keeps its result, so a cancel after success or failure changes nothing.
        if (done_) return;
        lastMessage_.clear();
        // If the link reports its end while cancelling, onEnded may already have finished the
        // board; the finish below then does nothing, because done_ is set.
        link_.cancel();
        // Nothing was pending yet (still connecting): cancelled all the same.
        finish(BoardResult::Cancelled, QStringLiteral("cancelled before the write began"));
    }

    bool done() const { return done_; }
    const BoardRecord& record() const { return record_; }
    QString name() const { return QString::fromStdString(record_.link); }
    // The line shown for it on a terminal.
    QString statusLine() const {
        if (done_) {
            // A finished board shows its result name and elapsed seconds to one decimal, so 12.34
            // s reads "12.3 s", followed by the reason when there is one.
            QString line = QStringLiteral("%1 · %2 s").arg(QString::fromLatin1(boardResultName(record_.result))).arg(record_.seconds, 0, 'f', 1);
            if (!record_.reason.empty()) line += QStringLiteral(" · ") + QString::fromStdString(record_.reason);
            return line;
        }
        // Until the first transfer status arrives, the line reads "connecting".
        return status_.isEmpty() ? QStringLiteral("connecting") : status_;
    }
    quint32 range() const { return range_; }
    quint32 position() const { return position_; }

    // Emitted (as a plain callback: the object has no meta-object of its own) on progress and at the end.
    std::function<void()> onChanged;

private:
    void emitChanged() {
        if (onChanged) onChanged();
    }

    void onEnded(const OperationEnded& ended) {
        // Newlines become spaces, so a multi-line message stays one reason in the table and on the
        // status line.
        const QString message = QString(lastMessage_).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // The first differing offset is kept only when verification ran and found a difference,
        // whatever the outcome below.
        if (ended.verify && ended.verify->result == VerifyResult::Differs) record_.firstDifference = ended.verify->offset;
        switch (ended.outcome) {
        case Outcome::Completed: finish(BoardResult::Succeeded, QString()); return;
        case Outcome::Cancelled:
            finish(BoardResult::Cancelled, message.isEmpty() ? QStringLiteral("cancelled") : message);
            return;
        case Outcome::LinkLost:
            // The reason the link gave when it was lost is preferred, with the last shown message
            // as the fallback.
            fail(QStringLiteral("link lost: %1").arg(lostReason_.isEmpty() ? message : lostReason_));
            return;
        default:
            // Any other outcome is reported by the last message, or by the outcome's name when no
            // message was shown.
            fail(message.isEmpty() ? QString::fromLatin1(outcomeName(ended.outcome)) : message);
            return;
        }
    }

    void fail(const QString& reason) { finish(BoardResult::Failed, reason); }

    void finish(BoardResult result, const QString& reason) {
        // Only the first end counts: link end, deadline, open failure or cancel, whichever comes
        // first; later calls change nothing.
        if (done_) return;
        done_ = true;
        deadline_.stop();
        record_.result = result;
        record_.reason = reason.toStdString();
        // Milliseconds to seconds: 12345 ms are recorded as 12.345.
        record_.seconds = static_cast<double>(clock_.elapsed()) / 1000.0;
        // A write still pending (the board outran --timeout) ends here; the port is let go once the link's
        // own notification that brought this end has returned.
        link_.cancel();
        // The close is queued, so the ports are let go only after the handler that led here has
        // returned, and not while the link is still inside its own notification.
        QMetaObject::invokeMethod(this, [this] { link_.closeAll(); }, Qt::QueuedConnection);
        emitChanged();
    }

    const LinkOptions& options_;
    const LinkEndpoint endpoint_;
    DeviceLink link_;
    QTimer deadline_;
    QElapsedTimer clock_;
    const Bytes& image_;
    const bool verify_;
    BoardRecord record_;
    QString status_;
    QString lastMessage_;
    QString openFailure_;
    QString lostReason_;
    // These are the link's latest progress figures, which the plain log lines divide into tenths.
    quint32 range_ = 0;
    quint32 position_ = 0;
    bool done_ = false;
    bool answered_ = false;    // a block was acknowledged
    bool timingOut_ = false;   // --timeout ran out while the board answered
};

}  // namespace

int writeBoards(const LinkOptions& options, const Bytes& image, bool verify, const std::string& reportPath) {
    const DeviceSessionConfig config = cliSessionConfig(options);
    // The owner parents every BoardWrite and the progress lines, so all are deleted when it leaves
    // scope at return.
    QObject owner;
    std::vector<BoardWrite*> boards;
    for (const LinkEndpoint& endpoint : options.links) boards.push_back(new BoardWrite(options, endpoint, config, image, verify, &owner));

    ProgressLines* lines = nullptr;
    // Lines are redrawn in place only when standard error is a terminal that
    // prepareTerminalProgress readied; otherwise plain lines are printed.
    if (isTerminal(stderr) && prepareTerminalProgress(stderr)) lines = new ProgressLines(stderr, static_cast<int>(boards.size()), &owner);
    int nameWidth = 0;
    // The widest link name sets the width that every name is padded to, so the statuses start in
    // one column.
    for (const BoardWrite* board : boards) nameWidth = std::max(nameWidth, static_cast<int>(board->name().size()));
    // A value of -1 matches no tenth, so each board's first nonzero progress prints a line.
    std::vector<int> lastTenth(boards.size(), -1);
    bool ended = false;
    // The loop quits once, when the last board is done; ended keeps a later change from quitting
    // it again.
    auto checkEnd = [&] {
        if (ended) return;
        for (const BoardWrite* board : boards)
            if (!board->done()) return;
        ended = true;
        QCoreApplication::exit(0);
    };
    for (size_t index = 0; index < boards.size(); ++index) {
        BoardWrite* board = boards[index];
        // The callback captures this function's locals by reference, which is why every callback
        // is cleared before writeBoards returns.
        board->onChanged = [&, board, index] {
            const QString name = board->name().leftJustified(nameWidth);
            if (lines != nullptr) {
                lines->set(static_cast<int>(index), name + QStringLiteral("  ") + board->statusLine());
            } else if (board->done()) {
                std::fprintf(stderr, "%s\n", (name + QStringLiteral(": ") + board->statusLine()).toUtf8().constData());
            } else if (board->range() != 0 && board->position() != 0) {
                // Plain lines for logs: one for each tenth of each board's way.
                const int tenth = static_cast<int>(std::uint64_t{board->position()} * 10 / board->range());
                // Progress is printed only when range and position are both nonzero. Position 37
                // of range 120 gives 370 / 120 = 3, and a line appears each time a board enters a
                // new tenth. Widening to 64 bits keeps position × 10 from overflowing.
                if (tenth != lastTenth[index]) {
                    lastTenth[index] = tenth;
                    std::fprintf(stderr, "%s: %u/%u blocks\n", name.toUtf8().constData(), board->position(), board->range());
                }
            }
            std::fflush(stderr);
            // Every change checks for the end, including the change sent by the last board's
            // finish.
            checkEnd();
        };
    }

    bool cancelled = false;
    QTimer interruptPoll;
    // Ctrl+C is polled. cancelled makes later polls do nothing, and it also selects the cancelled
    // exit code.
    QObject::connect(&interruptPoll, &QTimer::timeout, [&] {
        if (!interrupted() || cancelled) return;
        cancelled = true;
        for (BoardWrite* board : boards) board->cancel();
    });
    interruptPoll.start(kInterruptPollMilliseconds);
    // A board can finish inside start(), for example when its serial port does not open.
    for (BoardWrite* board : boards) board->start();
    // If every board ended during start(), exit() was called before any loop ran and so had no
    // effect; exec would never return, so ended skips it.
    if (!ended) QCoreApplication::exec();
    interruptPoll.stop();
    // From here no board's change can reach the progress lines or the locals the callbacks
    // capture.
    for (BoardWrite* board : boards) board->onChanged = nullptr;
    if (lines != nullptr) lines->finish();

    std::vector<BoardRecord> records;
    for (const BoardWrite* board : boards) records.push_back(board->record());
    const std::string table = writeTable(records);
    std::fwrite(table.data(), 1, table.size(), stdout);
    std::fflush(stdout);
    // A cancel gives 130 whatever the boards did; otherwise any result other than Succeeded gives
    // 1.
    int exitCode = cancelled ? kCancelledExitCode : kSucceededExitCode;
    if (!cancelled)
        for (const BoardRecord& record : records)
            if (record.result != BoardResult::Succeeded) exitCode = kFailedExitCode;
    if (!reportPath.empty()) {
        if (auto written = writeFileAtomically(reportPath, writeCsv(records)); !written) {
            // The boards were written already: a report that cannot be written now is a file that failed,
            // not a usage error, and the table above still says how each board went.
            std::fprintf(stderr, "lumio: %s\n", describeFailure(written.error()).c_str());
            // Only a run that had otherwise succeeded turns into 1 here, and it returns before the
            // summary line; failed or cancelled runs keep their code.
            if (exitCode == kSucceededExitCode) return kFailedExitCode;
        }
    }
    if (exitCode == kFailedExitCode) {
        int failed = 0;
        for (const BoardRecord& record : records) failed += record.result != BoardResult::Succeeded ? 1 : 0;
        // This counts every board that did not succeed, printing for example "write failed on 1 of
        // 3 boards".
        std::fprintf(stderr, "lumio: write failed on %d of %zu boards\n", failed, records.size());
    } else if (cancelled) {
        std::fprintf(stderr, "lumio: write cancelled: the boards not written in full hold an incomplete program\n");
    }
    return exitCode;
}

}  // namespace lumio::cli
