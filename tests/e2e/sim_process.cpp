/*
 * Starts the simulator and the command-line tool as child processes for end-to-end tests. runCli
 * runs the tool to completion and returns its exit code and both streams. SimProcess::start must
 * come first: it reads the simulator's first line for its port and pseudo-terminal path, then
 * output() gathers later standard output, and stop() or the destructor ends the process.
 */
#include "tests/e2e/sim_process.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace lumio::test {

QString simProgram() { return QStringLiteral(LUMIO_SIM_PROGRAM); }
QString cliProgram() { return QStringLiteral(LUMIO_CLI_PROGRAM); }

CliRun runCli(const QStringList& arguments, const QByteArray& input, const QString& workingDirectory) {
    QProcess process;
    if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
    process.start(cliProgram(), arguments);
    // Closing the write channel gives the tool end of file on standard input, so a command reading
    // it does not wait forever.
    process.write(input);
    process.closeWriteChannel();
    // On timeout the process is killed and reaped, and the run reports -1 with "did not finish".
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {-1, QStringLiteral("did not finish"), {}, {}};
    }
    const QString standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    const QString standardError = QString::fromUtf8(process.readAllStandardError());
    return {process.exitCode(), standardOutput + standardError, standardOutput, standardError};
}

SimProcess::~SimProcess() { kill(); }

bool SimProcess::start(const QStringList& arguments) {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(simProgram(), QStringList{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--pty")} + arguments);
    if (!process_.waitForStarted(10000)) {
        error_ = process_.errorString();
        return false;
    }
    // One deadline spans every wait, so 10 s bounds the whole search for the first line, not each
    // read.
    const QDeadlineTimer deadline(10000);
    while (!process_.canReadLine()) {
        if (deadline.hasExpired() || !process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            error_ = QStringLiteral("no listening line: ") + QString::fromUtf8(process_.readAllStandardError());
            return false;
        }
    }
    const QString line = QString::fromUtf8(process_.readLine()).trimmed();
    const auto match = QRegularExpression(QStringLiteral(R"(tcp 127\.0\.0\.1:(\d+) pty (\S+))")).match(line);
    if (!match.hasMatch()) {
        error_ = QStringLiteral("unexpected first line: ") + line;
        return false;
    }
    tcpPort_ = static_cast<std::uint16_t>(match.captured(1).toUInt());
    ptyPath_ = match.captured(2);
    return true;
}

QString SimProcess::stop() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(10000)) kill();
    }
    return output();
}

QString SimProcess::output() {
    // Each read drains QProcess's buffer, so output_ keeps the text and repeated calls return the
    // whole log.
    output_ += QString::fromUtf8(process_.readAllStandardOutput());
    return output_;
}

void SimProcess::kill() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(10000);
}

}  // namespace lumio::test
