// The lumio tool against lumio-board-sim as a real process, over TCP and over its pseudo-terminal.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "core/link/frames.h"
#include "core/model/program_image.h"
#include "tests/e2e/file_bytes.h"
#include "tests/e2e/program_images.h"
#include "tests/e2e/sim_process.h"
#include "tests/e2e/wait_until.h"
#include "tests/support/statements.h"

using namespace lumio;
using namespace lumio::test;

namespace {

}  // namespace

class CliE2eTest : public QObject {
    Q_OBJECT

private slots:
    void commandsAgainstBoard_data();
    void commandsAgainstBoard();
    void closedPortFailsFast();
    void usageErrors_data();
    void usageErrors();
    void simulatorKilledMidWrite_data();
    void simulatorKilledMidWrite();
    void boardExpectingAnotherIdentification();
    void clockSetThatTheBoardDidNotTake();
    void timeoutWhileTheBoardAnswers();
    void classicEdition();

private:
    QTemporaryDir work_;
};

void CliE2eTest::commandsAgainstBoard_data() {
    QTest::addColumn<bool>("overTcp");
    QTest::newRow("tcp") << true;
    QTest::newRow("pty") << false;
}

// One board, the commands in the order a user would give them, each with its exit code and output.
void CliE2eTest::commandsAgainstBoard() {
    QFETCH(bool, overTcp);
    QVERIFY(work_.isValid());
    SimProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.error()));
    const QStringList link = overTcp ? QStringList{QStringLiteral("--tcp"), sim.tcpTarget()}
                                     : QStringList{QStringLiteral("--serial"), sim.ptyPath(), QStringLiteral("--baud"),
                                                   QStringLiteral("115200")};
    const QString program = work_.filePath(QStringLiteral("program.zt5"));
    const QString readBack = work_.filePath(QStringLiteral("read.zt5"));
    const QString password = work_.filePath(QStringLiteral("password.txt"));
    const QByteArray image = toByteArray(programImageOfSize(7777, 9));
    QVERIFY(writeFile(program, image));
    QVERIFY(writeFile(password, "s3cret\n"));
    QFile::remove(readBack);

    struct Step {
        QStringList arguments;
        int exitCode;
        const char* pattern;
    };
    const Step steps[] = {
        {{"write", program, "--verify"}, 0, "全部数据已写入！[\\s\\S]*校验通过"},
        {{"read", readBack}, 0, "read 7777 bytes"},
        {{"lock", "--password-file", password}, 0, "^加密成功"},
        {{"read", readBack + ".locked"}, 1, "lumio: read failed: 数据出错"},
        {{"unlock", "--password-file", password}, 0, "^解密成功"},
        {{"clock", "--set"}, 0, "^系统的当前时间为：20\\d+年"},
        {{"clock"}, 0, "^系统的当前时间为：20\\d+年"},
        {{"address"}, 0, "^目标模块地址为 1\n"},
        {{"address", "--set", "1"}, 0, "^目标模块地址为 1\n"},
        {{"info", "--report", "1"}, 0, "^读取硬件信息成功:\n\n硬件内核"},
        {{"info", "--report", "2"}, 0, "^读取硬件信息成功：\n\n输入数量"},
        {{"clock", "--address", "7", "--timeout", "1"}, 1, "no answer from the board at address 7 within 1 s"},
    };
    for (const Step& step : steps) {
        const CliRun run = runCli(step.arguments + link);
        const QString label = step.arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") + run.output;
        QVERIFY2(run.exitCode == step.exitCode, qPrintable(label));
        QVERIFY2(QRegularExpression(QString::fromUtf8(step.pattern)).match(run.output).hasMatch(), qPrintable(label));
    }
    QCOMPARE(readFile(readBack), image);
    QVERIFY(!QFile::exists(readBack + QStringLiteral(".locked")));
}

void CliE2eTest::closedPortFailsFast() {
    std::uint16_t closedPort = 0;
    {
        SimProcess sim;
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        closedPort = sim.tcpPort();
    }
    const CliRun run = runCli({QStringLiteral("clock"), QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(closedPort)});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(QStringLiteral("建立连接失败")), qPrintable(run.output));
}

