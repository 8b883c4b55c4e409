// 搜索 in the communication settings dialog, against lumio-board-sim as a real process: the board on a
// serial port at a rate nobody wrote down, the board at the dialog's network address, 停止, and the main
// window's address list following the board taken.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/e2e/sim_process.h"
#include "tests/e2e/wait_until.h"
#include "tests/ui/support/scripted_prompter.h"
#include "ui/app/main_window.h"
#include "ui/app/settings_store.h"
#include "ui/dialogs/board_search_dialog.h"
#include "ui/dialogs/com_settings_dialog.h"
#include "ui/link/link_panel.h"

using namespace lumio;
using lumio::test::SimProcess;

namespace {

template <class Widget>
Widget* child(const QObject& parent, const char* name) {
    auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) qFatal("no child %s", name);
    return widget;
}

// The rows of the search's list that hold a board (the others say what could not be reached).
QStringList boardRows(const BoardSearchDialog& search) {
    QStringList rows;
    const auto* list = child<QListWidget>(search, "boardList");
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->flags() & Qt::ItemIsEnabled) rows.push_back(list->item(row)->text());
    return rows;
}

}  // namespace

class SettingsSearchE2eTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheRateOfASerialBoardAndFillsTheFields();
    void networkModeAsksTheFieldsEndpointOnly();
    void stopEndsTheSearch();
    void theAddressListFollowsTheBoardTaken();

private:
    QTemporaryDir folder_;
    QString settingsPath() const { return folder_.filePath(QStringLiteral("zt_lumio.ini")); }
};

void SettingsSearchE2eTest::findsTheRateOfASerialBoardAndFillsTheFields() {
    SimProcess sim;
    QVERIFY2(sim.start({QStringLiteral("--baud"), QStringLiteral("115200"), QStringLiteral("--address"), QStringLiteral("5")}),
             qPrintable(sim.error()));
    const SettingsStore store(settingsPath());
    const QString pty = sim.ptyPath();
    // The simulator's pseudo-terminal is a device the dialog's list offers.
    CCom_Dlg dialog(LinkSettings{}, store, nullptr, PortNaming::DevicePaths, [pty] { return std::vector<std::string>{pty.toStdString()}; });
    dialog.show();
    QCOMPARE(child<QComboBox>(dialog, "baudList")->currentText(), QStringLiteral("9600"));
    QVERIFY(dialog.searchPlan().endpoints.empty());
    child<QPushButton>(dialog, "searchButton")->click();
    BoardSearchDialog* search = dialog.searchDialog();
    QVERIFY(search != nullptr && search->isVisible());
    QVERIFY(search->searching());
    QVERIFY(lumio::test::waitUntil([&] { return !boardRows(*search).isEmpty(); }, 10000));
    QCOMPARE(boardRows(*search), QStringList{pty + QStringLiteral(" · 115200 · 地址5 · 5.0内核 · 固件版本 16 · 程序空间 499999 字节")});
    QVERIFY(lumio::test::waitUntil([&] { return !search->searching(); }, 10000));
    QCOMPARE(child<QLabel>(*search, "searchStatus")->text(), QStringLiteral("搜索完毕：找到 1 块目标板。"));

    child<QPushButton>(*search, "useButton")->click();
    QVERIFY(lumio::test::waitUntil([&] { return dialog.searchDialog() == nullptr; }, 2000));
    QVERIFY(child<QRadioButton>(dialog, "serialRadio")->isChecked());
    QCOMPARE(child<QComboBox>(dialog, "portList")->currentText(), pty);
    QCOMPARE(child<QComboBox>(dialog, "baudList")->currentText(), QStringLiteral("115200"));
    QCOMPARE(dialog.foundAddress(), std::optional<std::uint8_t>(5));
    QCOMPARE(dialog.editedSettings().serialDevice, pty.toStdString());
    QCOMPARE(dialog.editedSettings().baudCode, std::uint8_t{9});
}

