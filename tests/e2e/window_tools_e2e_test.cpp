// The 工具 and 固件升级 menus of the main window against lumio-board-sim as a real process over TCP.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/e2e/sim_process.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/window_support.h"
#include "tests/ui/support/scripted_prompter.h"
#include "ui/app/main_window.h"
#include "ui/link/link_panel.h"
#include "ui/tools/command_wizard_dialog.h"
#include "ui/tools/terminal_dialog.h"

using namespace lumio;
using namespace lumio::testing;
using namespace lumio::test;

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

class WindowToolsE2eTest : public WindowTestBase {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and cleanup after it, so every test starts from
    // a fresh folder, simulator, prompter and window.
    void init() { makeParts(); }
    void cleanup() { clearParts(); }

    void firmwareUpgradeFromTheMenu() {
        QVERIFY(sim_->start({QStringLiteral("--chip"), QStringLiteral("stm32g0b0")}));
        // An image of a real size: 97,580 bytes, 1952 blocks, each acknowledged before the next.
        QByteArray image(97580, '\0');
        // Byte i is i*13 wrapped to 8 bits, so the image is not uniform; for example, byte 20
        // holds 260 − 256 = 4.
        for (int i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 13);
        QVERIFY(QDir().mkpath(path("images")));
        // The image is named after the chip passed to the simulator and is placed in the folder
        // that openWindow writes as firmware_dir.
        QVERIFY(writeFile(path("images/stm32g0b0.bin"), image));
        openWindow();
        // The question, then the chip, image and size: both answered Yes.
        prompter_->yes().yes();
        // Each operationEnded is recorded as "operation outcome" text, only to show in the failure
        // message if the success box never comes.
        QStringList endings;
        connect(&window_->linkPanel()->link(), &DeviceLink::operationEnded, this,
                [&endings](LinkOperation operation, Outcome outcome) {
                    endings << QStringLiteral("%1 %2").arg(linkOperationName(operation), outcomeName(outcome));
                });
        window_->findChild<QAction*>(QStringLiteral("actionFirmwareUpgrade"))->trigger();
        const bool done = waitInformed(*prompter_, text("固件已更新为当前适用版本！"));
        QVERIFY2(done, qPrintable(promptsText(*prompter_) + QStringLiteral("\nended: ") + endings.join(QStringLiteral(", "))));
        // prompts[0] and prompts[1] are the two questions answered Yes above, in the order they
        // were asked.
        QCOMPARE(prompter_->prompts[0].text, text("确认要升级处理器固件为当前适配版本吗？"));
        QCOMPARE(prompter_->prompts[0].caption, text("警告"));
        QVERIFY2(prompter_->prompts[1].text.contains(QStringLiteral("stm32g0b0")) &&
                     prompter_->prompts[1].text.contains(QStringLiteral("97580")),
                 qPrintable(prompter_->prompts[1].text));
        QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::Idle);
    }

    // 取消 during the upgrade: the line beside the bar told how far it was; the upgrade ends as
    // cancelled with the warning that the board holds part of an image, and the bar and line are at rest.
    void firmwareUpgradeCancels() {
        // At 9600 baud the transfer is still running when the cancel is clicked.
        QVERIFY(sim_->start({QStringLiteral("--chip"), QStringLiteral("stm32g0b0"), QStringLiteral("--baud"),
                             QStringLiteral("9600")}));
        QVERIFY(QDir().mkpath(path("images")));
        QVERIFY(writeFile(path("images/stm32g0b0.bin"), QByteArray(20000, '\x5A')));
        openWindow();
        auto* cancel = window_->findChild<QPushButton*>(QStringLiteral("cancelTransferButton"));
        auto* line = window_->findChild<QLabel*>(QStringLiteral("transferStatus"));
        QStringList endings;
        connect(&window_->linkPanel()->link(), &DeviceLink::operationEnded, this,
                [&endings](LinkOperation operation, Outcome outcome) {
                    endings << QStringLiteral("%1 %2").arg(linkOperationName(operation), outcomeName(outcome));
                });
        prompter_->yes().yes();
        window_->actionRegistry().trigger(ActionId::FirmwareUpgrade);
        // Checked straight after the trigger returns, so 取消 must already be enabled at that point.
        QVERIFY(cancel->isEnabled());
        // The cancel waits until at least five blocks are done with no resends, so it lands
        // part-way through the upgrade.
        const QRegularExpression progress(text("^固件 ([0-9]+)/403 块 · 重发 0"));
        QVERIFY2(waitUntil([&] {
            const QRegularExpressionMatch match = progress.match(line->text());
            return match.hasMatch() && match.captured(1).toInt() >= 5;
        }, 10000), qPrintable(line->text() + QLatin1Char('\n') + promptsText(*prompter_)));
        cancel->click();
        // The checks from here on do not wait, so the ending, the third prompt and the reset of
        // the bar and line must all happen within the click.
        QCOMPARE(endings, QStringList{QStringLiteral("FirmwareUpgrade Cancelled")});
        // Three prompts in all: the two questions and the 注意 warning that the cancel produces.
        QCOMPARE(prompter_->prompts.size(), 3);
        QCOMPARE(prompter_->prompts[2].caption, text("注意"));
        QVERIFY(!cancel->isEnabled());
        QVERIFY(line->text().isEmpty());
        QCOMPARE(qobject_cast<QProgressBar*>(window_->control(1018))->value(), 0);
    }

    void debugTerminalSendsAndShowsTheReply() {
        QVERIFY(sim_->start());
        openWindow();
        auto* entry = window_->findChild<QAction*>(QStringLiteral("actionDebugTerminal"));
        entry->trigger();
        // Triggered twice, yet exactly one terminal must exist afterwards.
        entry->trigger();
        const QList<Ctiaoshi_helper_dlg*> terminals = window_->findChildren<Ctiaoshi_helper_dlg*>();
        QCOMPARE(terminals.size(), 1);
        Ctiaoshi_helper_dlg& terminal = *terminals.front();
        // While the terminal is open the link stays in DebugTerminal; the check after close
        // expects Idle again.
        QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::DebugTerminal);
        qobject_cast<QCheckBox*>(terminal.control(1064))->setChecked(true);
        qobject_cast<QCheckBox*>(terminal.control(1057))->setChecked(true);
        // Read the board clock by hand: the reply is 01 69 07 and seven bytes.
        qobject_cast<QLineEdit*>(terminal.control(1056))->setText(QStringLiteral("1 69 0 15 0 0 4C 7"));
        qobject_cast<QPushButton*>(terminal.control(1055))->click();
        auto* received = qobject_cast<QPlainTextEdit*>(terminal.control(1027));
        // Only the first three reply bytes are fixed; the seven clock bytes that follow vary from
        // run to run.
        QVERIFY(waitUntil([&] { return received->toPlainText().startsWith(QStringLiteral("01 69 07 ")); }, 5000));
        terminal.close();
        QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::Idle);
    }

    // The wizard against a relay board: its status frame reaches the wizard, which shows it below the
    // command, explained; a command without a reply says so, and the link is Idle after each answer.
    void commandWizardShowsTheRelayBoardsAnswer() {
        QVERIFY(sim_->start({QStringLiteral("--relay"), QStringLiteral("8")}));
        openWindow();
        QStringList failures;
        bool ran = false;
        // The hook is set before the trigger because the wizard runs its own modal loop. Its
        // checks run inside that loop and collect failures instead of using QVERIFY, which would
        // only return from the lambda.
        whenModalShown<Czhilingshengchengqi>([&](Czhilingshengchengqi& wizard) {
            ran = true;
            const auto click = [&wizard](int id) { qobject_cast<QPushButton*>(wizard.control(id))->click(); };
            // Waits up to 5 s for the reply line; on a timeout it records the step name with the
            // text last seen.
            const auto expectReply = [&](const QString& expected, const char* step) {
                if (!waitUntil([&] { return wizard.replyText()->text() == expected; }, 5000))
                    failures << QStringLiteral("%1: %2").arg(QString::fromLatin1(step), wizard.replyText()->text());
            };
            // 闭合某一路, channel 3, address 1, with reply.
            qobject_cast<QComboBox*>(wizard.control(1024))->setCurrentIndex(2);
            // Each command below is chosen with the combo boxes and then sent with the same two
            // clicks, 1028 followed by 1030.
            click(1028);
            click(1030);
            expectReply(text("回码：22 01 12 00 00 00 04 39 — 闭合：3"), "close channel 3");
            if (window_->linkPanel()->link().operation() != LinkOperation::Idle) failures << QStringLiteral("not idle");
            // 全部闭合 on an 8-channel board.
            qobject_cast<QComboBox*>(wizard.control(1023))->setCurrentIndex(5);
            click(1028);
            click(1030);
            expectReply(text("回码：22 01 13 00 00 00 FF 35 — 闭合：1, 2, 3, 4, 5, 6, 7, 8"), "close all");
            // 查询状态 after 全部断开 without a reply.
            qobject_cast<QComboBox*>(wizard.control(1023))->setCurrentIndex(6);
            // Index 1 of control 1026 asks for no reply; it is set back to 0 before the query so
            // that the query's answer is awaited.
            qobject_cast<QComboBox*>(wizard.control(1026))->setCurrentIndex(1);
            click(1028);
            click(1030);
            // Checked at once, without waiting, because no reply is awaited.
            if (wizard.replyText()->text() != text("回码：此命令不要求回码")) failures << QStringLiteral("no reply asked");
            qobject_cast<QComboBox*>(wizard.control(1023))->setCurrentIndex(0);
            qobject_cast<QComboBox*>(wizard.control(1026))->setCurrentIndex(0);
            click(1028);
            click(1030);
            // All channels open in the query's answer shows that the unanswered command reached
            // the board.
            expectReply(text("回码：22 01 10 00 00 00 00 33 — 全部断开"), "query after open all");
            // reject ends the wizard's modal loop, so the trigger below returns.
            wizard.reject();
        });
        window_->actionRegistry().trigger(ActionId::CommandWizard);
        // If the hook never fired, failures would stay empty; ran catches that case.
        QVERIFY(ran);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::Idle);
    }

private:

    // A failed QVERIFY here is recorded by QtTest but returns only from openWindow, not from the
    // calling test.
    void openWindow() {
        // firmware_dir points the window at the images folder that the upgrade tests fill.
        window_ = openNetworkWindow(Edition::Current, path("zt_lumio.ini"), sim_->tcpPort(), *prompter_,
                                    QStringLiteral("firmware_dir=%1\r\n").arg(path("images")));
        QVERIFY(window_);
        QVERIFY(connectNetwork(*window_));
    }
};

// QTEST_MAIN creates the application the widgets need and runs each private slot as a test
// function.
QTEST_MAIN(WindowToolsE2eTest)
#include "window_tools_e2e_test.moc"
