// The debug terminal: batching, the hexadecimal display both ways, clearing, the send rows, closing.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/text/gbk.h"
#include "tests/ui/support/recording_tool_link.h"
#include "tests/ui/support/scripted_prompter.h"
#include "ui/tools/terminal_dialog.h"

namespace lumio {
namespace {

// Looks up a dialog control by its id and casts it to the widget type; a missing id or the wrong
// type aborts the whole test run through qFatal.
template <class Widget>
Widget* idControl(const Ctiaoshi_helper_dlg& dialog, int id) {
    auto* widget = qobject_cast<Widget*>(dialog.control(id));
    if (!widget) qFatal("no control %d", id);
    return widget;
}

QString receiveText(const Ctiaoshi_helper_dlg& dialog) {
    // The receive text is read from the plain-text edit with id 1027.
    return idControl<QPlainTextEdit>(dialog, 1027)->toPlainText();
}

}  // namespace

// Each slot builds its own dialog on a recording link and a scripted prompter, so the sends,
// opens, closes and prompts can be counted afterwards.
class TerminalDialogTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnceAsAModelessWindow() {
        testing::RecordingToolLink link;
        testing::ScriptedPrompter prompter;
        Ctiaoshi_helper_dlg dialog(link, prompter);
        dialog.open();
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("调试窗口"));
        QVERIFY(!dialog.isModal());
        QVERIFY(dialog.isVisible());
        // open() opens the link exactly once; close() below closes it exactly once.
        QCOMPARE(link.opened, 1);
        // Receiving starts switched on (1054 is receiveOn) and the hexadecimal display starts off
        // (1064 is hexDisplay).
        QVERIFY(idControl<QCheckBox>(dialog, 1054)->isChecked());
        QVERIFY(!idControl<QCheckBox>(dialog, 1064)->isChecked());
        // Each listed id must resolve to a widget whose controlId property holds that same id.
        for (int id : {1013, 1021, 1029, 1055, 1056, 1057, 1058, 1059, 1060, 1061, 1062, 1063, 1067, 1068, 1069,
                       1070, 1073, 1074, 1075}) {
            QVERIFY2(dialog.control(id), qPrintable(QString::number(id)));
            QCOMPARE(dialog.control(id)->property("controlId").toInt(), id);
        }
        // The rows' ids name the row's own controls, and the typed members are the same widgets.
        const struct {
            int check, edit, button;
        } rows[] = {{1057, 1056, 1055}, {1058, 1059, 1060}, {1061, 1062, 1063}, {1067, 1068, 1069}, {1073, 1074, 1075}};
        for (int row = 0; row < Ctiaoshi_helper_dlg::kRows; ++row) {
            QCOMPARE(dialog.control(rows[row].check), dialog.rowHex(row));
            QCOMPARE(dialog.control(rows[row].edit), dialog.rowEdit(row));
            QCOMPARE(dialog.control(rows[row].button), dialog.rowSend(row));
        }
        QCOMPARE(dialog.control(TerminalControl::ReceiveBox), dialog.receiveBox());
        QCOMPARE(dialog.control(1054), dialog.receiveOn());
        QCOMPARE(dialog.control(1064), dialog.hexDisplay());
        QCOMPARE(dialog.control(1029), dialog.clearButton());
        // 1000 is not a control of this dialog, so the lookup gives null.
        QVERIFY(!dialog.control(1000));
        dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(link.closed, 1);
    }

    void layoutFollowsTheWindowSize() {
        testing::RecordingToolLink link;
        testing::ScriptedPrompter prompter;
        Ctiaoshi_helper_dlg dialog(link, prompter);
        // With an 800 by 700 window, the receive box fills the full width and the top 350 pixels.
        // The clear button sits 10 pixels below it at x 620. The last row's edit spans x 50 to 650
        // at y 640, and its 100-wide button ends 20 pixels short of the right edge.
        dialog.resize(800, 700);
        dialog.layOut();
        QCOMPARE(dialog.control(1027)->geometry(), QRect(0, 0, 800, 350));
        QCOMPARE(dialog.control(1029)->geometry(), QRect(620, 360, 60, 30));
        QCOMPARE(dialog.control(1064)->pos(), QPoint(400, 360));
        QCOMPARE(dialog.control(1021)->pos(), QPoint(400, 450));
        QCOMPARE(dialog.control(1074)->geometry(), QRect(50, 640, 600, 30));
        QCOMPARE(dialog.control(1075)->geometry(), QRect(680, 640, 100, 30));
        QCOMPARE(dialog.control(1057)->geometry(), QRect(20, 480, 20, 20));
    }

    void bytesArriveInBatchesAndToggleHexBothWays() {
        testing::RecordingToolLink link;
        testing::ScriptedPrompter prompter;
        Ctiaoshi_helper_dlg dialog(link, prompter);
        dialog.open();
        // Received bytes are batched: nothing shows right after receiveBytes, and QTRY polls for
        // up to 2000 ms until the batch appears.
        dialog.receiveBytes("OK 12");
        QCOMPARE(receiveText(dialog), QString());
        QTRY_COMPARE_WITH_TIMEOUT(receiveText(dialog), QStringLiteral("OK 12"), 2000);
        idControl<QCheckBox>(dialog, 1064)->setChecked(true);
        // Switching to hex rewrites the text already shown, byte by byte, as two uppercase digits
        // and a space: "OK 12" becomes 4F 4B 20 31 32.
        QCOMPARE(receiveText(dialog), QStringLiteral("4F 4B 20 31 32 "));
        dialog.receiveBytes(Bytes("\x01\xFF", 2));
        // flushPending shows the pending batch at once instead of waiting for it.
        dialog.flushPending();
        QCOMPARE(receiveText(dialog), QStringLiteral("4F 4B 20 31 32 01 FF "));
        idControl<QCheckBox>(dialog, 1064)->setChecked(false);
        dialog.receiveBytes("!");
        dialog.flushPending();
        // received() keeps the raw bytes whatever the display mode: five text bytes, 01, FF and
        // "!" make 8.
        QCOMPARE(dialog.received().text(), Bytes("OK 12\x01\xFF!", 8));
        idControl<QCheckBox>(dialog, 1064)->setChecked(true);
        idControl<QCheckBox>(dialog, 1064)->setChecked(false);
        QCOMPARE(dialog.received().text(), Bytes("OK 12\x01\xFF!", 8));  // on and off again restores the text

        // Clicking clear empties the box.
        QTest::mouseClick(idControl<QPushButton>(dialog, 1029), Qt::LeftButton);
        QCOMPARE(receiveText(dialog), QString());
        // With receiving switched off, arriving bytes are not shown, even after a flush.
        idControl<QCheckBox>(dialog, 1054)->setChecked(false);
        dialog.receiveBytes("dropped");
        dialog.flushPending();
        QCOMPARE(receiveText(dialog), QString());
    }

    void hexRowSendsItsBytesAndReadsThemBack() {
        testing::RecordingToolLink link;
        testing::ScriptedPrompter prompter;
        Ctiaoshi_helper_dlg dialog(link, prompter);
        // A row whose hex box is ticked parses space-separated hex tokens. "1 3 0 0 0 01" sends
        // six bytes, and the edit is rewritten with two digits per byte.
        idControl<QCheckBox>(dialog, 1057)->setChecked(true);
        idControl<QLineEdit>(dialog, 1056)->setText(QStringLiteral("1 3 0 0 0 01"));
        QTest::mouseClick(idControl<QPushButton>(dialog, 1055), Qt::LeftButton);
        QCOMPARE(link.terminalSends, (std::vector<Bytes>{Bytes("\x01\x03\x00\x00\x00\x01", 6)}));
        QCOMPARE(idControl<QLineEdit>(dialog, 1056)->text(), QStringLiteral("01 03 00 00 00 01"));

        // Without the hex box ticked, the row's text is sent encoded as GBK.
        idControl<QLineEdit>(dialog, 1059)->setText(QString::fromUtf8("AT 你好"));
        QTest::mouseClick(idControl<QPushButton>(dialog, 1060), Qt::LeftButton);
        QCOMPARE(link.terminalSends.back(), toGbk("AT 你好"));

        idControl<QCheckBox>(dialog, 1061)->setChecked(true);
        // A hex token longer than two digits makes the row record an empty send.
        idControl<QLineEdit>(dialog, 1062)->setText(QStringLiteral("12 1234567890"));
        QTest::mouseClick(idControl<QPushButton>(dialog, 1063), Qt::LeftButton);
        QCOMPARE(link.terminalSends.back(), Bytes());

        // 201 tokens are refused: nothing is sent and exactly one prompt is shown.
        QString many;
        for (int i = 0; i < 201; ++i) many += QStringLiteral("1 ");
        idControl<QLineEdit>(dialog, 1062)->setText(many);
        const size_t before = link.terminalSends.size();
        QTest::mouseClick(idControl<QPushButton>(dialog, 1063), Qt::LeftButton);
        QCOMPARE(link.terminalSends.size(), before);
        QCOMPARE(prompter.prompts.size(), 1);

        idControl<QLineEdit>(dialog, 1068)->setText(QString(1000, QLatin1Char('a')));
        QTest::mouseClick(idControl<QPushButton>(dialog, 1069), Qt::LeftButton);
        QCOMPARE(link.terminalSends.size(), before);  // a row of 1000 characters sends nothing
    }

    void savesWhatWasReceived() {
        testing::RecordingToolLink link;
        testing::ScriptedPrompter prompter;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("received.txt"));
        // The scripted prompter answers the save dialog with this path.
        prompter.file(path);
        Ctiaoshi_helper_dlg dialog(link, prompter);
        dialog.receiveBytes(toGbk("温度 25\r\n"));
        dialog.flushPending();
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds the received bytes unchanged, GBK text and \r\n included.
        QCOMPARE(file.readAll().toStdString(), toGbk("温度 25\r\n"));
    }

    void frameViewMarksChecks() {
        testing::RecordingToolLink link;
        testing::ScriptedPrompter prompter;
        Ctiaoshi_helper_dlg dialog(link, prompter);
        // The 16 bytes hold two 8-byte frames starting with 55 that differ only in their last
        // byte. Each frame is listed on its own line behind a 校验正确 or 校验错误 mark.
        dialog.frameView()->setChecked(true);
        dialog.receiveBytes(Bytes("\x55\x01\x12\x00\x00\x00\x01\x69\x55\x01\x12\x00\x00\x00\x01\x00", 16));
        dialog.flushPending();
        const QString frames = dialog.frameList()->toPlainText();
        QCOMPARE(frames, QString::fromUtf8("[55 校验正确] 55 01 12 00 00 00 01 69\n[55 校验错误] 55 01 12 00 00 00 01 00"));
    }
};

}  // namespace lumio

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(lumio::TerminalDialogTest)
#include "terminal_dialog_test.moc"
