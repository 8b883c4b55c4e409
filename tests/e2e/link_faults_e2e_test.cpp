// lumio on a line that loses one frame in twenty, either way: lumio-board-sim with a seeded drop schedule.
// Reading and a verified write succeed, and the board ends up holding exactly the file.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/e2e/file_bytes.h"
#include "tests/e2e/program_images.h"
#include "tests/e2e/sim_process.h"

using namespace lumio;
using namespace lumio::test;

namespace {

// 20 blocks: a few frames are lost each way, each costing half a second (seed 5 loses some in both runs).
constexpr std::size_t kImageSize = 1000;
const QStringList kLossyLine{QStringLiteral("--faults"), QStringLiteral("drop=0.05"), QStringLiteral("--seed"),
                             QStringLiteral("5")};

}  // namespace

class LinkFaultsE2eTest : public QObject {
    Q_OBJECT

private slots:
    void pipes_data() {
        QTest::addColumn<bool>("overTcp");
        QTest::newRow("tcp") << true;
        QTest::newRow("pty") << false;
    }

    void readRecoversFromLostFrames_data() { pipes_data(); }
    void readRecoversFromLostFrames() {
        QFETCH(bool, overTcp);
        QVERIFY(work_.isValid());
        const QString onBoard = work_.filePath(QStringLiteral("board.zt5"));
        const QString readInto = work_.filePath(QStringLiteral("read.zt5"));
        QFile::remove(readInto);
        const QByteArray image = toByteArray(programImageOfSize(kImageSize, 21));
        QVERIFY(writeFile(onBoard, image));
        SimProcess sim;
        QVERIFY2(sim.start(kLossyLine + QStringList{QStringLiteral("--image"), onBoard}), qPrintable(sim.error()));
        const CliRun run = runCli(QStringList{QStringLiteral("read"), readInto} + link(sim, overTcp));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QCOMPARE(readFile(readInto), image);
        QVERIFY2(sim.stop().contains(QStringLiteral("drop")), "the schedule lost frames");
    }

    void verifiedWriteRecoversFromLostFrames_data() { pipes_data(); }
    void verifiedWriteRecoversFromLostFrames() {
        QFETCH(bool, overTcp);
        QVERIFY(work_.isValid());
        const QString program = work_.filePath(QStringLiteral("program.zt5"));
        const QString held = work_.filePath(QStringLiteral("held.zt5"));
        QFile::remove(held);
        const QByteArray image = toByteArray(programImageOfSize(kImageSize, 22));
        QVERIFY(writeFile(program, image));
        SimProcess sim;
        QVERIFY2(sim.start(kLossyLine + QStringList{QStringLiteral("--dump"), held}), qPrintable(sim.error()));
        const CliRun run = runCli(QStringList{QStringLiteral("write"), program, QStringLiteral("--verify")} + link(sim, overTcp));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        // One message, after the read-back: the write and its verdict.
        QVERIFY2(run.output.contains(QString::fromUtf8("全部数据已写入！\n校验通过")), qPrintable(run.output));
        QVERIFY2(sim.stop().contains(QStringLiteral("drop")), "the schedule lost frames");
        QCOMPARE(readFile(held), image);
    }

private:
    static QStringList link(const SimProcess& sim, bool overTcp) {
        return overTcp ? QStringList{QStringLiteral("--tcp"), sim.tcpTarget()}
                       : QStringList{QStringLiteral("--serial"), sim.ptyPath(), QStringLiteral("--baud"),
                                     QStringLiteral("115200")};
    }

    QTemporaryDir work_;
};

QTEST_GUILESS_MAIN(LinkFaultsE2eTest)
#include "link_faults_e2e_test.moc"
