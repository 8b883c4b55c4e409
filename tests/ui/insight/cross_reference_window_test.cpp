// The cross-reference window: uses of typed names and of a statement's operands, the summary, and the
// jump a double-click or Enter asks for.
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "tests/ui/insight/insight_programs.h"
#include "ui/insight/cross_reference_window.h"
#include "ui/insight/insight_table.h"

namespace lumio {

// Each slot builds its own window over the shared insight program, so no list, name or chosen row
// carries from one slot to the next.
class CrossReferenceWindowTest : public QObject {
    Q_OBJECT

private:
    // Each row as "name | store | position | role | text".
    static QStringList rows(const CrossReferenceWindow& window) {
        return testing::tableRows(*window.useList());
    }

private slots:
    void usesOfATypedName() {
        CrossReferenceWindow window;
        window.setProgram(testing::insightProgram());
        window.showNames("灯");
        // Positions are one-based: the write in the main program is statement index 1 and shows as
        // 2. The role column tells writes from reads, and rows come in store order: main program,
        // 报警, 线程1.
        QCOMPARE(rows(window), (QStringList{"灯 (输出3) | 主程序 | 2 | 写 |      操作输出继电器 闭合第 3 路",
                                            "灯 (输出3) | 报警 | 1 | 读 | 1    如果  灯 闭合",
                                            "灯 (输出3) | 报警 | 2 | 读 |      温度 = 灯 + 1",
                                            "灯 (输出3) | 线程1 | 2 | 写 |      操作输出继电器 断开第 3 路"}));
        QCOMPARE(window.summary()->text(), QString("灯 (输出3)：4 处引用"));
        // Default names, several at once, in any separator.
        window.showNames("输出3，线程1");
        // The full-width comma separates the two default names: the four uses of 灯 plus the one
        // use of 线程1 give 5 rows.
        QCOMPARE(rows(window).size(), 5);
        QCOMPARE(window.summary()->text(), QString("2 个名称，共 5 处引用"));
    }

    void unknownNamesAreSaid() {
        CrossReferenceWindow window;
        window.setProgram(testing::insightProgram());
        window.showNames("水泵 温度");
        // Only 温度 has rows: the write in 报警 and the read in 线程1. The unknown 水泵 adds no row and is
        // reported only in the summary.
        QCOMPARE(rows(window).size(), 2);
        QCOMPARE(window.summary()->text(), QString("温度 (全局整数5)：2 处引用；“水泵” 不是本程序的用户名称，也不是操作数的名称"));
    }

    void operandsOfAStatement() {
        CrossReferenceWindow window;
        window.setProgram(testing::insightProgram());
        // Index 1 of function 2 is the zero-based second statement, 温度 = 灯 + 1. Its operands fill
        // the name field, and their uses give 2 + 4 = 6 rows.
        window.showStatementOperands(*StoreRef::function(2), 1);
        QCOMPARE(window.nameField()->text(), QString("温度 灯"));
        QCOMPARE(rows(window).size(), 6);
        // Thread 1 has two statements, so index 5 is past its end and the earlier six rows stay.
        window.showStatementOperands(*StoreRef::thread(1), 5);  // past the end: nothing changes
        QCOMPARE(rows(window).size(), 6);
        Program program = testing::insightProgram();
        program.main.statements.push_back(testing::actionStatement(1, 1, 5));
        window.setProgram(program);
        window.showStatementOperands(StoreRef::main(), 4);
        QCOMPARE(rows(window).size(), 0);
        QCOMPARE(window.summary()->text(), QString("主程序 第 5 行的语句没有操作数。"));
    }

    void aNewProgramListsTheNamesAgain() {
        CrossReferenceWindow window;
        window.setProgram(testing::insightProgram());
        window.showNames("温度");
        QCOMPARE(rows(window).size(), 2);
        Program program = testing::insightProgram();
        // With thread 1 cleared, its read of 温度 is gone. Giving the program again lists the typed
        // name anew, so only the write in 报警 is left.
        program.thread(1).clear();
        window.setProgram(program);
        QCOMPARE(rows(window), QStringList{"温度 (全局整数5) | 报警 | 2 | 写 |      温度 = 灯 + 1"});
    }

    void doubleClickAndEnterAskForAJump() {
        CrossReferenceWindow window;
        window.setProgram(testing::insightProgram());
        window.showNames("灯");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy jumps(&window, &CrossReferenceWindow::jumpRequested);
        InsightTable* list = window.useList();
        // Row 3 is 线程1's write at position 2; the jump carries the store id and the zero-based
        // index 1.
        QTreeWidgetItem* thread = list->topLevelItem(3);
        const QPoint centre = list->visualItemRect(thread).center();
        // A real double-click: the press before it chooses the row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(jumps.size(), 1);
        QCOMPARE(jumps.takeFirst(), (QList<QVariant>{StoreRef::thread(1)->id(), 1}));
        // Row 1 is 报警 at position 1, so Enter asks for store 2, index 0.
        list->setCurrentItem(list->topLevelItem(1));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(jumps.size(), 1);
        QCOMPARE(jumps.takeFirst(), (QList<QVariant>{2, 0}));
    }

    // The program given again after a change: the names are listed again and the chosen row stays.
    void aNewProgramKeepsTheChosenRow() {
        CrossReferenceWindow window;
        window.setProgram(testing::insightProgram());
        window.showNames("灯");
        window.useList()->setCurrentItem(window.useList()->topLevelItem(2));
        Program program = testing::insightProgram();
        program.main.statements.insert(program.main.statements.begin(), testing::actionStatement(1, 1, 1, "3"));
        window.setProgram(program);
        QCOMPARE(rows(window).size(), 5);
        // The chosen row keeps its index, 2, even though the rows were rebuilt.
        QCOMPARE(window.useList()->indexOfTopLevelItem(window.useList()->currentItem()), 2);
        QCOMPARE(rows(window).at(1), QString("灯 (输出3) | 主程序 | 3 | 写 |      操作输出继电器 闭合第 3 路"));
    }

    void typingANameAndEnter() {
        CrossReferenceWindow window;
        window.setProgram(testing::insightProgram());
        window.nameField()->setText("报警");
        QTest::keyClick(window.nameField(), Qt::Key_Return);
        QCOMPARE(rows(window), QStringList{"报警 (函数2) | 主程序 | 3 | 调用 |      报警( )"});
    }
};

}  // namespace lumio

QTEST_MAIN(lumio::CrossReferenceWindowTest)
#include "cross_reference_window_test.moc"
