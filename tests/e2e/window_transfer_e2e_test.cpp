// Transfers as the user sees them in the main window, against lumio-board-sim as a real process: the line
// beside the progress bar while a read or write runs, 取消 and Esc, the bar and the line after every
// ending; reading and verified writing on a line that loses one frame in twenty, in both editions; and
// the note about a locked board when it answers a read without program data.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include "core/model/program_image.h"
#include "tests/e2e/file_bytes.h"
#include "tests/e2e/program_images.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/window_support.h"
#include "tests/ui/support/programs.h"
#include "ui/app/main_window.h"
#include "ui/app/statement_list.h"
#include "ui/dialogs/password_dialog.h"
#include "ui/link/link_panel.h"

using namespace lumio;
using namespace lumio::testing;
using namespace lumio::test;

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// A paced line slow enough to watch a transfer of a few hundred blocks (about 0.3 s a block).
const QStringList kSlowLine{QStringLiteral("--baud"), QStringLiteral("2400")};
// One frame in twenty lost, either way; the seed makes the run repeatable.
const QStringList kLossyLine{QStringLiteral("--faults"), QStringLiteral("drop=0.05"), QStringLiteral("--seed"),
                             QStringLiteral("7")};

const char* kLockedNote = "目标板没有给出程序数据：它可能已加密，请先用 通信 → 设备解密。";

}  // namespace

class WindowTransferE2eTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void init() { makeParts(); }
    void cleanup() { clearParts(); }

    void cancelledReadLeavesTheProgram();
    void escCancelsAWriteAndStillClosesDialogs();
    void lossyLineReadsAndVerifies_data();
    void lossyLineReadsAndVerifies();
    void lockedBoardGetsANote_data();
    void lockedBoardGetsANote();

private:
    // The window of `edition` on a simulator started with `simArguments`, connected, shown and active.
    bool openWindow(Edition edition, const QStringList& simArguments);
    QPushButton* cancelButton() const { return window_->findChild<QPushButton*>(QStringLiteral("cancelTransferButton")); }
    QLabel* transferLine() const { return window_->findChild<QLabel*>(QStringLiteral("transferStatus")); }
    QProgressBar* bar() const { return qobject_cast<QProgressBar*>(window_->control(1018)); }
    QAction* cancelEntry() const { return window_->actionRegistry().action(ActionId::CancelTransfer); }
    LinkOperation operation() const { return window_->linkPanel()->link().operation(); }
    // Waits until the transfer line shows `kind` with at least `blocks` blocks done; the line seen last.
    QString waitForBlocks(const char* kind, int blocks);
    // Nothing pending: 取消 off, the line empty, the bar at 0.
    void expectAtRest(const char* after);
    // Stores the program as the board's memory and returns the simulator's arguments for it.
    QStringList boardHolding(const Bytes& image);
    bool waitIdle() {
        return waitUntil([&] { return operation() == LinkOperation::Idle; }, 30000);
    }
};

bool WindowTransferE2eTest::openWindow(Edition edition, const QStringList& simArguments) {
    if (!sim_->start(simArguments)) return false;
    window_ = openNetworkWindow(edition, path("zt_lumio.ini"), sim_->tcpPort(), *prompter_);
    if (!window_ || !connectNetwork(*window_)) return false;
    window_->show();
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get());
}

QString WindowTransferE2eTest::waitForBlocks(const char* kind, int blocks) {
    const QRegularExpression line(text("^%1 ([0-9]+)/([0-9]+) 块 · 重发 [0-9]+( · 剩余约 [0-9]+ (秒|分 [0-9]{2} 秒))?$")
                                      .arg(text(kind)));
    QString seen;
    waitUntil([&] {
        seen = transferLine()->text();
        const QRegularExpressionMatch match = line.match(seen);
        return match.hasMatch() && match.captured(1).toInt() >= blocks;
    }, 20000);
    return seen;
}

