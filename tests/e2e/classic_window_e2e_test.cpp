// The classic program's window against lumio-board-sim as a real process: the 通信 entries (read and
// write the whole program, the reports chosen by their type byte), the 工具 entries (command wizard,
// debug terminal, relay test panel in relay mode), and the port-error box only this edition shows.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/model/program_image.h"
#include "tests/e2e/sim_process.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/window_support.h"
#include "tests/ui/support/programs.h"
#include "ui/app/main_window.h"
#include "ui/app/settings_store.h"
#include "ui/app/text_contrast.h"
#include "ui/classic/relay_test_panel.h"
#include "ui/dialogs/report_dialog.h"
#include "ui/link/link_panel.h"
#include "ui/tools/command_wizard_dialog.h"
#include "ui/tools/terminal_dialog.h"

using namespace lumio;
using namespace lumio::testing;
using namespace lumio::test;

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

class ClassicWindowE2eTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void init() { makeParts(); }
    void cleanup() { clearParts(); }

    void readAllThenWriteAll() {
        Program onBoard;
        onBoard.main = numberedStore(7, 100);
        onBoard.functions[2] = numberedStore(2, 300);
        const Bytes image = buildProgramImage(onBoard, Edition::Classic);
        QVERIFY(writeFile(path("board.zt5"), QByteArray(image.data(), static_cast<qsizetype>(image.size()))));
        QVERIFY(sim_->start({QStringLiteral("--image"), path("board.zt5")}));
        openWindow();

        prompter_->yes();
        trigger("actionReadAll");
        QVERIFY2(waitInformed(*prompter_, text("全部数据已读取完毕！")), qPrintable(promptsText(*prompter_)));
        QCOMPARE(numbersOf(window_->program().main), numbersOf(onBoard.main));
        QCOMPARE(numbersOf(window_->program().functions[2]), numbersOf(onBoard.functions[2]));

        // A changed program goes back, and the read-back finds the board holding it.
        setStore(window_->document(), StoreRef::main(), numberedStore(120));
        prompter_->prompts.clear();
        prompter_->yes();
        trigger("actionWriteAll");
        QCOMPARE(prompter_->prompts[0].caption, text("警告 目标地址1"));
        // One box, after the read-back: the write and its verdict.
        QVERIFY(waitUntil([&] { return prompter_->prompts.size() == 2; }, 20000));
        QVERIFY2(prompter_->prompts.last().text.startsWith(text("全部数据已写入！\n校验通过")), qPrintable(promptsText(*prompter_)));
    }

    // A board whose program holds threads: the classic editor reads it without them and says so; 写入全部
    // asks before the program goes back without them (No sends nothing), and once the user chose, the
    // board holds the program without threads and later writes ask only the usual question.
    void boardThreadsAreToldAndAskedAbout() {
        Program onBoard;
        onBoard.main = numberedStore(3, 100);
        onBoard.thread(2) = numberedStore(4, 200);
        const Bytes image = buildProgramImage(onBoard, Edition::Current);
        QVERIFY(writeFile(path("board.zt5"), QByteArray(image.data(), static_cast<qsizetype>(image.size()))));
        QVERIFY(sim_->start({QStringLiteral("--image"), path("board.zt5")}));
        openWindow();
        const QString note = text("从目标板读取的程序含 1 个线程（共 4 条语句），本版编辑器不支持线程，已不显示；写入全部将丢失它们。");
        const auto readAll = [&] {
            prompter_->reset();
            if (window_->isModified()) prompter_->no();  // the unsaved-work question
            prompter_->yes();
            trigger("actionReadAll");
            QVERIFY2(waitInformed(*prompter_, text("全部数据已读取完毕！")), qPrintable(promptsText(*prompter_)));
        };
        readAll();
        QCOMPARE(numbersOf(window_->program().main), numbersOf(onBoard.main));
        QCOMPARE(window_->statusBar()->currentMessage(), note);

        // No: nothing is sent, and the board still holds its threads.
        prompter_->reset();
        prompter_->yes().no();
        trigger("actionWriteAll");
        QCOMPARE(prompter_->prompts.size(), 2);
        QCOMPARE(prompter_->prompts[1].caption, text("警告"));
        QVERIFY(prompter_->prompts[1].text.startsWith(text("上次从目标板读取的程序含 1 个线程（共 4 条语句）")));
        QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::Idle);
        readAll();
        QCOMPARE(window_->statusBar()->currentMessage(), note);

        // Yes: written (and verified); the next write asks only the usual question.
        prompter_->reset();
        prompter_->yes().yes();
        trigger("actionWriteAll");
        QVERIFY2(waitWrittenAndVerified(*prompter_), qPrintable(promptsText(*prompter_)));
        QVERIFY(waitUntil([&] { return window_->linkPanel()->link().operation() == LinkOperation::Idle; }, 20000));
        prompter_->reset();
        prompter_->yes();
        trigger("actionWriteAll");
        QVERIFY2(waitWrittenAndVerified(*prompter_), qPrintable(promptsText(*prompter_)));
        QCOMPARE(prompter_->prompts[0].caption, text("警告 目标地址1"));
        QCOMPARE(prompter_->pending(), size_t{0});
        QVERIFY(waitUntil([&] { return window_->linkPanel()->link().operation() == LinkOperation::Idle; }, 20000));
        // The board holds no threads now: a read says nothing more.
        readAll();
        QVERIFY2(!window_->statusBar()->currentMessage().contains(text("线程")), qPrintable(window_->statusBar()->currentMessage()));
    }

    void reportsFollowTheirTypeByte() {
        QVERIFY(sim_->start());
        openWindow();
        const struct {
            const char* entry;
            const char* starts;
            const char* holds;
        } cases[] = {
            {"actionNetworkInfo", "信息|读取网络参数成功:\n\nIP地址: 192.168.1.110\n", "tcp服务端口数量: 6000"},
            {"actionReadId", "信息|读取ID成功:\n\n识别ID：30 37 3E", "缓冲区使用数量：3"},
            {"actionHardwareInfo", "信息|读取硬件信息成功:\n\n硬件内核: 5.0内核", "程序空间: 499999字节"},
        };
        for (const auto& c : cases) {
            QString shown;
            whenModalShown<Cyingjianxinxi>([&shown](Cyingjianxinxi& dialog) {
                shown = dialog.windowTitle() + QLatin1Char('|') + dialog.textBox()->toPlainText();
                dialog.cancelButton()->click();
            });
            trigger(c.entry);
            QVERIFY2(waitUntil([&] { return !shown.isEmpty(); }, 5000), c.entry);
            QVERIFY2(shown.startsWith(text(c.starts)) && shown.contains(text(c.holds)), qPrintable(shown));
            QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::Idle);
        }
    }

    void toolsOfTheClassicMenu() {
        QVERIFY(sim_->start());
        openWindow();
        QString caption;
        whenModalShown<Czhilingshengchengqi>([&caption](Czhilingshengchengqi& wizard) {
            caption = wizard.windowTitle();
            wizard.reject();
        });
        trigger("actionCommandWizard");
        QCOMPARE(caption, text("继电器板指令生成向导V1.5"));

        trigger("actionDebugTerminal");
        QCOMPARE(window_->findChildren<Ctiaoshi_helper_dlg*>().size(), 1);
        QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::DebugTerminal);
        window_->findChild<Ctiaoshi_helper_dlg*>()->close();
        QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::Idle);
    }

    void relayTestPanelDrivesARelayBoard() {
        QVERIFY(sim_->start({QStringLiteral("--relay"), QStringLiteral("8")}));
        openWindow();
        QStringList failures;
        bool ran = false;
        LinkOperation whileOpen = LinkOperation::Idle;
        const auto drive = [&](RelayTestPanel& panel) {
            ran = true;
            whileOpen = window_->linkPanel()->link().operation();
            const auto click = [&panel](const char* name) { panel.findChild<QPushButton*>(QString::fromLatin1(name))->click(); };
            const auto closed = [&panel] {
                QList<int> channels;
                for (int channel = 1; channel <= kRelayPanelChannels; ++channel)
                    if (panel.showsClosed(channel)) channels << channel;
                return channels;
            };
            const auto expect = [&](const QList<int>& channels, const char* step) {
                if (!waitUntil([&] { return closed() == channels; }, 5000)) failures << QString::fromLatin1(step);
            };
            panel.channelButton(1)->click();
            expect({1}, "channel 1 toggled");
            panel.channelButton(3)->click();
            expect({1, 3}, "channel 3 toggled");
            click("closeAllButton");
            expect({1, 2, 3, 4, 5, 6, 7, 8}, "all closed (an 8-channel board)");
            // The answer to 全闭合 told the count: the channels past it are not offered.
            if (panel.channelCount() != std::optional<int>(8) || panel.channelButton(9)->isEnabled() ||
                !panel.channelButton(8)->isEnabled())
                failures << QStringLiteral("channel count");
            click("openAllButton");
            expect({}, "all open");
            panel.channelButton(2)->click();
            expect({2}, "channel 2 toggled");
            click("queryButton");
            click("readAddressButton");
            if (!waitInformed(*prompter_, text("目标模块地址为 1"), 5000)) failures << QStringLiteral("address read");
            // Closed green, open red, each caption readable on it.
            const auto styled = [&panel](int channel, const QColor& background) {
                const QString style = panel.channelButton(channel)->styleSheet();
                return style == QStringLiteral("background-color: %1; color: %2;")
                                    .arg(background.name(), readableTextOn(background).name());
            };
            if (!styled(2, RelayTestPanel::kClosedColour) || !styled(1, RelayTestPanel::kOpenColour))
                failures << QStringLiteral("colours");
            // The panel's own 写地址 asks first, says the command went out, and the board takes the address.
            panel.addressList()->setCurrentIndex(3);
            prompter_->yes();
            panel.commandButton(RelayPanelButton::WriteAddress)->click();
            if (prompter_->pending() != 0 || panel.noteText()->text() != text("写地址命令已发出：地址 3"))
                failures << QStringLiteral("address written: ") + panel.noteText()->text();
            click("readAddressButton");
            if (!waitInformed(*prompter_, text("目标模块地址为 3"), 5000)) failures << QStringLiteral("address read back");
            panel.reject();
        };
        whenModalShown<RelayTestPanel>(drive);
        trigger("actionRelayTest");
        QVERIFY(ran);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral(", ")) + QLatin1Char('\n') + promptsText(*prompter_)));
        QCOMPARE(whileOpen, LinkOperation::RelayTestPanel);
        QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::Idle);
        QCOMPARE(prompter_->prompts.last().caption, text("读取成功"));
    }

    // A serial port that fails under the program: the classic edition names the failed call in its box,
    // the current edition only notes the lost link. Both say what happened in words the user can act
    // on; the system's own (English) text reaches neither the box nor the status line.
    void portErrorBoxOnlyInTheClassicEdition() {
        const QRegularExpression englishWord(QStringLiteral("[A-Za-z]{3,}"));
        for (const Edition edition : {Edition::Classic, Edition::Current}) {
            cleanup();
            init();
            QVERIFY(sim_->start());
            const QString settings = QStringLiteral("[canshu_v2]\r\ncom_or_tcp=0\r\ncom_num=2\r\ncom_device=%1\r\n").arg(sim_->ptyPath());
            QVERIFY(writeFile(path("zt_lumio.ini"), settings.toUtf8()));
            window_ = std::make_unique<CMy1Dlg>(edition, nullptr, SettingsStore(path("zt_lumio.ini")));
            window_->setPrompter(prompter_.get());
            auto* connect = qobject_cast<QPushButton*>(window_->control(1008));
            connect->click();
            QCOMPARE(connect->text(), text("串口已打开"));
            sim_->kill();
            // The box is queued before the port is dropped, so it has come by the time the caption changes.
            QVERIFY(waitUntil([&] { return connect->text() == text("串口未连接"); }, 5000));
            const QString status = window_->statusBar()->currentMessage();
            QCOMPARE(status, text("通信连接已断开：设备已拔出或断开"));
            if (edition == Edition::Current) {
                QVERIFY2(prompter_->prompts.isEmpty(), qPrintable(promptsText(*prompter_)));
                continue;
            }
            QCOMPARE(prompter_->prompts.size(), 1);
            const Prompt& box = prompter_->prompts[0];
            QCOMPARE(box.caption, QStringLiteral("Application Error"));
            QVERIFY2(box.text.startsWith(QStringLiteral("WARNING:  ReadFile() Failed with the following error: \n")) ||
                         box.text.startsWith(QStringLiteral("WARNING:  WaitCommEvent() Failed with the following error: \n")),
                     qPrintable(box.text));
            QVERIFY2(box.text.endsWith(QStringLiteral("\nPort: 3\n")), qPrintable(box.text));
            // The line between the frame's: what happened, in Chinese words.
            const QString words = box.text.section(QLatin1Char('\n'), 1, 1);
            QCOMPARE(words, text("设备已拔出或断开"));
            QVERIFY2(!englishWord.match(words).hasMatch(), qPrintable(box.text));
        }
    }

    // 写地址 gives every module on the line the selected address: both editions ask first, and say in the
    // status line that the command went out.
    void writeAddressAsksFirst() {
        for (const Edition edition : {Edition::Classic, Edition::Current}) {
            cleanup();
            init();
            QVERIFY(sim_->start());
            window_ = openNetworkWindow(edition, path("zt_lumio.ini"), sim_->tcpPort(), *prompter_);
            QVERIFY(window_);
            QVERIFY(connectNetwork(*window_));
            qobject_cast<QComboBox*>(window_->control(1010))->setCurrentIndex(5);
            const QString question = text("将把总线上所有模块的地址设为 5（模块上电 10 秒内才接受新地址），继续吗？");

            prompter_->no();
            trigger("actionWriteAddress");
            QCOMPARE(prompter_->prompts.size(), 1);
            QCOMPARE(prompter_->prompts[0].kind, Prompt::YesNo);
            QCOMPARE(prompter_->prompts[0].text, question);
            QCOMPARE(prompter_->prompts[0].caption, text("警告"));
            QVERIFY(window_->statusBar()->currentMessage().isEmpty());
            trigger("actionReadAddress");
            QVERIFY2(waitInformed(*prompter_, text("目标模块地址为 1"), 5000), qPrintable(promptsText(*prompter_)));

            prompter_->reset();
            prompter_->yes();
            trigger("actionWriteAddress");
            QCOMPARE(prompter_->prompts.size(), 1);
            QCOMPARE(window_->statusBar()->currentMessage(), text("写地址命令已发出：地址 5"));
            trigger("actionReadAddress");
            QVERIFY2(waitInformed(*prompter_, text("目标模块地址为 5"), 5000), qPrintable(promptsText(*prompter_)));
            QCOMPARE(prompter_->pending(), size_t{0});
        }
    }

private:

    // The classic program's window, as its main() makes it, connected to the simulator.
    void openWindow() {
        window_ = openNetworkWindow(Edition::Classic, path("zt_lumio.ini"), sim_->tcpPort(), *prompter_);
        QVERIFY(window_);
        QVERIFY(connectNetwork(*window_));
    }

    void trigger(const char* name) {
        auto* action = window_->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action && action->isEnabled(), name);
        action->trigger();
    }
};

QTEST_MAIN(ClassicWindowE2eTest)
#include "classic_window_e2e_test.moc"
