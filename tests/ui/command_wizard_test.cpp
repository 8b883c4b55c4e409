// The relay-board command wizard: its controls, the visibility table, compose, refusals and send.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include "tests/ui/support/recording_tool_link.h"
#include "tests/ui/support/scripted_prompter.h"
#include "ui/tools/command_wizard_dialog.h"

namespace lumio {
namespace {

// Fetches the control with resource id `id` as the requested widget type. qobject_cast yields null
// both for an unknown id and for a control of another type, and qFatal then stops the whole run,
// since the QVERIFY family only works in functions returning void.
template <class Widget>
Widget* idControl(const Czhilingshengchengqi& dialog, int id) {
    auto* widget = qobject_cast<Widget*>(dialog.control(id));
    if (!widget) qFatal("no control %d", id);
    return widget;
}

// Turns a UTF-8 literal into a QString so the Chinese captions compare exactly against what the
// dialog shows.
QString utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// Each slot builds its own dialog over a fresh RecordingToolLink, which collects sent frames in
// wizardSends, and a fresh ScriptedPrompter, which collects prompts, so no slot sees another's
// sends or prompts.
class CommandWizardTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the state right after construction: 256 addresses, 15 operations and 32 channels, the
    // expected entry chosen in each list, and the usage intro already in the output box.
    void startsWithItsControlsAndIntro() {
        testing::RecordingToolLink link;
        testing::ScriptedPrompter prompter;
        Czhilingshengchengqi dialog(link, prompter);
        QCOMPARE(dialog.windowTitle(), utf8("继电器板指令生成向导V1.7"));
        QVERIFY(dialog.isModal());
        auto* address = idControl<QComboBox>(dialog, 1022);
        QCOMPARE(address->count(), 256);
        QCOMPARE(address->currentText(), utf8("地址1"));
        auto* operation = idControl<QComboBox>(dialog, 1023);
        QCOMPARE(operation->count(), 15);
        QCOMPARE(operation->currentText(), utf8("闭合某一路"));
        QCOMPARE(idControl<QComboBox>(dialog, 1024)->currentText(), utf8("第1路"));
        QCOMPARE(idControl<QComboBox>(dialog, 1024)->count(), 32);
        QCOMPARE(idControl<QComboBox>(dialog, 1026)->currentText(), utf8("需要回码"));
        QCOMPARE(idControl<QLabel>(dialog, 1013)->text(), utf8("参数：   "));
        QVERIFY(dialog.outputText().startsWith(utf8("使用说明：")));
        QCOMPARE(idControl<QPushButton>(dialog, 1028)->text(), utf8("生成命令 （16进制）"));
    }

    // Each row gives, for one operation index, the expected parameter caption, the address
    // caption, the visibility of the address, parameter, channel and reply controls, and whether
    // switching to it cleared the parameter text; indices not listed are not checked here.
    void visibilityTable_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("addressLabel");
        QTest::addColumn<bool>("address");
        QTest::addColumn<bool>("parameter");
        QTest::addColumn<bool>("channel");
        QTest::addColumn<bool>("reply");
        QTest::addColumn<bool>("emptied");
        // Parameter text "x" before the change; reply visibility before the change is shown.
        QTest::newRow("0") << 0 << utf8("路号(空格间隔):") << utf8("目标地址") << true << false << true << true << false;
        QTest::newRow("3") << 3 << utf8("路号(空格间隔):") << utf8("目标地址") << true << false << true << true << false;
        QTest::newRow("4") << 4 << utf8("点动时间(毫秒): ") << utf8("目标地址") << true << true << true << true << false;
        QTest::newRow("5") << 5 << utf8("参数：   ") << utf8("目标地址") << true << false << false << true << false;
        QTest::newRow("8") << 8 << utf8("路号(哪几路开):") << utf8("目标地址") << true << true << false << true << true;
        QTest::newRow("10") << 10 << utf8("路号(哪几路开):") << utf8("目标地址") << true << true << false << true << true;
        QTest::newRow("11") << 11 << utf8("目标地址:") << utf8("目标地址") << false << true << false << false << true;
        QTest::newRow("12") << 12 << utf8("目标地址:") << utf8("现有地址") << true << true << false << false << true;
        QTest::newRow("13") << 13 << utf8("参数:") << utf8("现有地址") << true << true << false << true << true;
        QTest::newRow("14") << 14 << utf8("参数:") << utf8("现有地址") << true << true << false << true << true;
    }