void WindowTransferE2eTest::expectAtRest(const char* after) {
    QVERIFY2(!cancelButton()->isEnabled(), after);
    QVERIFY2(!cancelEntry()->isEnabled(), after);
    QVERIFY2(transferLine()->text().isEmpty(), qPrintable(QString::fromLatin1(after) + transferLine()->text()));
    QVERIFY2(bar()->value() == 0, after);
}

QStringList WindowTransferE2eTest::boardHolding(const Bytes& image) {
    const QString file = path("board.zt5");
    writeFile(file, toByteArray(image));
    return {QStringLiteral("--image"), file};
}

// 读取 of a board program of 200 blocks, cancelled with 取消 part-way: the line told how far it was, the
// window's program is as it was (not even marked changed), and the bar and line are back at rest.
void WindowTransferE2eTest::cancelledReadLeavesTheProgram() {
    QVERIFY(openWindow(Edition::Current, kSlowLine + boardHolding(programImageOfSize(10000, 3))));
    setStore(window_->document(), StoreRef::main(), numberedStore(5));
    markSaved(window_->document());
    const QList<int> before = numbersOf(window_->program().main);
    expectAtRest("before");

    prompter_->yes();
    window_->actionRegistry().trigger(ActionId::ReadAll);
    const QString seen = waitForBlocks("读取", 3);
    QVERIFY2(seen.contains(QStringLiteral("/200 ")), qPrintable(seen));
    QVERIFY(cancelButton()->isEnabled() && cancelEntry()->isEnabled());
    QCOMPARE(bar()->maximum(), 200);
    QVERIFY(bar()->value() >= 2);

    cancelButton()->click();
    QCOMPARE(operation(), LinkOperation::Idle);
    QCOMPARE(numbersOf(window_->program().main), before);
    QVERIFY(!window_->isModified());
    QCOMPARE(window_->statusBar()->currentMessage(), text("读取已取消，编辑器中的程序未改变。"));
    QCOMPARE(prompter_->prompts.size(), 1);  // the question alone: a note, no box
    expectAtRest("after the cancel");
}

// 写入 part-way: Esc in a dialog opened meanwhile closes the dialog and leaves the write alone; Esc in
// the main window cancels the write, which says what the board holds now. With nothing pending Esc
// does nothing.
void WindowTransferE2eTest::escCancelsAWriteAndStillClosesDialogs() {
    QVERIFY(openWindow(Edition::Current, kSlowLine));
    setStore(window_->document(), StoreRef::main(), numberedStore(300));
    prompter_->yes();
    qobject_cast<QPushButton*>(window_->control(1012))->click();
    QVERIFY2(!waitForBlocks("写入", 2).isEmpty(), qPrintable(promptsText(*prompter_)));

    bool closed = false;
    whenModalShown<Cjiami_dlg>([&closed](Cjiami_dlg& dialog) {
        QTest::keyClick(dialog.passwordEdit(), Qt::Key_Escape);
        closed = !dialog.isVisible();
    });
    window_->linkPanel()->decrypt();
    QVERIFY(closed);
    QCOMPARE(operation(), LinkOperation::WriteAll);
    const QString goingOn = waitForBlocks("写入", 4);
    QVERIFY2(!goingOn.isEmpty(), "the write goes on after the dialog");

    // The offscreen platform does not hand the activation back as a window manager does.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_->mainList(), Qt::Key_Escape);
    QCOMPARE(operation(), LinkOperation::Idle);
    QCOMPARE(prompter_->prompts.size(), 2);
    QCOMPARE(prompter_->prompts[1].text, text("写入已取消：目标板上的程序不完整，请重新写入！"));
    QCOMPARE(prompter_->prompts[1].caption, text("注意"));
    expectAtRest("after Esc");

    QTest::keyClick(window_->mainList(), Qt::Key_Escape);
    QCOMPARE(prompter_->prompts.size(), 2);
    QCOMPARE(window_->program().main.count(), size_t{300});
}

