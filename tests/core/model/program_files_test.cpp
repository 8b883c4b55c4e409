/*
 * Exercises saving and opening whole-program files (.zt5) and block files (.hs5), and the failures
 * each one reports. The ProgramFiles fixture gives every test its own empty temporary folder,
 * named after the test, and deletes it afterwards; sample files come from the open and refuse
 * folders under the test data directory. Each refusal is checked three ways: the FileError kind,
 * the user text that programFileMessage or blockFileMessage builds from the FileFailure, and the
 * program or store left exactly as before. The bytes-only checks used on content already read are
 * held to the same answers as the file readers, for both editions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/model/program_files.h"
#include "core/checks/crc16.h"
#include "core/platform/file_io.h"
#include "core/text/gbk.h"
#include "tests/core/model/model_fixtures.h"

namespace lumio {
namespace {

namespace fs = std::filesystem;
using testing::action;
using testing::condition;
using testing::markers;
using testing::numberedStore;

// LUMIO_TEST_DATA is supplied at build time as the test data directory.
const fs::path kData = LUMIO_TEST_DATA;

class ProgramFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps fixtures from sharing a folder, and remove_all first clears
        // anything an earlier run left there.
        directory_ = fs::temp_directory_path() /
                     ("lumio-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }
    fs::path path(const std::string& name) const { return directory_ / name; }

    fs::path directory_;
};

// A name without an extension gets .zt5 appended. The returned path is the file actually written,
// and no file appears under the bare name.
TEST_F(ProgramFiles, SaveAppendsExtensionAndOpensAgain) {
    Program program;
    program.main.insertAfter(kAppend, condition(1, 1, 1));
    program.function(7).insertAfter(kAppend, action(1, 1, 1));
    // A names entry pairs a GBK default name with the user's name. After loading, displayName maps
    // the first to the second.
    program.names.entries.push_back({toGbk("全局整数5"), toGbk("温度")});
    auto written = saveProgramFile(program, path("plan"));
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, path("plan.zt5"));
    EXPECT_FALSE(fs::exists(path("plan")));

    Program loaded;
    ASSERT_TRUE(openProgramFile(loaded, path("plan.zt5")));
    EXPECT_EQ(loaded.main.statements, program.main.statements);
    EXPECT_EQ(loaded.function(7).statements, program.function(7).statements);
    EXPECT_EQ(displayName(&loaded.names, toGbk("全局整数5")), toGbk("温度"));
}

// An empty program still writes a sixteen-byte header, and that file opens.
TEST_F(ProgramFiles, EmptyProgramFileIsSixteenBytes) {
    Program program;
    ASSERT_TRUE(saveProgramFile(program, path("empty.zt5")));
    EXPECT_EQ(fs::file_size(path("empty.zt5")), 16u);
    Program loaded;
    EXPECT_TRUE(openProgramFile(loaded, path("empty.zt5")));
}

TEST_F(ProgramFiles, RefusalsLeaveTheProgramUnchanged) {
    struct Case {
        const char* file;
        FileError error;
        const char* message;  // UTF-8
        const char* caption;
    };
    // Extension checks are case-sensitive here, so .ZT5 is refused. The length-field messages
    // quote the recorded length against the minimum of 16, or against the real file size.
    const Case cases[] = {
        {"capital_extension.ZT5", FileError::Extension, "文件类型出错！！！", "提示"},
        {"length_field_small.zt5", FileError::LengthField, "程序文件无效：文件头记录的长度为 15 字节，至少应为 16 字节。", "错误"},
        // The header claims 600000 bytes; the file holds far fewer: damage, not size.
        {"length_field_large.zt5", FileError::LengthField, "程序文件无效：文件头记录的长度为 600000 字节，文件只有 136 字节。", "错误"},
        {"truncated.zt5", FileError::Truncated, "数据错误！！！", "提示"},
        {"seal.zt5", FileError::Seal, "数据错误！！！", "提示"},
        {"format_tag.zt5", FileError::FormatTag, "数据错误！！！", "提示"},
        {"body_crc.zt5", FileError::BodyCrc, "数据错误！！！", "提示"},
        {"body_seal.zt5", FileError::BodySeal, "数据错误！！！", "提示"},
        {"header_crc.zt5", FileError::HeaderCrc, "数据错误！！！", "提示"},
    };
    for (const auto& c : cases) {
        Program program;
        // Two numbered statements give the markers 0 1. They are compared after each refusal to
        // show the program was not touched.
        program.main = numberedStore(2);
        auto opened = openProgramFile(program, kData / "refuse" / c.file);
        ASSERT_FALSE(opened) << c.file;
        EXPECT_EQ(opened.error().error, c.error) << c.file;
        const UserMessage message = programFileMessage(opened.error());
        EXPECT_EQ(toUtf8(message.text), c.message) << c.file;
        EXPECT_EQ(toUtf8(message.caption), c.caption) << c.file;
        EXPECT_EQ(markers(program.main), "0 1") << c.file;
    }
}

// No refusal goes unexplained: a file too large for the edition, or too short to be a program file,
// is named with its size and the limit.
TEST_F(ProgramFiles, LengthRefusalsNameTheSizeAndTheLimit) {
    // A sound program image over 200000 bytes: three functions of long-commented statements.
    Program large;
    // A 63-character comment makes each of the 3600 statements long enough to push the image past
    // 200000 bytes.
    Statement wide = action(1, 1, 1);
    wide.comment = std::string(63, 'c');
    for (int k = 1; k <= 3; ++k)
        for (int i = 0; i < 1200; ++i) large.function(k).insertAfter(kAppend, wide);
    ASSERT_TRUE(saveProgramFile(large, path("large.zt5")));
    const auto size = static_cast<unsigned>(fs::file_size(path("large.zt5")));
    // Between 200000 and 499999 bytes the image is within the current edition's limit but over the
    // classic one, so only the classic open is refused.
    ASSERT_GT(size, 199999u);
    ASSERT_LT(size, 499999u);
    Program opened;
    ASSERT_TRUE(openProgramFile(opened, path("large.zt5"), Edition::Current));

    // Three bytes cannot hold the four-byte length field at offset 2, so both editions give the
    // same short-file message.
    std::ofstream(path("tiny.zt5"), std::ios::binary).write("\x01\x02\x03", 3);
    struct Case {
        const char* file;
        Edition edition;
        std::string message;
    };
    const Case cases[] = {
        {"large.zt5", Edition::Classic,
         "程序文件过大：" + std::to_string(size) + " 字节，本版编辑器最多打开 199999 字节。"},
        {"tiny.zt5", Edition::Current, "程序文件无效：文件只有 3 字节。"},
        {"tiny.zt5", Edition::Classic, "程序文件无效：文件只有 3 字节。"},
    };
    for (const auto& c : cases) {
        Program program;
        program.main = numberedStore(2);
        auto refused = openProgramFile(program, path(c.file), c.edition);
        ASSERT_FALSE(refused) << c.file;
        EXPECT_EQ(refused.error().error, FileError::LengthField) << c.file;
        const UserMessage message = programFileMessage(refused.error());
        EXPECT_EQ(toUtf8(message.text), c.message) << c.file;
        EXPECT_EQ(toUtf8(message.caption), "错误") << c.file;
        EXPECT_EQ(markers(program.main), "0 1") << c.file;
    }
}

// Every .zt5 in the open folder must open, and every .hs5 must load at least one statement. Files
// with other extensions are passed over.
TEST_F(ProgramFiles, ShippedFilesOpen) {
    for (const auto& entry : fs::directory_iterator(kData / "open")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".zt5") {
            Program program;
            EXPECT_TRUE(openProgramFile(program, entry.path())) << name;
        } else if (entry.path().extension() == ".hs5") {
            ProgramStore store;
            EXPECT_TRUE(loadBlockFile(store, entry.path())) << name;
            EXPECT_FALSE(store.empty()) << name;
        }
    }
    // mixed.zt5 also has fixed content: five main statements, the fourth coloured 3, two
    // statements in thread 3, and a user name for 输入3.
    Program mixed;
    ASSERT_TRUE(openProgramFile(mixed, kData / "open" / "mixed.zt5"));
    EXPECT_EQ(mixed.main.count(), 5u);
    EXPECT_EQ(mixed.main[3].colourCode, 3);
    EXPECT_EQ(mixed.thread(3).count(), 2u);
    EXPECT_EQ(displayName(&mixed.names, toGbk("输入3")), toGbk("启动键"));
}

// The checks on bytes already read (the command line reads a file once and decides its kind by content)
// refuse exactly what the file readers refuse, with the same failure, for both editions.
TEST_F(ProgramFiles, BytesChecksAgreeWithTheReaders) {
    // The three-byte file is added so that a length refusal is among the compared cases.
    std::ofstream(path("tiny.zt5"), std::ios::binary).write("\x01\x02\x03", 3);
    std::vector<fs::path> files{path("tiny.zt5")};
    for (const char* folder : {"open", "refuse"})
        for (const auto& entry : fs::directory_iterator(kData / folder)) files.push_back(entry.path());
    for (const fs::path& file : files) {
        const Bytes bytes = *readWholeFile(file);
        // The extension is upper-cased, so .ZT5 and .zt5 both take the program path and every
        // other extension takes the block path.
        const std::string extension = asciiUpper(file.extension().string());
        for (const Edition edition : {Edition::Current, Edition::Classic}) {
            std::optional<FileFailure> read;
            if (extension == ".ZT5") {
                if (auto program = readProgramFile(file, edition); !program) read = program.error();
            } else if (auto block = readBlockFile(file); !block) {
                read = block.error();
            }
            // A wrong extension is judged from the name alone, which the bytes checks never see,
            // so those cases are skipped.
            if (read && read->error == FileError::Extension) continue;
            const auto failure = extension == ".ZT5" ? programFileFailure(bytes, edition) : blockFileFailure(bytes);
            ASSERT_EQ(failure.has_value(), read.has_value()) << file.filename();
            if (!failure) continue;
            EXPECT_EQ(fileErrorName(failure->error), fileErrorName(read->error)) << file.filename();
            // Both message builders are compared, so the two failures must agree in what the
            // messages quote, such as sizes, and not only in their kind.
            EXPECT_EQ(programFileMessage(*failure).text, programFileMessage(*read).text) << file.filename();
            EXPECT_EQ(blockFileMessage(*failure).text, blockFileMessage(*read).text) << file.filename();
        }
    }
}

TEST_F(ProgramFiles, ChangedLengthFieldFailsOrIsIgnored) {
    Program program;
    program.main = numberedStore(3);
    ASSERT_TRUE(saveProgramFile(program, path("p.zt5")));
    const Bytes good = *readWholeFile(path("p.zt5"));
    // Bytes 2 to 5 hold the big-endian length. Flipping the low bit of each changes it by 2^24,
    // 2^16, 2^8 or 1, and every such file must be refused for a reason other than its extension.
    for (size_t i = 2; i <= 5; ++i) {
        Bytes changed = good;
        changed[i] = static_cast<char>(changed[i] ^ 0x01);
        std::ofstream(path("c.zt5"), std::ios::binary).write(changed.data(), static_cast<std::streamsize>(changed.size()));
        Program loaded;
        auto opened = openProgramFile(loaded, path("c.zt5"));
        ASSERT_FALSE(opened) << i;
        EXPECT_NE(opened.error().error, FileError::Extension);
    }
}

TEST_F(ProgramFiles, BlockFileExportAndImport) {
    ProgramStore main = numberedStore(3);
    auto written = saveBlockFile(main, path("part"));
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, path("part.hs5"));

    ProgramStore imported;
    ASSERT_TRUE(loadBlockFile(imported, path("part.hs5")));
    ProgramStore target = numberedStore(5);
    // Adding 10 to param2 tells the imported statements apart from the target's. Inserted after
    // statement 0, they give 0 10 11 12 and then 1 2 3 4.
    for (Statement& statement : imported.statements) statement.setParam2(static_cast<std::uint8_t>(statement.param2() + 10));
    target.insertStoreAfter(imported, 0);
    EXPECT_EQ(markers(target), "0 10 11 12 1 2 3 4");
}

TEST_F(ProgramFiles, BlockFileRefusals) {
    ProgramStore empty;
    ASSERT_TRUE(saveBlockFile(empty, path("empty.hs5")));
    // An empty store saves as a two-byte file, but loading that file is refused because it holds
    // nothing to import.
    EXPECT_EQ(*readWholeFile(path("empty.hs5")), Bytes("\x8B\xFC", 2));

    struct Case {
        fs::path file;
        FileError error;
        const char* message;
    };
    // A store image longer than a store takes would load as an empty store: refused with its size.
    Bytes oversized;
    // A zero two-byte value, then a big-endian length of 200001 that matches the bytes after the
    // first two. Padded to 200003 bytes in all, it is one byte over the 200000 limit.
    appendU16LowFirst(oversized, 0);
    appendU32BigEndian(oversized, 200001);
    oversized.resize(200003, '\0');
    std::ofstream(path("oversized.hs5"), std::ios::binary).write(oversized.data(), static_cast<std::streamsize>(oversized.size()));
    // The block loader refuses .HS5 in capitals, and any .zt5 file, as a wrong extension whatever
    // the content.
    const Case cases[] = {
        {path("empty.hs5"), FileError::LengthField, "函数文件中没有语句，没有可导入的内容。"},
        {kData / "refuse" / "empty_store.hs5", FileError::LengthField, "函数文件中没有语句，没有可导入的内容。"},
        {path("oversized.hs5"), FileError::LengthField, "函数文件过大：200001 字节，本版编辑器最多打开 200000 字节。"},
        {kData / "refuse" / "block_seal.hs5", FileError::Seal, "数据错误！！！"},
        {kData / "refuse" / "block_truncated.hs5", FileError::Truncated, "数据错误！！！"},
        {kData / "refuse" / "block_extension.HS5", FileError::Extension, "文件扩展名出错"},
        {kData / "open" / "mixed.zt5", FileError::Extension, "文件扩展名出错"},
    };
    for (const auto& c : cases) {
        ProgramStore store = numberedStore(2);
        auto loaded = loadBlockFile(store, c.file);
        ASSERT_FALSE(loaded) << c.file;
        EXPECT_EQ(loaded.error().error, c.error) << c.file;
        EXPECT_EQ(toUtf8(blockFileMessage(loaded.error()).text), c.message) << c.file;
        EXPECT_EQ(markers(store), "0 1") << c.file;
    }
    // The block loader's extension caption carries a trailing colon, unlike the program file
    // caption.
    EXPECT_EQ(toUtf8(blockFileMessage({FileError::Extension, {}}).caption), "提示：");
}

TEST_F(ProgramFiles, MissingFileIsUnreadable) {
    Program program;
    auto opened = openProgramFile(program, path("absent.zt5"));
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().error, FileError::Unreadable);
    // The failure names the file and the cause; the window makes the user's text of them.
    ASSERT_TRUE(opened.error().io);
    EXPECT_EQ(opened.error().io->step, FileIoFailure::Step::Open);
    EXPECT_EQ(opened.error().io->path, path("absent.zt5"));
    EXPECT_EQ(opened.error().io->error, std::errc::no_such_file_or_directory);
}

TEST_F(ProgramFiles, FailedSaveKeepsTheOldFile) {
    Program program;
    program.main = numberedStore(2);
    ASSERT_TRUE(saveProgramFile(program, path("keep.zt5")));
    const Bytes before = *readWholeFile(path("keep.zt5"));
    // The target's folder does not exist: nothing is written anywhere.
    EXPECT_FALSE(saveProgramFile(program, path("no-such-folder/keep.zt5")));
    // The target is a folder: the rename fails, the temporary file is removed.
    fs::create_directories(path("taken.zt5/inside"));
    EXPECT_FALSE(saveProgramFile(program, path("taken.zt5")));
    EXPECT_TRUE(fs::is_directory(path("taken.zt5/inside")));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory_)) ++entries;
    EXPECT_EQ(entries, 2);  // keep.zt5 and taken.zt5, no leftovers
    // The earlier file's bytes are unchanged after both failed saves.
    EXPECT_EQ(*readWholeFile(path("keep.zt5")), before);
}

TEST(SavedSizes, WarnsAboutImagesThatWouldNotOpen) {
    Program program;
    // An empty program has no size problem.
    EXPECT_FALSE(checkSavedSizes(program).imageTooLarge);
    // 900 statements of 250 bytes: a 225,006-byte main store, over the 200,000 a store may hold.
    for (int i = 0; i < 900; ++i) {
        Statement statement = action(4, 1, 1);
        statement.setParam3(Bytes(243, 'x'));
        // insertBefore at count() appends.
        program.main.insertBefore(program.main.count(), statement);
    }
    // A copy in function 3 makes two oversized stores. The whole image, about 450,000 bytes, still
    // fits the current edition's limit but not the classic one.
    program.function(3) = program.main;
    const SizeProblem current = checkSavedSizes(program);
    EXPECT_FALSE(current.imageTooLarge);
    EXPECT_EQ(toUtf8(current.storesTooLarge), "主程序, 函数3");
    const SizeProblem classic = checkSavedSizes(program, Edition::Classic);
    EXPECT_TRUE(classic.imageTooLarge);
    // A third copy brings the image to about 675,000 bytes, over the current edition's limit as
    // well.
    program.function(4) = program.main;
    EXPECT_TRUE(checkSavedSizes(program).imageTooLarge);
}

}  // namespace
}  // namespace lumio
