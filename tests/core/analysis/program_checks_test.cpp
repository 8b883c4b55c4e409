// Program checks: each rule on a program that has its fault and on one that does not; the examples
// the editors carry.
#include <gtest/gtest.h>

#include "core/analysis/program_checks.h"
#include "core/classic/example_archive.h"
#include "core/editing/example_programs.h"
#include "core/lang/operands/naming.h"
#include "core/model/program_image.h"
#include "tests/core/analysis/analysis_test_support.h"

namespace lumio {
namespace {

using testing::actionStatement;
using testing::blockBegin;
using testing::blockEnd;
using testing::conditionStatement;
using testing::storeOf;

// These plain statements raise no finding on their own, as the guarded case in DanglingCondition
// shows.
Statement condition() { return conditionStatement(1, 1, 2); }     // 输入1 闭合
Statement action() { return actionStatement(1, 1, 5); }           // 全部闭合
// The function to call is given as the param2 code, with parameter 3 empty.
Statement callFunction(int number) { return actionStatement(13, 1, number, ""); }
// The thread is given as the text of parameter 3. This lets UnusedFunction also start a thread
// numbered by a variable such as 整数3.
Statement startThread(const char* number) { return actionStatement(10, 17, 1, number); }

// "rule store index: message" for each finding.
std::vector<std::string> findingsText(const Program& program, Edition edition = Edition::Current,
                                      CheckScope scope = CheckScope::Program) {
    // The context carries the program's own name table, so findings can show user names, as in the
    // classic case of CallEmptyFunction.
    const LangContext context{edition, &program.names};
    std::vector<std::string> lines;
    for (const Finding& finding : checkProgram(program, context, scope)) {
        // A finding without a place prints only its rule and message, as the unused-name lines do.
        std::string line = finding.rule;
        // The place prints as the store key, such as "main" or "function 3", followed by the
        // statement's index within that store.
        if (finding.place) line += " " + storeKey(finding.place->store) + " " + std::to_string(finding.place->index);
        lines.push_back(line + ": " + toUtf8(finding.message));
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(ProgramChecks, BlockUnbalanced) {
    Program open;
    // Begin 0, begin 1, action, end: the end closes begin 1, which leaves begin 0 unmatched, so
    // the finding sits at index 0.
    open.main = storeOf({blockBegin(), blockBegin(), action(), blockEnd()});
    EXPECT_EQ(findingsText(open), Lines{"block-unbalanced main 0: 语句块开始“{”到程序结束仍没有对应的语句块结束“}”"});
    Program closedTwice;
    // Begin 0, action 1, end 2, end 3: end 2 closes the block, so the finding sits at index 3.
    // This works in StatementList scope on a function store.
    closedTwice.function(3) = storeOf({blockBegin(), action(), blockEnd(), blockEnd()});
    EXPECT_EQ(findingsText(closedTwice, Edition::Current, CheckScope::StatementList),
              Lines{"block-unbalanced function 3 3: 语句块结束“}”没有对应的语句块开始“{”"});
    // Balanced, also past the 15 levels the listing shows.
    Program deep;
    // Statements are pushed directly instead of through storeOf, so depths are recomputed before
    // the check. The 17 levels go beyond the 15 the listing shows.
    for (int level = 0; level < 17; ++level) deep.main.statements.push_back(blockBegin());
    deep.main.statements.push_back(action());
    for (int level = 0; level < 17; ++level) deep.main.statements.push_back(blockEnd());
    deep.main.recomputeDepths();
    EXPECT_EQ(findingsText(deep), Lines{});
}

TEST(ProgramChecks, DanglingCondition) {
    Program atEnd;
    // The program ends with two conditions in a row. The finding is placed at index 2, the first
    // condition of that trailing run.
    atEnd.main = storeOf({condition(), action(), condition(), conditionStatement(2, 1, 2)});
    EXPECT_EQ(findingsText(atEnd), Lines{"dangling-condition main 2: 条件之后到程序结束没有动作"});
    Program beforeBlockEnd;
    // The outer condition at 0 is followed by a block, so only the inner condition at 2, which
    // meets the block end, is reported.
    beforeBlockEnd.main = storeOf({condition(), blockBegin(), condition(), blockEnd()});
    EXPECT_EQ(findingsText(beforeBlockEnd), Lines{"dangling-condition main 2: 条件之后紧接着语句块结束“}”，没有动作"});
    Program guarded;
    guarded.main = storeOf({condition(), blockBegin(), condition(), action(), blockEnd()});
    EXPECT_EQ(findingsText(guarded), Lines{});
}

TEST(ProgramChecks, CallEmptyFunction) {
    Program empty;
    // In a fresh Program, function 5 and thread 3 have no statements. The call sits at index 1 and
    // the start at index 2.
    empty.main = storeOf({condition(), callFunction(5), startThread("3")});
    EXPECT_EQ(findingsText(empty), (Lines{"call-empty-function main 1: 调用的函数5没有任何语句",
                                          "call-empty-function main 2: 启动的线程3没有任何语句"}));
    Program filled = empty;
    filled.function(5) = storeOf({action()});
    filled.thread(3) = storeOf({action()});
    EXPECT_EQ(findingsText(filled), Lines{});
    // A block file does not carry the functions it calls.
    EXPECT_EQ(findingsText(empty, Edition::Current, CheckScope::StatementList), Lines{});
    // The classic edition has no threads to start; a named function shows its name.
    ASSERT_EQ(renameVariable(filled.names, toGbk("函数5"), toGbk("报警")), "");
    // Function 5 is emptied again, so the classic finding appears with its user name.
    filled.function(5).clear();
    EXPECT_EQ(findingsText(filled, Edition::Classic), (Lines{"call-empty-function main 1: 调用的“报警”（函数5）没有任何语句",
                                                             "call-empty-function main 2: 经典版没有线程，不能启动线程3"}));
    Program beyond;
    // A call inside the expression of parameter 3 is checked as well; 101 lies outside the range
    // that the message states.
    beyond.main = storeOf({actionStatement(12, 1, 1, "整数0=函数101(1)")});
    EXPECT_EQ(findingsText(beyond), Lines{"call-empty-function main 0: 调用的函数101不存在（函数编号为1到100）"});
}

TEST(ProgramChecks, SharedWrite) {
    // 输出1 from the main program and from thread 1, 全局整数1 from function 2, which both call.
    Program shared;
    // Main writes 输出1 at index 1, starts thread 1 and calls function 2. Thread 1 writes 输出1 too
    // and calls function 2.
    shared.main = storeOf({condition(), actionStatement(1, 1, 1, "1"), startThread("1"), callFunction(2)});
    shared.thread(1) = storeOf({condition(), actionStatement(1, 1, 2, "1"), callFunction(2)});
    shared.function(2) = storeOf({actionStatement(5, 2, 1, "3"), actionStatement(4, 1, 1, "5")});
    // Each shared variable is reported once, at main 1 and at function 2 0, even though thread 1
    // writes 输出1 as well.
    EXPECT_EQ(findingsText(shared), (Lines{"shared-write main 1: 输出1被多个线程写入：主程序、线程1",
                                           "shared-write function 2 0: 全局整数1被多个线程写入：主程序、线程1"}));
    // One thread per variable, local integers aside.
    Program apart = shared;
    // Thread 1 now writes another output and no longer calls function 2, so no variable is written
    // from two threads.
    apart.thread(1) = storeOf({condition(), actionStatement(1, 1, 2, "2"), actionStatement(4, 1, 1, "7")});
    EXPECT_EQ(findingsText(apart), Lines{});
}

TEST(ProgramChecks, UnusedName) {
    Program program;
    program.main = storeOf({condition(), actionStatement(5, 6, 1, "1")});
    program.function(3) = storeOf({action()});
    for (const auto& [defaultName, userName] : {std::pair{"全局整数5", "温度"}, {"全局整数6", "压力"}, {"函数3", "报警"},
                                                 {"输入1", "启动键"}, {"函数4", "备用"}})
        ASSERT_EQ(renameVariable(program.names, toGbk(defaultName), toGbk(userName)), "");
    // Five operands are renamed, but only 全局整数6 and 函数4 are expected as unused. Lines are counted
    // by rule because other rules may also report on this program.
    const Lines lines = findingsText(program);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("unused-name"); }), 2);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "unused-name: 用户名称“压力”（全局整数6）没有被任何语句使用"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "unused-name: 用户名称“备用”（函数4）没有被任何语句使用"), lines.end());
}

