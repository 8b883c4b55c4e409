// The global naming dialog, its names-text view and the local naming dialog, with scripted answers.
#include <QDialogButtonBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "core/lang/operands/naming.h"
#include "core/model/program_image.h"
#include "core/text/gbk.h"
#include "support/programs.h"
#include "tests/support/statements.h"
#include "support/scripted_prompter.h"
#include "ui/app/listing_model.h"
#include "ui/app/main_window.h"
#include "link/qt_text.h"
#include "ui/app/statement_list.h"
#include "ui/app/typed_text.h"
#include "ui/dialogs/list_windows.h"
#include "ui/dialogs/local_naming_dialog.h"
#include "ui/dialogs/naming_dialog.h"
#include "ui/dialogs/report_dialog.h"

using namespace lumio;
using namespace lumio::testing;

namespace {

// Converts a UTF-8 literal to a QString, so the Chinese expectations written in this source
// compare against widget text whatever the compiler's execution character set is.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// Qt Test runs each private slot as a test function, calling init before it and cleanup after it.
// Every test therefore starts with a fresh main window whose global naming dialog is already open
// on category 0, row 0.
class NamingDialogTest : public QObject {
    Q_OBJECT

private:
    // The main window is owned here, rebuilt by init and destroyed by cleanup, so no names, undo
    // history or listing carry over from one test to the next.
    std::unique_ptr<CMy1Dlg> window;
    // Non-owning pointer into the window's list windows. It is only valid while the window lives,
    // so init must set it again after each rebuild.
    Cmming_dlg* naming = nullptr;
    // Records every prompt's text, caption and kind, and hands out queued answers such as file
    // names. cleanup fails a test that left an unexpected prompt or an unused answer.
    ScriptedPrompter prompter;
    // Holds the settings file and every imported or exported file; the folder is removed together
    // with the test object.
    QTemporaryDir folder;