void CliE2eTest::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no link") << QStringList{"clock"} << "--tcp HOST:PORT or --serial DEVICE";
    QTest::newRow("both links") << QStringList{"clock", "--tcp", "127.0.0.1:1", "--serial", "/dev/null"}
                                << "--tcp HOST:PORT or --serial DEVICE";
    QTest::newRow("bad port") << QStringList{"clock", "--tcp", "127.0.0.1:x"} << "bad value for --tcp";
    QTest::newRow("bad address") << QStringList{"address", "--set", "300", "--tcp", "127.0.0.1:1"} << "bad address";
    QTest::newRow("bad report") << QStringList{"info", "--report", "3", "--tcp", "127.0.0.1:1"} << "--report 1 or";
    QTest::newRow("no file") << QStringList{"read", "--tcp", "127.0.0.1:1"} << "name one output file";
    QTest::newRow("no password") << QStringList{"unlock", "--password-file", "/nonexistent/pw", "--tcp", "127.0.0.1:1"}
                                 << "cannot read";
    QTest::newRow("short preamble") << QStringList{"clock", "--preamble", "ABC", "--tcp", "127.0.0.1:1"}
                                    << "'ABC': it has 3 characters; the identification text has exactly 13";
    QTest::newRow("preamble not ASCII") << QStringList{"clock", "--preamble", "ABCDEFGHIJKL\u00e9", "--tcp", "127.0.0.1:1"}
                                        << "not printable ASCII";
    QTest::newRow("unknown edition") << QStringList{"read", "x.zt5", "--edition", "old", "--tcp", "127.0.0.1:1"}
                                     << "(current or classic)";
    QTest::newRow("classic firmware") << QStringList{"firmware", "--edition", "classic", "--yes", "--tcp", "127.0.0.1:1"}
                                      << "the classic editor has no firmware upgrade";
}

void CliE2eTest::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const CliRun run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.output.contains(message), qPrintable(run.output));
}

void CliE2eTest::simulatorKilledMidWrite_data() { commandsAgainstBoard_data(); }

void CliE2eTest::simulatorKilledMidWrite() {
    QFETCH(bool, overTcp);
    SimProcess sim;
    QVERIFY2(sim.start({QStringLiteral("--baud"), QStringLiteral("115200")}), qPrintable(sim.error()));
    const QString program = work_.filePath(QStringLiteral("large.zt5"));
    QVERIFY(writeFile(program, toByteArray(programImageOfSize(40000, 4))));
    QProcess cli;
    // The line's rate is the board's: on its pseudo-terminal the simulator hears nothing at another.
    cli.start(cliProgram(), QStringList{QStringLiteral("write"), program} +
                                (overTcp ? QStringList{QStringLiteral("--tcp"), sim.tcpTarget()}
                                         : QStringList{QStringLiteral("--serial"), sim.ptyPath(), QStringLiteral("--baud"),
                                                       QStringLiteral("115200")}));
    // The board goes away once the first progress line shows the write is under way.
    QVERIFY(lumio::test::waitUntil([&] { return cli.readAllStandardError().contains("blocks"); }, 20000));
    sim.kill();
    QVERIFY(cli.waitForFinished(10000));
    QCOMPARE(cli.exitCode(), 1);
    const QString errors = QString::fromUtf8(cli.readAllStandardError());
    QVERIFY2(errors.contains(QStringLiteral("lumio: link to")) && errors.contains(QStringLiteral("lost")), qPrintable(errors));
    // The line that says why is the last one: nothing of the link's own words trails it.
    const QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty() && lines.back().startsWith(QStringLiteral("lumio: link to")), qPrintable(errors));
}

