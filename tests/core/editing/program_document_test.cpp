#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/editing/program_document.h"
#include "core/editing/store_edit.h"
#include "tests/core/model/model_fixtures.h"

namespace lumio {
namespace {

using testing::action;
using testing::numberedStore;

struct Recorded {
    ProgramDocument document;
    std::vector<DocumentChange> changes;

    explicit Recorded(Edition edition = Edition::Current) : document(edition) {
        document.setListener([this](const DocumentChange& change) { changes.push_back(change); });
        Program program;
        program.main = numberedStore(4);
        document.replace(std::move(program), "start.zt5");
        changes.clear();
    }
};

TEST(ProgramDocument, ApplyChangesRecordsAndTells) {
    Recorded recorded;
    ProgramDocument& document = recorded.document;
    EXPECT_FALSE(document.modified());
    ASSERT_TRUE(document.apply({StoreRef::main(), deleteSelectionChange(document.program().main, {1, 2}), {}, {}, 0}));
    EXPECT_EQ(document.program().main.count(), 2u);
    EXPECT_TRUE(document.modified());
    ASSERT_EQ(recorded.changes.size(), 1u);
    EXPECT_EQ(recorded.changes[0].cause, DocumentChange::Cause::Edit);
    EXPECT_EQ(recorded.changes[0].store, StoreRef::main());
    EXPECT_EQ(recorded.changes[0].position, 1u);
    EXPECT_EQ(recorded.changes[0].lines, 0u);

    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.program().main.count(), 4u);
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(recorded.changes.back().cause, DocumentChange::Cause::Undo);
    EXPECT_EQ(recorded.changes.back().lines, 2u);

    // A step that changes nothing is neither applied, recorded nor told.
    EXPECT_FALSE(document.apply({StoreRef::main(), deleteSelectionChange(document.program().main, {}), {}, {}, 0}));
    EXPECT_EQ(recorded.changes.size(), 2u);
    EXPECT_TRUE(document.canRedo());
}

TEST(ProgramDocument, OneLineTextChangeIsToldAsSuch) {
    Recorded recorded;
    ProgramDocument& document = recorded.document;
    Statement edited = document.program().main[2];
    edited.comment = "x";
    ASSERT_TRUE(document.apply({StoreRef::main(), replaceLineChange(document.program().main, 2, edited), {}, {}, 0}));
    EXPECT_TRUE(recorded.changes.back().lineOnly);
    ASSERT_TRUE(document.apply({StoreRef::main(), replaceLineChange(document.program().main, 2, testing::condition(5)), {}, {}, 0}));
    EXPECT_FALSE(recorded.changes.back().lineOnly);  // an action became a condition: connectors change
}

TEST(ProgramDocument, StoresTheEditionLacksAreRefused) {
    Recorded recorded(Edition::Classic);
    EXPECT_FALSE(recorded.document.apply({*StoreRef::thread(2), insertLineChange(ProgramStore{}, 0, action(1)), {}, {}, 0}));
    EXPECT_TRUE(recorded.document.program().thread(2).empty());
    EXPECT_FALSE(recorded.document.canUndo());
}

TEST(ProgramDocument, NamesStepsAndReplacing) {
    Recorded recorded;
    ProgramDocument& document = recorded.document;
    RenameTable names;
    names.entries.push_back({"M1", "pump"});
    EditStep naming;
    naming.namesAfter = names;
    ASSERT_TRUE(document.apply(naming));
    EXPECT_EQ(document.program().names, names);
    EXPECT_TRUE(recorded.changes.back().namesChanged);
    document.undo();
    EXPECT_EQ(document.program().names.count(), 0u);

    document.markSaved("saved.zt5");
    EXPECT_EQ(document.path(), "saved.zt5");
    EXPECT_FALSE(document.modified());
    document.replace(Program());
    EXPECT_TRUE(document.program().main.empty());
    EXPECT_FALSE(document.canUndo() || document.canRedo() || document.modified());
    EXPECT_EQ(recorded.changes.back().cause, DocumentChange::Cause::Replaced);
}

}  // namespace
}  // namespace lumio

namespace lumio {
namespace {

// A program read from a board: one step, told as a change of every store and the names; the file the
// document belongs to stays.
TEST(ProgramDocument, ReplacingAsAnEditIsOneUndoableStep) {
    Recorded recorded;
    ProgramDocument& document = recorded.document;
    Program fromBoard;
    fromBoard.main = testing::numberedStore(7);
    ASSERT_TRUE(document.replaceAsEdit(fromBoard));
    EXPECT_EQ(document.program().main.count(), 7u);
    EXPECT_TRUE(document.modified());
    EXPECT_EQ(document.path(), "start.zt5");
    ASSERT_EQ(recorded.changes.size(), 1u);
    EXPECT_FALSE(recorded.changes[0].store.has_value());
    EXPECT_TRUE(recorded.changes[0].namesChanged);

    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.program().main.count(), 4u);
    EXPECT_FALSE(document.modified());
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(document.program().main.count(), 7u);
}

// What the user did not choose to lose: a file opened without some of its content keeps it until a
// save writes over that file; a board's program read without some of it keeps it until the user chose
// to write to the board.
Program withMain(int count) {
    Program program;
    program.main = numberedStore(count);
    return program;
}

TEST(ProgramDocument, WhatLoadingLeftOutIsKeptUntilTheUserChose) {
    namespace fs = std::filesystem;
    // Other runs of this test may share the temporary folder.
    const fs::path folder = fs::temp_directory_path() / ("lumio-document-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    const auto touch = [&](const char* name) {
        std::ofstream(folder / name) << "x";
        return folder / name;
    };
    const fs::path withThreads = touch("threads.zt5");
    const fs::path other = touch("other.zt5");
    const DroppedOnLoad threads{{2, 5}, {}};
    const DroppedOnLoad longStore{{}, {{*StoreRef::function(3), 250000}}};

    ProgramDocument document(Edition::Classic);
    document.replace(Program(), withThreads, threads);
    ASSERT_TRUE(document.droppedBySaving(withThreads));
    EXPECT_EQ(*document.droppedBySaving(withThreads), threads);
    EXPECT_TRUE(document.droppedBySaving(folder / "threads")) << "saving appends .zt5";
    EXPECT_TRUE(document.droppedBySaving(folder / "." / "threads.zt5")) << "the same file by another path";
    EXPECT_FALSE(document.droppedBySaving(other));
    EXPECT_FALSE(document.droppedBySaving(folder / "new.zt5")) << "no file there to lose";
    EXPECT_FALSE(document.droppedFromBoard());

    // A board's program read meanwhile: the file still holds its threads, the board its long store.
    ASSERT_TRUE(document.replaceAsEdit(withMain(2)));
    document.setDroppedFromBoard(longStore);
    EXPECT_TRUE(document.droppedBySaving(withThreads));
    // Saving elsewhere keeps it; saving over the file loses the file's content, as the user chose.
    document.markSaved(other);
    EXPECT_TRUE(document.droppedBySaving(withThreads));
    document.markSaved(withThreads);
    EXPECT_FALSE(document.droppedBySaving(withThreads));

    // Opening another file, starting anew or an edit step changes nothing of what the board holds.
    document.replace(Program(), other, longStore);
    EXPECT_TRUE(document.droppedBySaving(other));
    document.replace(Program());
    EXPECT_FALSE(document.droppedBySaving(other));
    ASSERT_TRUE(document.replaceAsEdit(withMain(3)));
    EXPECT_EQ(document.droppedFromBoard(), longStore);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace lumio
