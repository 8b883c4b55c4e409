// DeviceLink against lumio-board-sim as a real process, over TCP and over its pseudo-terminal.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QSocketNotifier>
#include <QTimer>
#include <ctime>

#if defined(__linux__)
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#endif

#include "core/link/link_texts.h"
#include "core/link/write_verify.h"
#include "core/text/gbk.h"
#include "core/link/link_failure.h"
#include "link/link_captions.h"
#include "link/serial_transport.h"
#include "link/tcp_transport.h"
#include "tests/e2e/file_bytes.h"
#include "tests/e2e/link_support.h"
#include "tests/e2e/program_images.h"
#include "tests/e2e/wait_until.h"

using namespace lumio;
using namespace lumio::test;

// Lets Pipe be a column type in the QTest data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(lumio::test::Pipe)

namespace {

// Turns a GBK-encoded std::string, as the text functions give, into a QString for comparing with
// what the link's signals carry.
QString text(const std::string& gbk) { return QString::fromStdString(toUtf8(gbk)); }

// CPU time of this process, in milliseconds.
double processCpuMilliseconds() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

// End-to-end checks of DeviceLink; each slot with a _data twin runs once over TCP and once over
// the simulator's pseudo-terminal.
class LinkE2eTest : public QObject {
    Q_OBJECT

private slots:
    void pipes_data();
    void writeThenReadBack_data() { pipes_data(); }
    void writeThenReadBack();
    void lockedBoardRefusesRead_data() { pipes_data(); }
    void lockedBoardRefusesRead();
    void clockSetAndRead_data() { pipes_data(); }
    void clockSetAndRead();
    void reports_data() { pipes_data(); }
    void reports();
    void remoteLearning_data() { pipes_data(); }
    void remoteLearning();
    void closedPortFailsFast();
    void missingSerialPortSaysSo();
    void qtErrorsInTheUsersWords();
    void simulatorKilledMidWrite_data() { pipes_data(); }
    void simulatorKilledMidWrite();
    void cancelMidTransfer_data() { pipes_data(); }
    void cancelMidTransfer();
    void cancelRightAfterTheFastIdentifyKeepsTheConfiguredRate();
};

// The two rows every pipe-dependent slot reuses through its _data function.
void LinkE2eTest::pipes_data() {
    QTest::addColumn<Pipe>("pipe");
    QTest::newRow("tcp") << Pipe::Tcp;
    QTest::newRow("pty") << Pipe::Pty;
}

void LinkE2eTest::writeThenReadBack() {
    QFETCH(Pipe, pipe);
    SimProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.error()));
    LinkUnderTest under;
    QVERIFY(under.open(sim, pipe));
    // The caption tells which kind of link is open.
    QCOMPARE(under.link().caption(), pipe == Pipe::Tcp ? QStringLiteral("网络已连接") : QStringLiteral("串口已打开"));

    const Bytes image = programImageOfSize(5003, 3);
    // The event loop keeps turning while the transfer runs: a 10 ms timer keeps firing.
    int turns = 0;
    QTimer turnCounter;
    QObject::connect(&turnCounter, &QTimer::timeout, [&turns] { ++turns; });
    turnCounter.start(10);
    // With the second argument true the write is followed by a read-back, as the verdict and the
    // two-line message below show.
    under.link().writeAll(image, true);
    QCOMPARE(under.waitForEnd(LinkOperation::WriteAll), "Completed");
    // A positive count shows the transfer ran without blocking the event loop.
    QVERIFY(turns > 0);
    // One end, after the read-back, with its verdict; one box with both lines.
    QCOMPARE(under.record().finished.size(), 1);
    const auto size = static_cast<std::uint32_t>(image.size());
    // The read-back verdict must be Equal, with the image's size as its third field.
    QVERIFY(under.record().finished.first().verify == (VerifyVerdict{VerifyResult::Equal, 0, size}));
    QCOMPARE(under.record().messages, QList<QString>{text(writeDoneText() + "\n" + verifyOkText(image.size()))});

    under.record().ended.clear();
    under.link().readAll();
    QCOMPARE(under.waitForEnd(LinkOperation::ReadAll), "Completed");
    QCOMPARE(under.record().images.size(), 1);
    // The read returns exactly the bytes written.
    QCOMPARE(under.record().images.first(), toByteArray(image));
    QCOMPARE(under.record().messages.last(), text(readDoneText()));
}