    QString path(const char* name) { return folder.filePath(QString::fromUtf8(name)); }
    const RenameTable& names() const { return window->program().names; }
    // Looks the button up through the dialog by its object name, for example "applyButton", and
    // clicks it with the left mouse button.
    void click(const char* button) { QTest::mouseClick(naming->button(button), Qt::LeftButton); }
    // Selects the entry of `category` (row in the category list) and `row`, and types `name`.
    void typeName(int category, int row, const char* name) {
        // The category must be set before the row. Changing the category refills the entry list
        // and moves its selection back to row 0 (see listsShowCategoriesAndEntries).
        naming->categoryList()->setCurrentRow(category);
        naming->entryList()->setCurrentRow(row);
        // Selecting everything makes the committed text replace the default name that the box
        // shows, instead of being appended to it.
        naming->nameBox()->selectAll();
        // Chinese text arrives as an input method commits it; an empty name clears the box.
        if (*name) {
            QInputMethodEvent typed;
            typed.setCommitString(u(name));
            // The event is delivered synchronously, so nameChanged() and the apply button see the
            // new text right away.
            QApplication::sendEvent(naming->nameBox(), &typed);
        } else {
            // With the whole text selected, one Backspace empties the box. The "" steps below rely
            // on this to reset a name.
            QTest::keyClick(naming->nameBox(), Qt::Key_Backspace);
        }
    }
    // Text of a row in the current category, in the form "default=user name". For example,
    // "全局整数5=温度" after naming row 5, and "全局整数5=" when the row is unnamed.
    QString entry(int row) { return naming->entryList()->item(row)->text(); }
    // Writes raw bytes, so callers pass text already converted with toGbk. A failed open is
    // recorded by QVERIFY, which returns from this helper only.
    void writeFile(const char* name, const std::string& content) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
    }
    // An unreadable or missing file yields an empty array, so a missing export fails the
    // comparison instead of aborting.
    QByteArray readFile(const char* name) {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Empty when no prompt was shown. It is used both to check the latest error and as the failure
    // text in QVERIFY2.
    QString lastMessage() const { return prompter.prompts.isEmpty() ? QString() : prompter.prompts.last().text; }

private slots:
    // reset() drops the prompts and answers left by the previous test before the new window can
    // raise any.
    void init() {
        prompter.reset();
        // The settings file of the test's own folder, never one the working directory happens to hold.
        window = std::make_unique<CMy1Dlg>(Edition::Current, nullptr, SettingsStore(folder.filePath("zt_lumio.ini")));
        // The prompter is installed before show() and open(), so prompts raised while opening are
        // recorded too.
        window->setPrompter(&prompter);
        window->show();
        naming = &window->listWindows().globalNaming();
        naming->open();
    }
    // Checks that every scripted answer was used and that no unscripted prompt appeared. It then
    // marks the document saved, because renames leave it modified, before the window is destroyed.
    void cleanup() {
        QCOMPARE(prompter.unexpected, 0);
        QCOMPARE(prompter.pending(), size_t{0});
        markSaved(window->document());
        window.reset();
    }

    // Triggering the action twice must leave exactly one Cmming_dlg child and make the hidden one
    // visible again, so the action reuses the dialog instead of creating another.
    void menuEntryShowsTheOneDialog() {
        naming->hide();
        QAction* rename = window->findChild<QAction*>(QStringLiteral("actionRename"));
        QVERIFY(rename->isEnabled());
        rename->trigger();
        rename->trigger();
        QCOMPARE(window->findChildren<Cmming_dlg*>().size(), 1);
        QVERIFY(naming->isVisible());
    }

    // Category 0 numbers its entries from 0 (全局整数0 to 99), while category 5 numbers them from 1
    // (函数1 to 100). Both lists have 100 rows, and the name box shows the selected entry's default
    // name.
    void listsShowCategoriesAndEntries() {
        QCOMPARE(naming->windowTitle(), u("全局命名"));
        QStringList categories;
        for (int row = 0; row < naming->categoryList()->count(); ++row) categories << naming->categoryList()->item(row)->text();
        QCOMPARE(categories, (QStringList{u("全局整数"), u("全局数组"), u("全局浮点数"), u("定时器"), u("位变量"), u("函数"),
                                          u("输入"), u("输出"), u("数据口"), u("线程")}));
        QCOMPARE(naming->categoryList()->currentRow(), 0);
        QCOMPARE(naming->entryList()->count(), 100);
        QCOMPARE(naming->entryList()->currentRow(), 0);
        QCOMPARE(entry(0), u("全局整数0="));
        QCOMPARE(entry(99), u("全局整数99="));
        QCOMPARE(naming->nameBox()->text(), u("全局整数0"));
        QCOMPARE(naming->countBox()->text(), u("0"));
        naming->categoryList()->setCurrentRow(5);
        QCOMPARE(entry(0), u("函数1="));
        QCOMPARE(entry(99), u("函数100="));
        QCOMPARE(naming->entryList()->currentRow(), 0);
        QCOMPARE(naming->nameBox()->text(), u("函数1"));
    }

    void applyShowsEveryMessageUnderError() {
        // The steps run in order on category 0, and each one depends on the names left by the
        // steps before it. Step 2 is refused because 温度 already names 全局整数5. Step 3 is refused
        // because 输入3 is a system name. The illegal names keep 输入3a. An empty name, or an entry's
        // own default name, resets the entry and reports 已复位.
        const struct {
            int row;
            const char* name;
            const char* message;  // empty: applied silently
            const char* rowText;
        } steps[] = {
            {5, "温度", "", "全局整数5=温度"},
            {6, "温度", "重复: 全局整数5", "全局整数6="},
            {6, "输入3", "与系统名称重复：全局整数6 = 输入3", "全局整数6="},
            {6, "输入3a", "", "全局整数6=输入3a"},
            {6, "温 度", "新名称不合法（应该由字符数字下划线组成）", "全局整数6=输入3a"},
            {6, "a-b", "新名称不合法（应该由字符数字下划线组成）", "全局整数6=输入3a"},
            {6, "", "已复位", "全局整数6="},
            {5, "", "已复位", "全局整数5="},
            {7, "全局整数7", "已复位", "全局整数7="},
        };
        for (const auto& step : steps) {
            // Cleared for every step, so a silent step is judged only by its own prompts.
            prompter.prompts.clear();
            typeName(0, step.row, step.name);
            // The edit must register as a change even when the typed name is empty; otherwise
            // apply would have nothing to act on.
            QVERIFY(naming->nameChanged());
            click("applyButton");
            if (*step.message) {
                QCOMPARE(prompter.prompts.size(), 1);
                QCOMPARE(prompter.prompts[0].text, u(step.message));
                QCOMPARE(prompter.prompts[0].caption, u("错误"));
            } else {
                QVERIFY2(prompter.prompts.isEmpty(), qPrintable(lastMessage()));
            }
            QCOMPARE(entry(step.row), u(step.rowText));
            QCOMPARE(naming->entryList()->currentRow(), step.row);
            QCOMPARE(naming->categoryList()->currentRow(), 0);
        }
        // No names remain at the end: 全局整数5 and 6 were reset, and 7 was only reset, so the count
        // is back to 0.
        QCOMPARE(naming->countBox()->text(), u("0"));
    }

    // A character GBK cannot hold is named beside the name box; the '?' it became is then refused.
    void replacedCharacterIsNamed() {
        typeName(0, 5, "温•");
        click("applyButton");
        // The tooltip names the character that GBK could not hold, while the error prompt refuses
        // the resulting name.
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), replacedCharacterNote(u("•")));
        QCOMPARE(lastMessage(), u("新名称不合法（应该由字符数字下划线组成）"));
        QCOMPARE(entry(5), u("全局整数5="));
        // Tooltips are application-wide state, so this one is hidden before the next test.
        QToolTip::hideText();
    }

    void renamesAreStepsOfTheEditHistory() {
        // Category 6, row 2 is 输入3, because the inputs are numbered from 1.
        typeName(6, 2, "启动键");
        click("applyButton");
        QCOMPARE(entry(2), u("输入3=启动键"));
        // The count covers named entries in the whole table, not only in the shown category.
        QCOMPARE(naming->countBox()->text(), u("1"));
        QVERIFY(window->isModified());
        QCOMPARE(window->history().undoCount(), size_t{1});
        window->undo();
        // Either form of an empty table is accepted: no entries at all, or entries whose names
        // were all cleared.
        QVERIFY(names().entries.empty() || names().namedCount() == 0);
        QCOMPARE(entry(2), u("输入3="));
        window->redo();
        QCOMPARE(entry(2), u("输入3=启动键"));
    }

    void exportWritesTheNamesText() {
        typeName(0, 5, "温度");
        click("applyButton");
        typeName(6, 2, "启动键");
        click("applyButton");
        // The file name is given without an extension, and the export is read back as names.txt.
        prompter.file(path("names"));
        click("exportButton");
        // One GBK line per named entry, "user\t=\tdefault", each ended by CRLF.
        QCOMPARE(readFile("names.txt"), QByteArray::fromStdString(toGbk("温度\t=\t全局整数5\r\n启动键\t=\t输入3\r\n")));
    }

    void importReplacesAndAppendImportAdds() {
        writeFile("two.txt", toGbk("温度\t=\t全局整数5\r\n启动键\t=\t输入3\r\n"));
        // This name on 全局数组0 exists only to show that a plain import replaces the whole table.
        typeName(1, 0, "表格");
        click("applyButton");
        prompter.file(path("two.txt"));
        click("importButton");
        // The import asked for a file to open, and the queued answer was consumed.
        QVERIFY(prompter.prompts.last().kind == Prompt::OpenFile);
        QCOMPARE(names().namedCount(), size_t{2});
        // After the replacement, 全局数组0 shows its default name again, because 表格 is gone.
        QCOMPARE(displayName(&names(), toGbk("全局数组0")), toGbk("全局数组0"));
        QCOMPARE(naming->countBox()->text(), u("2"));

        // Spaces around "=" are accepted as well as tabs. Appending adds this third name without
        // touching the imported two.
        writeFile("more.txt", toGbk("表格 = 全局数组0\r\n"));
        prompter.file(path("more.txt"));
        click("appendImportButton");
        QCOMPARE(names().namedCount(), size_t{3});
        QCOMPARE(displayName(&names(), toGbk("全局整数5")), toGbk("温度"));

        // A line without "=" stops the import there; as the unterminated last line it says so.
        const struct {
            const char* file;
            std::string content;
            const char* message;
        } stops[] = {
            {"stop.txt", toGbk("a1 = 全局整数1\r\nb1 = 全局整数2\r\nabc\r\nc1 = 全局整数3\r\n"), "已复位"},
            {"last.txt", toGbk("a1 = 全局整数1\r\nb1 = 全局整数2\r\nabc"), "最后一行已复位"},
        };
        // Each import replaces the table. The two lines before "abc" are applied and any line
        // after it is not, so the count is 2 for both files.
        for (const auto& stop : stops) {
            writeFile(stop.file, stop.content);
            prompter.file(path(stop.file));
            click("importButton");
            QCOMPARE(lastMessage(), u(stop.message));
            QCOMPARE(prompter.prompts.last().caption, u("错误"));
            QCOMPARE(names().namedCount(), size_t{2});
        }
        // An unreadable file keeps the names.
        prompter.file(path("missing.txt"));
        click("importButton");
        QCOMPARE(prompter.prompts.last().caption, u("错误"));
        QCOMPARE(names().namedCount(), size_t{2});
    }

    void resetAllEmptiesTheTable() {
        typeName(0, 1, "x1");
        click("applyButton");
        typeName(0, 2, "x2");
        click("applyButton");
        // Resetting everything is a single undoable step: one undo brings back both x1 and x2.
        click("resetAllButton");
        QVERIFY(names().entries.empty());
        QCOMPARE(naming->countBox()->text(), u("0"));
        QCOMPARE(entry(1), u("全局整数1="));
        window->undo();
        QCOMPARE(names().namedCount(), size_t{2});
        QCOMPARE(entry(2), u("全局整数2=x2"));
    }

    void viewTextConfirmReplacesAndCancelKeeps() {
        typeName(0, 5, "温度");
        click("applyButton");
        QString shownTitle, shownText;
        std::optional<QString> answer;
        // Stands in for the text viewer. An empty answer means the view was cancelled; a string
        // means the viewer was confirmed with that text. The answer is captured by reference so it
        // can be changed between clicks.
        naming->setTextViewer([&](const QString& title, const QString& text) {
            shownTitle = title;
            shownText = text;
            return answer;
        });
        click("viewTextButton");
        QCOMPARE(shownTitle, u("重命名"));
        QCOMPARE(shownText, u("温度\t=\t全局整数5\r\n"));
        // A cancelled view changes nothing.
        QCOMPARE(names().namedCount(), size_t{1});

        answer = u("水位\t=\t全局整数7\r\n泵\t=\t输出2\r\n");
        click("viewTextButton");
        // The confirmed text replaces the whole table, so 温度 on 全局整数5 is dropped and the two new
        // names are applied silently.
        QCOMPARE(displayName(&names(), toGbk("全局整数5")), toGbk("全局整数5"));
        QCOMPARE(displayName(&names(), toGbk("输出2")), toGbk("泵"));
        QCOMPARE(entry(7), u("全局整数7=水位"));
        QVERIFY(prompter.prompts.isEmpty());

        // A refused line is reported: the lines after it were not applied.
        answer = u("a = 全局整数1\r\nb c = 全局整数2\r\nd = 全局整数3\r\n");
        click("viewTextButton");
        QCOMPARE(lastMessage(), u("新名称不合法（应该由字符数字下划线组成）"));
        // The table was replaced, "a" was applied, and the refusal of "b c" stopped "d", which
        // leaves one name.
        QCOMPARE(names().namedCount(), size_t{1});
    }

    void confirmAppliesAChangedNameAndHides() {
        typeName(0, 3, "计数");
        click("confirmButton");
        QVERIFY(naming->isHidden());
        QCOMPARE(displayName(&names(), toGbk("全局整数3")), toGbk("计数"));
        // Unchanged: nothing applied.
        naming->open();
        naming->entryList()->setCurrentRow(3);
        click("confirmButton");
        QVERIFY(prompter.prompts.isEmpty());
        QCOMPARE(window->history().undoCount(), size_t{1});
    }

    // The main listing and its size line follow a name as it is applied and as it is undone, the
    // dialog open or not.
    void mainListingFollowsTheNames() {
        ProgramStore main;
        // A single statement whose listed text names 全局整数0, so the first listing line can show the
        // rename.
        main.insertAfter(kAppend, testing::actionStatement(5, 1, 12, "2"));
        setStore(window->document(), StoreRef::main(), main);
        // The first line of the main listing, converted from GBK.
        const auto shown = [&] { return fromGbk(window->mainList()->listing().texts().at(0)); };
        const auto size = [&] { return qobject_cast<QLabel*>(window->control(1013))->text(); };
        QVERIFY(shown().contains(u("全局整数0")));
        typeName(0, 0, "计数");
        click("applyButton");
        QVERIFY(naming->isVisible());
        QVERIFY2(shown().contains(u("计数")), qPrintable(shown()));
        // The size line must equal programBodySize of the current program after the apply, and
        // again after the undo.
        QCOMPARE(size(), u("程序大小：%1 字节").arg(programBodySize(window->program())));
        click("confirmButton");
        // The undo happens with the dialog hidden by confirm, to check that the listing follows
        // even when the dialog is closed.
        window->undo();
        QVERIFY(shown().contains(u("全局整数0")));
        QCOMPARE(size(), u("程序大小：%1 字节").arg(programBodySize(window->program())));
    }

    void namesTextViewRoundTripsItsText() {
        const QString shown = u("温度\t=\t全局整数5\r\n启动键\t=\t输入3\r\n");
        // The layout is checked at 600×400: the text box fills the top 600×360, and both buttons
        // sit in the 40-pixel band below, in the right half.
        Cyingjianxinxi viewer(Cyingjianxinxi::Mode::NamesText, u("重命名"), shown, window.get());
        viewer.resize(600, 400);
        viewer.show();
        QCOMPARE(viewer.windowTitle(), u("重命名"));
        QCOMPARE(viewer.text(), shown);
        QCOMPARE(viewer.confirmButton()->text(), u("确定"));
        QCOMPARE(viewer.cancelButton()->text(), u("取消"));
        // The buttons stand at the right of the band below the text, in the order of the platform's
        // dialogs (a standard OK/Cancel pair shows it).
        auto inDialog = [](const QWidget* button) { return button->geometry().translated(button->parentWidget()->pos()); };
        const QRect confirm = inDialog(viewer.confirmButton());
        const QRect cancel = inDialog(viewer.cancelButton());
        for (const QRect& button : {confirm, cancel}) {
            QVERIFY(button.top() >= 360 && button.bottom() < 400);
            QVERIFY(button.left() > 300);
        }
        QVERIFY(std::max(confirm.right(), cancel.right()) > 560);
        // A standard OK/Cancel box shows the platform's button order, which the viewer must match.
        QDialogButtonBox platform(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        platform.resize(600, 40);
        platform.show();
        const bool confirmFirst =
            platform.button(QDialogButtonBox::Ok)->x() < platform.button(QDialogButtonBox::Cancel)->x();
        QCOMPARE(confirm.left() < cancel.left(), confirmFirst);
        QCOMPARE(viewer.textBox()->geometry(), QRect(0, 0, 600, 360));
        // text() must read the edited box, so typed additions show up in the returned text.
        viewer.textBox()->moveCursor(QTextCursor::End);
        viewer.textBox()->insertPlainText(u("泵\t=\t输出2"));
        QCOMPARE(viewer.text(), shown + u("泵\t=\t输出2"));

        // The real viewer behind the naming dialog: cancel changes nothing.
        QTimer::singleShot(0, [] {
            if (auto* open = qobject_cast<Cyingjianxinxi*>(QApplication::activeModalWidget())) open->cancelButton()->click();
        });
        click("viewTextButton");
        // No names were applied in this test, so the table stays empty after the cancel.
        QVERIFY(names().entries.empty());
    }

    void localNamingShowsWhereNamesAreUsed() {
        int runs = 0;
        // The runner is replaced by a counter, so clicking the button runs it exactly once without
        // opening a real dialog.
        naming->setLocalNamingRunner([&] { ++runs; });
        click("viewLocalButton");
        QCOMPARE(runs, 1);

        setStore(window->document(), *StoreRef::function(2), numberedStore(1));
        C_mming_jubu_dlg local(window->document(), naming);
        QCOMPARE(local.windowTitle(), u("局部命名"));
        // 201 rows: the main program, functions 1 to 100 (rows 1 to 100) and threads 1 to 100
        // (rows 101 to 200).
        QCOMPARE(local.storeList()->count(), 201);
        QCOMPARE(local.storeList()->item(0)->text(), u("主程序  "));
        // Only function 2 was given a store here, and its row is the one checked for the mark.
        QCOMPARE(local.storeList()->item(2)->text(), u("函数2  √"));
        QCOMPARE(local.storeList()->item(101)->text(), u("线程1  "));
        QVERIFY(local.storeOfRow(101) == StoreRef::thread(1));
    }
};

// Creates the application object needed by the widgets and runs the slots. The moc include is
// needed because Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(NamingDialogTest)
#include "naming_dialog_test.moc"