// A board whose firmware expects another identification text answers nothing the built-in text opens;
// lumio reaches it through the settings file of its working directory, as the editor does, and through
// --preamble, and says what it sent when the board stays silent.
void CliE2eTest::boardExpectingAnotherIdentification() {
    const QString identification = QStringLiteral("ZT-LINK-2024A");
    const QByteArray image = toByteArray(programImageOfSize(3456, 4));
    QVERIFY(writeFile(work_.filePath(QStringLiteral("board.zt5")), image));
    SimProcess sim;
    QVERIFY2(sim.start({QStringLiteral("--preamble"), identification, QStringLiteral("--image"),
                        work_.filePath(QStringLiteral("board.zt5"))}),
             qPrintable(sim.error()));
    const QStringList link{QStringLiteral("--tcp"), sim.tcpTarget()};

    QTemporaryDir plain;
    const CliRun silent = runCli(QStringList{"info", "--timeout", "2"} + link, {}, plain.path());
    QCOMPARE(silent.exitCode, 1);
    QVERIFY2(silent.output.contains(QStringLiteral("no answer from the board at address 1 within 2 s")) &&
                 silent.output.contains(QStringLiteral("'LUMIO-LINK-01'")) && silent.output.contains(QStringLiteral("--preamble")),
             qPrintable(silent.output));

    const QString byOption = plain.filePath(QStringLiteral("option.zt5"));
    const CliRun option = runCli(QStringList{"read", byOption, "--preamble", identification} + link, {}, plain.path());
    QVERIFY2(option.exitCode == 0, qPrintable(option.output));
    QCOMPARE(readFile(byOption), image);

    QTemporaryDir configured;
    QVERIFY(writeFile(configured.filePath(QStringLiteral("zt_lumio.ini")),
                      "[canshu_v2]\r\ncom_num=0\r\npreamble_id=" + identification.toLatin1() + "\r\n"));
    const QString bySettings = configured.filePath(QStringLiteral("settings.zt5"));
    const CliRun settings = runCli(QStringList{"read", bySettings} + link, {}, configured.path());
    QVERIFY2(settings.exitCode == 0, qPrintable(settings.output));
    QCOMPARE(readFile(bySettings), image);
    const CliRun written = runCli(QStringList{"write", bySettings, "--verify"} + link, {}, configured.path());
    QVERIFY2(written.exitCode == 0 && written.output.contains(QStringLiteral("校验通过")), qPrintable(written.output));

    // A preamble_id the board cannot be told is said, and the built-in text goes out.
    QTemporaryDir misconfigured;
    QVERIFY(writeFile(misconfigured.filePath(QStringLiteral("zt_lumio.ini")), "[canshu_v2]\r\npreamble_id=ZT-LINK\r\n"));
    const CliRun warned = runCli(QStringList{"clock", "--timeout", "1"} + link, {}, misconfigured.path());
    QCOMPARE(warned.exitCode, 1);
    QVERIFY2(warned.output.contains(QStringLiteral("preamble_id 'ZT-LINK' is not 13 printable ASCII characters")),
             qPrintable(warned.output));
}

// A board that does not take the time it is sent (a lost request, a clock that does not run) still
// answers the read that follows, with its own old time: lumio clock --set must not call that a success.
void CliE2eTest::clockSetThatTheBoardDidNotTake() {
    QTcpServer board;
    QVERIFY(board.listen(QHostAddress::LocalHost));
    const Bytes readClock = readRequest(1, reg::kClock);
    // 2011-01-01 00:00:00, a Saturday: second, minute, hour, weekday, day, month, year - 2000.
    Bytes reply{'\x01', static_cast<char>(kReadCode), '\x07', '\x00', '\x00', '\x00', '\x06', '\x01', '\x01', '\x0B'};
    appendCrc(reply);
    QByteArray received;
    QObject::connect(&board, &QTcpServer::newConnection, &board, [&] {
        QTcpSocket* socket = board.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
            received += socket->readAll();
            if (received.contains(QByteArray(readClock.data(), static_cast<qsizetype>(readClock.size()))))
                socket->write(reply.data(), static_cast<qsizetype>(reply.size()));
        });
    });
    QProcess lumio;
    lumio.start(cliProgram(), {QStringLiteral("clock"), QStringLiteral("--set"), QStringLiteral("--tcp"),
                               QStringLiteral("127.0.0.1:%1").arg(board.serverPort())});
    QVERIFY(waitUntil([&] { return lumio.state() == QProcess::NotRunning; }, 20000));
    const QString output = QString::fromUtf8(lumio.readAllStandardOutput() + lumio.readAllStandardError());
    QVERIFY2(lumio.exitCode() == 1, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("2011年1月1日")), qPrintable(output));
}