void WindowTransferE2eTest::lossyLineReadsAndVerifies_data() {
    QTest::addColumn<Edition>("edition");
    QTest::newRow("current") << Edition::Current;
    QTest::newRow("classic") << Edition::Classic;
}

// On a line that loses one frame in twenty 读取 brings the board's program and 写入 with 校验 finds the
// board holding the window's, each with its message alone; the line and the bar end at rest.
void WindowTransferE2eTest::lossyLineReadsAndVerifies() {
    QFETCH(Edition, edition);
    Program onBoard;
    onBoard.main = numberedStore(60, 100);
    QVERIFY(openWindow(edition, kLossyLine + boardHolding(buildProgramImage(onBoard, edition))));

    prompter_->yes();
    window_->actionRegistry().trigger(ActionId::ReadAll);
    QVERIFY2(waitInformed(*prompter_, text("全部数据已读取完毕！")), qPrintable(promptsText(*prompter_)));
    QCOMPARE(numbersOf(window_->program().main), numbersOf(onBoard.main));
    QVERIFY(waitIdle());
    expectAtRest("after the read");

    setStore(window_->document(), StoreRef::main(), numberedStore(80, 500));
    prompter_->reset();
    prompter_->yes();
    window_->actionRegistry().trigger(ActionId::WriteAll);
    QVERIFY2(waitWrittenAndVerified(*prompter_, 30000), qPrintable(promptsText(*prompter_)));
    QCOMPARE(prompter_->prompts.size(), 2);
    QVERIFY(waitIdle());
    expectAtRest("after the verified write");
    QVERIFY2(sim_->stop().contains(QStringLiteral("drop")), "the schedule lost frames");
}

void WindowTransferE2eTest::lockedBoardGetsANote_data() { lossyLineReadsAndVerifies_data(); }

// A locked board answers a read without program data: 读取 shows "数据出错" and 写入 with 校验 its verdict
// line, as before, and the status line says the board may be locked. The window's program stays.
void WindowTransferE2eTest::lockedBoardGetsANote() {
    QFETCH(Edition, edition);
    QVERIFY(openWindow(edition, {}));
    whenModalShown<Cjiami_dlg>([](Cjiami_dlg& dialog) {
        dialog.passwordEdit()->setText(QStringLiteral("secret"));
        dialog.confirmationEdit()->setText(QStringLiteral("secret"));
        dialog.accept();
    });
    window_->actionRegistry().trigger(ActionId::Lock);
    QVERIFY2(waitInformed(*prompter_, text("加密成功"), 5000), qPrintable(promptsText(*prompter_)));
    setStore(window_->document(), StoreRef::main(), numberedStore(12));
    markSaved(window_->document());

    prompter_->reset();
    prompter_->yes();
    window_->actionRegistry().trigger(ActionId::ReadAll);
    QVERIFY2(waitInformed(*prompter_, text("数据出错"), 5000), qPrintable(promptsText(*prompter_)));
    QVERIFY(waitIdle());
    QCOMPARE(window_->statusBar()->currentMessage(), text(kLockedNote));
    QCOMPARE(window_->program().main.count(), size_t{12});
    expectAtRest("after the refused read");

    window_->statusBar()->clearMessage();
    prompter_->reset();
    prompter_->yes();
    window_->actionRegistry().trigger(ActionId::WriteAll);
    QVERIFY2(waitInformed(*prompter_, text("全部数据已写入！\n校验失败：无法读回目标板程序！"), 10000),
             qPrintable(promptsText(*prompter_)));
    QVERIFY(waitIdle());
    QCOMPARE(window_->statusBar()->currentMessage(), text(kLockedNote));
    expectAtRest("after the unverified write");
}

QTEST_MAIN(WindowTransferE2eTest)
#include "window_transfer_e2e_test.moc"
