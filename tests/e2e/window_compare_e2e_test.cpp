// The editor's program against the board's, in the windows of both editions against lumio-board-sim as a
// real process: 通信 → 与目标板比较 reads the board's program without touching the editor's and opens the
// compare window; a read that fails says why and opens nothing; 读取 afterwards still replaces the
// program. 查看差异 in the box of a verified write whose read-back differs (the simulator's
// --corrupt-held plays a board that does not keep what it acknowledged) shows the program written
// against the one read back, at the first difference.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <memory>

#include "core/model/program_image.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/window_support.h"
#include "tests/support/statements.h"
#include "tests/ui/support/programs.h"
#include "ui/app/insight_windows.h"
#include "ui/app/main_window.h"
#include "ui/app/statement_list.h"
#include "ui/insight/compare_model.h"
#include "ui/insight/compare_window.h"
#include "ui/link/link_panel.h"

using namespace lumio;
using namespace lumio::testing;
using namespace lumio::test;

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Six numbered statements in the main program.
Program editorProgram() {
    Program program;
    program.main = numberedStore(6);
    return program;
}

// The editor's program with statement 4 changed and a statement in function 2.
Program boardProgram() {
    Program program = editorProgram();
    program.main.statements[3] = numberedStatement(40);
    program.function(2).statements = {numberedStatement(7)};
    return program;
}

// The offset of statement `index`'s param1 in the image of a main program of numbered statements:
// header, store header, then records of 7 bytes (length, flags, colour, kind, param1, ...).
constexpr std::uint32_t param1Offset(std::uint32_t index) { return kImageHeaderSize + 6 + 7 * index + 4; }

}  // namespace

class WindowCompareE2eTest : public WindowTestBase {
    Q_OBJECT

private:
    // A window of `edition` on the simulator, connected, holding `program` with nothing to undo.
    bool openWith(Edition edition, const Program& program) {
        window_ = openNetworkWindow(edition, path("zt_lumio.ini"), sim_->tcpPort(), *prompter_);
        if (!window_ || !connectNetwork(*window_)) return false;
        prompter_->reset();
        window_->document().replace(program);
        return true;
    }
    bool startBoardWith(const Program& program, Edition edition = Edition::Current) {
        const Bytes image = buildProgramImage(program, edition);
        return writeFile(path("board.zt5"), QByteArray(image.data(), static_cast<qsizetype>(image.size()))) &&
               sim_->start({QStringLiteral("--image"), path("board.zt5")});
    }
    CompareWindow* comparison() const { return window_->insightWindows()->compareWindow(); }
    bool comparisonShown() const { return comparison() && comparison()->isVisible(); }
    QString cell(int row, int column) const { return comparison()->model()->index(row, column).data().toString(); }
    void compareWithBoard() { window_->actionRegistry().trigger(ActionId::CompareWithBoard); }
    // 写入 with the confirmation answered Yes, the program checks finding nothing.
    void writeWithVerify() {
        prompter_->yes();
        qobject_cast<QPushButton*>(window_->control(1012))->click();
    }

private slots:
    void init() { makeParts(); }
    void cleanup() {
        if (prompter_) QCOMPARE(prompter_->pending(), size_t{0});
        clearParts();
    }

    void compareWithTheBoardLeavesTheEditorsProgram() {
        QVERIFY(startBoardWith(boardProgram()));
        QVERIFY(openWith(Edition::Current, editorProgram()));
        // An unsaved edit: one step to undo, the modified flag set.
        EditStep edit;
        edit.change.position = 6;
        edit.change.inserted = {numberedStatement(9)};
        QVERIFY(window_->document().apply(edit));
        Program editor = editorProgram();
        editor.main.statements.push_back(numberedStatement(9));
        editor.main.recomputeDepths();

        // No question: nothing in the editor is replaced; the window is the read's word of success.
        compareWithBoard();
        QVERIFY(waitUntil([&] { return comparisonShown(); }, 20000));
        QVERIFY2(prompter_->prompts.isEmpty(), qPrintable(promptsText(*prompter_)));
        QCOMPARE(comparison()->summary()->text(), text("左：编辑器中的程序　右：目标板（地址 1）　2 个存储不同。"));
        QCOMPARE(comparison()->windowTitle(), text("比较程序 - 目标板（地址 1）"));
        QVERIFY(comparison()->note()->isHidden());
        QCOMPARE(comparison()->storeList()->itemText(0), text("主程序（2 处不同）"));
        QCOMPARE(comparison()->storeList()->itemText(1), text("函数2（1 处不同）"));
        QCOMPARE(comparison()->model()->rows()[3].change, RowChange::Changed);
        QCOMPARE(comparison()->table()->currentIndex().row(), 3);
        QCOMPARE(comparison()->model()->rows()[6].change, RowChange::Removed);

        // The editor's program, its history and its modified flag are as they were.
        QCOMPARE(numbersOf(window_->program().main), numbersOf(editor.main));
        QVERIFY(window_->isModified());
        window_->undo();
        QCOMPARE(numbersOf(window_->program().main), numbersOf(editorProgram().main));
        QVERIFY(!window_->document().canUndo());
        window_->redo();

        // A later 读取 replaces the program again, as one step.
        prompter_->no().yes();
        window_->actionRegistry().trigger(ActionId::ReadAll);
        QVERIFY(waitInformed(*prompter_, text("全部数据已读取完毕！")));
        QCOMPARE(numbersOf(window_->program().main), numbersOf(boardProgram().main));
        QCOMPARE(numbersOf(window_->program().function(2)), numbersOf(boardProgram().function(2)));
        window_->undo();
        QCOMPARE(numbersOf(window_->program().main), numbersOf(editor.main));
    }