void LinkE2eTest::lockedBoardRefusesRead() {
    QFETCH(Pipe, pipe);
    SimProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.error()));
    LinkUnderTest under;
    QVERIFY(under.open(sim, pipe));
    // Each step clears earlier ends, runs a command, waits for that operation's outcome and checks
    // the last message; clearing matters because waitForEnd would otherwise match the earlier end
    // of a repeated ReadAll or Decrypt at once.
    const auto step = [&](auto command, LinkOperation operation, const char* outcome, const std::string& message) {
        under.record().ended.clear();
        command();
        QCOMPARE(under.waitForEnd(operation), outcome);
        QCOMPARE(under.record().messages.last(), text(message));
    };
    // Encrypting with "secret" makes the board refuse reads until the same word decrypts it, as
    // the next steps show.
    step([&] { under.link().encrypt("secret"); }, LinkOperation::Encrypt, "Completed", *passwordResultText(0x0A));
    step([&] { under.link().readAll(); }, LinkOperation::ReadAll, "Refused", readBadFrameText());
    // The refused read ends for the NoData reason.
    QCOMPARE(under.record().finished.last().reason, EndReason::NoData);
    // A wrong word is refused; only the same word succeeds.
    step([&] { under.link().decrypt("wrong"); }, LinkOperation::Decrypt, "Refused", *passwordResultText(0x0D));
    step([&] { under.link().decrypt("secret"); }, LinkOperation::Decrypt, "Completed", *passwordResultText(0x0C));
    step([&] { under.link().readAll(); }, LinkOperation::ReadAll, "Completed", readDoneText());
}

void LinkE2eTest::clockSetAndRead() {
    QFETCH(Pipe, pipe);
    SimProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.error()));
    LinkUnderTest under;
    QVERIFY(under.open(sim, pipe));
    // A date the host clock is not at, so the read shows the set took.
    std::tm set{};
    // std::tm counts years from 1900 and months from 0, so the year field is 2031 - 1900 = 131 and
    // tm_mon 6 is July, shown below as month 7.
    set.tm_year = 2031 - 1900;
    set.tm_mon = 6;
    set.tm_mday = 14;
    // The date is a Monday, so tm_wday 1 agrees with it.
    set.tm_wday = 1;
    set.tm_hour = 9;
    set.tm_min = 30;
    set.tm_sec = 0;
    // Set and read go out back to back and only the read's end is awaited; the check relies on the
    // set reaching the board first.
    under.link().setClock(set);
    under.link().readClock();
    QCOMPARE(under.waitForEnd(LinkOperation::ReadClock), "Completed");
    const QString shown = under.record().messages.last();
    // Seconds are left out of the expected prefix.
    QVERIFY2(shown.startsWith(QStringLiteral("系统的当前时间为：2031年7月14日 星期1 9时30分")), qPrintable(shown));
}

void LinkE2eTest::reports() {
    QFETCH(Pipe, pipe);
    SimProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.error()));
    LinkUnderTest under;
    QVERIFY(under.open(sim, pipe));
    under.link().hardwareInfo();
    QCOMPARE(under.waitForEnd(LinkOperation::HardwareInfo), "Completed");
    under.link().hardwareInfo2();
    QCOMPARE(under.waitForEnd(LinkOperation::HardwareInfo2), "Completed");
    // Two reports, one per request; their headings end in an ASCII and a full-width colon
    // respectively.
    QCOMPARE(under.record().reports.size(), 2);
    QVERIFY(under.record().reports[0].startsWith(QStringLiteral("读取硬件信息成功:")));
    QVERIFY(under.record().reports[1].startsWith(QStringLiteral("读取硬件信息成功：")));
    under.link().readAddress();
    QCOMPARE(under.waitForEnd(LinkOperation::ReadAddress), "Completed");
    // The simulator started without options answers with address 1.
    QCOMPARE(under.record().messages.last(), text(addressText(1)));
}

