// Learning a remote code from the statement editor as a user does it, against lumio-board-sim as a real
// process: 参数3 of a statement that sends or tests a remote code gains the focus by a click or by Tab,
// or the 学习 button beside it is clicked. The request must reach the board (its --verbose log names
// the register read), and the code the board answers must land in 参数3 and, once confirmed, in the
// stored statement. Both editions: the current one's modeless editor and the classic one's modal editor,
// made for each use.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <memory>

#include "core/editing/statement_editor_session.h"
#include "core/lang/actions/action_text.h"
#include "core/lang/conditions/condition_param.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/window_support.h"
#include "tests/support/statements.h"
#include "tests/ui/support/programs.h"
#include "ui/app/main_window.h"
#include "ui/app/statement_list.h"
#include "ui/classic/classic_window.h"
#include "ui/dialogs/statement_editor_dialog.h"
#include "ui/link/link_panel.h"

using namespace lumio;
using namespace lumio::testing;
using namespace lumio::test;

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// A statement whose 参数3 is a learned code: what the board is asked, and how the simulator logs it.
struct Learnable {
    bool isAction;
    int kind;
    int p1;
    int p2;
    RemoteCodeKind code;
    const char* logged;  // the simulator's note for the register read
};

const Learnable kRadioSend{true, 19, 3, 1, RemoteCodeKind::Radio, "radio code"};
const Learnable kInfraredSend{true, 19, 1, 1, RemoteCodeKind::UniversalIr, "universal infrared code"};
const Learnable kRadioReceived{false, 15, 4, 1, RemoteCodeKind::Radio, "radio code"};

Statement blank(const Learnable& learnable) {
    return rawStatement(learnable.isAction, learnable.kind, learnable.p1, learnable.p2);
}

}  // namespace

Q_DECLARE_METATYPE(Learnable)

class RemoteLearnE2eTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void init() {
        makeParts();
        failures_.clear();
    }
    void cleanup() { clearParts(); }

    void clickIntoParam3OfAnExistingLine_data();
    void clickIntoParam3OfAnExistingLine();
    void tabIntoParam3OfANewStatement_data() { editions(); }
    void tabIntoParam3OfANewStatement();
    void learnButtonStartsTheSameRequest_data() { editions(); }
    void learnButtonStartsTheSameRequest();
    void withoutALinkNothingIsAwaited();
    void learningWaitsForTheRemote();

private:
    void editions();
    // The window of `edition` on the simulator (with its frame log), connected, shown and active.
    bool openWindow(Edition edition);
    // Opens the editor by `open` and runs `drive` on it once it is the active window, as the user's
    // first click on it makes it: the live editor once it is shown, the modal one inside its own loop
    // (which `drive` must end). Failures are collected in `failures_`.
    void withEditor(Edition edition, const std::function<void()>& open, const std::function<void(Cadd_in&)>& drive);
    void activate(Cadd_in& editor);
    void doubleClickLine(int line);
    // In `editor`: waits until 参数3 shows the code the link learned of `kind`; records a failure if not.
    bool waitForCode(Cadd_in& editor, RemoteCodeKind kind, const char* step);
    // The text of the learned code of `kind`, as 参数3 shows it.
    QString learnedText(RemoteCodeKind kind) const;
    QString param3TextOf(const Statement& statement) const;
    void fail(const QString& what) { failures_ << what; }
    // The failures, the messages shown and the simulator's frame log, for a failing test's output.
    QString report() {
        const QChar line('\n');
        return failures_.join(line) + line + promptsText(*prompter_) + line + sim_->output();
    }

    QStringList failures_;
};

namespace {

QComboBox* combo(Cadd_in& editor, int id) { return qobject_cast<QComboBox*>(editor.control(id)); }

}  // namespace

void RemoteLearnE2eTest::editions() {
    QTest::addColumn<Edition>("edition");
    QTest::newRow("current") << Edition::Current;
    QTest::newRow("classic") << Edition::Classic;
}

bool RemoteLearnE2eTest::openWindow(Edition edition) {
    if (!sim_->start({QStringLiteral("--verbose")})) return false;
    window_ = openNetworkWindow(edition, path("zt_lumio.ini"), sim_->tcpPort(), *prompter_);
    if (!window_) return false;
    if (!connectNetwork(*window_)) return false;
    window_->show();
    return QTest::qWaitForWindowActive(window_.get());
}

void RemoteLearnE2eTest::withEditor(Edition edition, const std::function<void()>& open,
                                    const std::function<void(Cadd_in&)>& drive) {
    if (edition == Edition::Classic) {
        bool ran = false;
        whenModalShown<Cadd_in>([&](Cadd_in& editor) {
            ran = true;
            activate(editor);
            drive(editor);
            if (editor.isVisible()) editor.reject();
        });
        open();
        if (!ran) fail(QStringLiteral("no modal editor"));
        return;
    }
    open();
    Cadd_in* editor = window_->statementEditor();
    if (!editor || !editor->isVisible()) {
        fail(QStringLiteral("editor not shown"));
        return;
    }
    activate(*editor);
    drive(*editor);
}