// --timeout bounds the whole command. When it runs out while the board is answering, the reason is the
// bound, not a silent board (which would send the user to check the address and the line), and the
// write ends as a cancel does, saying what it left on the board; with one board and with several.
void CliE2eTest::timeoutWhileTheBoardAnswers() {
    const QByteArray image = toByteArray(programImageOfSize(4000, 5));
    QVERIFY(writeFile(work_.filePath(QStringLiteral("slow.zt5")), image));
    SimProcess sim;
    SimProcess other;
    QVERIFY2(sim.start({QStringLiteral("--baud"), QStringLiteral("9600")}), qPrintable(sim.error()));
    QVERIFY2(other.start({QStringLiteral("--baud"), QStringLiteral("9600")}), qPrintable(other.error()));
    const QStringList write{QStringLiteral("write"), work_.filePath(QStringLiteral("slow.zt5")), QStringLiteral("--timeout"),
                            QStringLiteral("2")};
    const QStringList links[] = {{QStringLiteral("--tcp"), sim.tcpTarget()},
                                 {QStringLiteral("--tcp"), sim.tcpTarget(), QStringLiteral("--tcp"), other.tcpTarget()}};
    for (const QStringList& link : links) {
        const CliRun run = runCli(write + link);
        QVERIFY2(run.exitCode == 1, qPrintable(run.output));
        QVERIFY2(!run.output.contains(QStringLiteral("no answer from the board")), qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("gave up after 2 s (--timeout)")) &&
                     run.output.contains(QStringLiteral("目标板上的程序不完整")),
                 qPrintable(run.output));
    }
}

// --edition classic: the classic editor's image limit on reading and writing, and the image it writes for
// a current editor's file (no thread items; threads that held statements are named).
void CliE2eTest::classicEdition() {
    {
        Program program;
        program.main.insertAfter(kAppend, testing::rawStatement(true, 12, 2));
        program.thread(3).insertAfter(kAppend, testing::rawStatement(true, 12, 2));
        program.thread(3).insertAfter(kAppend, testing::rawStatement(true, 12, 2));
        const QString current = work_.filePath(QStringLiteral("with-threads.zt5"));
        QVERIFY(writeFile(current, toByteArray(buildProgramImage(program, Edition::Current))));
        const QString held = work_.filePath(QStringLiteral("held.zt5"));
        SimProcess board;
        QVERIFY2(board.start({QStringLiteral("--dump"), held}), qPrintable(board.error()));
        const CliRun written = runCli({"write", current, "--verify", "--edition", "classic", "--tcp", board.tcpTarget()});
        QVERIFY2(written.exitCode == 0, qPrintable(written.output));
        QVERIFY2(written.output.contains(QStringLiteral("1 threads with 2 statements are not written")), qPrintable(written.output));
        QCOMPARE(readFile(held), toByteArray(buildProgramImage(program, Edition::Classic)));
    }

    const QString large = work_.filePath(QStringLiteral("large-for-classic.zt5"));
    const QByteArray image = toByteArray(programImageOfSize(250000, 6));
    QVERIFY(writeFile(large, image));
    SimProcess sim;
    QVERIFY2(sim.start({QStringLiteral("--image"), large}), qPrintable(sim.error()));
    const QStringList link{QStringLiteral("--tcp"), sim.tcpTarget()};

    // A file the classic editor would refuse is the file failing (exit code 1), said as every command says it.
    const CliRun refused = runCli(QStringList{"write", large, "--edition", "classic"} + link);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.output.contains(QStringLiteral("refused: length field (程序文件过大：250000 字节，本版编辑器最多打开 199999 字节。)")),
             qPrintable(refused.output));

    const QString readBack = work_.filePath(QStringLiteral("classic-read.zt5"));
    const CliRun read = runCli(QStringList{"read", readBack, "--edition", "classic"} + link);
    QVERIFY2(read.exitCode == 1 && read.output.contains(QStringLiteral("read failed: 数据有误！")), qPrintable(read.output));
    QVERIFY(!QFile::exists(readBack));
    const CliRun current = runCli(QStringList{"read", readBack} + link);
    QVERIFY2(current.exitCode == 0, qPrintable(current.output));
    QCOMPARE(readFile(readBack), image);
}

QTEST_GUILESS_MAIN(CliE2eTest)
#include "cli_e2e_test.moc"
