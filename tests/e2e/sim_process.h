#pragma once
// SimProcess: lumio-board-sim started as a real process for a test, listening on 127.0.0.1 (a free
// port) and on a pseudo-terminal. Waits, with a bound, for the first line that says where.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace lumio::test {

class SimProcess {
public:
    SimProcess() = default;
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Starts the simulator with `arguments` beside --tcp 0 --pty; false (with the reason in error())
    // when it did not say where it listens within 10 s.
    bool start(const QStringList& arguments = {});
    // Ends it at once, as a crash or a pulled cable would.
    void kill();
    // Asks it to stop (SIGTERM) and returns what it printed since its first line ("faults fired: ...").
    QString stop();

    std::uint16_t tcpPort() const { return tcpPort_; }
    QString tcpTarget() const { return QStringLiteral("127.0.0.1:%1").arg(tcpPort_); }
    QString ptyPath() const { return ptyPath_; }
    QString error() const { return error_; }
    // What it printed after the listening line so far (with --verbose, a line per frame in and out).
    QString output();

private:
    QProcess process_;
    std::uint16_t tcpPort_ = 0;
    QString ptyPath_;
    QString error_;
    QString output_;
};

// The built programs, given by the build as compile definitions.
QString simProgram();
QString cliProgram();

// One run of the built lumio tool: its exit code (-1 when it did not finish within a minute) and its
// standard output followed by its standard error; and each of the two alone.
struct CliRun {
    int exitCode = -1;
    QString output;
    QString standardOutput;
    QString standardError;
};
// Runs the lumio tool with `arguments`, `input` on its standard input (then closed), in
// `workingDirectory` (the test's own when empty).
CliRun runCli(const QStringList& arguments, const QByteArray& input = {}, const QString& workingDirectory = {});

}  // namespace lumio::test