void LinkE2eTest::remoteLearning() {
    QFETCH(Pipe, pipe);
    SimProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.error()));
    LinkUnderTest under;
    QVERIFY(under.open(sim, pipe));
    under.link().learnRemote(RemoteCodeKind::Radio);
    QCOMPARE(under.waitForEnd(LinkOperation::LearnRadio), "Completed");
    // The learned code is both emitted and kept by the link for later reading through learnedCode.
    QCOMPARE(under.record().learned, QList<QByteArray>{QByteArray::fromHex("a53c9601")});
    QCOMPARE(under.link().learnedCode(RemoteCodeKind::Radio), Bytes("\xA5\x3C\x96\x01"));
}

void LinkE2eTest::closedPortFailsFast() {
    // A port that was just listened on and closed again: nothing listens there.
    std::uint16_t closedPort = 0;
    {
        SimProcess sim;
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        // Read before the block ends and the simulator is destroyed.
        closedPort = sim.tcpPort();
    }
    DeviceLink link;
    LinkSettings settings;
    // Mode 1 is the network link, as LinkUnderTest::open also sets for TCP.
    settings.mode = 1;
    settings.ipText = "127.0.0.1";
    settings.tcpPort = closedPort;
    // The serial port name is left empty; only the network is used.
    link.setSettings(settings, {});
    int failures = 0;
    QString reason;
    QObject::connect(&link, &DeviceLink::connectFailed, [&](const QString& why) {
        ++failures;
        reason = why;
    });
    link.connectNetwork();
    // Asynchronous: the call returns at once, the failure follows well within the 3 s time-out.
    QCOMPARE(failures, 0);
    // Waiting the link's own connect time-out bounds the test by it.
    QVERIFY(lumio::test::waitUntil([&] { return failures > 0; }, kConnectTimeoutMilliseconds));
    QCOMPARE(link.caption(), QStringLiteral("网络已断开"));
    // The failure's heading is fixed; the reason carries the Qt error in the user's words.
    QCOMPARE(connectFailedText(), QStringLiteral("建立连接失败"));
    QCOMPARE(reason, text(linkFailureText(LinkFailure::ConnectionRefused)));
}

void LinkE2eTest::missingSerialPortSaysSo() {
    DeviceLink link;
    link.setSettings(LinkSettings{}, QStringLiteral("/dev/lumio-no-such-port"));
    QString reason;
    QObject::connect(&link, &DeviceLink::openFailed, [&reason](const QString& why) { reason = why; });
    // Opening a serial port answers at once: false, with openFailed already emitted.
    QVERIFY(!link.openSerial());
    QCOMPARE(reason, text(linkFailureText(LinkFailure::PortNotFound)));
}

// Qt's error kinds sorted into the user's: the table the transports apply.
void LinkE2eTest::qtErrorsInTheUsersWords() {
    // Each row pairs a Qt error with the LinkFailure the transports must map it to; a mismatch
    // prints the error's number.
    const struct {
        QSerialPort::SerialPortError error;
        LinkFailure failure;
    } serialCases[] = {
        {QSerialPort::DeviceNotFoundError, LinkFailure::PortNotFound},
        {QSerialPort::PermissionError, LinkFailure::PortUnavailable},
        {QSerialPort::OpenError, LinkFailure::PortUnavailable},
        {QSerialPort::ReadError, LinkFailure::DeviceRemoved},
        {QSerialPort::WriteError, LinkFailure::DeviceRemoved},
        {QSerialPort::ResourceError, LinkFailure::DeviceRemoved},
        {QSerialPort::NotOpenError, LinkFailure::DeviceRemoved},
        {QSerialPort::UnsupportedOperationError, LinkFailure::SettingsRefused},
        {QSerialPort::TimeoutError, LinkFailure::TimedOut},
        {QSerialPort::UnknownError, LinkFailure::Other},
    };
    for (const auto& c : serialCases) QVERIFY2(linkFailureOf(c.error) == c.failure, qPrintable(QString::number(c.error)));
    // Socket errors the same way; proxy and unknown errors both fall to Other.
    const struct {
        QAbstractSocket::SocketError error;
        LinkFailure failure;
    } socketCases[] = {
        {QAbstractSocket::ConnectionRefusedError, LinkFailure::ConnectionRefused},
        {QAbstractSocket::RemoteHostClosedError, LinkFailure::ConnectionClosed},
        {QAbstractSocket::HostNotFoundError, LinkFailure::HostNotFound},
        {QAbstractSocket::NetworkError, LinkFailure::HostUnreachable},
        {QAbstractSocket::SocketAccessError, LinkFailure::NoPermission},
        {QAbstractSocket::SocketResourceError, LinkFailure::SystemResources},
        {QAbstractSocket::SocketTimeoutError, LinkFailure::TimedOut},
        {QAbstractSocket::ProxyConnectionRefusedError, LinkFailure::Other},
        {QAbstractSocket::UnknownSocketError, LinkFailure::Other},
    };
    for (const auto& c : socketCases) QVERIFY2(linkFailureOf(c.error) == c.failure, qPrintable(QString::number(c.error)));
}

