// lumio on a production line, against lumio-board-sim as real processes: finding a board whose rate
// and address nobody wrote down (scan), writing several boards at once, and Ctrl+C.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

#include "tests/e2e/file_bytes.h"
#include "tests/e2e/program_images.h"
#include "tests/e2e/sim_process.h"
#include "tests/e2e/wait_until.h"

using namespace lumio;
using namespace lumio::test;

namespace {

QStringList lines(const QString& text) { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

// Ctrl+C, as the terminal sends it (lumio has become lumio-device in the same process).
void interrupt(QProcess& process) { ::kill(static_cast<pid_t>(process.processId()), SIGINT); }

// Ctrl+C once the progress line shows blocks moving; true when lumio then ended. `errors` collects
// its standard error.
bool interruptMidTransfer(QProcess& cli, QString& errors) {
    const bool moving = lumio::test::waitUntil(
        [&] {
            errors += QString::fromUtf8(cli.readAllStandardError());
            return errors.contains(QStringLiteral(" blocks"));
        },
        20000);
    if (!moving) return false;
    interrupt(cli);
    const bool ended = cli.waitForFinished(10000);
    errors += QString::fromUtf8(cli.readAllStandardError());
    return ended;
}

}  // namespace

class CliLinesE2eTest : public QObject {
    Q_OBJECT

private slots:
    void scanFindsTheRateOfAPseudoTerminal();
    void scanReadsAddressAndReportWithoutWriting();
    void scanOfAClosedPortEndsAtOnce();
    void parallelWriteTellsWhichBoardFailedAndWhy();
    void interruptedWriteEndsCleanly_data();
    void interruptedWriteEndsCleanly();
    void interruptedReadLeavesTheFileAlone();

private:
    QTemporaryDir work_;
};

// The simulator hears only at its own rate on its pseudo-terminal: the search asks at 9600 first (no
// answer), then at 115200, where it finds the board; asked at 9600 alone it finds nothing.
void CliLinesE2eTest::scanFindsTheRateOfAPseudoTerminal() {
    SimProcess sim;
    QVERIFY2(sim.start({QStringLiteral("--baud"), QStringLiteral("115200")}), qPrintable(sim.error()));
    const CliRun found = runCli({QStringLiteral("scan"), QStringLiteral("--serial"), sim.ptyPath()}, {}, work_.path());
    QVERIFY2(found.exitCode == 0, qPrintable(found.output));
    QCOMPARE(lines(found.standardOutput),
             QStringList{QStringLiteral("--serial %1 --baud 115200 --address 1\t5.0内核 · 固件版本 16 · 程序空间 499999 字节")
                             .arg(sim.ptyPath())});

    const CliRun slow = runCli({QStringLiteral("scan"), QStringLiteral("--serial"), sim.ptyPath(), QStringLiteral("--baud"),
                                QStringLiteral("9600")},
                               {}, work_.path());
    QCOMPARE(slow.exitCode, 1);
    QCOMPARE(slow.standardOutput, QString());
    QVERIFY2(slow.standardError.contains(QStringLiteral("no board found (1 serial port at 1 rate;")), qPrintable(slow.output));
}

// A board at another address, and one whose firmware expects another identification text (its report
// stays silent), both over TCP; --json for a script. The simulator saw nothing but the two reads.
void CliLinesE2eTest::scanReadsAddressAndReportWithoutWriting() {
    SimProcess seven;
    QVERIFY2(seven.start({QStringLiteral("--address"), QStringLiteral("7"), QStringLiteral("--verbose")}), qPrintable(seven.error()));
    SimProcess other;
    QVERIFY2(other.start({QStringLiteral("--preamble"), QStringLiteral("ZT-LINK-2024A")}), qPrintable(other.error()));
    const CliRun run = runCli({QStringLiteral("scan"), QStringLiteral("--tcp"), seven.tcpTarget(), QStringLiteral("--tcp"),
                               other.tcpTarget(), QStringLiteral("--json")},
                              {}, work_.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(run.standardOutput.contains(QStringLiteral(
                 "{\"link\":\"tcp\",\"host\":\"127.0.0.1\",\"port\":%1,\"rate\":null,\"address\":7,"
                 "\"report\":{\"kernel\":5,\"firmwareVersion\":16,\"programSpace\":499999}}")
                                             .arg(seven.tcpPort())),
             qPrintable(run.output));
    QVERIFY2(run.standardOutput.contains(
                 QStringLiteral("{\"link\":\"tcp\",\"host\":\"127.0.0.1\",\"port\":%1,\"rate\":null,\"address\":1,\"report\":null}")
                     .arg(other.tcpPort())),
             qPrintable(run.output));

    const CliRun plain = runCli({QStringLiteral("scan"), QStringLiteral("--tcp"), other.tcpTarget()}, {}, work_.path());
    QVERIFY2(plain.standardOutput.contains(QStringLiteral("another identification text than 'LUMIO-LINK-01'")), qPrintable(plain.output));

    QStringList requests;
    for (const QString& line : lines(seven.stop()))
        if (line.startsWith(QStringLiteral("in  [check ok]")))
            requests.push_back(line.section(QStringLiteral(" | "), 1).section(QStringLiteral(": "), -1));
    QCOMPARE(requests, (QStringList{QStringLiteral("address read"), QStringLiteral("attention"), QStringLiteral("hardware information")}));
}

// A refused connection is "not found" at once: well before any wait for an answer or a connection could
// have run out (3 s).
void CliLinesE2eTest::scanOfAClosedPortEndsAtOnce() {
    std::uint16_t closed = 0;
    {
        SimProcess sim;
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        closed = sim.tcpPort();
    }
    QElapsedTimer clock;
    clock.start();
    const CliRun run = runCli({QStringLiteral("scan"), QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(closed)}, {},
                              work_.path());
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.standardOutput, QString());
    QVERIFY2(run.standardError.endsWith(QStringLiteral("lumio: no board found (1 TCP endpoint; each asked for 300 ms)\n")),
             qPrintable(run.output));
}

// Three boards at once: one on a clean line, one losing frames, one pulled out part-way. The table (and
// the CSV) says which failed and why; the two others hold exactly the program.
void CliLinesE2eTest::parallelWriteTellsWhichBoardFailedAndWhy() {
    const QString program = work_.filePath(QStringLiteral("line.zt5"));
    const QByteArray image = toByteArray(programImageOfSize(1000, 11));
    QVERIFY(writeFile(program, image));
    const QString cleanHeld = work_.filePath(QStringLiteral("clean.held"));
    const QString lossyHeld = work_.filePath(QStringLiteral("lossy.held"));
    SimProcess clean;
    QVERIFY2(clean.start({QStringLiteral("--dump"), cleanHeld}), qPrintable(clean.error()));
    SimProcess lossy;
    QVERIFY2(lossy.start({QStringLiteral("--dump"), lossyHeld, QStringLiteral("--faults"), QStringLiteral("drop=0.05"),
                          QStringLiteral("--seed"), QStringLiteral("2"), QStringLiteral("--baud"), QStringLiteral("115200")}),
             qPrintable(lossy.error()));
    // A slow line, so there is time to pull it out.
    SimProcess pulled;
    QVERIFY2(pulled.start({QStringLiteral("--baud"), QStringLiteral("9600")}), qPrintable(pulled.error()));
    const QString report = work_.filePath(QStringLiteral("line.csv"));

    QProcess cli;
    cli.setWorkingDirectory(work_.path());
    cli.start(cliProgram(), {QStringLiteral("write"), program, QStringLiteral("--verify"), QStringLiteral("--report"), report,
                             QStringLiteral("--tcp"), clean.tcpTarget(), QStringLiteral("--baud"), QStringLiteral("115200"),
                             QStringLiteral("--serial"), lossy.ptyPath(), QStringLiteral("--tcp"), pulled.tcpTarget()});
    QString errors;
    // Its line of progress (not on a terminal: one for each tenth) says the write is under way.
    const QRegularExpression pulledUnderWay(QRegularExpression::escape(pulled.tcpTarget()) + QStringLiteral(" *: \\d+/\\d+ blocks"));
    QVERIFY(lumio::test::waitUntil(
        [&] {
            errors += QString::fromUtf8(cli.readAllStandardError());
            return errors.contains(pulledUnderWay);
        },
        30000));
    pulled.kill();
    QVERIFY(cli.waitForFinished(60000));
    errors += QString::fromUtf8(cli.readAllStandardError());
    const QString table = QString::fromUtf8(cli.readAllStandardOutput());
    const QString label = table + errors;
    QCOMPARE(cli.exitCode(), 1);

    const QStringList rows = lines(table);
    QCOMPARE(rows.size(), 4);
    QVERIFY2(rows[0].contains(QRegularExpression(QStringLiteral("^link +result +seconds +first difference +reason$"))), qPrintable(label));
    QVERIFY2(rows[1].contains(QRegularExpression(QStringLiteral("^%1 +ok +\\d+\\.\\d$").arg(QRegularExpression::escape(clean.tcpTarget())))),
             qPrintable(label));
    QVERIFY2(rows[2].contains(QRegularExpression(QStringLiteral("^%1 +ok +\\d+\\.\\d$").arg(QRegularExpression::escape(lossy.ptyPath())))),
             qPrintable(label));
    QVERIFY2(rows[3].contains(QRegularExpression(QStringLiteral("^%1 +failed +\\d+\\.\\d +link lost: ").arg(QRegularExpression::escape(pulled.tcpTarget())))),
             qPrintable(label));
    QVERIFY2(errors.endsWith(QStringLiteral("lumio: write failed on 1 of 3 boards\n")), qPrintable(label));
    QVERIFY2(lossy.stop().contains(QStringLiteral("drop")), "the lossy line lost frames");
    QCOMPARE(readFile(cleanHeld), image);
    QCOMPARE(readFile(lossyHeld), image);

    const QStringList csv = QString::fromUtf8(readFile(report)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(csv.size(), 4);
    QCOMPARE(csv[0], QStringLiteral("link,result,seconds,first_difference,reason"));
    QVERIFY2(csv[1].startsWith(clean.tcpTarget() + QStringLiteral(",ok,")) && csv[1].endsWith(QStringLiteral(",,")), qPrintable(csv[1]));
    QVERIFY2(csv[3].startsWith(pulled.tcpTarget() + QStringLiteral(",failed,")) && csv[3].contains(QStringLiteral(",,link lost: ")),
             qPrintable(csv[3]));
}

void CliLinesE2eTest::interruptedWriteEndsCleanly_data() {
    QTest::addColumn<int>("boards");
    QTest::newRow("one board") << 1;
    QTest::newRow("two boards") << 2;
}

// Ctrl+C during a write cancels it through the session: one line says the board holds an incomplete
// program, and the exit code is 130. Several boards are each cancelled, and the table says so.
void CliLinesE2eTest::interruptedWriteEndsCleanly() {
    QFETCH(int, boards);
    const QString program = work_.filePath(QStringLiteral("large.zt5"));
    QVERIFY(writeFile(program, toByteArray(programImageOfSize(40000, 4))));
    std::vector<std::unique_ptr<SimProcess>> sims;
    QStringList arguments{QStringLiteral("write"), program};
    for (int board = 0; board < boards; ++board) {
        sims.push_back(std::make_unique<SimProcess>());
        QVERIFY2(sims.back()->start({QStringLiteral("--baud"), QStringLiteral("115200")}), qPrintable(sims.back()->error()));
        arguments << QStringLiteral("--tcp") << sims.back()->tcpTarget();
    }
    QProcess cli;
    cli.setWorkingDirectory(work_.path());
    cli.start(cliProgram(), arguments);
    QString errors;
    QVERIFY(interruptMidTransfer(cli, errors));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 130);
    QStringList said;
    for (const QString& line : lines(errors))
        if (line.startsWith(QStringLiteral("lumio: "))) said.push_back(line);
    if (boards == 1) {
        QCOMPARE(said, QStringList{QStringLiteral("lumio: 写入已取消：目标板上的程序不完整，请重新写入！")});
        return;
    }
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.front().startsWith(QStringLiteral("lumio: write cancelled")), qPrintable(errors));
    const QStringList rows = lines(QString::fromUtf8(cli.readAllStandardOutput()));
    QCOMPARE(rows.size(), 3);
    for (const QString& row : rows.mid(1))
        QVERIFY2(row.contains(QRegularExpression(QStringLiteral(" cancelled +\\d+\\.\\d +写入已取消"))), qPrintable(row));
}