    void visibilityTable() {
        QFETCH(int, operation);
        QFETCH(QString, label);
        QFETCH(QString, addressLabel);
        QFETCH(bool, address);
        QFETCH(bool, parameter);
        QFETCH(bool, channel);
        QFETCH(bool, reply);
        QFETCH(bool, emptied);
        testing::RecordingToolLink link;
        testing::ScriptedPrompter prompter;
        Czhilingshengchengqi dialog(link, prompter);
        // The dialog is shown first because isVisible is false for every child of a hidden window,
        // and then every visibility column would read false.
        dialog.show();
        // Seeds the parameter box so the emptied column can tell whether the operation change
        // cleared it; e.g. operation 4 keeps "x", while operation 8 leaves it empty.
        idControl<QLineEdit>(dialog, 1025)->setText(QStringLiteral("x"));
        idControl<QComboBox>(dialog, 1023)->setCurrentIndex(operation);
        QCOMPARE(idControl<QLabel>(dialog, 1013)->text(), label);
        QCOMPARE(idControl<QLabel>(dialog, 1020)->text(), addressLabel);
        // Each input is checked together with its caption: the address list with 1020, the
        // parameter box with 1013, the channel list with 1021.
        QCOMPARE(dialog.control(1022)->isVisible(), address);
        QCOMPARE(dialog.control(1020)->isVisible(), address);
        QCOMPARE(dialog.control(1025)->isVisible(), parameter);
        QCOMPARE(dialog.control(1013)->isVisible(), parameter);
        QCOMPARE(dialog.control(1024)->isVisible(), channel);
        QCOMPARE(dialog.control(1021)->isVisible(), channel);
        QCOMPARE(dialog.control(1026)->isVisible(), reply);
        QCOMPARE(idControl<QLineEdit>(dialog, 1025)->text().isEmpty(), emptied);
    }

    // Walks one dialog through a default compose and send, a compose with a parameter, a refused
    // parameter and a refused reply setting. In every expected frame the last byte is the low byte
    // of the sum of the seven before it, e.g. 0x55+0x01+0x12+0x01 = 0x69.
    void composesAndSends() {
        testing::RecordingToolLink link;
        testing::ScriptedPrompter prompter;
        Czhilingshengchengqi dialog(link, prompter);
        QTest::mouseClick(idControl<QPushButton>(dialog, 1028), Qt::LeftButton);
        QCOMPARE(dialog.outputText(), QStringLiteral("55 01 12 00 00 00 01 69"));
        // Send (1030) hands the link exactly the bytes shown in the box, as one frame of eight
        // bytes.
        QTest::mouseClick(idControl<QPushButton>(dialog, 1030), Qt::LeftButton);
        QCOMPARE(link.wizardSends, (std::vector<Bytes>{Bytes("\x55\x01\x12\x00\x00\x00\x01\x69", 8)}));

        // Operation 11 hides the address list, and the typed parameter 7 lands in the last data
        // byte: 0x55+0xF5+0x41+0x07 = 0x192, whose low byte is the expected 0x92.
        idControl<QComboBox>(dialog, 1023)->setCurrentIndex(11);
        idControl<QLineEdit>(dialog, 1025)->setText(QStringLiteral("7"));
        QTest::mouseClick(idControl<QPushButton>(dialog, 1028), Qt::LeftButton);
        QCOMPARE(dialog.outputText(), QStringLiteral("55 F5 41 00 00 00 07 92"));

        idControl<QComboBox>(dialog, 1023)->setCurrentIndex(7);
        // A parameter containing a letter is refused with one prompt, yet the box still receives a
        // frame, with 00 where the parameter would go.
        idControl<QLineEdit>(dialog, 1025)->setText(QStringLiteral("1 b"));
        QTest::mouseClick(idControl<QPushButton>(dialog, 1028), Qt::LeftButton);
        QCOMPARE(prompter.prompts.size(), 1);
        QCOMPARE(prompter.prompts[0].text, utf8("参数只能是数字"));
        QCOMPARE(dialog.outputText(), QStringLiteral("55 01 15 00 00 00 00 6B"));

        // With operation 0 and the second reply choice, the dialog refuses with a second prompt
        // and empties the box instead of composing.
        idControl<QComboBox>(dialog, 1023)->setCurrentIndex(0);
        idControl<QComboBox>(dialog, 1026)->setCurrentIndex(1);
        QTest::mouseClick(idControl<QPushButton>(dialog, 1028), Qt::LeftButton);
        QCOMPARE(prompter.prompts.size(), 2);
        QCOMPARE(prompter.prompts[1].text, utf8("查询状态必须要有返回码！"));
        QCOMPARE(dialog.outputText(), QString());

        // Help (1029) replaces the box text; with operation 0 still chosen, it starts with the
        // expected line.
        QTest::mouseClick(idControl<QPushButton>(dialog, 1029), Qt::LeftButton);
        QVERIFY(dialog.outputText().startsWith(utf8("查询目标模块的状态\n")));
    }