void LinkE2eTest::simulatorKilledMidWrite() {
    QFETCH(Pipe, pipe);
    SimProcess sim;
    // Paced like a real line, so the write is still running when the board goes away.
    QVERIFY2(sim.start({QStringLiteral("--baud"), QStringLiteral("115200")}), qPrintable(sim.error()));
    LinkUnderTest under;
    QVERIFY(under.open(sim, pipe));
    // 40000 bytes, long enough at 115200 baud to be killed part-way.
    under.link().writeAll(programImageOfSize(40000, 5));
    // The kill waits until progress reaches 5, so the transfer is surely under way.
    QVERIFY(lumio::test::waitUntil([&] { return under.record().lastProgress >= 5; }, 20000));
    sim.kill();
    // The write must end as LinkLost within 10 s of the kill.
    QCOMPARE(under.waitForEnd(LinkOperation::WriteAll, 10000), "LinkLost");
    QCOMPARE(under.record().lost, 1);
    QCOMPARE(under.record().messages.last(), text(linkLostText()));
    // The loss resets the progress to 0 and leaves the link idle with a disconnected caption.
    QCOMPARE(under.record().lastProgress, 0u);
    // What happened, in words: the pseudo-terminal's device went away, the peer closed the connection.
    QCOMPARE(under.record().lostReason,
             text(linkFailureText(pipe == Pipe::Tcp ? LinkFailure::ConnectionClosed : LinkFailure::DeviceRemoved)));
    QCOMPARE(under.link().caption(), pipe == Pipe::Tcp ? QStringLiteral("网络已断开") : QStringLiteral("串口未连接"));
    QCOMPARE(under.link().operation(), LinkOperation::Idle);

    // Nothing spins after the loss: half a second of event loop costs next to no CPU time.
    const double cpuBefore = processCpuMilliseconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(500);
    const double cpuUsed = processCpuMilliseconds() - cpuBefore;
    // The CPU time must stay under a fifth of the wall time: about 500 ms of waiting allows under
    // 100 ms of CPU.
    QVERIFY2(cpuUsed < 0.2 * static_cast<double>(wall.elapsed()), qPrintable(QStringLiteral("%1 ms CPU").arg(cpuUsed)));
    // Still one loss and one end: nothing repeats after the link goes.
    QCOMPARE(under.record().lost, 1);
    QCOMPARE(under.record().ended.size(), 1);
}

