// 查找引用, 程序检查 and 比较文件… in the editors: the registry's entries and their keys open the
// insight windows on the window's program, a row's jump selects the statement in the main list or in the
// function or thread list, and the windows follow the program as it changes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/editing/store_edit.h"
#include "core/model/program_files.h"
#include "core/model/program_image.h"
#include "support/programs.h"
#include "support/scripted_prompter.h"
#include "tests/ui/insight/insight_programs.h"
#include "ui/app/insight_windows.h"
#include "ui/app/main_window.h"
#include "ui/app/statement_list.h"
#include "ui/dialogs/function_list_dialog.h"
#include "ui/dialogs/naming_dialog.h"
#include "ui/insight/compare_model.h"
#include "ui/insight/compare_window.h"
#include "ui/insight/cross_reference_window.h"
#include "ui/insight/insight_table.h"
#include "ui/insight/program_check_window.h"

using namespace lumio;
using namespace lumio::testing;

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Each row of an insight list as "store | position" (columns 1 and 2 of both lists).
QStringList places(const InsightTable& list) {
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        rows << list.topLevelItem(i)->text(1) + " | " + list.topLevelItem(i)->text(2);
    return rows;
}

// Makes `shown` the active window. A window of the offscreen platform shares its owner's activation
// until it is made active, so its keys would reach the owner's shortcuts.
void activate(QWidget* shown) {
    QApplication::setActiveWindow(shown);
    QTRY_COMPARE(QApplication::activeWindow(), shown);
}

// Enter on row `row`, as the user chooses a row from the keyboard.
void enterOn(InsightTable& list, int row) {
    list.setCurrentItem(list.topLevelItem(row));
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Return);
}

// The insight program with an open block at the end of the main program (an error) and a user name no
// statement uses.
Program faultyProgram() {
    Program program = insightProgram();
    program.main.statements.push_back(blockBegin());
    program.main.recomputeDepths();
    renameVariable(program.names, toGbk("全局整数9"), toGbk("备用"));
    return program;
}

}  // namespace

class InsightEntriesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder;
    ScriptedPrompter prompter;
    std::unique_ptr<CMy1Dlg> window;

    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    InsightWindows& insight() { return *window->insightWindows(); }
    void open(Edition edition, const Program& program) {
        window = std::make_unique<CMy1Dlg>(edition, nullptr, SettingsStore(path("zt_lumio.ini")));
        window->setPrompter(&prompter);
        window->document().replace(program);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // The main list's line `line` chosen and Shift+F12 pressed on it.
    void findReferencesOnMainLine(int line) {
        window->mainList()->selectOnly(line);
        window->mainList()->setFocus();
        QTest::keyClick(window->mainList(), Qt::Key_F12, Qt::ShiftModifier);
    }
    // An edit of the main program: `statement` inserted at the top.
    void insertAtTop(const Statement& statement) {
        EditStep step;
        step.change.position = 0;
        step.change.inserted = {statement};
        QVERIFY(window->document().apply(step));
    }

private slots:
    void init() { prompter.reset(); }
    void cleanup() {
        QCOMPARE(prompter.unexpected, 0);
        QCOMPARE(prompter.pending(), size_t{0});
        if (window) markSaved(window->document());
        window.reset();
    }

    // Shift+F12 on a line of the main list lists the uses of its operands; Enter on a use selects its
    // statement, in the main list or in the function list, which opens for it.
    void findReferencesFromTheMainList() {
        open(Edition::Current, insightProgram());
        findReferencesOnMainLine(1);  // closes 灯 (输出3)
        CrossReferenceWindow* references = insight().crossReferenceWindow();
        QVERIFY(references && references->isVisible());
        QVERIFY(references->isWindow());
        QCOMPARE(references->nameField()->text(), u("灯"));
        QCOMPARE(places(*references->useList()),
                 (QStringList{u("主程序 | 2"), u("报警 | 1"), u("报警 | 2"), u("线程1 | 2")}));

        enterOn(*references->useList(), 2);
        auto* functions = window->findChild<Chanshu_dlg*>(QStringLiteral("functionList"));
        QVERIFY(functions && functions->isVisible());
        QCOMPARE(functions->current(), 2);
        QCOMPARE(functions->statementList()->selectedLines(), std::vector<int>{1});
        QCOMPARE(functions->nameList()->currentRow(), 1);

        enterOn(*references->useList(), 3);
        auto* threads = window->findChild<Chanshu_dlg*>(QStringLiteral("threadList"));
        QVERIFY(threads && threads->isVisible());
        QCOMPARE(threads->current(), 1);
        QCOMPARE(threads->statementList()->selectedLines(), std::vector<int>{1});

        window->mainList()->selectOnly(3);
        enterOn(*references->useList(), 0);
        QCOMPARE(window->mainList()->selectedLines(), std::vector<int>{1});
        QCOMPARE(window->currentLine(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), window.get());

        // One window, reused: the key again on another line lists that line's operands.
        findReferencesOnMainLine(2);  // calls 报警 (函数2)
        QCOMPARE(window->findChildren<CrossReferenceWindow*>().size(), 1);
        QCOMPARE(references->nameField()->text(), u("报警"));
        QCOMPARE(places(*references->useList()), QStringList{u("主程序 | 3")});
        // Esc closes it.
        activate(references);
        QTest::keyClick(references->useList(), Qt::Key_Escape);
        QVERIFY(!references->isVisible());
    }

    // In the function list the key works on the list's own line.
    void findReferencesFromTheFunctionList() {
        open(Edition::Current, insightProgram());
        window->actionRegistry().trigger(ActionId::FunctionList);
        auto* functions = window->findChild<Chanshu_dlg*>(QStringLiteral("functionList"));
        QVERIFY(functions);
        functions->showStore(2);
        functions->statementList()->selectOnly(1);  // 温度 = 灯 + 1
        activate(functions);
        functions->statementList()->setFocus();
        QTest::keyClick(functions->statementList(), Qt::Key_F12, Qt::ShiftModifier);
        CrossReferenceWindow* references = insight().crossReferenceWindow();
        QVERIFY(references && references->isVisible());
        QCOMPARE(references->nameField()->text(), u("温度 灯"));
        QCOMPARE(places(*references->useList()),
                 (QStringList{u("报警 | 2"), u("线程1 | 1"), u("主程序 | 2"), u("报警 | 1"), u("报警 | 2"), u("线程1 | 2")}));

        // With no line chosen the window waits for a typed name.
        window->document().replace(Program());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->actionRegistry().trigger(ActionId::FindReferences);
        QVERIFY(references->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), references->nameField());
    }

    // The window follows the program: after an edit its rows show the lines where they are now, and a
    // row chosen before the window caught up jumps nowhere and says why.
    void findReferencesFollowsTheProgram() {
        open(Edition::Current, insightProgram());
        findReferencesOnMainLine(1);
        CrossReferenceWindow* references = insight().crossReferenceWindow();
        QCOMPARE(places(*references->useList()).first(), u("主程序 | 2"));
        insertAtTop(actionStatement(1, 1, 1, "3"));  // closes 灯 as well
        QTRY_COMPARE(places(*references->useList()).first(), u("主程序 | 1"));
        QCOMPARE(places(*references->useList()).at(1), u("主程序 | 3"));

        // An edit, and at once a jump from the old rows: the rows are made again, nothing is selected.
        window->mainList()->selectOnly(4);
        insertAtTop(actionStatement(1, 1, 1, "5"));
        enterOn(*references->useList(), 1);
        QCOMPARE(window->mainList()->selectedLines(), std::vector<int>{4});
        QCOMPARE(window->statusBar()->currentMessage(), u("程序已修改，列表已按当前程序更新，请重新选择。"));
        QCOMPARE(places(*references->useList()).at(1), u("主程序 | 4"));
        enterOn(*references->useList(), 1);
        QCOMPARE(window->mainList()->selectedLines(), std::vector<int>{3});

        // A hidden window catches up when it is shown again.
        references->close();
        window->undo();
        window->undo();
        findReferencesOnMainLine(1);
        QCOMPARE(places(*references->useList()).first(), u("主程序 | 2"));
    }

    // 程序检查 lists the findings; Enter on one selects its statement, on a finding about the names it
    // opens the naming dialog; the list follows the program.
    void checkProgramListsFindingsAndJumps() {
        open(Edition::Current, faultyProgram());
        window->actionRegistry().trigger(ActionId::CheckProgram);
        ProgramCheckWindow* checks = insight().checkWindow();
        QVERIFY(checks && checks->isVisible());
        QCOMPARE(places(*checks->findingList()), (QStringList{u("主程序 | 2"), u("主程序 | 5"), u("用户名称 | ")}));
        QCOMPARE(checks->summary()->text(), u("检查完毕：1 个错误，1 个警告，1 条信息。"));

        enterOn(*checks->findingList(), 1);
        QCOMPARE(window->mainList()->selectedLines(), std::vector<int>{4});
        enterOn(*checks->findingList(), 2);
        auto* naming = window->findChild<Cmming_dlg*>();
        QVERIFY(naming && naming->isVisible());

        // The open block is closed: the list follows.
        EditStep close;
        close.change.position = 5;
        close.change.inserted = {blockEnd()};
        QVERIFY(window->document().apply(close));
        QTRY_COMPARE(checks->summary()->text(), u("检查完毕：0 个错误，1 个警告，1 条信息。"));
    }

    // 比较文件… compares the window's program with a chosen file; Enter on a row selects the statement
    // in the window's program; a file the editor would not open is refused with the box 打开 shows.
    void compareWithAFile() {
        open(Edition::Current, insightProgram());
        Program other = insightProgram();
        other.main.statements[1] = actionStatement(1, 1, 1, "4");
        other.function(2).clear();
        QVERIFY(saveProgramFile(other, QFile::encodeName(path("other.zt5")).toStdString()));

        prompter.file(path("other.zt5"));
        window->actionRegistry().trigger(ActionId::CompareFile);
        CompareWindow* comparison = insight().compareWindow();
        QVERIFY(comparison && comparison->isVisible());
        QCOMPARE(prompter.prompts.size(), 1);
        QCOMPARE(prompter.prompts[0].kind, Prompt::OpenFile);
        QCOMPARE(comparison->summary()->text(), u("左：编辑器中的程序　右：文件 other.zt5　2 个存储不同。"));
        QCOMPARE(comparison->storeList()->count(), 2);
        const auto cell = [comparison](int row, int column) { return comparison->model()->index(row, column).data().toString(); };
        QCOMPARE(comparison->model()->rows()[1].change, RowChange::Changed);
        QVERIFY(cell(1, CompareModel::LeftText).contains(u("闭合第 3 路")));
        QVERIFY(cell(1, CompareModel::RightText).contains(u("闭合第 4 路")));
        QCOMPARE(comparison->table()->currentIndex().row(), 1);

        // F8 goes on to function 2; Enter jumps into the editor's function 2.
        activate(comparison);
        QTest::keyClick(comparison->table(), Qt::Key_F8);
        QCOMPARE(comparison->storeList()->currentText(), u("报警（2 处不同）"));
        comparison->table()->setCurrentIndex(comparison->model()->index(1, CompareModel::LeftText));
        QTest::keyClick(comparison->table(), Qt::Key_Return);
        auto* functions = window->findChild<Chanshu_dlg*>(QStringLiteral("functionList"));
        QVERIFY(functions && functions->isVisible());
        QCOMPARE(functions->current(), 2);
        QCOMPARE(functions->statementList()->selectedLines(), std::vector<int>{1});

        // The editor's program changes: compared again with the same file.
        Program edited = window->program();
        edited.function(2).clear();
        window->document().replace(edited);
        QTRY_COMPARE(comparison->storeList()->count(), 1);
        QCOMPARE(comparison->storeList()->currentText(), u("主程序（1 处不同）"));

        // Refused files: the box that 打开 shows; the window keeps what it shows.
        QFile broken(path("broken.zt5"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(64, '\x01'));
        broken.close();
        prompter.reset();
        prompter.file(path("broken.zt5")).file(path("other.txt")).file(QString());
        window->actionRegistry().trigger(ActionId::CompareFile);
        window->actionRegistry().trigger(ActionId::CompareFile);
        window->actionRegistry().trigger(ActionId::CompareFile);  // cancelled: nothing
        QCOMPARE(prompter.prompts.size(), 5);
        QCOMPARE(prompter.prompts[1].kind, Prompt::Inform);
        QVERIFY2(!prompter.prompts[1].text.isEmpty(), qPrintable(prompter.prompts[1].text));
        QCOMPARE(prompter.prompts[3].text, u("文件类型出错！！！"));
        QCOMPARE(comparison->storeList()->count(), 1);
    }

    // 查看差异 shows the program written, which stays on the left while the editor's program changes; a
    // row leads into the editor's program only while that is the program written.
    void writeDifferenceKeepsTheProgramWritten() {
        open(Edition::Current, insightProgram());
        const Bytes written = buildProgramImage(insightProgram());
        // Only the seal came back other: the programs are the same, and the note says where the bytes differ.
        Bytes sealHit = written;
        sealHit[0] = static_cast<char>(sealHit[0] ^ 0xFF);
        CompareWindow& same = insight().showWriteDifference(written, sealHit, 0, 3);
        QCOMPARE(same.summary()->text(), u("左：写入的程序　右：目标板读回（地址 3）　两个程序相同。"));
        QCOMPARE(same.note()->text(), u("写入后校验：第 0 字节起与写入的不一致。读回的数据校验值不符（目标板保存的程序已损坏），"
                                        "按读回的内容显示。两边各段程序和用户名称都相同：不一致的字节在文件头（长度、校验值）"
                                        "或不属于任何一段程序的位置。"));

        // Another program was written than the editor holds: the rows lead nowhere.
        Program other = insightProgram();
        other.main.statements[1] = actionStatement(1, 1, 1, "4");
        Bytes held = buildProgramImage(insightProgram());
        CompareWindow& comparison = insight().showWriteDifference(buildProgramImage(other), held, 30, 1);
        QCOMPARE(comparison.summary()->text(), u("左：写入的程序　右：目标板读回（地址 1）　1 个存储不同。"));
        QCOMPARE(comparison.note()->text(), u("写入后校验：第 30 字节起与写入的不一致。"));
        window->mainList()->selectOnly(3);
        QTest::keyClick(comparison.table(), Qt::Key_Return);
        QCOMPARE(window->statusBar()->currentMessage(), u("编辑器中的程序已不是写入的程序，无法转到这一行。"));
        QCOMPARE(window->mainList()->selectedLines(), std::vector<int>{3});
        // An edit does not change the left side.
        insertAtTop(conditionStatement(1, 1, 1));
        QTest::qWait(300);
        QCOMPARE(comparison.summary()->text(), u("左：写入的程序　右：目标板读回（地址 1）　1 个存储不同。"));
        QVERIFY(comparison.model()->index(1, CompareModel::LeftText).data().toString().contains(u("闭合第 4 路")));

        // 比较文件… afterwards compares the editor's program again, and follows it.
        QVERIFY(saveProgramFile(other, QFile::encodeName(path("other.zt5")).toStdString()));
        prompter.file(path("other.zt5"));
        window->actionRegistry().trigger(ActionId::CompareFile);
        QCOMPARE(comparison.summary()->text(), u("左：编辑器中的程序　右：文件 other.zt5　1 个存储不同。"));
        QVERIFY(comparison.note()->isHidden());
    }

    // The classic editor offers the three entries in its own menus; it has no threads.
    void classicEditorOffersTheEntries() {
        open(Edition::Classic, insightProgram());
        for (const ActionId id : {ActionId::FindReferences, ActionId::CheckProgram, ActionId::CompareFile})
            QVERIFY(window->actionRegistry().action(id) && window->actionRegistry().action(id)->isEnabled());
        findReferencesOnMainLine(1);
        CrossReferenceWindow* references = insight().crossReferenceWindow();
        QVERIFY(references && references->isVisible());
        QCOMPARE(places(*references->useList()), (QStringList{u("主程序 | 2"), u("报警 | 1"), u("报警 | 2")}));
        enterOn(*references->useList(), 1);
        auto* functions = window->findChild<Chanshu_dlg*>(QStringLiteral("functionList"));
        QVERIFY(functions && functions->isVisible());
        QCOMPARE(functions->statementList()->selectedLines(), std::vector<int>{0});

        // A current file's threads are not compared, and the window says so.
        QVERIFY(saveProgramFile(insightProgram(), QFile::encodeName(path("threads.zt5")).toStdString()));
        prompter.file(path("threads.zt5"));
        window->actionRegistry().trigger(ActionId::CompareFile);
        CompareWindow* comparison = insight().compareWindow();
        QVERIFY(comparison && comparison->isVisible());
        QCOMPARE(comparison->summary()->text(), u("左：编辑器中的程序　右：文件 threads.zt5　两个程序相同。"));
        QCOMPARE(comparison->note()->text(), u("此文件含 1 个线程（共 2 条语句），本版编辑器不支持线程，未参与比较。"));
    }
};

QTEST_MAIN(InsightEntriesTest)
#include "insight_entries_test.moc"
