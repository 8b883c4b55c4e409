// The action registry and the menu layouts of both editions: the table's ids, names and command ids,
// where each edition places its entries, that every entry of a window is served, and how binding and
// the keys behave.
#include <QAction>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "support/programs.h"
#include "support/scripted_prompter.h"
#include "ui/app/action_registry.h"
#include "ui/app/main_window.h"
#include "ui/app/menu_layout.h"
#include "ui/app/statement_list.h"

using namespace lumio;
using namespace lumio::testing;

namespace {

// Builds a QString from a UTF-8 literal, so the Chinese captions in the tables below compare equal
// to the action texts.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Both editions, in the order the layout and window tests walk them.
const Edition kEditions[] = {Edition::Current, Edition::Classic};

// Used only to label failure messages; any edition other than Classic is reported as "current".
QString editionName(Edition edition) { return edition == Edition::Classic ? QStringLiteral("classic") : QStringLiteral("current"); }

}  // namespace

class ActionRegistryTest : public QObject {
    Q_OBJECT

private:
    // Holds the settings file every window of this test is given; QTemporaryDir removes it with
    // the test object, so the windows never touch a settings file outside it.
    QTemporaryDir folder;
    ScriptedPrompter prompter;

    // Each window sends its questions to the shared scripted prompter, so a dialog is answered
    // from the script instead of waiting for a user.
    std::unique_ptr<CMy1Dlg> makeWindow(Edition edition) {
        auto window = std::make_unique<CMy1Dlg>(edition, nullptr, SettingsStore(folder.filePath(QStringLiteral("zt_lumio.ini"))));
        window->setPrompter(&prompter);
        return window;
    }

private slots:
    void tableNamesEveryEntryOnce() {
        QSet<QString> names;
        for (const ActionRow& row : actionRows()) {
            QVERIFY2(!names.contains(QString::fromLatin1(row.objectName)), row.objectName);
            names << QString::fromLatin1(row.objectName);
            // Compares addresses, not contents: looking a row up by its id must return that very
            // entry of the table.
            QVERIFY2(&actionRow(row.id) == &row, row.objectName);
        }
        // The menu command ids of the resources, each on its entry.
        const struct {
            ActionId id;
            int command;
        } commands[] = {{ActionId::ComSettings, 32792},  {ActionId::CommandWizard, 32782}, {ActionId::DebugTerminal, 32837},
                        {ActionId::ReadAll, 32848},      {ActionId::WriteAll, 32849},      {ActionId::SetClock, 32850},
                        {ActionId::ReadClock, 32851},    {ActionId::Lock, 32852},          {ActionId::Unlock, 32853},
                        {ActionId::ReadAddress, 32856},  {ActionId::WriteAddress, 32857},  {ActionId::HardwareInfo, 32858},
                        {ActionId::HardwareInfo2, 32859}, {ActionId::FirmwareUpgrade, 32866},
                        {ActionId::FirmwareUpgrade115200, 32868}};
        // Counting the rows that carry a command id and matching that count to the list means no
        // row holds a command id the list leaves out; the loop after it checks each listed value.
        int withCommand = 0;
        for (const ActionRow& row : actionRows()) withCommand += row.commandId != 0;
        QCOMPARE(withCommand, int(std::size(commands)));
        for (const auto& entry : commands) QCOMPARE(actionRow(entry.id).commandId, entry.command);
        // The words that differ by edition.
        const struct {
            ActionId id;
            const char* current;
            const char* classic;
        } words[] = {{ActionId::WriteAddress, "写地址", "写地址(上电10秒以内)"},
                     {ActionId::Cut, "剪切", "剪切\tCtrl+x"},
                     {ActionId::Rename, "重命名", "重命名设置"},
                     {ActionId::ExamplePortSend, "数据口发送数据(118)", "数据口发送数据(118)"}};
        // ExamplePortSend has the same words in both editions, so it checks that an edition
        // changes no caption it has no reason to change.
        for (const auto& entry : words) {
            QCOMPARE(actionCaption(actionRow(entry.id), Edition::Current), u(entry.current));
            QCOMPARE(actionCaption(actionRow(entry.id), Edition::Classic), u(entry.classic));
        }
    }

    // Each layout places only entries its edition offers, each once; what is offered and not placed is
    // a key of the window.
    void layoutsPlaceWhatTheEditionOffers() {
        for (const Edition edition : kEditions) {
            // Duplicates are found by sorting a copy and looking for equal neighbours; the placed
            // list keeps its layout order for the find calls below.
            const std::vector<ActionId> placed = placedActions(menuLayout(edition));
            std::vector<ActionId> unique = placed;
            std::ranges::sort(unique);
            QVERIFY2(std::ranges::adjacent_find(unique) == unique.end(), qPrintable(editionName(edition)));
            std::vector<ActionId> keys;
            for (const ActionRow& row : actionRows()) {
                const bool isPlaced = std::ranges::find(placed, row.id) != placed.end();
                if (isPlaced) QVERIFY2(offeredIn(row, edition), row.objectName);
                // An entry offered but placed in no menu is collected as a key; the expected lists
                // below follow the order of the table's rows.
                if (!isPlaced && offeredIn(row, edition)) keys.push_back(row.id);
            }
            const std::vector<ActionId> expected = edition == Edition::Classic
                                                       ? std::vector<ActionId>{ActionId::Undo, ActionId::Redo, ActionId::MenuKey}
                                                       : std::vector<ActionId>{ActionId::MenuKey};
            QVERIFY2(keys == expected, qPrintable(editionName(edition)));
        }
    }

