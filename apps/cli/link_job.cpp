#include "apps/cli/link_job.h"

#include <QCoreApplication>
#include <cstdio>

#include "apps/cli/interrupt.h"
#include "apps/cli/progress_lines.h"
#include "apps/cli/terminal_io.h"
#include "core/link/transfer_status_text.h"
#include "core/settings/link_settings.h"

namespace lumio::cli {
namespace {

void printLine(std::FILE* stream, const QString& line) {
    std::fprintf(stream, "%s\n", line.toUtf8().constData());
    std::fflush(stream);
}

QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

DeviceSessionConfig cliSessionConfig(const LinkOptions& options) {
    if (const auto& rejected = options.settings.rejectedPreambleIdentification) {
        printLine(stderr, QStringLiteral("lumio: warning: %1: preamble_id '%2' is not 13 printable ASCII characters; "
                                         "sending the built-in %3")
                              .arg(latin1(kSettingsFileName), fromGbk(*rejected),
                                   latin1(kDefaultPreambleIdentification)));
    }
    return deviceSessionConfig(options.settings, options.edition, options.address);
}

void aimLink(DeviceLink& link, const LinkOptions& options, const LinkEndpoint& endpoint) {
    LinkSettings settings;
    settings.mode = endpoint.isNetwork() ? 1 : 0;
    settings.ipText = toGbk(endpoint.tcpHost);
    settings.tcpPort = endpoint.tcpPort;
    link.setSettings(settings, QString::fromStdString(endpoint.serialDevice));
    link.setSerialBaud(endpoint.baud);
    link.setModuleAddress(options.address);
}

QString silentBoardReason(const LinkOptions& options, int seconds) {
    return QStringLiteral("no answer from the board at address %1 within %2 s (check the address, the line and "
                          "the identification text '%3': preamble_id in %4 or --preamble)")
        .arg(options.address)
        .arg(seconds)
        .arg(QString::fromStdString(options.settings.preambleIdentification), latin1(kSettingsFileName));
}

QString timeoutReason(int seconds, const QString& leftBehind) {
    QString reason = QStringLiteral("gave up after %1 s (--timeout) while the board was still answering").arg(seconds);
    if (!leftBehind.isEmpty()) reason += QStringLiteral(": ") + QString(leftBehind).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return reason;
}

LinkJob::LinkJob(const LinkOptions& options, int defaultTimeoutSeconds)
    : options_(options), link_(cliSessionConfig(options)), deadline_(this), interruptPoll_(this) {
    aimLink(link_, options_, options_.link());
    if (isTerminal(stderr) && prepareTerminalProgress(stderr)) terminalProgress_ = new ProgressLines(stderr, 1, this);

    const int seconds = options.timeoutSeconds != 0 ? options.timeoutSeconds : defaultTimeoutSeconds;
    deadline_.setSingleShot(true);
    if (seconds > 0) {
        connect(&deadline_, &QTimer::timeout, this, [this, seconds] { onDeadline(seconds); });
        deadline_.setInterval(seconds * 1000);
    }
    const QString where = QString::fromStdString(options_.link().where());
    connect(&link_, &DeviceLink::connectFailed, this, [this, where](const QString& reason) {
        fail(QStringLiteral("cannot connect to %1: 建立连接失败 (%2)").arg(where, reason));
    });
    connect(&link_, &DeviceLink::openFailed, this, [this](const QString& reason) { openFailure_ = reason; });
    connect(&link_, &DeviceLink::linkLost, this,
            [this, where](const QString& reason) { fail(QStringLiteral("link to %1 lost: %2").arg(where, reason)); });
    // Once the job has said how it ended (a lost link ends it before the session's own words on it),
    // nothing trails that line.
    connect(&link_, &DeviceLink::messageShown, this, [this](const QString& text, const QString&) {
        lastMessage_ = text;
        if (echoMessages_ && !cancelling_ && !finished_) printError(text);
    });
    connect(&link_, &DeviceLink::noteShown, this, [this](const QString& text) {
        if (!cancelling_ && !finished_) printError(text);
    });
    connect(&link_, &DeviceLink::transferStatus, this, [this](const TransferStatus& status) {
        if (status.blocksDone != 0) boardAnswered_ = true;
        showStatus(status);
    });
    connect(&link_, &DeviceLink::progressChanged, this, &LinkJob::showProgress);
    interruptPoll_.setInterval(kInterruptPollMilliseconds);
    connect(&interruptPoll_, &QTimer::timeout, this, [this] {
        if (interrupted()) onInterrupt();
    });
}

LinkJob::~LinkJob() = default;

int LinkJob::run(const std::function<void()>& start) {
    interruptPoll_.start();
    // A Ctrl+C that came before (while a question was asked) ends the job before anything is sent.
    if (interrupted()) {
        end(kCancelledExitCode, cancelLine());
        return exitCode_;
    }
    if (deadline_.interval() > 0) deadline_.start();
    if (options_.link().isNetwork()) {
        connect(&link_, &DeviceLink::networkConnected, this, [start] { start(); });
        link_.connectNetwork();
    } else if (!link_.openSerial()) {
        fail(QStringLiteral("cannot open serial port %1: %2").arg(QString::fromStdString(options_.link().serialDevice), openFailure_));
    } else {
        QTimer::singleShot(0, this, [start] { start(); });
    }
    if (!finished_) QCoreApplication::exec();
    if (terminalProgress_ != nullptr) terminalProgress_->finish();
    link_.closeAll();
    return exitCode_;
}

void LinkJob::succeed() { end(0, QString()); }

void LinkJob::fail(const QString& reason) { end(kFailedExitCode, reason); }

void LinkJob::end(int exitCode, const QString& line) {
    if (finished_) return;
    finished_ = true;
    exitCode_ = exitCode;
    if (!line.isEmpty()) printError(QStringLiteral("lumio: %1").arg(line));
    QCoreApplication::exit(exitCode);
}

void LinkJob::printError(const QString& line) {
    if (terminalProgress_ != nullptr) terminalProgress_->finish();
    printLine(stderr, line);
}

void LinkJob::print(const QString& line) { printLine(stdout, line); }

void LinkJob::finishOn(LinkOperation operation, const QString& what, const std::function<void()>& onCompleted) {
    connect(&link_, &DeviceLink::operationEnded, this, [this, operation, what, onCompleted](LinkOperation ended, Outcome outcome) {
        if (ended != operation) return;
        // One line: a box of several lines (a verified write's) is joined.
        const QString message = QString(lastMessage_).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (outcome == Outcome::Completed) {
            onCompleted();
        } else if (outcome == Outcome::Cancelled) {
            // The end of a transfer that --timeout cut short: onDeadline() says why.
            if (timingOut_) return;
            // What the session says a cancel left behind (a write: the board holds an incomplete program).
            end(kCancelledExitCode, cancelling_ && !message.isEmpty() ? message
                                    : !cancelText_.isEmpty()           ? cancelText_
                                                                       : what + QStringLiteral(" cancelled"));
        } else {
            fail(QStringLiteral("%1 failed: %2").arg(what, message.isEmpty() ? QString::fromLatin1(outcomeName(outcome)) : message));
        }
    });
}

void LinkJob::onInterrupt() {
    if (finished_) return;
    cancelling_ = true;
    lastMessage_.clear();
    // The session ends what is pending at once; finishOn() above ends the job with its words.
    link_.cancel();
    end(kCancelledExitCode, cancelLine());
}

void LinkJob::onDeadline(int seconds) {
    if (finished_) return;
    if (!boardAnswered_) {
        fail(silentBoardReason(options_, seconds));
        return;
    }
    // The board was answering: the bound ran out, not the board. The transfer ends as a cancel ends it,
    // and what that leaves behind is part of the reason.
    timingOut_ = true;
    cancelling_ = true;
    lastMessage_.clear();
    link_.cancel();
    fail(timeoutReason(seconds, lastMessage_));
}

void LinkJob::showStatus(const TransferStatus& status) {
    if (terminalProgress_ == nullptr || finished_) return;
    terminalProgress_->set(0, progressBar(status.blocksDone, status.blockTotal) + fromGbk(transferStatusText(status)));
}

void LinkJob::showProgress(quint32 range, quint32 position) {
    if (range == 0 || finished_) return;
    if (terminalProgress_ != nullptr) {
        // Every end of a transfer puts the bar back to 0: the line stays, and what follows goes below it.
        if (position == 0) terminalProgress_->finish();
        return;
    }
    // Plain lines for logs: one for each tenth of the way.
    const int tenth = static_cast<int>(std::uint64_t{position} * 10 / range);
    if (tenth == lastTenth_ || position == 0) return;
    lastTenth_ = tenth;
    printLine(stderr, QStringLiteral("%1/%2 blocks").arg(position).arg(range));
}

}  // namespace lumio::cli
