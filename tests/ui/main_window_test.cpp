// The main window driven as a user drives it, with scripted answers to every question it asks.
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QSignalSpy>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

#include "core/editing/store_edit.h"
#include "core/model/program_files.h"
#include "core/model/program_image.h"
#include "core/textform/program_text.h"
#include "support/programs.h"
#include "core/link/link_texts.h"
#include "link/qt_text.h"
#include "support/scripted_prompter.h"
#include "ui/app/listing_font.h"
#include "ui/app/status_sink.h"
#include "ui/app/main_window.h"
#include "ui/app/main_window_layout.h"
#include "ui/app/serial_port_list.h"
#include "core/settings/preamble_setting.h"
#include "core/settings/serial_ports.h"
#include "ui/link/link_panel.h"
#include "ui/dialogs/com_settings_dialog.h"
#include "ui/app/statement_list.h"
#include "ui/app/window_placement.h"

using namespace lumio;
using namespace lumio::testing;

namespace {

// Reads a literal as UTF-8, so the Chinese captions written in this source compare equal to the
// window's texts and are not taken as Latin-1.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Base of every expected title: the tests add " " and the current path once a file is known, then
// "[*]", the place where Qt shows the window's modified mark.
const QString kTitle = QString::fromUtf8("Lumio工具V2.000（固件16）");
// The Yes/No/Cancel question asked before unsaved work is replaced or the window closes; the open,
// drop, new and close tests compare against it.
const QString kSaveQuestion = QString::fromUtf8("文件被修改,是否保存?");

}  // namespace

// Qt Test runs each private slot as one test, with init before and cleanup after, so every test
// starts from a fresh window, an empty history and a reset prompter.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt by init for each test and destroyed by cleanup. Tests that need other settings build
    // their own local window from the settings file instead.
    std::unique_ptr<CMy1Dlg> window;
    // Holds the scripted answers a test queues (file, yes, no, cancel, chained in the order the
    // window asks) and records every prompt, which the tests read back through prompts and
    // kinds().
    ScriptedPrompter prompter;
    // Every file the tests write lives here, the settings file among them. The folder lasts as
    // long as the fixture, so a file written by one test is still there for the tests after it.
    QTemporaryDir folder;

    // The listing widget of the main program; most checks read its selection and line count.
    Clist_command* list() { return window->mainList(); }
    // Builds an absolute path in the temporary folder from a UTF-8 name, so Chinese file names
    // reach the file system as typed.
    QString path(const char* name) { return folder.filePath(QString::fromUtf8(name)); }
    // Gives the window a main program of `count` numbered statements, as if typed in.
    void loadStatements(int count) {
        // Statements come out numbered 1 to count, which is how the later checks read them back
        // through numbersOf, e.g. loadStatements(5) gives {1, 2, 3, 4, 5}.
        setStore(window->document(), StoreRef::main(), numberedStore(count));
    }
    void makeModified() {
        loadStatements(3);
        list()->selectOnly(0);
        window->clipboard() = numberedStore(1, 90);
        window->paste();
        QVERIFY(window->isModified());
    }
    // Finds an action by its object name anywhere under the window, so entries inside submenus are
    // reached as well.
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    // Reduces the recorded prompts to their kinds, in order, so a test can compare the whole
    // sequence of questions and dialogs in one check.
    QList<Prompt::Kind> kinds() const {
        QList<Prompt::Kind> result;
        for (const Prompt& prompt : prompter.prompts) result << prompt.kind;
        return result;
    }