TEST(ProgramChecks, UnusedFunction) {
    Program program;
    program.main = storeOf({condition(), callFunction(1)});
    program.function(1) = storeOf({action()});
    // A function called only by itself is still reported, and so is a thread that nothing starts.
    program.function(4) = storeOf({condition(), callFunction(4)});  // only calls itself
    program.thread(2) = storeOf({action()});
    EXPECT_EQ(findingsText(program), (Lines{"unused-function function 4 0: 函数4有语句，但没有任何语句调用它",
                                            "unused-function thread 2 0: 线程2有语句，但没有任何语句启动它"}));
    // A call or a start chosen at run time may reach any of them.
    program.main.statements.push_back(actionStatement(13, 3, 1, "整数1=整数2()"));
    program.main.statements.push_back(startThread("整数3"));
    EXPECT_EQ(findingsText(program), Lines{});
}

TEST(ProgramChecks, RulesAreListed) {
    // There are exactly six rules, and each id is found. Severities are spot-checked for three of
    // them.
    ASSERT_EQ(checkRules().size(), 6u);
    for (const char* id : {"block-unbalanced", "call-empty-function", "dangling-condition", "shared-write", "unused-name",
                           "unused-function"})
        EXPECT_NE(checkRule(id), nullptr) << id;
    EXPECT_EQ(checkRule("block-unbalanced")->severity, Severity::Error);
    EXPECT_EQ(checkRule("shared-write")->severity, Severity::Warning);
    EXPECT_EQ(checkRule("unused-name")->severity, Severity::Info);
}

TEST(ProgramChecks, NothingFiresOnTheExamplePrograms) {
    for (const Edition edition : {Edition::Current, Edition::Classic}) {
        for (const ExampleProgram example : kExamplePrograms) {
            Program program;
            // Each example program is built into main for each edition, with no name table.
            program.main = exampleProgram(example, LangContext{edition, nullptr});
            EXPECT_EQ(findingsText(program, edition), Lines{}) << toUtf8(exampleProgramName(example));
        }
    }
    int programs = 0;
    for (const ArchiveEntry& entry : exampleArchiveEntries()) {
        // Only .zt5 entries count. Each image must check Ok before it is loaded, and the archive
        // must hold exactly four of them.
        if (!entry.name.ends_with(".zt5")) continue;
        ++programs;
        ASSERT_EQ(checkProgramImage(entry.content, Edition::Classic), ImageCheck::Ok) << entry.name;
        Program program;
        loadProgramImage(program, entry.content, Edition::Classic);
        EXPECT_EQ(findingsText(program, Edition::Classic), Lines{}) << entry.name;
    }
    EXPECT_EQ(programs, 4);
}

}  // namespace
}  // namespace lumio