    // Every resource id reaches its typed control.
    void controlsByTheirIds() {
        testing::RecordingToolLink link;
        testing::ScriptedPrompter prompter;
        Czhilingshengchengqi dialog(link, prompter);
        // All thirteen enum values. Each must map to a widget, must return the same widget when
        // passed as a plain int, and must differ from every other widget, which the set size
        // checks at the end.
        const WizardControl ids[] = {WizardControl::ParameterLabel, WizardControl::ReplyLabel,   WizardControl::AddressLabel,
                                     WizardControl::ChannelLabel,   WizardControl::AddressList,  WizardControl::OperationList,
                                     WizardControl::ChannelList,    WizardControl::Parameter,    WizardControl::ReplyList,
                                     WizardControl::Output,         WizardControl::ComposeButton, WizardControl::HelpButton,
                                     WizardControl::SendButton};
        QSet<QWidget*> distinct;
        for (const WizardControl id : ids) {
            QWidget* widget = dialog.control(id);
            QVERIFY2(widget, qPrintable(QString::number(static_cast<int>(id))));
            QCOMPARE(dialog.control(static_cast<int>(id)), widget);
            distinct << widget;
        }
        QCOMPARE(distinct.size(), qsizetype(std::size(ids)));
        // An id outside the table, such as 1000, gives null rather than some fallback widget.
        QVERIFY(!dialog.control(1000));
    }

    // The board's answer appears below the command, as hexadecimal and explained; the line says what
    // the wizard waits for, and a command that asks for no reply says so.
    void showsTheBoardsAnswer() {
        testing::RecordingToolLink link;
        testing::ScriptedPrompter prompter;
        Czhilingshengchengqi dialog(link, prompter);
        // replyText is the line under the command box; before any send it holds the hint text.
        QLabel* reply = dialog.replyText();
        QCOMPARE(reply->text(), utf8("回码：发送命令后在此显示目标板的回码"));
        QTest::mouseClick(idControl<QPushButton>(dialog, 1028), Qt::LeftButton);
        QTest::mouseClick(idControl<QPushButton>(dialog, 1030), Qt::LeftButton);
        QCOMPARE(reply->text(), utf8("回码：等待目标板回码…"));
        // The answer is shown as hex with its meaning. Its last data byte 0x05 has bits 0 and 2
        // set, and the text lists channels 1 and 3; its last byte is 0x22+0x01+0x10+0x05 = 0x38.
        dialog.receiveReply(QByteArray("\x22\x01\x10\x00\x00\x00\x05\x38", 8));
        QCOMPARE(reply->text(), utf8("回码：22 01 10 00 00 00 05 38 — 闭合：1, 3"));
        // A new command: the old answer goes.
        idControl<QComboBox>(dialog, 1026)->setCurrentIndex(1);
        QTest::mouseClick(idControl<QPushButton>(dialog, 1028), Qt::LeftButton);
        QCOMPARE(reply->text(), utf8("回码：发送命令后在此显示目标板的回码"));
        QTest::mouseClick(idControl<QPushButton>(dialog, 1030), Qt::LeftButton);
        QCOMPARE(dialog.outputText(), QStringLiteral("55 01 32 00 00 00 01 89"));
        // Sending a command that asks for no reply says so at once instead of showing the waiting
        // text, but the frame still goes out, making two sends in all.
        QCOMPARE(reply->text(), utf8("回码：此命令不要求回码"));
        QCOMPARE(link.wizardSends.size(), size_t{2});
    }

