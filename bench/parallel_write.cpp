// lumio write to several boards at once, timed as whole processes against lumio-board-sim programs on
// their pseudo-terminals, each line paced at 115,200 baud in both directions: one board alone, then the
// same program to N boards in one command. The goal: N boards within 1.2 times the time of one. Every
// board must then hold exactly the program (each simulator's --dump).
// Usage: parallel_write [--size BYTES] [--boards N] [--verify]   (defaults: 100,000 bytes, 4 boards)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/program_images.h"
#include "tests/e2e/sim_process.h"

using namespace lumio;

namespace {

struct Timed {
    bool ok = false;
    double seconds = 0;
};

// One lumio write to the boards' pseudo-terminals; ok when it exits 0 and every board holds the image.
Timed timeWrite(const QString& program, const QByteArray& image, const std::vector<std::unique_ptr<test::SimProcess>>& boards,
                const QStringList& dumps, bool verify) {
    for (const QString& dump : dumps) QFile::remove(dump);
    QStringList arguments{QStringLiteral("write"), program, QStringLiteral("--baud"), QStringLiteral("115200")};
    if (verify) arguments << QStringLiteral("--verify");
    for (const auto& board : boards) arguments << QStringLiteral("--serial") << board->ptyPath();
    QProcess cli;
    cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    cli.start(test::cliProgram(), arguments);
    const bool finished = cli.waitForFinished(600000);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    bool held = true;
    for (size_t index = 0; index < boards.size(); ++index) {
        QFile dump(dumps[static_cast<qsizetype>(index)]);
        held = held && dump.open(QIODevice::ReadOnly) && dump.readAll() == image;
    }
    if (boards.size() > 1) std::printf("%s", cli.readAllStandardOutput().constData());
    return {finished && cli.exitCode() == 0 && held, seconds};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::size_t size = 100000;
    int count = 4;
    bool verify = false;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--verify") == 0) verify = true;
        if (index + 1 >= argc) continue;
        if (std::strcmp(argv[index], "--size") == 0) size = std::stoul(argv[index + 1]);
        if (std::strcmp(argv[index], "--boards") == 0) count = std::stoi(argv[index + 1]);
    }
    QTemporaryDir work;
    const Bytes bytes = test::programImageOfSize(size, 17);
    const QByteArray image(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QString program = work.filePath(QStringLiteral("program.zt5"));
    QFile file(program);
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size()) return 1;
    file.close();

    std::vector<std::unique_ptr<test::SimProcess>> boards;
    QStringList dumps;
    for (int index = 0; index < count; ++index) {
        dumps.push_back(work.filePath(QStringLiteral("board%1.held").arg(index)));
        boards.push_back(std::make_unique<test::SimProcess>());
        if (!boards.back()->start({QStringLiteral("--baud"), QStringLiteral("115200"), QStringLiteral("--dump"), dumps.back()})) {
            std::fprintf(stderr, "simulator did not start: %s\n", qPrintable(boards.back()->error()));
            return 1;
        }
    }
    const std::size_t blocks = (image.size() + 49) / 50;
    std::printf("image %lld bytes, %zu blocks, pseudo-terminals at 115200 baud%s\n", static_cast<long long>(image.size()),
                blocks, verify ? ", with --verify" : "");
    std::vector<std::unique_ptr<test::SimProcess>> first;
    first.push_back(std::move(boards.front()));
    const Timed one = timeWrite(program, image, first, {dumps.front()}, verify);
    boards.front() = std::move(first.front());
    std::printf("one board:  %s %.3f s\n", one.ok ? "done" : "FAILED", one.seconds);
    const Timed all = timeWrite(program, image, boards, dumps, verify);
    std::printf("%d boards:   %s %.3f s, %.3f times one board's (goal: 1.2 at most)\n", count, all.ok ? "done" : "FAILED",
                all.seconds, one.seconds > 0 ? all.seconds / one.seconds : 0.0);
    return one.ok && all.ok ? 0 : 1;
}
