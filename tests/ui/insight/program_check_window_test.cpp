// The program-check window: findings with severity, place, rule and message; the jump, the naming
// dialog and the recheck it asks for.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "tests/ui/insight/insight_programs.h"
#include "ui/insight/insight_table.h"
#include "ui/insight/program_check_window.h"

namespace lumio {

// Each slot builds its own ProgramCheckWindow and feeds it programs through setProgram, reading
// the findings back as joined row text.
class ProgramCheckWindowTest : public QObject {
    Q_OBJECT

private:
    // An open block, a call of the empty function 7, a name nobody uses, and 灯 written from two threads.
    static Program faultyProgram() {
        Program program = testing::insightProgram();
        // The block begin has no block end, so the block stays open to the end of the program;
        // depths are recomputed after both appends.
        program.main.statements.push_back(testing::blockBegin());
        program.main.statements.push_back(testing::actionStatement(13, 1, 7, ""));
        program.main.recomputeDepths();
        // 全局整数9 gets a user name but no statement uses it, which gives the unused-name finding.
        renameVariable(program.names, toGbk("全局整数9"), toGbk("备用"));
        return program;
    }

    static QStringList rows(const ProgramCheckWindow& window) {
        return testing::tableRows(*window.findingList());
    }

private slots:
    void findingsInProgramOrder() {
        ProgramCheckWindow window;
        window.setProgram(faultyProgram());
        QCOMPARE(rows(window),
                 (QStringList{"警告 | 主程序 | 2 | shared-write | “灯”（输出3）被多个线程写入：主程序、线程1",
                              "错误 | 主程序 | 5 | block-unbalanced | 语句块开始“{”到程序结束仍没有对应的语句块结束“}”",
                              "错误 | 主程序 | 6 | call-empty-function | 调用的函数7没有任何语句",
                              "信息 | 用户名称 |  | unused-name | 用户名称“备用”（全局整数9）没有被任何语句使用"}));
        QCOMPARE(window.summary()->text(), QString("检查完毕：2 个错误，1 个警告，1 条信息。"));
        const QTreeWidgetItem* error = window.findingList()->topLevelItem(1);
        QVERIFY(!error->icon(0).isNull());
        // Error rows carry an icon and this red in column 0, and a tooltip on the rule column, 3.
        QCOMPARE(error->foreground(0).color(), QColor(0xC0, 0x10, 0x10));
        QVERIFY(!error->toolTip(3).isEmpty());
    }

    void aCleanProgram() {
        ProgramCheckWindow window;
        window.setProgram(faultyProgram());
        Program clean;
        clean.main.statements = {testing::conditionStatement(1, 1, 3), testing::actionStatement(1, 1, 1, "1")};
        // A second setProgram replaces the earlier findings rather than adding to them.
        window.setProgram(clean);
        QCOMPARE(window.findingList()->topLevelItemCount(), 0);
        QCOMPARE(window.summary()->text(), QString("检查完毕，没有发现问题。"));
    }

    void activatingAFinding() {
        ProgramCheckWindow window;
        window.setProgram(faultyProgram());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy jumps(&window, &ProgramCheckWindow::jumpRequested);
        QSignalSpy names(&window, &ProgramCheckWindow::namesRequested);
        InsightTable* list = window.findingList();
        const QPoint centre = list->visualItemRect(list->topLevelItem(2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(jumps.size(), 1);
        QCOMPARE(jumps.takeFirst(), (QList<QVariant>{0, 5}));
        list->setCurrentItem(list->topLevelItem(3));
        list->setFocus();
        // Row 3 is about the names, so Enter asks for the naming dialog and requests no jump.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(names.size(), 1);
        QCOMPARE(jumps.size(), 0);
    }

    void recheckAsksForTheProgram() {
        ProgramCheckWindow window;
        QSignalSpy recheck(&window, &ProgramCheckWindow::recheckRequested);
        // The button asks for a recheck even when no program has been set.
        window.recheckButton()->click();
        QCOMPARE(recheck.size(), 1);
    }
};

}  // namespace lumio

QTEST_MAIN(lumio::ProgramCheckWindowTest)
#include "program_check_window_test.moc"
