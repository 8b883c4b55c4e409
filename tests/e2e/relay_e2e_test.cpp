// lumio relay against lumio-board-sim playing a relay board of 8 channels, over TCP and serial: each command as a
// script would give it, the board's status frame and the closed channels it reports, commands without
// a reply, a board that does not answer, and Ctrl+C; one command over its serial line.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <csignal>

#include "tests/e2e/sim_process.h"
#include "tests/e2e/wait_until.h"

using namespace lumio::test;

class RelayE2eTest : public QObject {
    Q_OBJECT

private slots:
    void commandsAndReplies();
    void interruptedWhileWaiting();
};

void RelayE2eTest::commandsAndReplies() {
    SimProcess sim;
    QVERIFY2(sim.start({QStringLiteral("--relay"), QStringLiteral("8")}), qPrintable(sim.error()));
    const QStringList link{QStringLiteral("--tcp"), sim.tcpTarget()};
    struct Step {
        const char* arguments;
        int exitCode;
        const char* output;  // stdout then stderr, whole
    };
    const Step steps[] = {
        {"status", 0, "55 01 10 00 00 00 00 66\n22 01 10 00 00 00 00 33\n全部断开\n"},
        {"close 1", 0, "55 01 12 00 00 00 01 69\n22 01 12 00 00 00 01 36\n闭合：1\n"},
        {"close 3", 0, "55 01 12 00 00 00 03 6B\n22 01 12 00 00 00 05 3A\n闭合：1, 3\n"},
        {"status", 0, "55 01 10 00 00 00 00 66\n22 01 10 00 00 00 05 38\n闭合：1, 3\n"},
        {"toggle 1 --no-reply", 0, "55 01 30 00 00 00 01 87\nsent (no reply asked)\n"},
        {"sequence-close 5 8 100", 0, "55 01 18 05 0A 01 08 86\n22 01 18 00 00 00 F4 2F\n闭合：3, 5, 6, 7, 8\n"},
        {"group-open 3 8", 0, "55 01 14 00 00 00 84 EE\n22 01 14 00 00 00 70 A7\n闭合：5, 6, 7\n"},
        {"set", 0, "55 01 13 00 00 00 00 69\n22 01 13 00 00 00 00 36\n全部断开\n"},
        {"change-address 2", 0, "55 01 41 00 00 00 02 99\nsent (the board does not answer this command)\n"},
        {"status --address 2", 0, "55 02 10 00 00 00 00 67\n22 02 10 00 00 00 00 34\n全部断开\n"},
        {"status --timeout 1", 1, "55 01 10 00 00 00 00 66\nlumio: no answer from the relay board at address 1 within 1 s\n"},
    };
    for (const Step& step : steps) {
        const QStringList arguments = QStringList{QStringLiteral("relay")} +
                                      QString::fromUtf8(step.arguments).split(QLatin1Char(' ')) + link;
        const CliRun run = runCli(arguments);
        const QString label = QString::fromUtf8(step.arguments) + QStringLiteral(": ") + run.output;
        QVERIFY2(run.exitCode == step.exitCode, qPrintable(label));
        QCOMPARE(run.output, QString::fromUtf8(step.output));
    }
    // The same board over its serial line (the pseudo-terminal), now at address 2.
    const CliRun serial = runCli({QStringLiteral("relay"), QStringLiteral("close"), QStringLiteral("2"), QStringLiteral("--address"),
                                  QStringLiteral("2"), QStringLiteral("--serial"), sim.ptyPath()});
    QVERIFY2(serial.exitCode == 0, qPrintable(serial.output));
    QCOMPARE(serial.output, QStringLiteral("55 02 12 00 00 00 02 6B\n22 02 12 00 00 00 02 38\n闭合：2\n"));
}

// Ctrl+C while the answer is awaited ends the command with exit code 130.
void RelayE2eTest::interruptedWhileWaiting() {
    SimProcess sim;
    QVERIFY2(sim.start({QStringLiteral("--relay"), QStringLiteral("8")}), qPrintable(sim.error()));
    QProcess cli;
    cli.start(cliProgram(), {QStringLiteral("relay"), QStringLiteral("status"), QStringLiteral("--address"),
                             QStringLiteral("9"), QStringLiteral("--tcp"), sim.tcpTarget()});
    QByteArray output;
    // The frame is printed before it is sent; the helper program is running by then.
    QVERIFY(waitUntil([&] { output += cli.readAllStandardOutput(); return output.contains("55 09 10"); }, 20000));
    ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
    QVERIFY(cli.waitForFinished(10000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 130);
    QVERIFY(cli.readAllStandardError().contains("lumio: cancelled"));
}

QTEST_GUILESS_MAIN(RelayE2eTest)
#include "relay_e2e_test.moc"