    void aFailingReadSaysWhyAndOpensNothing() {
        // The board holds an image that fails its checks.
        Bytes image = buildProgramImage(boardProgram());
        image[param1Offset(2)] = static_cast<char>(image[param1Offset(2)] ^ 0x01);
        QVERIFY(writeFile(path("board.zt5"), QByteArray(image.data(), static_cast<qsizetype>(image.size()))));
        QVERIFY(sim_->start({QStringLiteral("--image"), path("board.zt5")}));
        QVERIFY(openWith(Edition::Current, editorProgram()));

        compareWithBoard();
        QVERIFY(waitInformed(*prompter_, text("数据有误！")));
        QCOMPARE(prompter_->prompts.size(), 1);
        QCOMPARE(prompter_->prompts[0].caption, text("提示"));
        QVERIFY(!comparison());
        QCOMPARE(numbersOf(window_->program().main), numbersOf(editorProgram().main));
        QVERIFY(!window_->document().canUndo());
        QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::Idle);
    }

    // The box of a verified write that differs offers 查看差异 when what came back loads as a program,
    // and says why not otherwise.
    void viewTheDifferenceAfterAVerifiedWrite() {
        QVERIFY(sim_->start({QStringLiteral("--corrupt-held"), QString::number(param1Offset(3))}));
        QVERIFY(openWith(Edition::Current, editorProgram()));
        const QString box = text("全部数据已写入！\n校验失败：第 %1 字节起与写入的不一致！").arg(param1Offset(3));

        // No: nothing opens.
        writeWithVerify();
        prompter_->no();
        QVERIFY(waitUntil([&] { return prompter_->prompts.size() == 2; }, 20000));
        QCOMPARE(prompter_->prompts[1].kind, Prompt::YesNo);
        QCOMPARE(prompter_->prompts[1].text, box + text("\n\n查看差异吗？"));
        QCOMPARE(prompter_->prompts[1].caption, text("提示"));
        QVERIFY(!comparison());

        // Yes: the program written against the one read back, at the first difference.
        prompter_->reset();
        writeWithVerify();
        prompter_->yes();
        QVERIFY(waitUntil([&] { return comparisonShown(); }, 20000));
        QCOMPARE(prompter_->prompts.size(), 2);
        QCOMPARE(comparison()->summary()->text(), text("左：写入的程序　右：目标板读回（地址 1）　1 个存储不同。"));
        QCOMPARE(comparison()->note()->text(),
                 text("写入后校验：第 %1 字节起与写入的不一致。读回的数据校验值不符（目标板保存的程序已损坏），按读回的内容显示。")
                     .arg(param1Offset(3)));
        QCOMPARE(comparison()->storeList()->count(), 1);
        QCOMPARE(comparison()->model()->rows()[3].change, RowChange::Changed);
        QCOMPARE(comparison()->table()->currentIndex().row(), 3);
        QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::Idle);

        // Its rows lead into the editor's program while that is the program written.
        QTest::keyClick(comparison()->table(), Qt::Key_Return);
        QCOMPARE(window_->mainList()->selectedLines(), std::vector<int>{3});
        // Changed since: the written program stays on the left, and a row leads nowhere.
        EditStep edit;
        edit.change.position = 0;
        edit.change.inserted = {numberedStatement(9)};
        QVERIFY(window_->document().apply(edit));
        QTest::qWait(300);  // past the windows' refresh
        QCOMPARE(comparison()->summary()->text(), text("左：写入的程序　右：目标板读回（地址 1）　1 个存储不同。"));
        QTest::keyClick(comparison()->table(), Qt::Key_Return);
        QCOMPARE(window_->statusBar()->currentMessage(), text("编辑器中的程序已不是写入的程序，无法转到这一行。"));
        QCOMPARE(window_->mainList()->selectedLines(), std::vector<int>{3});
    }

    void aReadBackThatIsNoProgramIsSaidSo() {
        // The board inverts a byte of the image's length field: what comes back is no program.
        QVERIFY(sim_->start({QStringLiteral("--corrupt-held"), QStringLiteral("5")}));
        QVERIFY(openWith(Edition::Current, editorProgram()));
        writeWithVerify();
        QVERIFY(waitUntil([&] { return prompter_->prompts.size() == 2; }, 20000));
        QCOMPARE(prompter_->prompts[1].kind, Prompt::Inform);
        QCOMPARE(prompter_->prompts[1].text,
                 text("全部数据已写入！\n校验失败：第 5 字节起与写入的不一致！\n读回的数据不是完整的程序，无法查看差异。"));
        QVERIFY(!comparison());
    }

    // The classic editor has the entry too; the threads a current board program holds are not compared,
    // and the window says so.
    void classicEditorSaysWhatItCannotCompare() {
        Program board = editorProgram();
        board.thread(1).statements = {numberedStatement(1), numberedStatement(2)};
        QVERIFY(startBoardWith(board));
        QVERIFY(openWith(Edition::Classic, editorProgram()));
        compareWithBoard();
        QVERIFY(waitUntil([&] { return comparisonShown(); }, 20000));
        QVERIFY2(prompter_->prompts.isEmpty(), qPrintable(promptsText(*prompter_)));
        QCOMPARE(comparison()->summary()->text(), text("左：编辑器中的程序　右：目标板（地址 1）　两个程序相同。"));
        QCOMPARE(comparison()->note()->text(),
                 text("从目标板读取的程序含 1 个线程（共 2 条语句），本版编辑器不支持线程，未参与比较。"));
        QVERIFY(!comparison()->note()->isHidden());
        QVERIFY(!window_->isModified());
    }
};

QTEST_MAIN(WindowCompareE2eTest)
#include "window_compare_e2e_test.moc"