void RemoteLearnE2eTest::activate(Cadd_in& editor) {
    editor.activateWindow();
    if (waitUntil([&editor] { return QApplication::activeWindow() == &editor; }, 1000)) return;
    // The offscreen platform keeps a hidden window as its focus window, so showing it again activates
    // nothing; a window manager would, on the user's click. Do what it would.
    QApplication::setActiveWindow(&editor);
    if (QApplication::activeWindow() != &editor) fail(QStringLiteral("the editor is not the active window"));
}

void RemoteLearnE2eTest::doubleClickLine(int line) {
    Clist_command* list = window_->mainList();
    const QRect rect = list->visualRect(list->model()->index(line, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

QString RemoteLearnE2eTest::learnedText(RemoteCodeKind kind) const {
    return QString::fromStdString(learnedCodeText(window_->linkPanel()->link().learnedCode(kind)));
}

bool RemoteLearnE2eTest::waitForCode(Cadd_in& editor, RemoteCodeKind kind, const char* step) {
    QComboBox* param3 = combo(editor, 1025);
    const bool arrived = waitUntil(
        [&] { return !window_->linkPanel()->link().learnedCode(kind).empty() && param3->currentText() == learnedText(kind); },
        5000);
    if (!arrived) fail(QStringLiteral("%1: 参数3 shows \"%2\"").arg(QString::fromLatin1(step), param3->currentText()));
    return arrived;
}

QString RemoteLearnE2eTest::param3TextOf(const Statement& statement) const {
    const LangContext context = window_->langContext();
    return QString::fromStdString(statement.isAction ? decodeActionParam(statement, context)
                                                     : decodeConditionParam(statement, context));
}

void RemoteLearnE2eTest::clickIntoParam3OfAnExistingLine_data() {
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<Learnable>("learnable");
    for (const Edition edition : {Edition::Current, Edition::Classic}) {
        const char* name = edition == Edition::Current ? "current" : "classic";
        QTest::addRow("%s radio send", name) << edition << kRadioSend;
        QTest::addRow("%s universal infrared send", name) << edition << kInfraredSend;
        QTest::addRow("%s radio received", name) << edition << kRadioReceived;
    }
}

// A double click on the line, a click into 参数3: the board is asked, the code lands in 参数3, and 确认
// stores it. The same again after the editor was closed and opened once more.
void RemoteLearnE2eTest::clickIntoParam3OfAnExistingLine() {
    QFETCH(Edition, edition);
    QFETCH(Learnable, learnable);
    QVERIFY2(openWindow(edition), qPrintable(sim_->error()));
    setStore(window_->document(), StoreRef::main(), ProgramStore{{numberedStatement(1), blank(learnable)}});
    for (int round = 1; round <= 2; ++round) {
        withEditor(edition, [&] { doubleClickLine(1); }, [&](Cadd_in& editor) {
            QTest::mouseClick(combo(editor, 1025)->lineEdit(), Qt::LeftButton);
            if (!waitForCode(editor, learnable.code, round == 1 ? "first opening" : "second opening")) return;
            // The live editor writes the code back at once, the modal one on 确认.
            const bool stored = param3TextOf(window_->program().main[1]) == learnedText(learnable.code);
            if (stored != (edition == Edition::Current)) fail(QStringLiteral("written back before 确认: %1").arg(stored));
            QTest::mouseClick(editor.control(1), Qt::LeftButton);
        });
        QVERIFY2(failures_.isEmpty(), qPrintable(report()));
        QVERIFY2(sim_->output().contains(QString::fromLatin1(learnable.logged)), qPrintable(sim_->output()));
        QCOMPARE(param3TextOf(window_->program().main[1]), learnedText(learnable.code));
        // The next round asks again: the statement starts over without a code.
        setStore(window_->document(), StoreRef::main(), ProgramStore{{numberedStatement(1), blank(learnable)}});
    }
}

// 添加指令, then 输出结果 / 其他输出数据 / 无线遥控发射 chosen, and Tab from 参数2 into 参数3.
void RemoteLearnE2eTest::tabIntoParam3OfANewStatement() {
    QFETCH(Edition, edition);
    QVERIFY2(openWindow(edition), qPrintable(sim_->error()));
    withEditor(edition, [&] { window_->addStatementButton()->click(); }, [&](Cadd_in& editor) {
        combo(editor, 1042)->setCurrentIndex(1);   // 输出结果
        combo(editor, 1039)->setCurrentIndex(18);  // 其他输出数据
        combo(editor, 1040)->setCurrentIndex(2);   // 无线遥控发射
        QComboBox* param2 = combo(editor, 1041);
        param2->setFocus();
        QTest::keyClick(param2, Qt::Key_Tab);
        if (!combo(editor, 1025)->hasFocus()) fail(QStringLiteral("Tab did not reach 参数3"));
        if (waitForCode(editor, RemoteCodeKind::Radio, "tab")) QTest::mouseClick(editor.control(1), Qt::LeftButton);
    });
    QVERIFY2(failures_.isEmpty(), qPrintable(report()));
    QVERIFY2(sim_->output().contains(QStringLiteral("radio code")), qPrintable(sim_->output()));
    QCOMPARE(window_->program().main.count(), size_t{1});
    const Statement& added = window_->program().main[0];
    QCOMPARE(added.kind(), 19);
    QCOMPARE(added.param1(), 3);
    QCOMPARE(param3TextOf(added), learnedText(RemoteCodeKind::Radio));
}

// The 学习 button asks as the focus does; it is offered only for the three learnable statements, and it
// says that the editor waits while the request is pending.
void RemoteLearnE2eTest::learnButtonStartsTheSameRequest() {
    QFETCH(Edition, edition);
    QVERIFY2(openWindow(edition), qPrintable(sim_->error()));
    setStore(window_->document(), StoreRef::main(),
             ProgramStore{{actionStatement(19, 2, 1), blank(kInfraredSend), blank(kRadioReceived)}});
    // Not a learnable statement: the button is there but not enabled.
    withEditor(edition, [&] { doubleClickLine(0); }, [&](Cadd_in& editor) {
        QPushButton* learn = editor.learnButton();
        if (!learn) {
            fail(QStringLiteral("no 学习 button"));
        } else if (learn->isEnabled() || learn->text() != text("学习")) {
            fail(QStringLiteral("学习 offered for 万能红外参数设置"));
        }
        QTest::mouseClick(editor.control(2), Qt::LeftButton);
    });
    QVERIFY2(failures_.isEmpty(), qPrintable(report()));

    withEditor(edition, [&] { doubleClickLine(1); }, [&](Cadd_in& editor) {
        QPushButton* learn = editor.learnButton();
        if (!learn || !learn->isEnabled()) {
            fail(QStringLiteral("学习 not offered for 万能红外发射"));
            return;
        }
        // The simulator answers at once, so the waiting caption is seen before the reply is read.
        QTest::mouseClick(learn, Qt::LeftButton);
        if (learn->text() != text("等待遥控信号…")) fail(QStringLiteral("pending caption: ") + learn->text());
        if (waitForCode(editor, RemoteCodeKind::UniversalIr, "button")) {
            if (learn->text() != text("学习")) fail(QStringLiteral("caption after the code: ") + learn->text());
            QTest::mouseClick(editor.control(1), Qt::LeftButton);
        }
    });
    QVERIFY2(failures_.isEmpty(), qPrintable(report()));
    QVERIFY2(sim_->output().contains(QStringLiteral("universal infrared code")), qPrintable(sim_->output()));
    QCOMPARE(param3TextOf(window_->program().main[1]), learnedText(RemoteCodeKind::UniversalIr));
}

// Not connected: the request cannot go out, so the editor does not wait, and the status line says why.
void RemoteLearnE2eTest::withoutALinkNothingIsAwaited() {
    QVERIFY(sim_->start({QStringLiteral("--verbose")}));
    window_ = openNetworkWindow(Edition::Current, path("zt_lumio.ini"), sim_->tcpPort(), *prompter_);
    QVERIFY(window_);
    setStore(window_->document(), StoreRef::main(), ProgramStore{{blank(kRadioSend)}});
    Cadd_in* editor = window_->statementEditor();
    editor->openStatementEditor(StoreRef::main(), 0, true, false);
    editor->learnButton()->click();
    QVERIFY(!editor->learnPending());
    QCOMPARE(editor->learnButton()->text(), text("学习"));
    QCOMPARE(window_->statusBar()->currentMessage(), text("未连接目标板，遥控学习请求没有发出"));
    QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::Idle);
    QTest::qWait(200);
    QVERIFY2(!sim_->output().contains(QStringLiteral("radio code")), qPrintable(sim_->output()));
}

// The board answers once someone presses the remote: the status line says what to do at once, and the
// three-second no-answer note of other commands does not come; the editor keeps waiting.
void RemoteLearnE2eTest::learningWaitsForTheRemote() {
    QVERIFY2(openWindow(Edition::Current), qPrintable(sim_->error()));
    // No board answers at address 7, as none does before the remote is pressed.
    qobject_cast<QComboBox*>(window_->control(1010))->setCurrentIndex(7);
    setStore(window_->document(), StoreRef::main(), ProgramStore{{blank(kRadioSend)}});
    Cadd_in* editor = window_->statementEditor();
    editor->openStatementEditor(StoreRef::main(), 0, true, false);
    editor->learnButton()->click();
    const QString prompt = text("请按无线遥控器上要学习的按键…");
    QCOMPARE(window_->statusBar()->currentMessage(), prompt);
    QTest::qWait(3500);
    QCOMPARE(window_->statusBar()->currentMessage(), prompt);
    QVERIFY(editor->learnPending());
    QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::LearnRadio);
    // The request went out once (to address 7: read register 1), and was not sent again.
    QCOMPARE(sim_->output().count(QStringLiteral("07 69 00 01 00 00")), 1);
}

QTEST_MAIN(RemoteLearnE2eTest)
#include "remote_learn_e2e_test.moc"
