// The compare window: the stores and names that differ, rows side by side with their colours, F8 and
// Shift+F8 through the differences across stores, and the jump into the left program.
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "tests/ui/insight/insight_programs.h"
#include "ui/insight/compare_model.h"
#include "ui/insight/compare_window.h"

namespace lumio {

class CompareWindowTest : public QObject {
    Q_OBJECT

private:
    // The insight program with statement 2 of the main program changed, one added at its end, function 2
    // emptied and 灯 renamed 指示灯.
    static Program changedProgram() {
        Program program = testing::insightProgram();
        program.main.statements[1] = testing::actionStatement(1, 1, 1, "4");
        program.main.statements[2].colourCode = 4;  // blue
        program.main.statements.push_back(testing::actionStatement(1, 1, 5));
        program.function(2).clear();
        renameVariable(program.names, toGbk("输出3"), toGbk("指示灯"));
        return program;
    }

    static QString cell(const CompareWindow& window, int row, int column) {
        return window.model()->index(row, column).data().toString();
    }
    static int currentRow(const CompareWindow& window) { return window.table()->currentIndex().row(); }

private slots:
    void storesAndRowsSideBySide() {
        CompareWindow window;
        window.setPrograms(testing::insightProgram(), changedProgram(), Edition::Current, "编辑器中的程序", "文件 b.zt5");
        QCOMPARE(window.storeList()->count(), 3);
        QCOMPARE(window.storeList()->itemText(0), QString("主程序（3 处不同）"));
        QCOMPARE(window.storeList()->itemText(1), QString("报警（2 处不同）"));
        QCOMPARE(window.storeList()->itemText(2), QString("用户名称（1 处不同）"));
        QCOMPARE(window.summary()->text(), QString("左：编辑器中的程序　右：文件 b.zt5　2 个存储不同，1 个用户名称不同。"));
        QCOMPARE(window.model()->headerData(CompareModel::RightText, Qt::Horizontal, Qt::DisplayRole).toString(), QString("文件 b.zt5"));

        // The main program: all rows, the changed one and the added one coloured.
        QCOMPARE(window.model()->rowCount(), 5);
        QCOMPARE(cell(window, 1, CompareModel::LeftText), QString("     操作输出继电器 闭合第 3 路"));
        QCOMPARE(cell(window, 1, CompareModel::RightText), QString("     操作输出继电器 闭合第 4 路"));
        QCOMPARE(window.model()->index(1, CompareModel::LeftText).data(Qt::BackgroundRole).value<QColor>(),
                 CompareModel::changeColour(RowChange::Changed));
        QCOMPARE(cell(window, 4, CompareModel::LeftNumber), QString());
        QCOMPARE(cell(window, 4, CompareModel::RightNumber), QString("5"));
        QCOMPARE(window.model()->index(4, CompareModel::LeftText).data(Qt::BackgroundRole).value<QColor>(),
                 CompareModel::missingColour());
        QCOMPARE(window.model()->index(4, CompareModel::RightText).data(Qt::BackgroundRole).value<QColor>(),
                 CompareModel::changeColour(RowChange::Added));
        QVERIFY(!window.model()->index(0, CompareModel::LeftText).data(Qt::BackgroundRole).isValid());
        // Statement colours paint the text, as in the listing.
        QCOMPARE(window.model()->index(2, CompareModel::RightText).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        QVERIFY(!window.model()->index(2, CompareModel::LeftText).data(Qt::ForegroundRole).isValid());
        // The first difference is chosen.
        QCOMPARE(currentRow(window), 1);
        QCOMPARE(window.position()->text(), QString("第 1/2 处"));
    }

    void f8AndShiftF8AcrossStores() {
        CompareWindow window;
        window.setPrograms(testing::insightProgram(), changedProgram());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.table()->setFocus();
        QTest::keyClick(window.table(), Qt::Key_F8);
        QCOMPARE(window.shownEntry(), 0);
        QCOMPARE(currentRow(window), 4);
        QTest::keyClick(window.table(), Qt::Key_F8);
        QCOMPARE(window.shownEntry(), 1);
        QCOMPARE(currentRow(window), 0);
        QTest::keyClick(window.table(), Qt::Key_F8);
        QCOMPARE(window.shownEntry(), 2);
        QCOMPARE(cell(window, 0, CompareModel::LeftText), QString("灯 = 输出3"));
        QCOMPARE(cell(window, 0, CompareModel::RightText), QString("指示灯 = 输出3"));
        QCOMPARE(cell(window, 0, CompareModel::LeftNumber), QString());
        QTest::keyClick(window.table(), Qt::Key_F8);  // past the last: back to the first
        QCOMPARE(window.shownEntry(), 0);
        QCOMPARE(currentRow(window), 1);
        QTest::keyClick(window.table(), Qt::Key_F8, Qt::ShiftModifier);  // before the first: the last
        QCOMPARE(window.shownEntry(), 2);
        QTest::keyClick(window.table(), Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(window.shownEntry(), 1);
        QCOMPARE(window.position()->text(), QString("第 1/1 处"));
    }

    void rowsJumpIntoTheLeftProgram() {
        CompareWindow window;
        window.setPrograms(testing::insightProgram(), changedProgram());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy jumps(&window, &CompareWindow::jumpRequested);
        QTableView* table = window.table();
        auto enterOn = [&](int row, int column) {
            table->setCurrentIndex(window.model()->index(row, column));
            QTest::keyClick(table, Qt::Key_Return);
        };
        const QRect changed = table->visualRect(window.model()->index(1, CompareModel::RightText));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, changed.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, changed.center());
        QCOMPARE(jumps.size(), 1);
        QCOMPARE(jumps.takeFirst(), (QList<QVariant>{0, 1}));
        // An added statement: the left line before the place it would take.
        enterOn(4, CompareModel::RightText);
        QCOMPARE(jumps.takeFirst(), (QList<QVariant>{0, 3}));
        window.nextDifference();
        window.nextDifference();  // function 2, emptied on the right
        enterOn(1, CompareModel::LeftText);
        QCOMPARE(jumps.takeFirst(), (QList<QVariant>{2, 1}));
        window.nextDifference();  // the names: nothing to jump to
        enterOn(0, CompareModel::LeftText);
        QCOMPARE(jumps.size(), 0);
    }

    // The left program changes under the window (the editor's, edited): compared again, the window stays
    // at the store and row it showed while that store still differs, and goes to the first difference
    // when it no longer does.
    void aChangedLeftProgramKeepsThePlace() {
        CompareWindow window;
        window.setPrograms(testing::insightProgram(), changedProgram(), Edition::Current, "编辑器中的程序", "文件 b.zt5");
        window.nextDifference();
        window.nextDifference();  // function 2, row 0
        window.table()->setCurrentIndex(window.model()->index(1, CompareModel::LeftText));
        Program left = testing::insightProgram();
        left.main.statements[1] = testing::actionStatement(1, 1, 1, "4");  // as the right one: main differs less
        window.setLeftProgram(left);
        QCOMPARE(window.storeList()->currentText(), QString("报警（2 处不同）"));
        QCOMPARE(currentRow(window), 1);
        QCOMPARE(window.position()->text(), QString("第 1/1 处"));
        QCOMPARE(window.storeList()->itemText(0), QString("主程序（2 处不同）"));
        QCOMPARE(window.model()->headerData(CompareModel::RightText, Qt::Horizontal, Qt::DisplayRole).toString(), QString("文件 b.zt5"));

        left.function(2).clear();
        window.setLeftProgram(left);
        QCOMPARE(window.storeList()->currentText(), QString("主程序（2 处不同）"));
        QCOMPARE(currentRow(window), 2);
        QCOMPARE(window.summary()->text(), QString("左：编辑器中的程序　右：文件 b.zt5　1 个存储不同，1 个用户名称不同。"));
    }

    void theSamePrograms() {
        CompareWindow window;
        window.setPrograms(testing::insightProgram(), testing::insightProgram(), Edition::Current, "编辑器中的程序", "目标板中的程序");
        QCOMPARE(window.storeList()->count(), 0);
        QCOMPARE(window.model()->rowCount(), 0);
        QCOMPARE(window.summary()->text(), QString("左：编辑器中的程序　右：目标板中的程序　两个程序相同。"));
        window.nextDifference();
        QCOMPARE(window.shownEntry(), -1);
    }
};

}  // namespace lumio

QTEST_MAIN(lumio::CompareWindowTest)
#include "compare_window_test.moc"