    // A board that never answers: the line stops waiting and says so; an answer or a new command
    // before the deadline leaves no late "no answer" behind.
    void saysWhenNoAnswerCame() {
        testing::RecordingToolLink link;
        testing::ScriptedPrompter prompter;
        Czhilingshengchengqi dialog(link, prompter);
        QLabel* reply = dialog.replyText();
        // The default deadline is 10000 ms. It is cut to 20 ms so the test does not wait ten
        // seconds, while the expected message still names 10 seconds.
        QCOMPARE(dialog.replyDeadline().interval(), 10000);
        dialog.replyDeadline().setInterval(20);
        QTest::mouseClick(idControl<QPushButton>(dialog, 1028), Qt::LeftButton);
        QTest::mouseClick(idControl<QPushButton>(dialog, 1030), Qt::LeftButton);
        QCOMPARE(reply->text(), utf8("回码：等待目标板回码…"));
        // QTRY_COMPARE keeps running the event loop until the timer fires and the line changes,
        // and fails if its own timeout passes first.
        QTRY_COMPARE(reply->text(), utf8("回码：10 秒内没有收到目标板的回码（请检查连接、目标地址和波特率）"));

        // Here the answer arrives before the 20 ms deadline. Waiting 60 ms, three deadlines, shows
        // the timer was stopped and no late timeout text overwrote the answer.
        QTest::mouseClick(idControl<QPushButton>(dialog, 1030), Qt::LeftButton);
        dialog.receiveReply(QByteArray("\x22\x01\x10\x00\x00\x00\x05\x38", 8));
        QTest::qWait(60);
        QCOMPARE(reply->text(), utf8("回码：22 01 10 00 00 00 05 38 — 闭合：1, 3"));

        // The same check for a compose right after a send: the hint survives the wait, so
        // composing stops the deadline too.
        QTest::mouseClick(idControl<QPushButton>(dialog, 1030), Qt::LeftButton);
        QTest::mouseClick(idControl<QPushButton>(dialog, 1028), Qt::LeftButton);
        QTest::qWait(60);
        QCOMPARE(reply->text(), utf8("回码：发送命令后在此显示目标板的回码"));
    }

    // Changing the operation moves nothing: the rows, the command box, the answer and the buttons keep
    // their places and sizes, whichever controls the operation uses.
    void layoutDoesNotJump() {
        testing::RecordingToolLink link;
        testing::ScriptedPrompter prompter;
        Czhilingshengchengqi dialog(link, prompter);
        dialog.show();
        // Waits until the window is exposed, so the geometries read below come from a laid-out
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QList<QWidget*> watched{dialog.replyText()};
        for (const int id : {1013, 1014, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030})
            watched << dialog.control(id);
        const auto places = [&] {
            // processEvents lets layout work queued by the operation change run before the
            // geometry is read; without it a move would show up one step late or not at all.
            QApplication::processEvents();
            QList<QRect> rects;
            for (QWidget* widget : watched) rects << widget->geometry();
            return rects;
        };
        auto* operations = idControl<QComboBox>(dialog, 1023);
        const QList<QRect> first = places();
        // Every operation, in order from 0, must leave each watched widget at the rectangle it had
        // at the start; a failure names the operation and the widget's objectName.
        for (int operation = 0; operation < operations->count(); ++operation) {
            operations->setCurrentIndex(operation);
            const QList<QRect> now = places();
            for (qsizetype k = 0; k < watched.size(); ++k)
                QVERIFY2(now[k] == first[k], qPrintable(QStringLiteral("operation %1, %2").arg(operation).arg(watched[k]->objectName())));
        }
        // Index -1, with no operation chosen, must leave the layout as it started as well.
        operations->setCurrentIndex(-1);
        QCOMPARE(places(), first);
    }
};

}  // namespace lumio

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(lumio::CommandWizardTest)
#include "command_wizard_test.moc"