void SettingsSearchE2eTest::networkModeAsksTheFieldsEndpointOnly() {
    SimProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.error()));
    const SettingsStore store(settingsPath());
    LinkSettings current;
    current.mode = 1;
    current.ipText = "127.0.0.1";
    current.tcpPort = 6000;
    CCom_Dlg dialog(current, store, nullptr, PortNaming::DevicePaths, [] { return std::vector<std::string>{}; });
    dialog.show();
    auto* port = child<QLineEdit>(dialog, "tcpPortEdit");
    port->setText(QString::number(sim.tcpPort()));
    // The one endpoint of the fields, and only in network mode.
    QCOMPARE(dialog.searchPlan().endpoints.size(), size_t{1});
    QCOMPARE(dialog.searchPlan().endpoints.front().port, sim.tcpPort());
    child<QRadioButton>(dialog, "serialRadio")->setChecked(true);
    QVERIFY(dialog.searchPlan().endpoints.empty());
    child<QRadioButton>(dialog, "networkRadio")->setChecked(true);
    // The editor holds a link open elsewhere: the list names it first, as a row that cannot be taken.
    dialog.setLinkInUse(QStringLiteral("/dev/ttyUSB9"));

    dialog.openSearch();
    BoardSearchDialog* search = dialog.searchDialog();
    QVERIFY(search != nullptr);
    QVERIFY(lumio::test::waitUntil([&] { return !search->searching(); }, 10000));
    const auto* list = child<QListWidget>(*search, "boardList");
    QCOMPARE(list->item(0)->text(), QStringLiteral("编辑器正连接着 /dev/ttyUSB9：那里的目标板要先断开编辑器的连接才搜索得到"));
    QCOMPARE(list->item(0)->flags(), Qt::NoItemFlags);
    const QStringList rows = boardRows(*search);
    QCOMPARE(rows, QStringList{QStringLiteral("127.0.0.1:%1 · 地址1 · 5.0内核 · 固件版本 16 · 程序空间 499999 字节").arg(sim.tcpPort())});
    // The first board found is chosen; Enter takes it.
    QTest::keyClick(child<QListWidget>(*search, "boardList"), Qt::Key_Return);
    QVERIFY(lumio::test::waitUntil([&] { return dialog.searchDialog() == nullptr; }, 2000));
    QCOMPARE(dialog.editedSettings().tcpPort, std::uint32_t{sim.tcpPort()});
    QCOMPARE(dialog.editedSettings().ipText, std::string("127.0.0.1"));
    QCOMPARE(dialog.foundAddress(), std::optional<std::uint8_t>(1));
}

// A board that answers only at 300 baud, the last rate tried: 停止 ends the search before, every port
// let go; the dialog offers to search again and takes nothing.
void SettingsSearchE2eTest::stopEndsTheSearch() {
    SimProcess sim;
    QVERIFY2(sim.start({QStringLiteral("--baud"), QStringLiteral("300")}), qPrintable(sim.error()));
    const SettingsStore store(settingsPath());
    const QString pty = sim.ptyPath();
    CCom_Dlg dialog(LinkSettings{}, store, nullptr, PortNaming::DevicePaths, [pty] { return std::vector<std::string>{pty.toStdString()}; });
    dialog.show();
    dialog.openSearch();
    BoardSearchDialog* search = dialog.searchDialog();
    auto* stop = child<QPushButton>(*search, "stopButton");
    QCOMPARE(stop->text(), QStringLiteral("停止"));
    QVERIFY(lumio::test::waitUntil([&] { return child<QLabel>(*search, "searchStatus")->text().contains(QStringLiteral("115200")); }, 5000));
    stop->click();
    QVERIFY(!search->searching());
    QCOMPARE(child<QLabel>(*search, "searchStatus")->text(), QStringLiteral("已停止：没有找到目标板。"));
    QCOMPARE(stop->text(), QStringLiteral("重新搜索"));
    QVERIFY(!child<QPushButton>(*search, "useButton")->isEnabled());
    child<QPushButton>(*search, "closeButton")->click();
    QVERIFY(lumio::test::waitUntil([&] { return dialog.searchDialog() == nullptr; }, 2000));
    QCOMPARE(dialog.foundAddress(), std::nullopt);
}

// The board taken in the dialog: the main window's address list follows its module address, and so
// does the link.
void SettingsSearchE2eTest::theAddressListFollowsTheBoardTaken() {
    CMy1Dlg window(Edition::Current, nullptr, SettingsStore(settingsPath()));
    lumio::testing::ScriptedPrompter prompter;
    window.setPrompter(&prompter);
    auto* addresses = child<QComboBox>(window, "addressList");
    QCOMPARE(addresses->currentIndex(), 1);
    FoundBoard board;
    board.port = QStringLiteral("/dev/ttyUSB3");
    board.rate = 57600;
    board.address = 7;
    bool taken = false;
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = window.findChild<CCom_Dlg*>();
        if (!dialog) return;
        dialog->useFoundBoard(board);
        taken = true;
        dialog->accept();
    });
    window.openComSettings();
    QVERIFY(taken);
    QCOMPARE(addresses->currentIndex(), 7);
    QCOMPARE(window.linkPanel()->link().moduleAddress(), std::uint8_t{7});
}

QTEST_MAIN(SettingsSearchE2eTest)
#include "settings_search_e2e_test.moc"
