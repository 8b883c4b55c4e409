// 写入 after the program checks, against lumio-board-sim as a real process: errors (not warnings) ask
// "程序检查发现 N 个错误，仍要写入吗？" before the write confirmation; No sends nothing and brings up
// the findings; the settings key check_before_write=0 leaves the question out. What the board holds is
// read back, so "nothing sent" is the board's word, not the window's.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "core/lang/operands/naming.h"
#include "core/model/program_image.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/window_support.h"
#include "tests/ui/insight/insight_programs.h"
#include "tests/ui/support/programs.h"
#include "ui/app/insight_windows.h"
#include "ui/app/main_window.h"
#include "ui/insight/program_check_window.h"
#include "ui/link/link_panel.h"

using namespace lumio;
using namespace lumio::testing;
using namespace lumio::test;

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kConfirmation = text("继续进行将会擦除目标板信息并以当前界面的信息取代，继续吗？");

// A shared write (a warning) and nothing worse.
Program warningsOnly() { return insightProgram(); }

// Two errors: an open block and a call of the empty function 7.
Program twoErrors() {
    Program program = insightProgram();
    program.main.statements.push_back(blockBegin());
    program.main.statements.push_back(actionStatement(13, 1, 7, ""));
    program.main.recomputeDepths();
    return program;
}

QList<QString> questions(const ScriptedPrompter& prompter) {
    QList<QString> asked;
    for (const Prompt& prompt : prompter.prompts)
        if (prompt.kind == Prompt::YesNo) asked << prompt.caption + QStringLiteral(": ") + prompt.text;
    return asked;
}

}  // namespace

class WindowChecksE2eTest : public WindowTestBase {
    Q_OBJECT

private:
    // A window on the simulator with `extraSettings`, connected, holding `program`.
    bool openWith(const Program& program, const QString& extraSettings = {}) {
        window_.reset();
        prompter_->reset();
        window_ = openNetworkWindow(Edition::Current, path("zt_lumio.ini"), sim_->tcpPort(), *prompter_, extraSettings);
        if (!window_ || !connectNetwork(*window_)) return false;
        prompter_->reset();
        window_->document().replace(program);
        return true;
    }
    void clickWrite() { qobject_cast<QPushButton*>(window_->control(1012))->click(); }
    // The write went out and the read-back agreed.
    bool written() {
        return waitWrittenAndVerified(*prompter_);
    }
    // The program the board holds, read into the window.
    Bytes boardProgram() {
        prompter_->reset();
        prompter_->yes();
        window_->actionRegistry().trigger(ActionId::ReadAll);
        if (!waitInformed(*prompter_, text("全部数据已读取完毕！"))) return {};
        return buildProgramImage(window_->program());
    }

private slots:
    void init() { makeParts(); }
    void cleanup() { clearParts(); }

    void writeAllAsksWhenTheChecksFindErrors() {
        QVERIFY(sim_->start());
        const QString target = text("警告 目标地址1: ");

        // Warnings only: no question beyond the confirmation; written.
        QVERIFY(openWith(warningsOnly()));
        prompter_->yes();
        clickWrite();
        QVERIFY2(written(), qPrintable(promptsText(*prompter_)));
        QCOMPARE(questions(*prompter_), QList<QString>{target + kConfirmation});

        // Errors, No: nothing more is asked, nothing sent; the findings come up.
        QVERIFY(openWith(twoErrors()));
        prompter_->no();
        clickWrite();
        QCOMPARE(questions(*prompter_), QList<QString>{text("警告: 程序检查发现 2 个错误，仍要写入吗？")});
        QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::Idle);
        ProgramCheckWindow* checks = window_->insightWindows()->checkWindow();
        QVERIFY(checks && checks->isVisible());
        QCOMPARE(checks->summary()->text(), text("检查完毕：2 个错误，1 个警告，0 条信息。"));
        QCOMPARE(boardProgram(), buildProgramImage(warningsOnly()));

        // The key turned off: the confirmation alone (answered No here).
        QVERIFY(openWith(twoErrors(), QStringLiteral("check_before_write=0\r\n")));
        prompter_->no();
        clickWrite();
        QCOMPARE(questions(*prompter_), QList<QString>{target + kConfirmation});
        QCOMPARE(window_->linkPanel()->link().operation(), LinkOperation::Idle);
        QVERIFY(!window_->insightWindows()->checkWindow());
        QCOMPARE(boardProgram(), buildProgramImage(warningsOnly()));

        // Errors, Yes: the confirmation follows, and the program goes to the board as it is.
        QVERIFY(openWith(twoErrors()));
        prompter_->yes().yes();
        clickWrite();
        QVERIFY2(written(), qPrintable(promptsText(*prompter_)));
        QCOMPARE(questions(*prompter_),
                 (QList<QString>{text("警告: 程序检查发现 2 个错误，仍要写入吗？"), target + kConfirmation}));
        QVERIFY(!window_->insightWindows()->checkWindow());
        QCOMPARE(boardProgram(), buildProgramImage(twoErrors()));
    }
};

QTEST_MAIN(WindowChecksE2eTest)
#include "window_checks_e2e_test.moc"