private slots:
    // Runs before each test: a new window reads its settings file from the temporary folder, gets
    // the scripted prompter, and the test waits until it is shown on screen, since the geometry,
    // focus and key tests need a mapped window.
    void init() {
        prompter.reset();
        window = std::make_unique<CMy1Dlg>(Edition::Current, nullptr, SettingsStore(path("zt_lumio.ini")));
        window->setPrompter(&prompter);
        window->show();
        // Geometry and keyboard focus only hold once the window is exposed; without this wait, the
        // layout checks could see the sizes the window had before it was shown.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Runs after each test. A prompt the script did not expect, or a queued answer the window
    // never used, fails the test here, before the window is destroyed.
    void cleanup() {
        QCOMPARE(prompter.unexpected, 0);
        QCOMPARE(prompter.pending(), size_t{0});
        markSaved(window->document());  // closing must not ask
        // Destroys the window now, so the next test's init never shares one with this test.
        window.reset();
    }

    void controlsCarryTheirCaptions() {
        // A fresh window has no path yet, so the title is the base text with only the
        // modified-mark placeholder.
        QCOMPARE(window->windowTitle(), kTitle + "[*]");
        // The buttons are found by the numeric id that control() takes, and each must be a push
        // button that shows the caption listed here.
        const struct {
            int id;
            const char* caption;
        } buttons[] = {{1001, "打开"}, {1002, "保存"}, {1003, "另存"}, {1004, "设置"}, {1006, "添加指令"},
                       {1007, "删除"}, {1008, "串口未连接"}, {1011, "读取"}, {1012, "写入"}, {1015, "查找"}};
        for (const auto& button : buttons) {
            auto* widget = qobject_cast<QPushButton*>(window->control(button.id));
            // The id in the failure message tells which entry of the table has no push button.
            QVERIFY2(widget, qPrintable(QString::number(button.id)));
            QCOMPARE(widget->text(), u(button.caption));
        }
        // The address list holds 256 entries, the last of which reads 地址255, and starts on 地址1.
        auto* addresses = qobject_cast<QComboBox*>(window->control(1010));
        QCOMPARE(addresses->count(), 256);
        QCOMPARE(addresses->itemText(255), u("地址255"));
        QCOMPARE(addresses->currentText(), u("地址1"));
        // The port the settings name is chosen: COM1 without a settings file.
        auto* ports = qobject_cast<QComboBox*>(window->control(1017));
        // Only where ports are numbered is the list fixed at COM1 to COM255; elsewhere it holds
        // this system's device names, so only the current choice is compared.
        if (platformPortNaming() == PortNaming::Numbered) {
            QCOMPARE(ports->count(), 255);
            QCOMPARE(ports->itemText(254), u("COM255"));
        }
        // Compared through serialPortName with default settings instead of a fixed text, so the
        // check holds for either way of naming ports.
        QCOMPARE(ports->currentText(), QString::fromStdString(serialPortName(LinkSettings{}, platformPortNaming())));
        QVERIFY(window->control(1004)->isEnabled());
        // The size label counts the main program's image, which is 0 bytes for an empty program,
        // although a saved empty program file is 16 bytes long.
        QCOMPARE(qobject_cast<QLabel*>(window->control(1013))->text(), u("程序大小：0 字节"));
        auto* progress = qobject_cast<QProgressBar*>(window->control(1018));
        QCOMPARE(progress->maximum(), 50);
        QCOMPARE(list()->selectionMode(), QAbstractItemView::ExtendedSelection);
        // The listing uses the font from listingFont() at 24 pixels. QFontInfo gives the family
        // actually resolved, so both sides go through the same font matching.
        QCOMPARE(list()->font().pixelSize(), 24);
        QVERIFY(QFontInfo(list()->font()).family() == listingFont().family());
        QVERIFY(window->control(1006)->isEnabled());
        QVERIFY(window->control(1011)->isEnabled());
    }

    void settingsChooseTheLinkAndTheDialogOpens() {
        QFile ini(path("zt_lumio.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // A settings file in the CRLF form, with only com_or_tcp=1 in the canshu_v2 section. It is
        // enough to make the link a network link, which changes the caption of the connect button.
        ini.write("[canshu_v2]\r\ncom_or_tcp=1\r\n");
        ini.close();
        // A local window is used because the fixture's window had already read its settings before
        // this file was written.
        CMy1Dlg network(Edition::Current, nullptr, SettingsStore(path("zt_lumio.ini")));
        QVERIFY(network.linkSettings().isNetwork());
        QCOMPARE(qobject_cast<QPushButton*>(network.control(1008))->text(), u("网络已断开"));
        // The settings button opens the dialog with the settings in force; Cancel keeps them.
        bool opened = false;
        // A zero-delay timer fires only once an event loop runs. Since opened must be true when
        // click() returns, the settings button runs a loop of its own while the dialog shows; the
        // lambda checks the dialog there and rejects it, so that click() returns.
        QTimer::singleShot(0, &network, [&] {
            auto* dialog = network.findChild<CCom_Dlg*>();
            // The dialog must start from exactly the settings in force, not from defaults.
            opened = dialog && dialog->settings() == network.linkSettings();
            if (dialog) dialog->reject();
        });
        qobject_cast<QPushButton*>(network.control(1004))->click();
        QVERIFY(opened);
        // Rejecting the dialog leaves the network choice as it was.
        QVERIFY(network.linkSettings().isNetwork());
    }

    // The settings file is read once, at start-up, into the window's profile: the link is configured from
    // it and keeps its settings; a port chosen in the list reaches the link at once.
    void theLinkTakesTheSettingsProfile() {
        QFile ini(path("zt_lumio.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The port number, the baud code, write verification and a preamble text that is rejected.
        // The checks below expect btl_num=9 to give 115200 baud and verify_write=0 to turn
        // verification off.
        ini.write("[canshu_v2]\r\ncom_num=3\r\nbtl_num=9\r\nverify_write=0\r\npreamble_id=TOO-SHORT\r\n");
        ini.close();
        CMy1Dlg window(Edition::Current, nullptr, SettingsStore(path("zt_lumio.ini")));
        // The rejected text is kept in the profile as written, so that the status line can report
        // it.
        QCOMPARE(window.settingsProfile().rejectedPreambleIdentification, std::optional<std::string>("TOO-SHORT"));
        DeviceLink& link = window.linkPanel()->link();
        // The link holds the same settings object as the window, so the two cannot disagree after
        // start-up.
        QCOMPARE(link.settings(), window.linkSettings());
        // The port name is derived with the same naming rule as the platform's, not written out,
        // because com_num=3 names different devices on different systems.
        QCOMPARE(link.serialPortName(), QString::fromStdString(serialPortName(window.linkSettings(), platformPortNaming())));
        QCOMPARE(link.configuredBaud(), 115200u);
        QVERIFY(!window.linkPanel()->verifyAfterWrite());
        // The file's text cannot be used: the status line says so and which text is sent instead.
        QCOMPARE(window.statusBar()->currentMessage(), fromGbk(rejectedPreambleText()));

        auto* ports = qobject_cast<QComboBox*>(window.control(1017));
        const QString chosen = platformPortNaming() == PortNaming::Numbered ? u("COM9") : u("/dev/ttyUSB7");
        // On systems with named devices the chosen name may not be in the list, so it is added
        // before it is chosen.
        if (ports->findText(chosen) < 0) ports->addItem(chosen);
        // activated is the signal a user's choice in the list emits. Emitting it directly stands
        // for the user picking the port without opening the popup.
        emit ports->activated(ports->findText(chosen));
        QCOMPARE(link.serialPortName(), chosen);
        // Choosing a port changes the window's settings and the link's together; they are still
        // equal afterwards.
        QCOMPARE(link.settings(), window.linkSettings());
    }

    void layoutFollowsTheWindowSize() {
        window->resize(1300, 700);
        // The resize is handled through the event loop, so the test waits until the list spans the
        // central widget before it reads any geometry.
        QTRY_COMPARE(window->control(1005)->width(), window->centralWidget()->width());
        // The list and the progress bar are sized from the client area, not from the window, which
        // also has a menu bar and a status line.
        const QSize client = window->centralWidget()->size();
        const int width = client.width();
        const int height = client.height();
        // The layout table: the top row at fixed places, the list and the progress bar across.
        const struct {
            int id;
            QRect rect;
        } places[] = {
            {1001, {0, 0, 50, 25}},     {1002, {50, 0, 50, 25}},     {1003, {100, 0, 50, 25}},
            {1004, {150, 0, 50, 25}},   {1006, {220, 0, 75, 25}},    {1007, {295, 0, 50, 25}},
            {1017, {365, 0, 100, 25}},  {1008, {465, 0, 100, 25}},   {1010, {585, 0, 120, 25}},
            {1011, {705, 0, 60, 25}},   {1012, {765, 0, 60, 25}},    {1013, {845, 0, 200, 25}},
            {1014, {1065, 0, 150, 25}}, {1015, {1215, 0, 40, 20}},   {1005, {0, 25, width, height - 50}},
            {1018, {0, height - 25, width, 20}},
        };
        for (const auto& place : places) {
            // Each control carries its id in the resourceId property, so the lookup by id and the
            // widget's own id agree.
            QCOMPARE(window->control(place.id)->property("resourceId").toInt(), place.id);
            // At this width the top row fits on one line: its last control, the search button,
            // ends at x = 1215 + 40 = 1255. The list spans from y 25 to the bottom less 25 rows
            // for the progress bar, which is 20 high.
            QCOMPARE(window->control(place.id)->geometry(), place.rect);
        }
        // The list ends where the progress bar starts.
        QCOMPARE(window->control(1005)->geometry().bottom() + 1, client.height() - 25);
        // Shrinking again must also be followed. The wait proves the list is laid out anew, not
        // left at its old width.
        window->resize(900, 500);
        QTRY_COMPARE(window->control(1005)->width(), window->centralWidget()->width());
    }

    // The transfer line and 取消 stand at the right of the status line, just below the progress bar,
    // without making the status line taller than its text; the button does not move with the line's
    // text. In a small window both stay whole, apart and inside the window (the line gives way first).
    void transferLineAndCancelBelowTheBar() {
        // Both widgets are found by object name, since they sit in the status line and have no
        // control id.
        auto* line = window->findChild<QLabel*>(QStringLiteral("transferStatus"));
        auto* cancel = window->findChild<QPushButton*>(QStringLiteral("cancelTransferButton"));
        QVERIFY(line && cancel);
        QCOMPARE(cancel->text(), u("取消"));
        // With no transfer under way the button and the 取消传送 action are both disabled, and the
        // line is empty.
        QVERIFY(!cancel->isEnabled());
        QVERIFY(!action("actionCancelTransfer")->isEnabled());
        QVERIFY(line->text().isEmpty());
        // Maps a widget into window coordinates, so that widgets in the status line and in the
        // central widget can be compared in one frame.
        const auto inWindow = [this](const QWidget* widget) { return QRect(widget->mapTo(window.get(), QPoint()), widget->size()); };
        const QString shown = u("校验 1081/1081 块 · 重发 12 · 剩余约 2 分 05 秒");
        // 480 by 300 is narrower than the text needs, which exercises the line giving way before
        // the button.
        for (const QSize size : {QSize(1280, 760), QSize(1024, 600), QSize(480, 300)}) {
            window->resize(size);
            QTRY_COMPARE(window->size(), size);
            QTRY_COMPARE(window->control(1018)->width(), window->centralWidget()->width());
            const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            // The button is measured with an empty line first and again with the long text, to
            // prove that the text does not push it.
            window->status().showTransfer({});
            QApplication::processEvents();
            const QRect button = inWindow(cancel);
            window->status().showTransfer(shown);
            QApplication::processEvents();
            QCOMPARE(line->text(), shown);
            QCOMPARE(inWindow(cancel), button);
            const QRect bar = inWindow(window->control(1018));
            const QRect text = inWindow(line);
            // Both tops lie below the progress bar's bottom edge, so neither overlaps the bar.
            QVERIFY2(button.top() > bar.bottom() && text.top() > bar.bottom(), qPrintable(at));
            QVERIFY2(window->rect().contains(button) && window->rect().contains(text), qPrintable(at));
            QVERIFY2(text.right() < button.left(), qPrintable(at));
            // The button keeps room for its whole caption at every size, even the smallest.
            QVERIFY2(button.width() >= cancel->fontMetrics().horizontalAdvance(cancel->text()), qPrintable(at));
            // No taller than the line's text plus 4 pixels, so the button does not make the status
            // line grow.
            QVERIFY2(cancel->height() <= line->fontMetrics().height() + 4, qPrintable(at));
            // Only at widths of 1024 or more must the whole text fit; at 480 the line is allowed
            // to be cut.
            if (size.width() >= 1024) QVERIFY2(text.width() >= line->fontMetrics().horizontalAdvance(shown), qPrintable(at));
        }
        window->status().showTransfer({});
        QVERIFY(line->text().isEmpty());
    }

    // On a network link that is not connected nothing a board command sends would arrive: each command
    // says so at once, in both editions, and starts nothing (no wait for a time-out).
    void boardCommandsAskForTheNetworkFirst() {
        QFile ini(path("zt_lumio.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[canshu_v2]\r\ncom_or_tcp=1\r\nsocket_port=1\r\nip=127.0.0.1\r\n");
        ini.close();
        // The full list of board commands. An edition that does not offer one of them skips it
        // below.
        const ActionId commands[] = {ActionId::ReadAll,      ActionId::CompareWithBoard, ActionId::WriteAll,     ActionId::SetClock,
                                     ActionId::ReadClock,    ActionId::Lock,             ActionId::Unlock,       ActionId::ReadAddress,
                                     ActionId::WriteAddress, ActionId::HardwareInfo,     ActionId::HardwareInfo2, ActionId::NetworkInfo,
                                     ActionId::ReadId};
        for (const Edition edition : {Edition::Current, Edition::Classic}) {
            // Each edition builds its own window from the same settings file and gets its own
            // prompter, separate from the fixture's.
            CMy1Dlg networked(edition, nullptr, SettingsStore(path("zt_lumio.ini")));
            ScriptedPrompter said;
            networked.setPrompter(&said);
            QVERIFY(networked.linkPanel()->link().isNetwork());
            for (const ActionId command : commands) {
                if (!networked.actionRegistry().offers(command)) continue;
                // The edition and command numbers in the label tell which case failed.
                const QString label = QStringLiteral("edition %1, command %2").arg(static_cast<int>(edition)).arg(static_cast<int>(command));
                said.reset();
                // Exactly one prompt, the request to connect the network first, must come straight
                // from the trigger.
                networked.actionRegistry().trigger(command);
                QVERIFY2(said.prompts.size() == 1, qPrintable(label));
                QCOMPARE(said.prompts.front().text, u("网络未连接，请先点击“网络已断开”按钮连接目标板"));
                QCOMPARE(said.prompts.front().caption, u("提示"));
                // The link stays idle: nothing was started that could then run into a time-out.
                QVERIFY2(networked.linkPanel()->link().operation() == LinkOperation::Idle, qPrintable(label));
            }
        }
    }

    // A note longer than the window is cut off on the status line: its whole text is the line's tool
    // tip while it shows, and it stays longer the longer it is (up to a minute).
    void longNotesStayReadable() {
        // Far wider than a 480-pixel window allows, so the status line has to cut it off.
        const QString note = u("找不到固件：芯片 STC15W4K56S4，文件 STC15W4K56S4.bin，查找的文件夹：") +
                             QStringLiteral("/home/user/lumio/firmware; /usr/share/lumio/firmware; /opt/boards/firmware");
        window->resize(480, 300);
        window->status().showNote(note);
        QCOMPARE(window->statusBar()->currentMessage(), note);
        // While the note shows, the status line's tool tip holds the whole text.
        QCOMPARE(window->statusBar()->toolTip(), note);
        window->statusBar()->clearMessage();
        // Clearing the message clears the tool tip too, so a stale tip cannot outlive its note.
        QVERIFY(window->statusBar()->toolTip().isEmpty());
        // Pins the display time at its edges: up to 40 characters stay 15 s, 41 already give 16 s,
        // 100 give 21 s, and 1000 reach the 60 s limit.
        const struct {
            qsizetype length;
            int milliseconds;
        } durations[] = {{0, 15000}, {40, 15000}, {41, 16000}, {100, 21000}, {1000, 60000}};
        for (const auto& duration : durations)
            QCOMPARE(WindowStatus::noteMilliseconds(QString(duration.length, QLatin1Char('x'))), duration.milliseconds);
    }

    void narrowWindowsKeepTheSearchReachable() {
        // Below the width of the top row the program size and the search take a second row, the
        // search at its right edge; the rest of the row keeps its places.
        for (const int width : {1254, 1024, 1000}) {
            // 1254 is one pixel narrower than the single top row, which ends at 1255, so every
            // width here takes the second row.
            const QSize client(width, 700);
            std::map<int, QRect> places;
            // mainWindowLayout is a pure function of the client size, so these widths are checked
            // without resizing any window; all 16 controls must get a place.
            for (const ControlPlace& place : mainWindowLayout(client)) places[static_cast<int>(place.id)] = place.rect;
            QCOMPARE(places.size(), size_t{16});
            // The write button keeps its place on the first row.
            QCOMPARE(places[1012], QRect(765, 0, 60, 25));
            // At width 1000 the search button stands at (960, 25), and the search box to its left
            // at (810, 25), 150 wide.
            QCOMPARE(places[1015], QRect(width - 40, 25, 40, 20));
            QCOMPARE(places[1014], QRect(width - 190, 25, 150, 25));
            QCOMPARE(places[1013], QRect(0, 25, 200, 25));
            // With the second row the list starts at y 50 and is 700 − 25 − 50 = 625 high, which
            // still leaves the bottom 25 rows to the progress bar.
            QCOMPARE(places[1005], QRect(0, 50, width, 700 - 25 - 50));
            // Every control of the layout lies wholly inside the client area.
            for (const auto& [id, rect] : places)
                QVERIFY2(QRect(QPoint(), client).contains(rect), qPrintable(QString::number(id)));
        }
        // The real window: a client area of 1000 pixels shows 查找 whole and it works.
        window->resize(1000, 600);
        // Waits until the client area really is 1000 wide before it looks at the search button.
        QTRY_COMPARE(window->centralWidget()->width(), 1000);
        QVERIFY(window->centralWidget()->rect().contains(window->control(1015)->geometry()));
        QVERIFY(!window->control(1015)->geometry().intersects(window->control(1013)->geometry()));
    }

    void windowOpensWithinTheScreen() {
        // The offscreen screen is smaller than the window would like to be.
        const QRect available = window->screen()->availableGeometry();
        // Is the offscreen platform's screen narrower than the window's wanted 1280, so the window
        // must have been shrunk to fit.
        QVERIFY(available.width() < 1280);
        // The message gives the frame's position and size when it does not fit.
        QVERIFY2(available.contains(window->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
            .arg(window->frameGeometry().x()).arg(window->frameGeometry().y())
            .arg(window->frameGeometry().width()).arg(window->frameGeometry().height())));
        const struct {
            QSize wanted;
            QRect available;
            QRect placed;
        } cases[] = {
            {{1280, 760}, {0, 0, 1920, 1080}, {312, 136, 1280, 760}},
            {{1280, 760}, {0, 0, 1024, 738}, {0, 0, 1008, 690}},
            {{1280, 760}, {1024, 30, 1024, 738}, {1024, 30, 1008, 690}},
        };
        // placeWithin takes the wanted client size, the frame's extra size (16 by 48) and the free
        // area. On 1920 by 1080 the result is centred: x = (1920 − 1280 − 16) / 2 = 312 and y =
        // (1080 − 760 − 48) / 2 = 136. On 1024 by 738 the size shrinks to 1024 − 16 = 1008 by 738
        // − 48 = 690 at the area's corner, which in the last case is (1024, 30).
        for (const auto& item : cases) QCOMPARE(placeWithin(item.wanted, QSize(16, 48), item.available), item.placed);
    }

    void keyboardReachesMenusSearchAndEditor() {
        // Alt with a menu's letter opens it; F10 opens the first menu; the arrow keys go on from there.
        const struct {
            // Each key is paired with the object name of the menu it must open.
            QKeyCombination keys;
            const char* menu;
        } routes[] = {{Qt::ALT | Qt::Key_F, "fileMenu"}, {Qt::ALT | Qt::Key_E, "editMenu"},
                      {Qt::ALT | Qt::Key_S, "settingsMenu"}, {Qt::ALT | Qt::Key_T, "toolsMenu"},
                      {Qt::ALT | Qt::Key_C, "linkMenu"}, {Qt::ALT | Qt::Key_H, "helpMenu"},
                      {QKeyCombination(Qt::Key_F10), "fileMenu"}};
        for (const auto& route : routes) {
            // Key clicks go to the active window, so each round activates it again and puts the
            // focus on the list before it presses.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            list()->setFocus();
            QTest::keyClick(window.get(), route.keys.key(), route.keys.keyboardModifiers());
            // The menu opens through the event loop, so the test waits for the popup to appear.
            QTRY_VERIFY2(QApplication::activePopupWidget(), route.menu);
            QCOMPARE(QApplication::activePopupWidget()->objectName(), QString::fromLatin1(route.menu));
            QApplication::activePopupWidget()->close();
            // The test waits until the popup is gone, so the next round does not find the previous
            // menu still open.
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        // The list's context menu opens from the keyboard too: Shift+F10, and the Menu key, for which
        // the window system sends a context-menu request of the keyboard.
        const std::function<void()> menuKeys[] = {
            [&] { QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier); },
            [&] {
                const QPoint corner(5, 5);
                // QTest cannot send the Menu key's window-system request, so the test builds the
                // keyboard-reason context-menu event itself, at a point 5 pixels into the
                // viewport.
                QContextMenuEvent request(QContextMenuEvent::Keyboard, corner, list()->viewport()->mapToGlobal(corner));
                QApplication::sendEvent(list()->viewport(), &request);
            },
        };
        for (const auto& press : menuKeys) {
            list()->setFocus();
            press();
            // Both ways must open the window's own context menu object, not some other popup.
            QTRY_COMPARE(QApplication::activePopupWidget(), window->contextMenu());
            window->contextMenu()->close();
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        // Ctrl+F goes to the search box with its text selected; F3 finds the next match.
        ProgramStore commented = numberedStore(4);
        commented.statements[2].comment = gbkOf(u("泵"));
        setStore(window->document(), StoreRef::main(), commented);
        auto* search = qobject_cast<QLineEdit*>(window->control(1014));
        search->setText(u("备注"));
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_F, Qt::ControlModifier);
        // Ctrl+F, pressed on the list, moves the focus to the search box and selects its whole
        // text, ready to be typed over.
        QVERIFY(search->hasFocus());
        QCOMPARE(search->selectedText(), u("备注"));
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_F3);
        QCOMPARE(list()->selectedLines(), (std::vector<int>{2}));
        // Enter and F2 on the list edit the selected line, as a double click does; the window stays.
        QSignalSpy requests(window.get(), &CMy1Dlg::statementEditorRequested);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2}) {
            list()->selectOnly(1);
            requests.clear();
            QTest::keyClick(list(), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QCOMPARE(requests.size(), 1);
            // The request carries the line, 1, and two flags, which must be true and false here.
            QCOMPARE(requests.last(), (QVariantList{1, true, false}));
            QCOMPARE(window->currentLine(), 1);
        }
        QVERIFY(window->isVisible());
    }

    void longDropDownsShowTwentyRows() {
        for (const int id : {1010, 1017}) {
            auto* dropDown = qobject_cast<QComboBox*>(window->control(id));
            // Is skipped where the list is short, as the port list is on systems with named
            // devices. The address list, with 256 entries, is always checked.
            if (dropDown->count() < 100) continue;  // device names on this system
            dropDown->showPopup();
            QAbstractItemView* rows = dropDown->view();
            QTRY_VERIFY(rows->isVisible());
            // The row height is measured on the shown popup, so the bounds below follow the style
            // in use.
            const int rowHeight = rows->sizeHintForRow(0);
            QVERIFY(rowHeight > 0);
            // The visible part is at most 21 rows high and at least 10, and a scroll bar is
            // present, so a long list scrolls instead of filling the screen.
            QVERIFY2(rows->viewport()->height() <= 21 * rowHeight, qPrintable(QString::number(rows->viewport()->height())));
            QVERIFY(rows->viewport()->height() >= 10 * rowHeight);
            QVERIFY(rows->verticalScrollBar()->maximum() > 0);
            dropDown->hidePopup();
        }
    }

    void menusHoldEveryEntry() {
        const struct {
            const char* menu;
            // The entries are compared in order, with separators left out.
            QStringList entries;
        } menus[] = {
            {"文件(&F)", {u("新建"), u("打开"), u("保存"), u("另存"), u("导入"), u("导出"), u("导入文本"), u("导出文本"),
                        u("打印"), u("导出PDF"), u("比较文件…"), u("退出")}},
            {"编辑(&E)", {u("撤销"), u("重做"), u("删除"), u("删除全部"), u("剪切"), u("复制"), u("粘贴"), u("查找引用")}},
            {"设置(&S)", {u("通讯设置"), u("函数列表"), u("线程列表"), u("重命名")}},
            {"工具(&T)", {u("指令向导"), u("调试助手"), u("程序检查")}},
            {"通信(&C)", {u("读取全部"), u("写入全部"), u("写入后校验"), u("取消传送"), u("校准时间"), u("读取模块时间"), u("设备加密"), u("设备解密"),
                      u("地址操作"), u("读取硬件信息"), u("读取硬件信息2"), u("固件升级"), u("与目标板比较")}},
        };
        const QList<QAction*> bar = window->menuBar()->actions();
        for (const auto& menu : menus) {
            QMenu* found = nullptr;
            for (QAction* entry : bar)
                if (entry->text() == u(menu.menu)) found = entry->menu();
            QVERIFY2(found, menu.menu);
            QStringList entries;
            for (QAction* entry : found->actions())
                if (!entry->isSeparator()) entries << entry->text();
            QCOMPARE(entries, menu.entries);
        }
        QVERIFY(action("actionReadAll")->isEnabled());
        // The firmware and tool actions are enabled with no link connected.
        for (const char* tool : {"actionFirmwareUpgrade", "actionFirmwareUpgrade115200", "actionCommandWizard", "actionDebugTerminal"})
            QVERIFY2(action(tool)->isEnabled(), tool);
        QVERIFY(action("actionFunctionList")->isEnabled());
        QVERIFY(action("actionComSettings")->isEnabled());
        QVERIFY(action("actionDeleteAll")->isEnabled());
        QCOMPARE(action("actionFirmwareUpgrade115200")->text(), u("固件升级_115200"));
        // A fresh window has nothing to undo.
        QVERIFY(!action("actionUndo")->isEnabled());

        QStringList context;
        for (QAction* entry : window->contextMenu()->actions())
            if (!entry->isSeparator()) context << entry->text();
        QCOMPARE(context, (QStringList{u("剪切"), u("复制"), u("粘贴"), u("导入示例程序"), u("文件"), u("导入语句块")}));
        // These actions are not among the entries listed above, so they are found by object name
        // under the window.
        QCOMPARE(action("contextOpen")->text(), u("打开文件"));
        QCOMPARE(action("contextImport")->text(), u("导入函数文件"));
        QCOMPARE(action("examplePortSend")->text(), u("数据口发送数据(118)"));
        QCOMPARE(action("exampleJog")->text(), u("输入控制输出点动程序"));
    }

    void saveAsksForAPathOnceAndWritesTheImage() {
        // A new, empty program is 16 bytes; a name without extension gets ".zt5".
        prompter.file(path("empty"));
        // A new program has no path, so saving asks for one; the answer has no extension, and the
        // file gets ".zt5".
        QVERIFY(window->save());
        QCOMPARE(kinds(), (QList<Prompt::Kind>{Prompt::SaveFile}));
        // For file prompts the recorded text holds the dialog's filter list.
        QCOMPARE(prompter.prompts[0].text, u("程序文件(*.zt5);;所有文件(*.*)"));
        QFile written(path("empty.zt5"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // An empty program is written as a 16-byte image.
        QCOMPARE(written.size(), 16);
        QCOMPARE(window->currentPath(), path("empty.zt5"));
        // Once the program has a path, it stands in the title between the base text and the
        // modified mark.
        QCOMPARE(window->windowTitle(), kTitle + " " + path("empty.zt5") + "[*]");

        makeModified();
        // Editing sets the window's modified mark, and saving clears it again.
        QVERIFY(window->isWindowModified());
        QVERIFY(window->save());  // the path is known: no dialog
        QCOMPARE(prompter.prompts.size(), 1);
        QVERIFY(!window->isModified());
        QVERIFY(!window->isWindowModified());
        Program reread;
        // Reads the file back on its own, outside the window; a result with a value means the file
        // parsed. encodeName gives the path in the file system's encoding.
        QVERIFY(openProgramFile(reread, QFile::encodeName(path("empty.zt5")).toStdString()).has_value());
        QCOMPARE(numbersOf(reread.main), (QList<int>{1, 90, 2, 3}));

        // Save as always asks and moves the current path; a cancelled dialog writes nothing.
        prompter.file(QString());
        // The empty answer stands for a cancelled dialog: saveAs writes nothing and reports
        // failure.
        QVERIFY(!window->saveAs());
        prompter.file(path("second.zt5"));
        // A second save-as moves the current path to the new file.
        QVERIFY(window->saveAs());
        QCOMPARE(window->currentPath(), path("second.zt5"));
        QVERIFY(QFile::exists(path("second.zt5")));
    }

    void openAsksAboutUnsavedWork() {
        // Writes a program of five statements, numbered 1 to 5, to five.zt5.
        const QString five = writeProgramFile(path("five.zt5"), 5);
        makeModified();
        // Cancel: no dialog, nothing changes.
        prompter.cancel();
        window->openProgram();
        QCOMPARE(kinds(), (QList<Prompt::Kind>{Prompt::YesNoCancel}));
        QCOMPARE(prompter.prompts[0].text, kSaveQuestion);
        QCOMPARE(prompter.prompts[0].caption, u("警告"));
        // After the cancel the modified program, still four statements, is untouched.
        QCOMPARE(window->program().main.count(), size_t{4});
        // Yes, but the save dialog is cancelled: the work stays, nothing is opened.
        prompter.reset();
        // Yes leads to the save dialog, since there is no path yet; its empty answer stops the
        // whole open.
        prompter.yes().file(QString());
        window->openProgram();
        QCOMPARE(kinds(), (QList<Prompt::Kind>{Prompt::YesNoCancel, Prompt::SaveFile}));
        QCOMPARE(window->program().main.count(), size_t{4});
        QVERIFY(window->isModified());
        // No: the open dialog, then the file replaces the program.
        prompter.reset();
        prompter.no().file(five);
        window->openProgram();
        QCOMPARE(kinds(), (QList<Prompt::Kind>{Prompt::YesNoCancel, Prompt::OpenFile}));
        // The opened file replaces the program, and its listing shows five lines.
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(list()->count(), 5);
        QVERIFY(!window->isModified());
        QCOMPARE(window->currentPath(), five);
        // The folder of the opened file is remembered for the next dialog.
        QCOMPARE(window->lastFolder(), folder.path());
        QCOMPARE(window->windowTitle(), kTitle + " " + five + "[*]");
        // Opening a file starts a new history, so there is nothing to undo.
        QVERIFY(!action("actionUndo")->isEnabled());
        // The next open dialog starts in the folder of the last file.
        prompter.reset();
        // The empty answer cancels this open dialog; the test only looks at where it started.
        prompter.file(QString());
        window->openProgram();
        // For a file dialog the recorded caption holds the folder it starts in.
        QCOMPARE(prompter.prompts[0].caption, folder.path());
        // Yes with a known path saves and goes on.
        makeModified();
        prompter.reset();
        // Yes saves the work into five.zt5, its current path, without a dialog. The one queued
        // file answer then opens five.zt5, which now holds the just-saved {1, 90, 2, 3}.
        prompter.yes().file(five);
        window->openProgram();
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, 90, 2, 3}));
    }

    // A file that cannot be read or written is named in the message as the user typed it, Chinese
    // included, with the system's reason. The folder is a regular file, so the failure does not depend
    // on permissions (which do not stop root).
    void fileFailuresNameTheFileReadably() {
        // A plain file named 资料 makes every path under it impossible, whoever runs the tests.
        QFile notAFolder(path("资料"));
        QVERIFY(notAFolder.open(QIODevice::WriteOnly));
        notAFolder.close();
        const QString target = path("资料/程序一.zt5");
        loadStatements(2);
        prompter.file(target);
        QVERIFY(!window->saveAs());
        // Two prompts: the save dialog, then the error.
        QCOMPARE(prompter.prompts.size(), 2);
        QVERIFY2(prompter.prompts[1].text.startsWith(u("无法写入文件：") + target + QLatin1Char('\n')),
                 qPrintable(prompter.prompts[1].text));
        // Something follows the newline after the path: the system's reason.
        QVERIFY(prompter.prompts[1].text.size() > (u("无法写入文件：") + target + QLatin1Char('\n')).size());
        QCOMPARE(prompter.prompts[1].caption, u("错误"));

        prompter.reset();
        prompter.file(target);
        window->openProgram();
        // Opening the same impossible path fails the same way: the dialog, then the error.
        QCOMPARE(prompter.prompts.size(), 2);
        QVERIFY2(prompter.prompts[1].text.startsWith(u("无法打开文件：") + target + QLatin1Char('\n')),
                 qPrintable(prompter.prompts[1].text));
        // The failed open leaves the two loaded statements as they were.
        QCOMPARE(window->program().main.count(), size_t{2});
    }

    void openRefusesBadFiles() {
        const QString good = writeProgramFile(path("good.zt5"), 2);
        prompter.file(good);
        // Opened first, so that every refusal below can be checked to leave this program and its
        // path in place.
        window->openProgram();
        // The same content with an upper-case extension is still refused for its type, so the
        // extension check is case-sensitive.
        QFile::copy(good, path("upper.ZT5"));
        QFile damaged(path("damaged.zt5"));
        QFile::copy(good, damaged.fileName());
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        // damaged.zt5 is the good file with one byte at offset 20 overwritten.
        damaged.seek(20);
        damaged.write("\x55", 1);
        damaged.close();
        QFile tiny(path("tiny.zt5"));
        QVERIFY(tiny.open(QIODevice::WriteOnly));
        // A six-byte file. The expected message reports a recorded length of 5 against a minimum
        // of 16.
        tiny.write(QByteArray("\x00\x00\x00\x00\x00\x05", 6));
        tiny.close();
        const struct {
            QString file;
            QString message;
            QString caption;
        } cases[] = {
            {path("upper.ZT5"), u("文件类型出错！！！"), u("提示")},
            {damaged.fileName(), u("数据错误！！！"), u("提示")},
            // A length field out of range is no longer refused in silence.
            {tiny.fileName(), u("程序文件无效：文件头记录的长度为 5 字节，至少应为 16 字节。"), u("错误")},
        };
        for (const auto& c : cases) {
            prompter.reset();
            prompter.file(c.file);
            window->openProgram();
            // Each case shows the open dialog and then exactly one message.
            QCOMPARE(prompter.prompts.size(), 2);
            QCOMPARE(prompter.prompts[1].text, c.message);
            QCOMPARE(prompter.prompts[1].caption, c.caption);
            QCOMPARE(window->program().main.count(), size_t{2});
            // No refusal touches the program or moves the current path.
            QCOMPARE(window->currentPath(), good);
        }
    }

    void dropAndNewAskAboutUnsavedWork() {
        const QString three = writeProgramFile(path("three.zt5"), 3);
        makeModified();
        prompter.cancel();
        // Cancel at the question makes the drop fail, and the four-statement work stays.
        QVERIFY(!window->openDroppedFile(three));
        QCOMPARE(window->program().main.count(), size_t{4});
        prompter.no();
        // No drops the work and opens the file, and its folder becomes the last folder.
        QVERIFY(window->openDroppedFile(three));
        QCOMPARE(window->program().main.count(), size_t{3});
        QCOMPARE(window->lastFolder(), folder.path());
        // Unmodified: no question at all.
        prompter.reset();
        // An unmodified program is replaced without any question.
        window->newProgram();
        QVERIFY(prompter.prompts.isEmpty());
        QVERIFY(window->program().main.empty());
        // A new program has no path, so the title goes back to the base text.
        QCOMPARE(window->currentPath(), QString());
        QCOMPARE(window->windowTitle(), kTitle + "[*]");
        makeModified();
        prompter.cancel();
        // Cancel keeps the modified work.
        window->newProgram();
        QCOMPARE(window->program().main.count(), size_t{4});
        prompter.no();
        // No replaces it with an empty, unmodified program.
        window->newProgram();
        QVERIFY(window->program().main.empty());
        QVERIFY(!window->isModified());
    }

    void droppedFilesOpenTheFirstProgram() {
        const QString two = writeProgramFile(path("two.zt5"), 2);
        const QString four = writeProgramFile(path("four.zt5"), 4);
        QMimeData data;
        // Two programs are dropped at once; only the first in the list is opened.
        data.setUrls({QUrl::fromLocalFile(two), QUrl::fromLocalFile(four)});
        QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        // The drag must be accepted on entry, or no drop would follow.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        // The fresh window is unmodified, so the drop opens two.zt5 without a question.
        QCOMPARE(window->program().main.count(), size_t{2});
        QCOMPARE(window->currentPath(), two);
    }

    void closingAsksAboutUnsavedWork() {
        makeModified();
        prompter.cancel();
        // Cancel refuses the close, so close() returns false and the window stays shown.
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        prompter.cancel();
        action("actionExit")->trigger();  // 退出 closes the window the same way
        // The exit action asked the same question as closing.
        QCOMPARE(prompter.prompts.size(), 2);
        QCOMPARE(prompter.prompts[1].text, kSaveQuestion);
        QVERIFY(window->isVisible());
        prompter.yes().file(QString());  // Yes, then the save dialog is cancelled: the window stays
        QVERIFY(!window->close());
        prompter.yes().file(path("closing.zt5"));
        // Yes with a path saves to closing.zt5, and the close succeeds.
        QVERIFY(window->close());
        QVERIFY(QFile::exists(path("closing.zt5")));
    }

    // Closing the window ends the program, and with it a transfer under way: a write or a firmware upgrade
    // would leave the board with an incomplete program or firmware, so the user is asked first. A read
    // harms nothing and is not asked about.
    void closingAsksAboutAWriteUnderWay() {
        DeviceLink& link = window->linkPanel()->link();
        // A read that no board answers; closing during it asks nothing.
        link.readAll();
        QVERIFY(window->close());
        QVERIFY(prompter.prompts.isEmpty());
        // The close hid the window, so it is shown again for the rest of the test.
        window->show();

        link.writeAll(Bytes(120, 'x'));  // nobody answers: the write stays under way
        // The write is still under way when the window is asked to close.
        QCOMPARE(link.operation(), LinkOperation::WriteAll);
        prompter.no();
        QVERIFY(!window->close());
        QCOMPARE(prompter.prompts.size(), 1);
        QCOMPARE(prompter.prompts[0].kind, Prompt::YesNo);
        // The question text comes from closeDuringTransferQuestion for a write, converted from
        // GBK.
        QCOMPARE(prompter.prompts[0].text, fromGbk(closeDuringTransferQuestion(LinkOperation::WriteAll, false).value()));
        QCOMPARE(prompter.prompts[0].caption, u("警告"));
        QCOMPARE(link.operation(), LinkOperation::WriteAll);  // the write goes on
        prompter.yes();
        // Yes lets the window close with the write under way.
        QVERIFY(window->close());
    }

    void oversizedProgramsWarnBeforeSaving() {
        // A thousand statements of 207 bytes make a main program image over 200,000 bytes.
        ProgramStore big;
        // Each statement carries a 200-character third parameter, which with the rest gives 207
        // bytes; 1000 of them make 207,000 bytes.
        Statement statement = numberedStatement(1);
        statement.setParam3(std::string(200, 'x'));
        // The same statement a thousand times, so the image size is easy to work out.
        big.statements.assign(1000, statement);
        setStore(window->document(), StoreRef::main(), big);
        // The path is asked for first, then the size warning; No stops the save before anything is
        // written.
        prompter.file(path("big.zt5")).no();
        QVERIFY(!window->save());
        QCOMPARE(kinds(), (QList<Prompt::Kind>{Prompt::SaveFile, Prompt::YesNo}));
        // The warning names the main program as the part that is too large.
        QVERIFY(prompter.prompts[1].text.contains(u("主程序")));
        QCOMPARE(prompter.prompts[1].caption, u("警告"));
        QVERIFY(!QFile::exists(path("big.zt5")));
        prompter.file(path("big.zt5")).yes();
        // Yes writes the file in spite of its size.
        QVERIFY(window->save());
        QVERIFY(QFile::exists(path("big.zt5")));
    }

    void deleteAsksAndSelectsTheLineBefore() {
        loadStatements(5);
        // With nothing selected, deleting only reports that and removes nothing.
        list()->selectionModel()->clearSelection();
        window->deleteSelected();
        QCOMPARE(prompter.prompts.size(), 1);
        QCOMPARE(prompter.prompts[0].text, u("您没有选择信息！"));
        QCOMPARE(prompter.prompts[0].caption, u("注意："));

        const struct {
            int first, n;
            QList<int> remaining;
            int selected;
        } cases[] = {
            {0, 3, {4, 5}, 0},
            {3, 2, {1, 2, 3}, 2},
            {1, 1, {1, 3, 4, 5}, 0},
            {0, 5, {}, -1},
        };
        for (const auto& c : cases) {
            loadStatements(5);
            list()->selectRange(c.first, c.n);
            prompter.reset();
            // No first: the confirmation appears but all five statements stay.
            prompter.no();
            window->deleteSelected();
            QCOMPARE(prompter.prompts[0].text, u("确认要删除吗？"));
            QCOMPARE(prompter.prompts[0].caption, u("警告"));
            QCOMPARE(window->program().main.count(), size_t{5});
            prompter.yes();
            window->deleteSelected();
            QCOMPARE(numbersOf(window->program().main), c.remaining);
            QCOMPARE(list()->count(), c.remaining.size());
            // Highest equal to lowest means a single line is selected.
            QCOMPARE(list()->highestSelected(), c.selected);
            QCOMPARE(list()->lowestSelected(), c.selected);
            QVERIFY(window->isModified());
        }
    }

    void deleteAllAsksFirst() {
        loadStatements(4);
        prompter.no();
        window->deleteAll();
        QCOMPARE(prompter.prompts[0].text, u("确认要删除全部信息吗？"));
        QCOMPARE(window->program().main.count(), size_t{4});
        setStore(window->document(), *StoreRef::function(3), numberedStore(2));
        prompter.yes();
        // Deleting all empties only the main program; function 3 keeps its two statements.
        window->deleteAll();
        QVERIFY(window->program().main.empty());
        QCOMPARE(window->program().function(3).count(), size_t{2});
        QCOMPARE(list()->count(), 0);
        QVERIFY(window->isModified());
    }

    void cutCopyPasteFollowTheSelection() {
        loadStatements(5);
        // Copy with nothing selected keeps the clipboard.
        window->clipboard() = numberedStore(1, 70);
        list()->selectionModel()->clearSelection();
        window->copy();
        QCOMPARE(numbersOf(window->clipboard()), (QList<int>{70}));

        list()->selectRange(1, 2);
        window->copy();
        QCOMPARE(numbersOf(window->clipboard()), (QList<int>{2, 3}));
        QVERIFY(!window->isModified());
        // Pasting with the last line selected appends and selects what was pasted.
        list()->selectOnly(4);
        window->paste();
        // Pasting after the last line, 4, puts the statements at 5 and 6 and selects them.
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, 2, 3, 4, 5, 2, 3}));
        QCOMPARE(list()->selectedLines(), (std::vector<int>{5, 6}));
        // Nothing selected: at the top.
        list()->selectionModel()->clearSelection();
        window->paste();
        QCOMPARE(numbersOf(window->program().main), (QList<int>{2, 3, 1, 2, 3, 4, 5, 2, 3}));
        QCOMPARE(list()->selectedLines(), (std::vector<int>{0, 1}));
        // Cut copies and deletes without asking, then selects the line before.
        list()->selectRange(3, 3);
        window->cut();
        QVERIFY(prompter.prompts.isEmpty());
        QCOMPARE(numbersOf(window->clipboard()), (QList<int>{2, 3, 4}));
        QCOMPARE(numbersOf(window->program().main), (QList<int>{2, 3, 1, 5, 2, 3}));
        QCOMPARE(list()->selectedLines(), (std::vector<int>{2}));
        // Into an empty list.
        loadStatements(0);
        // The clipboard still holds what was cut; pasting into an empty list selects every pasted
        // line.
        window->paste();
        QCOMPARE(numbersOf(window->program().main), (QList<int>{2, 3, 4}));
        QCOMPARE(list()->selectedLines(), (std::vector<int>{0, 1, 2}));
    }

    void keysActOnTheListOnly() {
        loadStatements(3);
        list()->setFocus();
        list()->selectOnly(1);
        // Ctrl+C on the list copies the selected statement, 2.
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(numbersOf(window->clipboard()), (QList<int>{2}));
        QTest::keyClick(list(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, 2, 2, 3}));
        QTest::keyClick(list(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, 2, 3}));
        prompter.no();
        // Delete asks first; the queued No keeps the lines.
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(prompter.prompts.size(), 1);
        // In the search box Ctrl+C copies text, not statements.
        window->clipboard().clear();
        auto* search = qobject_cast<QLineEdit*>(window->control(1014));
        search->setFocus();
        search->setText("abc");
        search->selectAll();
        QTest::keyClick(search, Qt::Key_C, Qt::ControlModifier);
        // The search box's Ctrl+C copies text only; the statement clipboard stays empty.
        QVERIFY(window->clipboard().empty());
        // Enter and Esc never close the window.
        QTest::keyClick(list(), Qt::Key_Escape);
        // Return on the list asks for the editor, but the window stays open.
        QTest::keyClick(list(), Qt::Key_Return);
        QVERIFY(window->isVisible());
    }

    void blockPairGoesAfterTheSelection() {
        const struct {
            int count;
            int selected;
            QList<int> expected;
            // The pair appears as -1 and -2 in numbersOf. The begin field is the line the pair's
            // first statement lands on, which is also the one left selected.
            int begin;
        } cases[] = {
            {4, -1, {1, -1, -2, 2, 3, 4}, 1},
            {0, -1, {-1, -2}, 0},
            {4, 2, {1, 2, 3, -1, -2, 4}, 3},
        };
        for (const auto& c : cases) {
            loadStatements(c.count);
            list()->selectionModel()->clearSelection();
            if (c.selected >= 0) list()->selectOnly(c.selected);
            window->insertBlockPair();
            QCOMPARE(numbersOf(window->program().main), c.expected);
            QCOMPARE(list()->selectedLines(), (std::vector<int>{c.begin}));
        }
    }

    void importAndExportBlockFiles() {
        loadStatements(3);
        prompter.file(path("three"));
        // "three" has no extension, and the block file gets ".hs5".
        window->exportBlockFile();
        QCOMPARE(prompter.prompts[0].text, u("函数文件(*.hs5);;所有文件(*.*)"));
        QVERIFY(QFile::exists(path("three.hs5")));

        loadStatements(5);
        ProgramStore changed = window->program().main;
        // numbersOf reads the first parameter, so the changed first statement shows as 100.
        changed.statements[0].setParam1(100);
        setStore(window->document(), StoreRef::main(), changed);
        list()->selectOnly(0);
        prompter.file(path("three.hs5"));
        window->importBlockFile();
        QCOMPARE(numbersOf(window->program().main), (QList<int>{100, 1, 2, 3, 2, 3, 4, 5}));
        QCOMPARE(list()->selectedLines(), (std::vector<int>{1, 2, 3}));
        QVERIFY(window->isModified());
        QCOMPARE(window->currentPath(), QString());  // importing never renames the program

        // The same content under a .txt name is refused for its extension.
        QFile::copy(path("three.hs5"), path("three.txt"));
        QFile damaged(path("damaged.hs5"));
        QFile::copy(path("three.hs5"), damaged.fileName());
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        // A block file with one byte at offset 10 overwritten.
        damaged.seek(10);
        damaged.write("\x44", 1);
        damaged.close();
        const struct {
            QString file;
            QString message;
            QString caption;
        } refused[] = {
            {path("three.txt"), u("文件扩展名出错"), u("提示：")},
            {damaged.fileName(), u("数据错误！！！"), u("提示")},
        };
        for (const auto& c : refused) {
            prompter.reset();
            prompter.file(c.file);
            window->importBlockFile();
            QCOMPARE(prompter.prompts.size(), 2);
            QCOMPARE(prompter.prompts[1].text, c.message);
            QCOMPARE(prompter.prompts[1].caption, c.caption);
            // Neither refusal touches the eight statements.
            QCOMPARE(window->program().main.count(), size_t{8});
        }
    }

    // 导出文本 writes the whole program as its text; 导入文本 asks about unsaved work first, then reads a
    // text back as one undoable step, to the same bytes. A text that does not convert changes nothing.
    void programTextRoundTrips() {
        loadStatements(4);
        // Function 7 holds two statements numbered from 70, so the text must carry a second store.
        setStore(window->document(), *StoreRef::function(7), numberedStore(2, 70));
        // Names are kept as GBK bytes and converted with gbkOf; after the rename, the exported
        // text must show 启动键.
        renameInDocument(window->document(), gbkOf(u("输入3")), gbkOf(u("启动键")));
        // The image before export, which the import must give back byte for byte.
        const Bytes original = buildProgramImage(window->program());
        prompter.file(path("program.txt"));
        window->exportProgramText();
        QCOMPARE(prompter.prompts[0].text, u("程序文本(*.txt);;所有文件(*.*)"));
        QFile exported(path("program.txt"));
        QVERIFY(exported.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(exported.readAll());
        // The text begins with its header: a format line, the kind of file, then the main
        // program's section.
        QVERIFY(text.startsWith(u("lumio program text 1\nfile .zt5\n== main\n")));
        QVERIFY(text.contains(u("== function 7\n")));
        QVERIFY(text.contains(u("启动键")));

        // Cancel at the unsaved-work question: no file dialog, nothing changes.
        makeModified();
        // makeModified reloads only the main program, so function 7 and the rename stay in this
        // image.
        const Bytes modified = buildProgramImage(window->program());
        prompter.reset();
        prompter.cancel();
        window->importProgramText();
        QCOMPARE(kinds(), (QList<Prompt::Kind>{Prompt::YesNoCancel}));
        QCOMPARE(buildProgramImage(window->program()), modified);

        prompter.reset();
        prompter.no().file(path("program.txt"));
        window->importProgramText();
        QCOMPARE(kinds(), (QList<Prompt::Kind>{Prompt::YesNoCancel, Prompt::OpenFile}));
        // The import restores the image exactly, and the listing shows the four main lines again.
        QCOMPARE(buildProgramImage(window->program()), original);
        QCOMPARE(list()->count(), 4);
        QVERIFY(window->isModified());
        // The whole import is a single history step: one undo gives the state before it, and one
        // redo gives the import back.
        window->undo();
        QCOMPARE(buildProgramImage(window->program()), modified);
        window->redo();
        QCOMPARE(buildProgramImage(window->program()), original);

        // Refused texts: a listing line its record does not bear out, a block file's text, no text.
        const QStringList lines = text.split(QLatin1Char('\n'));
        QString wrongLine = text;
        wrongLine.replace(lines[3], lines[3].left(5) + u("或者") + lines[3].mid(7));
        auto write = [this](const char* name, const QByteArray& bytes) {
            QFile file(path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write("wrong.txt", wrongLine.toUtf8());
        // The text of a block file holding two statements, used to see that a block text is told
        // apart from a program text.
        const auto block = exportProgramText(blockFileBytes(numberedStore(2)), FileKind::Block);
        QVERIFY(block.has_value());
        write("block.txt", QByteArray::fromStdString(*block));
        write("other.txt", "not a program text\n");
        const struct {
            const char* file;
            QString message;
        } refused[] = {
            {"wrong.txt", u("文本无法导入：第 4 行：")},
            {"block.txt", u("文本无法导入：这是函数文件(.hs5)的文本，不是程序文件的文本")},
            {"other.txt", u("文本无法导入：第 1 行：")},
        };
        // The program is marked saved, so that the imports below ask no unsaved-work question and
        // go straight to the file dialog.
        markSaved(window->document());
        for (const auto& c : refused) {
            prompter.reset();
            prompter.file(path(c.file));
            window->importProgramText();
            QCOMPARE(kinds(), (QList<Prompt::Kind>{Prompt::OpenFile, Prompt::Inform}));
            QVERIFY2(prompter.prompts[1].text.startsWith(c.message), qPrintable(prompter.prompts[1].text));
            QCOMPARE(prompter.prompts[1].caption, u("错误"));
            // Each refused text leaves the image unchanged and the program unmodified.
            QCOMPARE(buildProgramImage(window->program()), original);
            QVERIFY(!window->isModified());
        }
    }

    // 导出PDF writes the printed listing where the user says; a file that cannot be written is reported.
    void pdfGoesWhereTheUserSays() {
        loadStatements(3);
        prompter.file(path("listing.pdf"));
        window->exportPdf();
        QCOMPARE(prompter.prompts[0].text, u("PDF文件(*.pdf)"));
        QFile pdf(path("listing.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file starts with "%PDF-".
        QVERIFY(pdf.readAll().startsWith("%PDF-"));

        prompter.reset();
        // A folder that does not exist, so the PDF cannot be written.
        prompter.file(path("missing/listing.pdf"));
        window->exportPdf();
        QCOMPARE(kinds(), (QList<Prompt::Kind>{Prompt::SaveFile, Prompt::Inform}));
        QVERIFY(prompter.prompts[1].text.startsWith(u("无法写入文件：") + path("missing/listing.pdf")));
        QCOMPARE(prompter.prompts[1].caption, u("错误"));
        // The failed export leaves no file behind.
        QVERIFY(!QFile::exists(path("missing/listing.pdf")));
    }

    void examplesGoAfterTheCaretLine() {
        loadStatements(3);
        list()->selectOnly(1);
        action("exampleLatch")->trigger();
        // The expected example is built with the same function and no options, so its length is
        // not written out.
        const ProgramStore example = exampleProgram(ExampleProgram::InputLatchesOutput, {});
        const int size = static_cast<int>(example.count());
        QCOMPARE(window->program().main.count(), size_t(3 + size));
        QCOMPARE(window->program().main[2], example[0]);
        QCOMPARE(list()->highestSelected(), 1 + size);
        QCOMPARE(list()->lowestSelected(), 2);
        // One undo removes the whole example.
        window->undo();
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, 2, 3}));
    }

    void undoAndRedoEveryChange() {
        const QString saved = writeProgramFile(path("saved.zt5"), 4);
        // Opening a saved file of four statements starts a new history, with the program
        // unmodified.
        QVERIFY(window->openDroppedFile(saved));
        list()->selectRange(1, 2);
        prompter.yes();
        window->deleteSelected();
        window->insertBlockPair();
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, -1, -2, 4}));
        QVERIFY(action("actionUndo")->isEnabled());
        QCOMPARE(action("actionUndo")->text(), u("撤销"));
        QCOMPARE(action("actionRedo")->text(), u("重做"));

        list()->setFocus();
        // Ctrl+Z, sent to the window, undoes the pair.
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, 4}));
        window->undo();
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(list()->selectedLines(), (std::vector<int>{1, 2}));  // what came back is selected
        // Two undos give back exactly the opened file, so the window counts as unmodified again.
        QVERIFY(!window->isModified());  // back to the file as saved
        QVERIFY(!action("actionUndo")->isEnabled());
        // The size label follows undo; it shows the main program's image size.
        QCOMPARE(qobject_cast<QLabel*>(window->control(1013))->text(),
                 u("程序大小：%1 字节").arg(window->program().main.imageSize()));

        // Ctrl+Y and Ctrl+Shift+Z both redo.
        QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, 4}));
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, -1, -2, 4}));
        QVERIFY(window->isModified());
        // After the last redo there is nothing left to redo.
        QVERIFY(!action("actionRedo")->isEnabled());
        // Changes of other stores join the same history.
        EditStep step;
        step.store = *StoreRef::function(5);
        // A step applied straight to the document, in function 5's store.
        step.change = insertLineChange(window->program().function(5), 0, numberedStatement(9));
        window->document().apply(step);
        window->undo();
        // The undo reverses the function-5 step and leaves the main program's four statements
        // alone, so every store shares one history.
        QVERIFY(window->program().function(5).empty());
        QCOMPARE(window->program().main.count(), size_t{4});
    }

    void findWrapsAroundTheListing() {
        loadStatements(6);
        ProgramStore main = window->program().main;
        auto& statements = main.statements;
        statements[1].comment = gbkOf(u("泵"));
        statements[4].comment = gbkOf(u("阀"));
        setStore(window->document(), StoreRef::main(), main);
        // A comment is shown at the end of its line after seven spaces and 备注:, which is why 备注
        // matches the commented lines.
        QVERIFY(list()->model()->index(1, 0).data().toString().endsWith(u("       备注:泵")));
        auto* search = qobject_cast<QLineEdit*>(window->control(1014));
        auto* find = qobject_cast<QPushButton*>(window->control(1015));
        search->setText(u("备注"));
        const int expected[] = {1, 4, 1};  // after the last match the search starts again at the top
        for (int line : expected) {
            find->click();
            QCOMPARE(list()->selectedLines(), (std::vector<int>{line}));
        }
        // Editing the text starts the next search from the top again; Enter in the box finds as well.
        search->setText(u("备注:阀"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(list()->selectedLines(), (std::vector<int>{4}));
        search->setText(u("备注"));
        find->click();
        QCOMPARE(list()->selectedLines(), (std::vector<int>{1}));
        // The search runs on the listing's text, rule numbers and words included.
        search->setText(u("如果"));
        find->click();
        QCOMPARE(list()->selectedLines(), (std::vector<int>{0}));
        // An empty text matches every line: each press selects the next one.
        search->clear();
        find->click();
        find->click();
        QCOMPARE(list()->selectedLines(), (std::vector<int>{1}));
        QVERIFY(prompter.prompts.isEmpty());
        search->setText(u("没有这一行"));
        find->click();
        QCOMPARE(prompter.prompts.size(), 1);
        QCOMPARE(prompter.prompts[0].text, u("没有找到！"));
        // The not-found message has an empty caption.
        QCOMPARE(prompter.prompts[0].caption, QString());
        // A failed search leaves the selection where it was.
        QCOMPARE(list()->selectedLines(), (std::vector<int>{1}));
    }

    void linesArePaintedInTheirStatementColour() {
        loadStatements(4);
        ProgramStore main = window->program().main;
        auto& statements = main.statements;
        statements[0].colourCode = 1;
        statements[1].colourCode = 2;
        statements[2].colourCode = 4;
        statements[3].colourCode = 3;  // no colour
        setStore(window->document(), StoreRef::main(), main);
        // Colour codes 1, 2 and 4 give pure red, green and blue.
        const QColor expected[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
        for (int line = 0; line < 3; ++line)
            QCOMPARE(list()->model()->index(line, 0).data(Qt::ForegroundRole).value<QColor>(), expected[line]);
        // Code 3 sets no foreground, so the line keeps the view's default colour.
        QVERIFY(!list()->model()->index(3, 0).data(Qt::ForegroundRole).isValid());
    }

    void topLineAndCurrentLineSurviveRefreshes() {
        loadStatements(300);
        list()->setTopLine(120);
        list()->selectOnly(125);
        QCOMPARE(window->currentLine(), 125);
        window->clipboard() = numberedStore(2, 80);
        window->paste();
        QCOMPARE(list()->topLine(), 120);
        QCOMPARE(list()->selectedLines(), (std::vector<int>{126, 127}));
        // The current line follows the last pasted statement, 127.
        QCOMPARE(window->currentLine(), 127);
        window->refreshMainList();
        QCOMPARE(list()->topLine(), 120);
        // A refresh keeps the top line; the selection shrinks to the current line, 127.
        QCOMPARE(list()->selectedLines(), (std::vector<int>{127}));
    }
};

// Creates the application and runs every private slot in order; the moc include is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
