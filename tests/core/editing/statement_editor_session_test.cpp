/*
 * Exercises StatementEditorSession against a live ProgramDocument. The Editor fixture owns the
 * document, binds a session to it and records every DocumentChange the document's listener
 * reports. Each test seeds a store with set, opens a line in edit mode or a place in add mode, and
 * drives the session with chooseAction, chooseKind, chooseParam1/2, editParam3, editComment,
 * setOrChecked and confirm. It then checks the stored program, the undo history and the recorded
 * changes. The WriteBack mode given at construction decides whether edits reach the document as
 * they are made (Live) or only on confirm (OnConfirm).
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/editing/statement_editor_session.h"
#include "core/editing/store_edit.h"
#include "core/lang/actions/action_catalogue.h"
#include "core/lang/actions/action_text.h"
#include "core/lang/conditions/condition_param.h"
#include "core/lang/operands/naming.h"
#include "core/text/gbk.h"
#include "tests/support/statements.h"

namespace lumio {
namespace {

// Context for the text helpers below: the current edition with no rename table.
const LangContext kCurrent{Edition::Current, nullptr};

// Thin wrappers so the cases read as action(kind, p1, p2, ...) and condition(...); the arguments
// go unchanged to the shared test helpers.
Statement action(int kind, int p1, int p2, const char* param3Utf8 = "", const char* commentUtf8 = "") {
    return testing::actionStatement(kind, p1, p2, param3Utf8, commentUtf8);
}
Statement condition(int kind, int p1, int p2, const char* param3Utf8 = "") {
    return testing::conditionStatement(kind, p1, p2, param3Utf8);
}

using TargetState = StatementEditorSession::TargetState;

// Member order matters: document is declared first, so it is built before the references and the
// session that bind to it. The listener lambda captures this, so an Editor must stay where it was
// built; a copy would leave the listener filling the original's changes.
struct Editor {
    explicit Editor(Edition edition = Edition::Current,
                    StatementEditorSession::WriteBack writeBack = StatementEditorSession::WriteBack::Live)
        : document(edition), session(document, writeBack) {
        document.setListener([this](const DocumentChange& change) { changes.push_back(change); });
    }
    ProgramDocument document;
    // References into the document, so they show every replace, apply, undo and redo without being
    // refreshed.
    const Program& program = document.program();
    const EditHistory& history = document.history();
    StatementEditorSession session;
    // Every change the document announced, as the views hear of them.
    std::vector<DocumentChange> changes;

    // Starts from a program whose `store` holds `statements`, nothing to undo.
    void set(StoreRef store, std::vector<Statement> statements) {
        // Depths are recomputed after the lines are swapped in so block nesting matches the new
        // statements before the document takes them; changes is cleared so a test sees only what
        // its own steps announce.
        Program changed = program;
        changed.store(store).statements = std::move(statements);
        changed.store(store).recomputeDepths();
        document.replace(std::move(changed));
        changes.clear();
    }

    // Opens line `line` of the main program in edit mode, as a double click on it does.
    void edit(int line) { session.open(StoreRef::main(), line, false); }
};

// The WrittenLine the session reports for a line of the main store; inserted is set for a line
// added by confirm in add mode.
WrittenLine mainLine(int line, bool inserted = false) { return {StoreRef::main(), line, inserted}; }

// Reduces offered entries to their codes so a whole list compares in one assertion.
std::vector<int> codesOf(const std::vector<OfferedEntry>& entries) {
    std::vector<int> codes;
    for (const OfferedEntry& entry : entries) codes.push_back(entry.code);
    return codes;
}

// Opening with line -1 and the add flag set yields a blank condition: the 18 condition kinds are
// listed but none is selected, and the parameter lists stay empty until a kind is chosen.
TEST(StatementEditorSession, NewStatementStartsAsConditionWithoutKind) {
    Editor editor;
    editor.session.open(StoreRef::main(), -1, true);
    const auto& session = editor.session;
    EXPECT_FALSE(session.statement().isAction);
    EXPECT_EQ(session.statement().kind(), 0);
    ASSERT_EQ(session.kinds().size(), 18u);
    EXPECT_EQ(toUtf8(session.kinds()[0].name), "外部输入");
    EXPECT_EQ(toUtf8(session.kinds()[17].name), "网络数据");
    EXPECT_EQ(session.kindSelection(), -1);
    EXPECT_TRUE(session.param1s().empty());
    EXPECT_TRUE(session.param2s().empty());
    EXPECT_TRUE(session.examples().empty());
    EXPECT_TRUE(session.param3Text().empty());
}

// For each edition, every offered action kind is chosen in turn, and the session's lists must
// equal the catalogue's for that kind.
TEST(StatementEditorSession, FillListsOffersTheCatalogueOfEachEdition) {
    for (const Edition edition : {Edition::Current, Edition::Classic}) {
        Editor editor(edition);
        const LangContext context{edition, &editor.program.names};
        auto& session = editor.session;
        session.open(StoreRef::main(), -1, true);
        session.chooseAction(true);
        EXPECT_EQ(session.kinds(), offeredActionKinds());
        for (int entry = 0; entry < static_cast<int>(session.kinds().size()); ++entry) {
            session.chooseKind(entry);
            const int kind = session.kinds()[static_cast<size_t>(entry)].code;
            EXPECT_EQ(session.statement().kind(), kind);
            EXPECT_EQ(session.param1s(), offeredActionParam1(kind, context)) << kind;
            // The parameter 2 list depends on parameter 1, so it is compared with the list for the
            // parameter 1 code the session stored by default.
            EXPECT_EQ(session.param2s(), offeredActionParam2(kind, session.statement().param1(), context)) << kind;
            // The first entries are selected and are the codes stored.
            if (session.param1s().empty()) {
                EXPECT_EQ(session.param1Selection(), -1) << kind;
                continue;
            }
            EXPECT_EQ(session.param1Selection(), 0) << kind;
            EXPECT_EQ(session.statement().param1(), session.param1s()[0].code) << kind;
        }
    }
}

TEST(StatementEditorSession, ListsFollowParameterChoicesWithExamples) {
    Editor editor;
    auto& session = editor.session;
    session.open(StoreRef::main(), -1, true);
    session.chooseAction(true);
    // chooseKind and chooseParam2 take indexes into the offered lists, not codes: index 1 here
    // stores parameter 2 code 2.
    session.chooseKind(12);  // 函数处理
    session.chooseParam2(1);
    EXPECT_EQ(session.statement().param2(), 2);
    ASSERT_EQ(session.examples().size(), 5u);
    EXPECT_EQ(session.examples()[0], "(1,2)");
    EXPECT_EQ(toUtf8(session.examples()[4]), "数据口1=(1,数组2)");

    // Conditions: 外部输入 offers 输入1..输入200 and ten modes.
    session.chooseAction(false);
    session.chooseKind(0);
    EXPECT_EQ(session.param1s().size(), 200u);
    EXPECT_EQ(toUtf8(session.param1s()[199].name), "输入200");
    EXPECT_EQ(codesOf(session.param2s()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Index 4 of the input list stores code 5, so selection and code differ by one in this list.
    session.chooseParam1(4);
    EXPECT_EQ(session.statement().param1(), 5);
    EXPECT_EQ(session.param1Selection(), 4);
}

TEST(StatementEditorSession, LoadShowsTheStoredStatement) {
    Editor editor;
    editor.set(StoreRef::main(), {action(1, 1, 1, "3", "第三路"), action(30, 7, 9), condition(3, 101, 1)});
    editor.edit(0);
    auto& session = editor.session;
    EXPECT_FALSE(session.isNew());
    EXPECT_EQ(session.kindSelection(), 0);
    EXPECT_EQ(session.param1Selection(), 0);
    EXPECT_EQ(session.param2Selection(), 0);
    EXPECT_EQ(session.param3Text(), "3");
    EXPECT_EQ(toUtf8(session.commentText()), "第三路");

    // Codes beyond their lists show no selection and stay in the statement.
    editor.edit(1);
    EXPECT_EQ(session.kindSelection(), -1);
    EXPECT_EQ(session.param1Selection(), -1);
    EXPECT_EQ(session.statement().kind(), 30);
    // Condition kind 3 is the third entry (index 2), but parameter 1 code 101 has no entry in its
    // list.
    editor.edit(2);
    EXPECT_EQ(session.kindSelection(), 2);
    EXPECT_EQ(session.param1Selection(), -1);
    EXPECT_EQ(session.statement().param1(), 101);

    // An index outside the store loads a blank statement.
    editor.edit(7);
    EXPECT_EQ(session.statement(), Statement{});
}

// Choosing a kind resets both parameter codes to the first entries of the new kind's lists (code 1
// here) and empties the comment and parameter 3.
TEST(StatementEditorSession, KindChangeClearsCommentAndParameter) {
    Editor editor;
    editor.set(StoreRef::main(), {action(4, 3, 1, "5+1", "计数")});
    editor.edit(0);
    auto& session = editor.session;
    session.chooseKind(4);  // 全局整数
    EXPECT_EQ(session.statement().kind(), 5);
    EXPECT_EQ(session.statement().param1(), 1);
    EXPECT_EQ(session.statement().param2(), 1);
    EXPECT_TRUE(session.commentText().empty());
    EXPECT_TRUE(session.param3Text().empty());
    // Edit mode writes the change back at once.
    const Statement& stored = editor.program.main[0];
    EXPECT_TRUE(stored.comment.empty());
    EXPECT_EQ(stored, action(5, 1, 1, ""));
}

// Switching between condition and action keeps the kind and parameter codes; only how parameter 3
// is encoded follows the new side, so decoding it again gives the same "12".
TEST(StatementEditorSession, SwitchingConditionAndActionKeepsCodes) {
    Editor editor;
    editor.set(StoreRef::main(), {action(5, 3, 1, "12")});
    editor.edit(0);
    auto& session = editor.session;
    session.chooseAction(false);
    const Statement& stored = editor.program.main[0];
    EXPECT_EQ(stored.isAction, 0);
    EXPECT_EQ(stored.kind(), 5);
    EXPECT_EQ(stored.param1(), 3);
    EXPECT_EQ(stored.param2(), 1);
    // Kind 5 now names the condition kind 5; the text shown is encoded with its form.
    EXPECT_EQ(toUtf8(session.kinds()[static_cast<size_t>(session.kindSelection())].name), "整数(局部变量 整型 32位)");
    EXPECT_EQ(session.param3Text(), "12");
    EXPECT_EQ(decodeConditionParam(stored, kCurrent), "12");

    session.chooseAction(true);
    // Switching back restores the action exactly as it was stored.
    EXPECT_EQ(editor.program.main[0], action(5, 3, 1, "12"));
    // Both switches are one undo step.
    EXPECT_EQ(editor.history.undoCount(), 1u);
}

// editParam3 trims surrounding whitespace and turns a full-width quote pair into ASCII quotes.
// Each case starts a fresh Editor; the typed text is converted to GBK first because the session
// takes GBK.
TEST(StatementEditorSession, ApplyEditTrimsAndTurnsFullWidthQuotes) {
    struct Case {
        const char* typed;
        const char* encodedAs;
    };
    const Case cases[] = {
        {"  5 + 1\t", "5 + 1"},
        {"“AB”", "\"AB\""},
        {" “AB” ", "\"AB\""},
        // A text that holds an ASCII double quote keeps its full-width quotes.
        {"\"A“B”\"", "\"A“B”\""},
    };
    for (const Case& c : cases) {
        Editor editor;
        editor.set(StoreRef::main(), {action(4, 1, 1)});
        editor.edit(0);
        editor.session.editParam3(toGbk(c.typed));
        EXPECT_EQ(editor.program.main[0], action(4, 1, 1, c.encodedAs)) << c.typed;
    }
}

// In Live mode each keystroke writes the line at once and announces a lineOnly change at its
// position, yet all writes made while one line stays open merge into a single undo step.
TEST(StatementEditorSession, EditModeWritesEveryKeystrokeAsOneUndoStep) {
    Editor editor;
    editor.set(StoreRef::main(), {action(1, 1, 5), action(4, 1, 1, "0"), action(1, 1, 6)});
    editor.edit(1);
    auto& session = editor.session;
    for (const char* typed : {"1", "12", "12+3", "12+34"}) {
        EXPECT_EQ(session.editParam3(typed).written, mainLine(1)) << typed;
        EXPECT_EQ(editor.program.main[1], action(4, 1, 1, typed)) << typed;
    }
    ASSERT_EQ(editor.changes.size(), 4u);
    for (const DocumentChange& change : editor.changes) {
        EXPECT_EQ(change.position, 1u);
        EXPECT_TRUE(change.lineOnly);
    }

    // A parameter choice is not written back until the next write-back.
    EXPECT_FALSE(session.chooseParam1(5).written);
    EXPECT_EQ(editor.program.main[1].param1(), 1);
    session.setOrChecked(true);
    EXPECT_EQ(editor.program.main[1].param1(), 6);

    EXPECT_EQ(editor.history.undoCount(), 1u);
    // One undo removes the keystrokes and the parameter choice together; redo puts both back.
    editor.document.undo();
    EXPECT_EQ(editor.program.main[1], action(4, 1, 1, "0"));
    editor.document.redo();
    EXPECT_EQ(editor.program.main[1].param1(), 6);

    // The next statement edited is a step of its own.
    editor.edit(0);
    editor.session.editParam3("100");
    EXPECT_EQ(editor.history.undoCount(), 2u);
}

TEST(StatementEditorSession, WriteBackGoesToTheLineTheEditorWasOpenedOn) {
    Editor editor;
    editor.set(StoreRef::main(), {action(4, 1, 1, "0"), action(4, 2, 1, "0")});
    editor.edit(1);
    EXPECT_EQ(editor.session.editParam3("7").written, mainLine(1));
    EXPECT_EQ(editor.program.main[0], action(4, 1, 1, "0"));
    EXPECT_EQ(editor.program.main[1], action(4, 2, 1, "7"));
    // Typing the text the line already holds records nothing.
    editor.edit(0);
    // Writing text the line already holds reports nothing written and adds no undo step, so the
    // count stays 1.
    EXPECT_FALSE(editor.session.editParam3("0").written);
    EXPECT_EQ(editor.history.undoCount(), 1u);
    // A line the store no longer has is not written.
    editor.edit(1);
    editor.document.apply({StoreRef::main(), deleteSelectionChange(editor.program.main, {1}), {}, {}, 0});
    EXPECT_FALSE(editor.session.editParam3("9").written);
    EXPECT_EQ(editor.program.main.count(), 1u);
    EXPECT_EQ(editor.program.main[0], action(4, 1, 1, "0"));
}

// The view that shows the store learns of every change from the document; the editor tells the changes
// it made itself from the others by the line it edits.
TEST(StatementEditorSession, TargetStateTellsItsOwnWritesFromOthers) {
    // The session compares the line it opened with what the store now holds. Its own writes and
    // its pending, unwritten choices leave the state Unchanged. An undo, or a replace applied from
    // outside, makes it Changed, and deleting the line makes it Gone. Reopening the line takes the
    // current content as the new baseline.
    Editor editor;
    editor.set(StoreRef::main(), {action(4, 1, 1, "0"), action(4, 2, 1, "0")});
    editor.edit(1);
    auto& session = editor.session;
    EXPECT_EQ(session.targetState(), TargetState::Unchanged);
    session.editParam3("5");
    EXPECT_EQ(session.targetState(), TargetState::Unchanged);
    // A comment typed but not yet written, a parameter chosen but not yet written: still its own.
    session.editComment(toGbk("备注"));
    session.chooseParam1(3);
    EXPECT_EQ(session.targetState(), TargetState::Unchanged);
    editor.document.undo();
    EXPECT_EQ(session.targetState(), TargetState::Changed);
    editor.edit(1);
    EXPECT_EQ(session.targetState(), TargetState::Unchanged);
    editor.document.apply({StoreRef::main(), replaceLineChange(editor.program.main, 1, action(4, 9, 1, "3")), {}, {}, 0});
    EXPECT_EQ(session.targetState(), TargetState::Changed);
    editor.document.apply({StoreRef::main(), deleteAllChange(editor.program.main), {}, {}, 0});
    EXPECT_EQ(session.targetState(), TargetState::Gone);
    // A statement being added has no line yet.
    session.open(StoreRef::main(), 5, true);
    EXPECT_EQ(session.targetState(), TargetState::Unchanged);
}

TEST(StatementEditorSession, ChangesThatMoveOtherLinesRefreshTheWholeListing) {
    Editor editor;
    editor.set(StoreRef::main(), {condition(1, 1, 2), action(1, 1, 1, "1"), action(1, 1, 1, "2")});
    editor.edit(1);
    auto& session = editor.session;
    session.chooseKind(11);   // 表达式
    session.chooseParam1(1);  // 块开始
    session.editParam3("");
    ASSERT_GE(editor.changes.size(), 2u);
    EXPECT_TRUE(editor.changes.front().lineOnly);
    EXPECT_FALSE(editor.changes.back().lineOnly);
    EXPECT_TRUE(editor.program.main[1].isBlockBegin());
    EXPECT_EQ(editor.program.main[2].depth, 1);
    session.chooseAction(false);
    EXPECT_FALSE(editor.changes.back().lineOnly);
}

TEST(StatementEditorSession, ConfirmInAddModeInsertsAfterTheLineItWasOpenedOn) {
    struct Case {
        int lines;
        int openedOn;
        int insertedAt;
    };
    // Cases are {lines in store, line opened on, expected insert index}: an empty store with -1
    // inserts at 0, -1 on three lines appends at 3, opened on 0 inserts at 1, on 2 at 3, and 7
    // (past the end) is clamped to 3.
    const Case cases[] = {{0, -1, 0}, {3, -1, 3}, {3, 0, 1}, {3, 2, 3}, {3, 7, 3}};
    for (const Case& c : cases) {
        Editor editor;
        std::vector<Statement> lines;
        for (int i = 0; i < c.lines; ++i) lines.push_back(action(4, i + 1, 1, "0"));
        editor.set(StoreRef::main(), std::move(lines));
        auto& session = editor.session;
        session.open(StoreRef::main(), c.openedOn, true);
        session.chooseAction(true);
        session.chooseKind(11);   // 表达式
        session.chooseParam1(1);  // 块开始
        // Add mode writes nothing before confirm.
        EXPECT_EQ(editor.program.main.count(), static_cast<size_t>(c.lines));
        EXPECT_TRUE(editor.changes.empty());
        // confirm returns the inserted line flagged as inserted, and the insertion is announced as
        // a single change that is not lineOnly, since later lines move.
        EXPECT_EQ(session.confirm(), mainLine(c.insertedAt, true)) << c.lines << " " << c.openedOn;
        ASSERT_EQ(editor.program.main.count(), static_cast<size_t>(c.lines + 1));
        const Statement& inserted = editor.program.main[static_cast<size_t>(c.insertedAt)];
        EXPECT_TRUE(inserted.isBlockBegin()) << c.lines << " " << c.openedOn;
        ASSERT_EQ(editor.changes.size(), 1u);
        EXPECT_FALSE(editor.changes[0].lineOnly);
        if (c.lines == 0) {
            EXPECT_EQ(actionText(inserted, kCurrent), "{");
        }
        // A single undo removes the inserted statement again.
        editor.document.undo();
        EXPECT_EQ(editor.program.main.count(), static_cast<size_t>(c.lines));
    }
}

TEST(StatementEditorSession, WritingBackOnConfirmChangesNothingBeforeIt) {
    Editor editor(Edition::Current, StatementEditorSession::WriteBack::OnConfirm);
    editor.set(StoreRef::main(), {action(1, 1, 5), action(4, 1, 1, "0"), action(1, 1, 6)});
    editor.edit(1);
    auto& session = editor.session;
    EXPECT_FALSE(session.editParam3("12+34").written);
    EXPECT_FALSE(session.setOrChecked(true).written);
    EXPECT_EQ(editor.program.main[1], action(4, 1, 1, "0"));
    EXPECT_FALSE(editor.history.canUndo());

    // The line the editor was opened on is replaced.
    editor.edit(1);
    session.editParam3("12+34");
    EXPECT_EQ(session.confirm(), mainLine(1));
    EXPECT_EQ(editor.program.main[1], action(4, 1, 1, "12+34"));
    EXPECT_EQ(editor.program.main[2], action(1, 1, 6));
    EXPECT_EQ(editor.history.undoCount(), 1u);
}

// openNewAt inserts at exactly the given position rather than after it; positions past the three
// lines are clamped to the end, so 9 gives 3.
TEST(StatementEditorSession, NewStatementAtAFixedPlace) {
    // Before or after the lowest selected line, or past the end of the store.
    for (const size_t position : {size_t{0}, size_t{2}, size_t{3}, size_t{9}}) {
        Editor editor(Edition::Current, StatementEditorSession::WriteBack::OnConfirm);
        editor.set(StoreRef::main(), {action(1, 1, 5), action(1, 1, 6), action(1, 1, 7)});
        editor.session.openNewAt(StoreRef::main(), position);
        editor.session.chooseAction(true);
        editor.session.chooseKind(11);
        editor.session.chooseParam1(1);
        const size_t at = std::min(position, size_t{3});
        EXPECT_EQ(editor.session.confirm(), mainLine(static_cast<int>(at), true)) << position;
        ASSERT_EQ(editor.program.main.count(), 4u);
        EXPECT_TRUE(editor.program.main[at].isBlockBegin()) << position;
    }
}

// A statement pending in add mode is discarded when edit() opens an existing line: the session
// then holds that line, confirm writes nothing and the store keeps its one line.
TEST(StatementEditorSession, SelectionChangeDropsTheStatementBeingAdded) {
    Editor editor;
    editor.set(StoreRef::main(), {action(4, 1, 1, "0")});
    auto& session = editor.session;
    session.open(StoreRef::main(), 0, true);
    session.chooseAction(true);
    session.chooseKind(0);
    editor.edit(0);
    EXPECT_FALSE(session.isNew());
    EXPECT_EQ(session.statement(), editor.program.main[0]);
    EXPECT_FALSE(session.confirm());
    EXPECT_EQ(editor.program.main.count(), 1u);
}

// StoreRef::function and StoreRef::thread are dereferenced before use. Each write is reported
// against its own store and leaves main empty. A single undo reverts only the thread edit; the
// function keeps "9" because each opened line is its own undo step.
TEST(StatementEditorSession, FunctionsAndThreadsAreEditedInTheirOwnStore) {
    Editor editor;
    editor.set(*StoreRef::function(3), {action(4, 1, 1, "0")});
    editor.set(*StoreRef::thread(2), {action(4, 1, 1, "0")});
    auto& session = editor.session;
    session.open(*StoreRef::function(3), 0, false);
    EXPECT_EQ(session.editParam3("9").written, (WrittenLine{*StoreRef::function(3), 0, false}));
    EXPECT_EQ(editor.program.function(3)[0], action(4, 1, 1, "9"));
    session.open(*StoreRef::thread(2), 0, false);
    EXPECT_EQ(session.editParam3("8").written, (WrittenLine{*StoreRef::thread(2), 0, false}));
    EXPECT_EQ(editor.program.thread(2)[0], action(4, 1, 1, "8"));
    EXPECT_TRUE(editor.program.main.empty());
    editor.document.undo();
    EXPECT_EQ(editor.program.thread(2)[0], action(4, 1, 1, "0"));
    EXPECT_EQ(editor.program.function(3)[0], action(4, 1, 1, "9"));
}

// Even in Live mode a typed comment reports no write; it is stored only when the next write-back,
// here confirm, runs.
TEST(StatementEditorSession, CommentIsTakenAtTheNextWriteBack) {
    Editor editor;
    editor.set(StoreRef::main(), {action(4, 1, 1, "0")});
    editor.edit(0);
    EXPECT_FALSE(editor.session.editComment(toGbk("启动")).written);
    EXPECT_TRUE(editor.program.main[0].comment.empty());
    editor.session.confirm();
    EXPECT_EQ(toUtf8(editor.program.main[0].comment), "启动");
}

// The preview is the statement as the next write-back would store it: its listing line at its place
// (user names applied), the form of its parameter 3 and what that form drops of the text.
TEST(StatementEditorSession, PreviewShowsWhatWillBeStored) {
    // Global integer 3 is renamed before the preview, so the listing line shows the user name
    // where parameter 3 refers to it.
    Editor editor;
    editor.set(StoreRef::main(), {condition(1, 1, 2), action(1, 1, 1, "1"), action(4, 1, 1, "0")});
    Program named = editor.program;
    // renameVariable returns an empty message on success.
    ASSERT_EQ(renameVariable(named.names, toGbk("全局整数3"), toGbk("温度")), "");
    editor.document.replace(std::move(named));
    auto& session = editor.session;

    editor.edit(2);
    auto preview = session.preview();
    EXPECT_EQ(toUtf8(preview.line), "     整数0 = 0");
    EXPECT_EQ(toUtf8(preview.form.form), "表达式");
    EXPECT_EQ(preview.dropped, "");
    session.editParam3(toGbk("全局整数3 + abc"));
    preview = session.preview();
    // "abc" is not read and the trailing "+" is then dropped with it, so both appear in the
    // dropped note while the line shows only 温度.
    EXPECT_EQ(toUtf8(preview.line), "     整数0 = 温度");
    EXPECT_EQ(toUtf8(preview.dropped), "忽略：abc、+");

    // A parameter choice is previewed as the next write-back will store it, before it is written.
    session.chooseParam2(1);  // 提取字符串中的数字: an argument list
    EXPECT_EQ(toUtf8(session.preview().form.form), "表达式列表，以逗号分隔");
    // The preview already uses the new parameter 2 form, while the stored line still holds code 1.
    EXPECT_EQ(editor.program.main[2].param2(), 1);

    // Add mode: the line the new statement will be, with its rule number.
    session.open(StoreRef::main(), 2, true);
    // In add mode, before any kind is chosen, the preview line is empty; add mode also writes
    // nothing, so the store keeps three lines throughout.
    EXPECT_EQ(session.preview().line, "");
    session.chooseAction(false);
    session.chooseKind(0);  // 外部输入
    EXPECT_EQ(toUtf8(session.preview().line), "2    如果  输入1 断开");
    EXPECT_EQ(toUtf8(session.preview().form.form), "无（此项不用参数3）");
    session.editParam3("5");
    EXPECT_EQ(toUtf8(session.preview().dropped), "忽略：全部（此项不用参数3）");
    EXPECT_EQ(editor.program.main.count(), 3u);
}

// Whether the editor asks to learn a remote code, and of which kind, follows the statement's kind
// and parameter codes as the table lists; other combinations give no request.
TEST(StatementEditorSession, RemoteLearnAndLearnedCode) {
    struct Case {
        Statement statement;
        std::optional<RemoteLearn> request;
    };
    const Case cases[] = {
        {action(19, 1, 1), RemoteLearn::Infrared},
        {action(19, 3, 1), RemoteLearn::Radio},
        {action(19, 2, 1), std::nullopt},
        {condition(15, 4, 1), RemoteLearn::Radio},
        {condition(15, 4, 2), std::nullopt},
        {condition(15, 5, 1), std::nullopt},
    };
    for (const Case& c : cases) {
        Editor editor;
        editor.set(StoreRef::main(), {c.statement});
        editor.edit(0);
        EXPECT_EQ(editor.session.remoteLearnRequest(), c.request) << int(c.statement.kind());
    }

    // The code is applied as typed text is: at once where the editor writes back live, on confirm
    // where it writes back only then.
    for (const auto writeBack : {StatementEditorSession::WriteBack::Live, StatementEditorSession::WriteBack::OnConfirm}) {
        Editor editor(Edition::Current, writeBack);
        editor.set(StoreRef::main(), {action(19, 3, 1)});
        editor.edit(0);
        const Statement before = editor.program.main[0];
        const bool live = writeBack == StatementEditorSession::WriteBack::Live;
        // The learned bytes 01 02 AB become the parameter 3 text "{01 02 AB}": two-digit
        // upper-case hex, separated by spaces, inside braces. The shown text updates in both
        // modes, while the store changes only in Live mode until confirm; an empty code gives
        // "{}".
        EXPECT_EQ(editor.session.learnedCode(ByteView("\x01\x02\xAB", 3)).written,
                  live ? std::optional(mainLine(0)) : std::nullopt);
        EXPECT_EQ(editor.session.param3Text(), "{01 02 AB}");
        EXPECT_EQ(editor.program.main[0], live ? action(19, 3, 1, "{01 02 AB}") : before);
        editor.session.confirm();
        EXPECT_EQ(editor.program.main[0], action(19, 3, 1, "{01 02 AB}"));
    }
    EXPECT_EQ(learnedCodeText({}), "{}");
}

}  // namespace
}  // namespace lumio
