// The statement editor as a user drives it: lists, add and edit mode, the remote-learn hook.
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "core/lang/actions/action_text.h"
#include "core/text/gbk.h"
#include "tests/support/statements.h"
#include "ui/dialogs/statement_editor_dialog.h"

using namespace lumio;

namespace {

// Source literals are UTF-8, so the Chinese control texts are converted explicitly before
// comparison.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

Statement action(int kind, int p1, int p2, const char* param3 = "") {
    return testing::actionStatement(kind, p1, p2, param3);
}
Statement condition(int kind, int p1, int p2, const char* param3 = "") {
    return testing::conditionStatement(kind, p1, p2, param3);
}

}  // namespace

class StatementEditorTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each slot, giving every test a fresh document, an editor bound to it and a spy
    // on lineWritten.
    void init() {
        document_ = std::make_unique<ProgramDocument>();
        editor_ = std::make_unique<Cadd_in>(*document_);
        written_ = std::make_unique<QSignalSpy>(editor_.get(), &Cadd_in::lineWritten);
    }
    // The spy goes before the editor it watches, and the editor goes before the document it edits.
    // init then replaces document_ while no editor refers to the old one.
    void cleanup() {
        written_.reset();
        editor_.reset();
    }

    void controlsInOrderWithTheirLabels() {
        QCOMPARE(editor_->windowTitle(), text("编辑指令"));
        QVERIFY(editor_->isHidden());
        // Labels and control ids are paired by position, and each label's buddy must be the
        // control at the same index. If two labels had the same text, the last match would be
        // kept.
        const char* labels[] = {"条件/结果:", "类型:", "参数1:", "参数2:", "参数3:", "备注:"};
        const int buddies[] = {1042, 1039, 1040, 1041, 1025, 1037};
        for (int i = 0; i < 6; ++i) {
            QLabel* found = nullptr;
            for (QLabel* label : editor_->findChildren<QLabel*>())
                if (label->text() == text(labels[i])) found = label;
            QVERIFY2(found, labels[i]);
            QCOMPARE(found->buddy(), editor_->control(buddies[i]));
        }
        auto* choice = qobject_cast<QComboBox*>(editor_->control(1042));
        QCOMPARE(choice->count(), 2);
        QCOMPARE(choice->itemText(0), text("输入条件"));
        QCOMPARE(choice->itemText(1), text("输出结果"));
        QCOMPARE(qobject_cast<QCheckBox*>(editor_->control(1036))->text(), text("与上条逻辑或"));
        QCOMPARE(qobject_cast<QPushButton*>(editor_->control(1))->text(), text("确认"));
        QCOMPARE(qobject_cast<QPushButton*>(editor_->control(2))->text(), text("取消"));
        QVERIFY(qobject_cast<QComboBox*>(editor_->control(1025))->isEditable());
    }

    void hiddenEditorIgnoresSelectionChanges() {
        load({action(4, 1, 1, "0")});
        editor_->openStatementEditor(StoreRef::main(), 0, false, false);
        QVERIFY(editor_->isHidden());
        QCOMPARE(editor_->session().statement().kind(), 0);
    }

    void addModeAppendsABlockBeginToAnEmptyProgram() {
        // Index -1 with both flags true opens a visible editor for adding. The condition list
        // offers 18 kinds with none chosen.
        editor_->openStatementEditor(StoreRef::main(), -1, true, true);
        QVERIFY(editor_->isVisible());
        QVERIFY(editor_->control(1036)->isVisible());
        auto* kinds = qobject_cast<QComboBox*>(editor_->control(1039));
        QCOMPARE(kinds->count(), 18);
        QCOMPARE(kinds->currentIndex(), -1);
        // Switching to 输出结果 hides the 与上条逻辑或 box and offers 20 kinds. Kind 11 with parameter 1 at
        // index 1 is written as "{".
        qobject_cast<QComboBox*>(editor_->control(1042))->setCurrentIndex(1);
        QVERIFY(!editor_->control(1036)->isVisible());
        QCOMPARE(kinds->count(), 20);
        kinds->setCurrentIndex(11);
        auto* param1 = qobject_cast<QComboBox*>(editor_->control(1040));
        QCOMPARE(param1->currentIndex(), 0);
        param1->setCurrentIndex(1);
        // Nothing reaches the program before 确认; the insert happens on the click.
        QVERIFY(program().main.empty());
        QTest::mouseClick(editor_->control(1), Qt::LeftButton);
        QVERIFY(editor_->isHidden());
        QCOMPARE(program().main.count(), size_t{1});
        QCOMPARE(QString::fromStdString(actionText(program().main[0], {})), QStringLiteral("{"));
        QCOMPARE(written_->size(), 1);
        // The last field is true for a line added on confirm. The live edits in the next test
        // report false.
        QCOMPARE(written_->at(0).at(0).value<WrittenLine>(), (WrittenLine{StoreRef::main(), 0, true}));
    }

    // In edit mode each keystroke is written back at once: typing "12" emits two lineWritten
    // signals. The history still holds a single undo step, so one undo returns the parameter to
    // "0".
    void editModeWritesEachKeystrokeAsOneUndoStep() {
        load({action(4, 1, 1, "0")});
        editor_->openStatementEditor(StoreRef::main(), 0, true, false);
        auto* param3 = qobject_cast<QComboBox*>(editor_->control(1025));
        QCOMPARE(param3->currentText(), QStringLiteral("0"));
        param3->lineEdit()->selectAll();
        QTest::keyClicks(param3->lineEdit(), QStringLiteral("12"));
        QCOMPARE(program().main[0], action(4, 1, 1, "12"));
        QCOMPARE(written_->size(), 2);
        QCOMPARE(written_->last().at(0).value<WrittenLine>(), (WrittenLine{StoreRef::main(), 0, false}));
        qobject_cast<QPlainTextEdit*>(editor_->control(1037))->insertPlainText(text("计数"));
        // Cancel keeps what was written; the comment was not written back by itself.
        QTest::mouseClick(editor_->control(2), Qt::LeftButton);
        QVERIFY(editor_->isHidden());
        QCOMPARE(program().main[0], action(4, 1, 1, "12"));
        QCOMPARE(document_->history().undoCount(), size_t{1});
        document_->undo();
        QCOMPARE(program().main[0], action(4, 1, 1, "0"));
    }

    // toGbk stores the comment as GBK bytes, and the field shows it decoded.
    void kindChangeClearsTheCommentField() {
        Statement statement = action(4, 1, 1, "3");
        statement.comment = toGbk("旧备注");
        load({statement});
        editor_->openStatementEditor(StoreRef::main(), 0, true, false);
        auto* comment = qobject_cast<QPlainTextEdit*>(editor_->control(1037));
        QCOMPARE(comment->toPlainText(), text("旧备注"));
        // Changing the kind in edit mode clears the comment field and is written back too, so the
        // stored comment also becomes empty.
        qobject_cast<QComboBox*>(editor_->control(1039))->setCurrentIndex(4);
        QVERIFY(comment->toPlainText().isEmpty());
        QVERIFY(program().main[0].comment.empty());
    }

    // The request goes out when 参数3 gains the focus from the user (a click, Tab, the program moving it
    // there) or 学习 is clicked, only for the statements that send or test a remote code; not when the
    // window is activated again.
    void focusOnParam3AsksForARemoteCode() {
        // Only the first statement uses remote learning, so 学习 is enabled for it and disabled for
        // the second.
        load({action(19, 3, 1), action(19, 2, 1)});
        editor_->openStatementEditor(StoreRef::main(), 0, true, false);
        // Focus events only arrive once the window is active, so the focus checks below wait for
        // activation first.
        QVERIFY(QTest::qWaitForWindowActive(editor_.get()));
        QSignalSpy requests(editor_.get(), &Cadd_in::remoteLearnRequested);
        auto* param3 = qobject_cast<QComboBox*>(editor_->control(1025));
        QPushButton* learn = editor_->learnButton();
        QVERIFY(learn->isEnabled());
        QCOMPARE(learn->text(), text("学习"));
        // A mouse click gives 参数3 the focus, which sends one Radio request. It also sets the
        // pending state and changes the button text.
        QTest::mouseClick(param3->lineEdit(), Qt::LeftButton);
        QVERIFY(param3->hasFocus());
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.at(0).at(0).value<RemoteLearn>(), RemoteLearn::Radio);
        QVERIFY(editor_->learnPending());
        QCOMPARE(learn->text(), text("等待遥控信号…"));
        // Focus given back to 参数3 when the window is activated again asks nothing.
        QFocusEvent reactivated(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        // A focus-in whose reason is ActiveWindowFocusReason is treated as the window being
        // activated again, so no request is sent.
        QApplication::sendEvent(param3, &reactivated);
        QCOMPARE(requests.count(), 1);
        // Clicking 学习 while a request is pending sends another. Focus moved by Tab sends a third.
        QTest::mouseClick(learn, Qt::LeftButton);
        QCOMPARE(requests.count(), 2);
        param3->setFocus(Qt::TabFocusReason);
        QCOMPARE(requests.count(), 3);

        const Statement before = program().main[0];
        // The bytes are written as uppercase two-digit hex, separated by spaces and wrapped in
        // braces: 01 02 FE gives "{01 02 FE}". Arrival also clears the pending state.
        editor_->learnedCodeArrived(QByteArray("\x01\x02\xFE", 3));
        QCOMPARE(param3->currentText(), QStringLiteral("{01 02 FE}"));
        QVERIFY(!editor_->learnPending());
        QCOMPARE(learn->text(), text("学习"));
        // The live editor writes it back at once, as it does what is typed there; one undo step.
        QCOMPARE(program().main[0], action(19, 3, 1, "{01 02 FE}"));
        QCOMPARE(written_->last().at(0).value<WrittenLine>(), (WrittenLine{StoreRef::main(), 0, false}));
        // Undo restores the line as it was before the code arrived, and redo puts the code back so
        // that 确认 finds it in place.
        document_->undo();
        QCOMPARE(program().main[0], before);
        document_->redo();
        QTest::mouseClick(editor_->control(1), Qt::LeftButton);
        QCOMPARE(program().main[0], action(19, 3, 1, "{01 02 FE}"));

        // Another statement: no 学习, no request, and a late code is not put into 参数3.
        editor_->openStatementEditor(StoreRef::main(), 1, true, false);
        QVERIFY(QTest::qWaitForWindowActive(editor_.get()));
        QVERIFY(!learn->isEnabled());
        // Focus is moved to the comment first so that the click is a real focus gain on 参数3. It
        // still asks for nothing.
        editor_->control(1037)->setFocus();
        QTest::mouseClick(param3->lineEdit(), Qt::LeftButton);
        QCOMPARE(requests.count(), 3);
        // A code that arrives while the open statement does not use learning is dropped.
        editor_->learnedCodeArrived(QByteArray("\x05", 1));
        QVERIFY(param3->currentText().isEmpty());
        // Nor into a statement the user closed the editor on.
        editor_->openStatementEditor(StoreRef::main(), 0, true, false);
        QTest::mouseClick(editor_->control(2), Qt::LeftButton);
        const Statement closed = program().main[0];
        editor_->learnedCodeArrived(QByteArray("\x05", 1));
        QCOMPARE(program().main[0], closed);
    }

    void learnRequestEndedWithoutACode() {
        // This condition also enables 学习. learnEnded clears the pending state and restores the
        // button text even though no code arrived.
        load({condition(15, 4, 1)});
        editor_->openStatementEditor(StoreRef::main(), 0, true, false);
        editor_->learnButton()->click();
        QVERIFY(editor_->learnPending());
        editor_->learnEnded();
        QVERIFY(!editor_->learnPending());
        QCOMPARE(editor_->learnButton()->text(), text("学习"));
    }

    // Closing only hides the editor; the same object opens again, so editor_ stays valid.
    void closeBoxHidesAndKeepsTheEditor() {
        editor_->openStatementEditor(StoreRef::main(), -1, true, true);
        editor_->close();
        QVERIFY(editor_->isHidden());
        editor_->openStatementEditor(StoreRef::main(), -1, true, true);
        QVERIFY(editor_->isVisible());
    }

private:
    const Program& program() const { return document_->program(); }
    // Depths are recomputed before replace because they follow from block begins and ends; the
    // whole program is then swapped in.
    void load(std::vector<Statement> statements) {
        Program program;
        program.main.statements = std::move(statements);
        program.main.recomputeDepths();
        document_->replace(std::move(program));
    }

    // Declared before editor_, so on destruction the editor is destroyed while the document it
    // edits still exists.
    std::unique_ptr<ProgramDocument> document_;
    std::unique_ptr<Cadd_in> editor_;
    std::unique_ptr<QSignalSpy> written_;
};

QTEST_MAIN(StatementEditorTest)
#include "statement_editor_test.moc"