void LinkE2eTest::cancelMidTransfer() {
    QFETCH(Pipe, pipe);
    // The board holds a program of 800 blocks; paced like a real line, so there is time to cancel.
    QTemporaryDir work;
    // The board starts with its own program so that the later read has data to send.
    const QString onBoard = work.filePath(QStringLiteral("board.zt5"));
    QFile file(onBoard);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(toByteArray(programImageOfSize(40000, 7))) == 40000);
    file.close();
    SimProcess sim;
    QVERIFY2(sim.start({QStringLiteral("--baud"), QStringLiteral("115200"), QStringLiteral("--image"), onBoard}),
             qPrintable(sim.error()));
    LinkUnderTest under;
    QVERIFY(under.open(sim, pipe));
    // A verified write, cancelled once progress reaches 5.
    under.link().writeAll(programImageOfSize(40000, 6), true);
    QVERIFY(lumio::test::waitUntil([&] { return under.record().lastProgress >= 5; }, 20000));
    under.link().cancel();
    // A zero wait checks that the end was already recorded when cancel returned.
    QCOMPARE(under.waitForEnd(LinkOperation::WriteAll, 0), "Cancelled");
    QCOMPARE(under.record().messages.last(), text(writeCancelledText()));
    // Cancelling resets progress and frees the link for the next command.
    QCOMPARE(under.record().lastProgress, 0u);
    QCOMPARE(under.link().operation(), LinkOperation::Idle);

    // The link is ready for the next command at once: a read, itself cancelled part-way, hands over nothing.
    under.record().ended.clear();
    under.link().readAll();
    QVERIFY(lumio::test::waitUntil([&] { return under.record().lastProgress >= 1; }, 20000));
    under.link().cancel();
    QCOMPARE(under.waitForEnd(LinkOperation::ReadAll, 0), "Cancelled");
    // A cancelled read reports through a note, not a message.
    QCOMPARE(under.record().notes.last(), text(readCancelledText()));
    // Wait a while so that any late imageRead would have arrived; none may.
    QTest::qWait(300);
    QVERIFY(under.record().images.isEmpty());
}

// The fast upgrade switches the port to 115200 50 ms after its identify request. A cancel within those
// 50 ms returns the port to the configured rate at once; the switch still pending must not follow it
// and leave the port at 115200, where no later command reaches a board at the configured rate.
void LinkE2eTest::cancelRightAfterTheFastIdentifyKeepsTheConfiguredRate() {
#if defined(__linux__)
    // The test makes its own pseudo-terminal pair and keeps the master end, to watch what the link
    // sends and read the line's speed.
    int master = -1;
    int slave = -1;
    char slaveName[256] = {};
    QVERIFY(::openpty(&master, &slave, slaveName, nullptr, nullptr) == 0);
    LinkSettings settings;
    settings.mode = 0;
    DeviceLink link;
    link.setSettings(settings, QString::fromLocal8Bit(slaveName));
    // 9600 is the configured rate the port must end at.
    link.setSerialBaud(9600);
    QVERIFY(link.openSerial());
    // The identify request that starts the fast upgrade; its arrival opens the 50 ms window.
    const Bytes identify = readRequest(1, reg::kFirmware, 1152);
    QByteArray wire;
    bool cancelled = false;
    // Fires each time the link writes to the slave, so bytes collect in wire.
    QSocketNotifier readable(master, QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t count = ::read(master, buffer, sizeof buffer);
        if (count > 0) wire.append(buffer, count);
        // Cancel exactly once, as soon as the whole identify request is on the wire, inside the 50
        // ms before the switch.
        if (!cancelled && wire.contains(toByteArray(identify))) {
            cancelled = true;
            link.cancel();
        }
    });
    link.firmwareUpgrade(FirmwareRate::Fast, FirmwareCatalog{});
    // Wait up to 5 s for the identify request to arrive and the cancel to run.
    QVERIFY(waitUntil([&] { return cancelled; }, 5000));
    // 200 ms outlasts the 50 ms switch delay, so a switch left pending would have happened by now.
    QTest::qWait(200);
    termios line{};
    // The pair's line settings, read through the master end.
    QVERIFY(::tcgetattr(master, &line) == 0);
    QCOMPARE(::cfgetospeed(&line), speed_t{B9600});
    // The link closes its port before the test closes both ends of the pair.
    link.closeAll();
    ::close(slave);
    ::close(master);
#else
    // On other systems this test is skipped rather than failed.
    QSKIP("pseudo-terminals of the test's own are made on Linux");
#endif
}

QTEST_GUILESS_MAIN(LinkE2eTest)
#include "link_e2e_test.moc"
