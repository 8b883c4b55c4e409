// lumio firmware against lumio-board-sim as a real process: both chips, both variants, over TCP and the
// pseudo-terminal; a chip without an image; declining the question.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/e2e/sim_process.h"

using namespace lumio::test;

namespace {

// Writes `size` bytes of a fixed pattern to `path`; false if the open fails or fewer bytes go out.
bool writeImage(const QString& path, int size) {
    QByteArray bytes(size, '\0');
    // Each byte is (7i + i/251) mod 256, so the data is not constant: i = 1 gives 7, and i = 251
    // gives 222 where 7i alone would give 221.
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == size;
}

}  // namespace

class FirmwareE2eTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(images_.isValid());
        // Images are named after the chip with .bin, the file name the firmware command looks for
        // in --image-dir.
        QVERIFY(writeImage(images_.filePath(QStringLiteral("at32f403avgt7.bin")), 97580));
        QVERIFY(writeImage(images_.filePath(QStringLiteral("stm32g0b0.bin")), 90484));
    }

    void upgradeEachChipAndVariant_data() {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("serial");
        QTest::addColumn<bool>("fast");
        // Four rows cover both chips, both pipes and both speeds: each chip appears once on each
        // pipe and once at each speed.
        QTest::newRow("at32 tcp") << QStringLiteral("at32f403avgt7") << false << false;
        QTest::newRow("stm32 tcp fast") << QStringLiteral("stm32g0b0") << false << true;
        QTest::newRow("at32 pty fast") << QStringLiteral("at32f403avgt7") << true << true;
        QTest::newRow("stm32 pty") << QStringLiteral("stm32g0b0") << true << false;
    }

    void upgradeEachChipAndVariant() {
        QFETCH(QString, chip);
        QFETCH(bool, serial);
        QFETCH(bool, fast);
        SimProcess sim;
        QVERIFY2(sim.start({QStringLiteral("--chip"), chip}), qPrintable(sim.error()));
        // --yes answers the questions in advance, so the run needs no input.
        QStringList arguments{QStringLiteral("firmware"), QStringLiteral("--yes"), QStringLiteral("--image-dir"), images_.path()};
        if (fast) arguments << QStringLiteral("--fast");
        arguments << (serial ? QStringList{QStringLiteral("--serial"), sim.ptyPath()}
                             : QStringList{QStringLiteral("--tcp"), sim.tcpTarget()});
        const CliRun run = runCli(arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        // The completion text must appear, and the output must name the chip the board reported.
        QVERIFY2(run.output.contains(QString::fromUtf8("固件已更新为当前适用版本！")), qPrintable(run.output));
        QVERIFY(run.output.contains(chip));
    }

    // The simulator reports gd32f303, for which initTestCase wrote no image, so the run ends with
    // exit code 1.
    void chipWithoutImageFails() {
        SimProcess sim;
        QVERIFY2(sim.start({QStringLiteral("--chip"), QStringLiteral("gd32f303")}), qPrintable(sim.error()));
        const CliRun run = runCli({QStringLiteral("firmware"), QStringLiteral("--yes"), QStringLiteral("--image-dir"),
                                images_.path(), QStringLiteral("--tcp"), sim.tcpTarget()});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(QString::fromUtf8("找不到资源")), qPrintable(run.output));
        // The note beside the box names the chip that answered and the chips there are images for.
        QVERIFY2(run.output.contains(QString::fromUtf8("目标板报告的芯片 gd32f303（本程序只有这些芯片的固件：")),
                 qPrintable(run.output));
    }

    void missingImageNamesTheFileAndTheFoldersSearched() {
        // An empty --image-dir, so stm32g0b0.bin is not found there although images_ holds it.
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        SimProcess sim;
        QVERIFY2(sim.start({QStringLiteral("--chip"), QStringLiteral("stm32g0b0")}), qPrintable(sim.error()));
        const CliRun run = runCli({QStringLiteral("firmware"), QStringLiteral("--yes"), QStringLiteral("--image-dir"),
                                   empty.path(), QStringLiteral("--tcp"), sim.tcpTarget()});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(QString::fromUtf8("找不到资源")), qPrintable(run.output));
        // The note must list the --image-dir path as the first folder searched; the match ends at
        // the separator after it, so later entries are not pinned.
        const QString note = QString::fromUtf8("目标板报告的芯片 stm32g0b0，需要固件文件 stm32g0b0.bin，依次查找过：1. ") +
                             empty.path() + QStringLiteral("；");
        QVERIFY2(run.output.contains(note), qPrintable(run.output));
        QVERIFY2(run.output.contains(QString::fromUtf8("程序内置固件：")), qPrintable(run.output));
    }

    void declinedQuestionsSendNothing_data() {
        QTest::addColumn<QByteArray>("answers");
        QTest::newRow("first question") << QByteArray("n\n");
        // Accepting the first question and declining the second must cancel just as well.
        QTest::newRow("chip and image") << QByteArray("y\nn\n");
    }

    void declinedQuestionsSendNothing() {
        QFETCH(QByteArray, answers);
        SimProcess sim;
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        // No --yes here, so the questions are put and `answers` replies to them.
        const CliRun run = runCli({QStringLiteral("firmware"), QStringLiteral("--image-dir"), images_.path(),
                                QStringLiteral("--tcp"), sim.tcpTarget()},
                               answers);
        // Declining is cancelling: exit code 130.
        QCOMPARE(run.exitCode, 130);
        // Only the absence of the update text is checked here.
        QVERIFY(!run.output.contains(QString::fromUtf8("固件已更新")));
    }

private:
    // Filled once by initTestCase and shared by every test function; QTemporaryDir removes it when
    // the test object goes.
    QTemporaryDir images_;
};

QTEST_GUILESS_MAIN(FirmwareE2eTest)
#include "firmware_e2e_test.moc"
