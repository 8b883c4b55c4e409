// End-to-end transfers of a whole program with lumio-board-sim as a real process, timed. Each run prints
// its time, time per block and its ratio to the figure it is held against:
//   tcp     write of the image over loopback TCP, against 2 s for the whole image (0.2 ms a block);
//   pty     write and read of the image over the simulator's pseudo-terminal, the line paced at 115,200
//           baud in both directions, against the stop-and-wait bound of that line: (59-byte frame +
//           8-byte answer) x 10 bits per block, about 5.8 ms;
//   faults  write of the image over loopback TCP through the simulator's fault schedule, timed against a
//           clean write of the same image: the time each frame the schedule dropped cost on average.
// Usage: link_transfer [--size BYTES] [--only tcp|pty|faults] [--faults SPEC]
//   (defaults: 499,999 bytes; every run; faults "seed=1,drop=0.05" on a 50,000-byte image, 1,000 blocks)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "link/device_link.h"
#include "tests/e2e/program_images.h"
#include "tests/e2e/sim_process.h"

using namespace lumio;

namespace {

constexpr double kTcpBoundSeconds = 2.0;
constexpr double kBaud = 115200.0;
constexpr double kBlockFrameBytes = 59.0;
constexpr double kAnswerBytes = 8.0;
constexpr std::size_t kFaultImageSize = 50000;

enum class Pipe { Tcp, Pty };
enum class Transfer { Write, Read };

struct Run {
    Pipe pipe = Pipe::Tcp;
    Transfer transfer = Transfer::Write;
    QStringList simArguments;
};

struct Result {
    bool ok = false;
    double seconds = 0;
    QString simSummary;  // what the simulator printed when it stopped
};

Result timeTransfer(const Run& run, const Bytes& image) {
    QTemporaryFile imageFile;
    QStringList arguments = run.simArguments;
    if (run.pipe == Pipe::Pty) arguments << QStringLiteral("--baud") << QStringLiteral("115200");
    if (run.transfer == Transfer::Read) {
        if (!imageFile.open() || imageFile.write(image.data(), static_cast<qint64>(image.size())) != static_cast<qint64>(image.size())) {
            return {};
        }
        imageFile.flush();
        arguments << QStringLiteral("--image") << imageFile.fileName();
    }
    test::SimProcess sim;
    if (!sim.start(arguments)) {
        std::fprintf(stderr, "simulator did not start: %s\n", qPrintable(sim.error()));
        return {};
    }
    DeviceLink link;
    LinkSettings settings;
    settings.mode = run.pipe == Pipe::Tcp ? 1 : 0;
    settings.ipText = "127.0.0.1";
    settings.tcpPort = sim.tcpPort();
    link.setSettings(settings, sim.ptyPath());
    link.setSerialBaud(115200);
    if (run.pipe == Pipe::Tcp) {
        link.connectNetwork();
        if (!QTest::qWaitFor([&] { return link.isNetworkConnected(); }, 5000)) return {};
    } else if (!link.openSerial()) {
        return {};
    }
    // A plain event loop, ended by the operation's end: QTest::qWaitFor naps between its rounds, which
    // would be timed along with the link.
    const LinkOperation operation = run.transfer == Transfer::Write ? LinkOperation::WriteAll : LinkOperation::ReadAll;
    QEventLoop loop;
    bool ended = false;
    Outcome outcome = Outcome::Failed;
    QByteArray read;
    QObject::connect(&link, &DeviceLink::operationEnded, &loop, [&](LinkOperation which, Outcome how) {
        if (which != operation) return;
        ended = true;
        outcome = how;
        loop.quit();
    });
    QObject::connect(&link, &DeviceLink::imageRead, &loop, [&](const QByteArray& bytes) { read = bytes; });
    QTimer::singleShot(1200000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    if (run.transfer == Transfer::Write) {
        link.writeAll(image);
    } else {
        link.readAll();
    }
    if (!ended) loop.exec();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    link.closeAll();
    const bool readRight = run.transfer == Transfer::Write || read == QByteArray(image.data(), static_cast<qsizetype>(image.size()));
    return {ended && outcome == Outcome::Completed && readRight, seconds, sim.stop()};
}

// "faults fired: drop 97, ..." -> 97.
int framesDropped(const QString& summary) {
    const auto match = QRegularExpression(QStringLiteral(R"(faults fired:.*\bdrop (\d+))")).match(summary);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

double blocksOf(const Bytes& image) {
    return static_cast<double>((image.size() + kTransferBlockSize - 1) / kTransferBlockSize);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::size_t size = 0;
    std::string only;
    QString faults = QStringLiteral("seed=1,drop=0.05");
    for (int index = 1; index + 1 < argc; index += 2) {
        if (std::strcmp(argv[index], "--size") == 0) size = std::stoul(argv[index + 1]);
        if (std::strcmp(argv[index], "--only") == 0) only = argv[index + 1];
        if (std::strcmp(argv[index], "--faults") == 0) faults = QString::fromLocal8Bit(argv[index + 1]);
    }
    const Bytes image = test::programImageOfSize(size != 0 ? size : 499999, 11);
    const double blocks = blocksOf(image);
    int failures = 0;
    if (only.empty() || only == "tcp" || only == "pty") {
        std::printf("image %zu bytes, %.0f blocks\n", image.size(), blocks);
    }
    if (only.empty() || only == "tcp") {
        const Result tcp = timeTransfer({Pipe::Tcp, Transfer::Write, {}}, image);
        failures += tcp.ok ? 0 : 1;
        std::printf("tcp loopback write: %s %.3f s, %.3f ms a block, %.2f of the 2 s figure\n",
                    tcp.ok ? "done" : "FAILED", tcp.seconds, tcp.seconds * 1000 / blocks, tcp.seconds / kTcpBoundSeconds);
    }
    if (only.empty() || only == "pty") {
        const double boundPerBlock = (kBlockFrameBytes + kAnswerBytes) * 10.0 / kBaud;
        for (const Transfer transfer : {Transfer::Write, Transfer::Read}) {
            const Result pty = timeTransfer({Pipe::Pty, transfer, {}}, image);
            failures += pty.ok ? 0 : 1;
            std::printf("pty at 115200 %s: %s %.3f s, %.3f ms a block, %.3f of the stop-and-wait bound (%.3f ms a block)\n",
                        transfer == Transfer::Write ? "write" : "read", pty.ok ? "done" : "FAILED", pty.seconds,
                        pty.seconds * 1000 / blocks, pty.seconds / (boundPerBlock * blocks), boundPerBlock * 1000);
        }
    }
    if (only.empty() || only == "faults") {
        const Bytes faultImage = size != 0 ? image : test::programImageOfSize(kFaultImageSize, 11);
        const double faultBlocks = blocksOf(faultImage);
        const Result clean = timeTransfer({Pipe::Tcp, Transfer::Write, {}}, faultImage);
        const Result lossy = timeTransfer({Pipe::Tcp, Transfer::Write, {QStringLiteral("--faults"), faults}}, faultImage);
        failures += clean.ok && lossy.ok ? 0 : 1;
        const int dropped = framesDropped(lossy.simSummary);
        std::printf("tcp loopback write of %.0f blocks, faults %s: clean %.3f s, with faults %s %.3f s; "
                    "%d frames dropped, %.3f s each on average\n",
                    faultBlocks, qPrintable(faults), clean.seconds, lossy.ok ? "done" : "FAILED", lossy.seconds, dropped,
                    dropped > 0 ? (lossy.seconds - clean.seconds) / dropped : 0.0);
    }
    return failures == 0 ? 0 : 1;
}