    // A window serves every entry it offers: nothing is left disabled but what the history disables and
    // 取消传送, which waits for a transfer to cancel.
    void everyEntryOfAWindowIsServed() {
        for (const Edition edition : kEditions) {
            auto window = makeWindow(edition);
            const ActionRegistry& actions = window->actionRegistry();
            QCOMPARE(actions.edition(), edition);
            for (const ActionRow& row : actionRows()) {
                QAction* action = actions.action(row.id);
                // An action exists exactly when the edition offers the row; a row not offered must
                // leave no QAction with its object name anywhere under the window.
                QCOMPARE(action != nullptr, offeredIn(row, edition));
                if (!action) {
                    QVERIFY2(!window->findChild<QAction*>(QString::fromLatin1(row.objectName)), row.objectName);
                    continue;
                }
                QCOMPARE(action->objectName(), QString::fromLatin1(row.objectName));
                // Undo and redo take their enabled state from the edit history, so they are not
                // expected to be enabled here.
                if (row.id == ActionId::Undo || row.id == ActionId::Redo) continue;
                if (row.id == ActionId::CancelTransfer) {
                    QVERIFY2(!action->isEnabled(), "no transfer to cancel");
                    continue;
                }
                QVERIFY2(action->isEnabled(), qPrintable(editionName(edition) + QLatin1Char(' ') + row.objectName));
            }
            // The window's keys without an entry are actions of the window itself.
            for (const ActionId key : {ActionId::MenuKey, ActionId::Undo})
                if (edition == Edition::Classic || key == ActionId::MenuKey)
                    QVERIFY(window->QWidget::actions().contains(actions.action(key)));
            QCOMPARE(actions.action(ActionId::Undo)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
            QCOMPARE(actions.action(ActionId::Redo)->shortcuts(),
                     (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
            QCOMPARE(actions.action(ActionId::New)->shortcuts(), QKeySequence::keyBindings(QKeySequence::New));
            QCOMPARE(actions.action(ActionId::CancelTransfer)->shortcut(), QKeySequence(Qt::Key_Escape));
            markSaved(window->document());
        }
    }

    // Binding again replaces the handler; an entry the edition lacks binds nothing; trigger acts only on
    // an enabled entry.
    void bindingAndTriggering() {
        auto window = makeWindow(Edition::Current);
        ActionRegistry& actions = window->actionRegistry();
        int first = 0;
        int second = 0;
        // The second bind must replace the first handler: after two triggers each counter is 1,
        // not first at 2.
        QVERIFY(actions.bind(ActionId::About, window.get(), [&first] { ++first; }));
        actions.trigger(ActionId::About);
        QVERIFY(actions.bind(ActionId::About, window.get(), [&second] { ++second; }));
        actions.trigger(ActionId::About);
        QCOMPARE(first, 1);
        QCOMPARE(second, 1);
        // RelayTest is not offered in the current edition, so binding fails, there is no action,
        // and triggering it must do nothing.
        QVERIFY(!actions.bind(ActionId::RelayTest, window.get(), [&first] { ++first; }));
        QVERIFY(!actions.action(ActionId::RelayTest));
        actions.trigger(ActionId::RelayTest);
        // A disabled entry ignores trigger, so the second counter stays at 1.
        actions.action(ActionId::About)->setEnabled(false);
        actions.trigger(ActionId::About);
        QCOMPARE(second, 1);

        bool checked = false;
        QVERIFY(actions.bindToggle(ActionId::VerifyAfterWrite, window.get(), [&checked](bool on) { checked = on; }));
        // Unchecking first means the final setChecked(true) is a real change whatever the starting
        // state, so the toggle handler runs with true.
        actions.action(ActionId::VerifyAfterWrite)->setChecked(false);
        actions.action(ActionId::VerifyAfterWrite)->setChecked(true);
        QVERIFY(checked);
    }

    // In the classic window undo and redo are keys without entries, and they work.
    void classicUndoIsAKey() {
        auto window = makeWindow(Edition::Classic);
        // The window is shown and exposed so that the key click below reaches the focused list.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        setStore(window->document(), StoreRef::main(), numberedStore(3));
        prompter.reset();
        // Answers the confirmation that deleteAll asks before emptying the main list.
        prompter.yes();
        window->deleteAll();
        QVERIFY(window->program().main.empty());
        window->mainList()->setFocus();
        // Ctrl+Z is sent to the window with the main list focused; the three deleted statements
        // must come back.
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->program().main.count(), size_t{3});
        markSaved(window->document());
        prompter.reset();
    }
};

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
QTEST_MAIN(ActionRegistryTest)
#include "action_registry_test.moc"