// Ctrl+C during a read: the output file keeps what it held, the line says so, exit code 130.
void CliLinesE2eTest::interruptedReadLeavesTheFileAlone() {
    const QString held = work_.filePath(QStringLiteral("held.zt5"));
    QVERIFY(writeFile(held, toByteArray(programImageOfSize(40000, 6))));
    SimProcess sim;
    QVERIFY2(sim.start({QStringLiteral("--baud"), QStringLiteral("115200"), QStringLiteral("--image"), held}), qPrintable(sim.error()));
    const QString output = work_.filePath(QStringLiteral("kept.zt5"));
    const QByteArray before("what the file held before");
    QVERIFY(writeFile(output, before));
    QProcess cli;
    cli.setWorkingDirectory(work_.path());
    cli.start(cliProgram(), {QStringLiteral("read"), output, QStringLiteral("--tcp"), sim.tcpTarget()});
    QString errors;
    QVERIFY(interruptMidTransfer(cli, errors));
    QCOMPARE(cli.exitCode(), 130);
    QStringList said;
    for (const QString& line : lines(errors))
        if (line.startsWith(QStringLiteral("lumio: "))) said.push_back(line);
    QCOMPARE(said, QStringList{QStringLiteral("lumio: read cancelled: %1 is unchanged").arg(output)});
    QCOMPARE(readFile(output), before);
}

QTEST_GUILESS_MAIN(CliLinesE2eTest)
#include "cli_lines_e2e_test.moc"
