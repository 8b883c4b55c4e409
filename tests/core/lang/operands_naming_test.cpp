/*
 * Exercises renameVariable, displayName and the names text format on a RenameTable. renameVariable
 * returns a message that is empty on success, and depending on the input it adds, updates, resets
 * or reuses an entry. displayName reads back the user name, falling back to the default name. The
 * last test checks that names survive saving and reopening a program file in both editions.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/lang/operands/naming.h"
#include "core/model/program_files.h"
#include "tests/core/lang/expressions_test_support.h"

namespace lumio {
namespace {

using test::g;
using test::u;

// Converts both names to GBK for the call and returns the message as UTF-8, so cases compare with
// UTF-8 literals.
std::string rename(RenameTable& names, const char* defaultName, const char* newName,
                   Edition edition = Edition::Current) {
    return u(renameVariable(names, g(defaultName), g(newName), edition));
}

// Every case starts from a fresh two-entry table, and the other entry's name must stay untouched.
// An empty new name, or the default name itself, resets. Names that equal a system name are
// refused, while "输入3a" is accepted. Spaces and hyphens are invalid. Another entry's user name is
// reported as a duplicate of that entry. "全局整数05" normalises to 全局整数5 and so renames the same
// entry.
TEST(RenameVariable, RulesAndMessages) {
    struct Case {
        const char* defaultName;
        const char* newName;
        const char* message;
        const char* nameAfter;  // the user name of 全局整数5 afterwards
    };
    // Each case starts from a table where 全局整数5 is «温度» and 输入3 is «启动键».
    const Case cases[] = {
        {"全局整数5", "", "已复位", ""},
        {"", "abc", "空字符不行", "温度"},
        {"全局整数5", "输入3", "与系统名称重复：全局整数5 = 输入3", "温度"},
        {"全局整数5", "线程2", "与系统名称重复：全局整数5 = 线程2", "温度"},
        {"全局整数5", "全局数组1-2", "与系统名称重复：全局整数5 = 全局数组1-2", "温度"},
        {"全局整数5", "输入3a", "", "输入3a"},
        {"全局整数5", "全局整数5", "已复位", ""},
        {"全局整数5", "温 度", "新名称不合法（应该由字符数字下划线组成）", "温度"},
        {"全局整数5", "a-b", "新名称不合法（应该由字符数字下划线组成）", "温度"},
        {"全局整数5", "a_B9", "", "a_B9"},
        {"全局整数5", "启动键", "重复: 输入3", "温度"},
        {"全局整数5", "温度", "", "温度"},
        {"全局整数05", "热度", "", "热度"},
        {"全局整数6", "温度", "重复: 全局整数5", "温度"},
    };
    for (const Case& c : cases) {
        RenameTable names;
        names.entries.push_back({g("全局整数5"), g("温度")});
        names.entries.push_back({g("输入3"), g("启动键")});
        EXPECT_EQ(rename(names, c.defaultName, c.newName), c.message) << c.defaultName << " " << c.newName;
        EXPECT_EQ(u(displayName(&names, g("全局整数5"))), *c.nameAfter ? c.nameAfter : "全局整数5")
            << c.defaultName << " " << c.newName;
        EXPECT_EQ(u(displayName(&names, g("输入3"))), "启动键");
    }
}

// Default names are normalised before they are stored: "pa3" becomes "PA3" and a leading zero is
// dropped. Renaming by an entry's user name targets that entry, so after the chain all three
// entries are named.
TEST(RenameVariable, NormalisesTheDefaultName) {
    RenameTable names;
    EXPECT_EQ(rename(names, "pa3", "灯"), "");
    EXPECT_EQ(rename(names, "全局整数05", "温度"), "");
    EXPECT_EQ(rename(names, "线程2", "泵"), "") << "no token: kept as written";
    ASSERT_EQ(names.count(), 3u);
    EXPECT_EQ(u(names.entries[0].defaultName), "PA3");
    EXPECT_EQ(u(names.entries[1].defaultName), "全局整数5");
    EXPECT_EQ(u(names.entries[2].defaultName), "线程2");
    // D's own name is no obstacle, and the default name is never replaced by a user name.
    EXPECT_EQ(rename(names, "全局整数5", "温度2"), "");
    EXPECT_EQ(u(names.entries[1].defaultName), "全局整数5");
    EXPECT_EQ(u(names.entries[1].userName), "温度2");
    // A user name given as D stands for its entry's default name.
    EXPECT_EQ(rename(names, "温度2", "温度3"), "");
    EXPECT_EQ(rename(names, "泵", "水泵"), "");
    EXPECT_EQ(u(displayName(&names, g("全局整数5"))), "温度3");
    EXPECT_EQ(u(displayName(&names, g("线程2"))), "水泵");
    EXPECT_EQ(names.namedCount(), 3u);
}

// Normalising is taken only where the print is a fixed point, so what a save writes loads back as it
// stands; and a name that, normalised, is the entry's own default name resets it, as giving the default
// name does (stored, such a line would read as a reset on the next load and stop it there).
TEST(RenameVariable, NormalisingKeepsWhatASaveWritesStable) {
    // Each test name's default name ends up stored as the assertion message describes, and the
    // classic table ends with no named entry because both renames turn out to be resets.
    RenameTable names;
    EXPECT_EQ(rename(names, "'", "q"), "");
    EXPECT_EQ(u(names.entries[0].defaultName), "'") << "prints as '' and that as ''': kept as typed";
    EXPECT_EQ(rename(names, "''", "r"), "");
    EXPECT_EQ(u(names.entries[1].defaultName), "'''");
    EXPECT_EQ(rename(names, "+", "s"), "");
    EXPECT_EQ(u(names.entries[2].defaultName), "+") << "no operand: kept as typed";

    RenameTable classic;
    EXPECT_EQ(rename(classic, "全局整数5", "温度", Edition::Classic), "");
    EXPECT_EQ(rename(classic, "全局整数05", "全局整数5", Edition::Classic), "已复位");
    EXPECT_EQ(classic.namedCount(), 0u);
    EXPECT_EQ(rename(classic, "输入3", "温度", Edition::Classic), "");
    EXPECT_EQ(rename(classic, "温度", "输入3", Edition::Classic), "已复位") << "温度 stands for 输入3";
    EXPECT_EQ(classic.namedCount(), 0u);
}

// Resetting 输入1 frees its slot without removing it (count stays 2), and the next new name reuses
// that slot.
TEST(RenameVariable, FreeEntriesAndCapacity) {
    RenameTable names;
    rename(names, "输入1", "a");
    rename(names, "输入2", "b");
    rename(names, "输入1", "");
    EXPECT_EQ(names.count(), 2u);
    EXPECT_EQ(names.namedCount(), 1u);
    rename(names, "输入3", "c");
    EXPECT_EQ(names.count(), 2u) << "the free entry is reused";
    EXPECT_EQ(u(names.entries[0].defaultName), "输入3");
    for (int i = 0; names.count() < RenameTable::kCapacity; ++i)
        ASSERT_EQ(renameVariable(names, g("线程") + std::to_string(i), "n" + std::to_string(i)), "");
    // Once the table is full, a new name still returns an empty message but is not stored.
    EXPECT_EQ(rename(names, "输出1", "full"), "");
    EXPECT_EQ(u(displayName(&names, g("输出1"))), "输出1") << "silently not stored";
    EXPECT_EQ(names.count(), RenameTable::kCapacity);
}

// In the classic edition a system name may serve as a user name, but invalid characters and
// duplicates are still refused.
TEST(RenameVariable, ClassicEditionHasNoReservedWords) {
    RenameTable names;
    EXPECT_EQ(rename(names, "全局整数5", "输入3", Edition::Classic), "");
    EXPECT_EQ(rename(names, "全局整数6", "a b", Edition::Classic), "新名称不合法（应该由字符数字下划线组成）");
    EXPECT_EQ(rename(names, "全局整数6", "输入3", Edition::Classic), "重复: 全局整数5");
}

// Export writes only named entries, one per line as user name, tab, "=", tab, default name, ending
// in CRLF; the reset 输出1 is left out, and importing the text into a fresh table exports the same
// text.
TEST(NamesText, ExportAndImport) {
    RenameTable names;
    rename(names, "全局整数5", "温度");
    rename(names, "输入3", "启动键");
    rename(names, "输出1", "x");
    rename(names, "输出1", "");
    const std::string text = exportNames(names);
    EXPECT_EQ(u(text), "温度\t=\t全局整数5\r\n启动键\t=\t输入3\r\n");
    RenameTable again;
    EXPECT_EQ(importNames(again, text), "");
    EXPECT_EQ(exportNames(again), text);

    struct Case {
        const char* text;
        const char* message;
        size_t named;
    };
    // Import halts at the first line that produces a message: in the first case c=输入3 after the
    // reset line is not taken, and the duplicate "a" leaves only the first entry named.
    const Case cases[] = {
        {"a=输入1\r\nb = 输入2\r\nabc\r\nc=输入3\r\n", "已复位", 2},
        {"a=输入1\nb=输入2\nabc", "最后一行已复位", 2},
        {"a=输入1\r\n\r\n\nb=输入2", "", 2},
        {"a=输入1\r\nb=输入2\r\nx", "", 2},
        {"a=输入1\r\na=输入2\r\nc=输入3\r\n", "重复: 输入1", 1},
        {"a=输入1\r\n输入5=输入2", "最后一行与系统名称重复：输入2 = 输入5", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        RenameTable table;
        EXPECT_EQ(u(importNames(table, g(c.text))), c.message) << c.text;
        EXPECT_EQ(table.namedCount(), c.named) << c.text;
    }
}

TEST(NamesText, SurviveSavingAndOpeningAProgramFile) {
    // The folder name carries the test's random seed so concurrent runs do not share files; the
    // folder is removed once both editions are checked.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("lumio_names_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    for (Edition edition : {Edition::Current, Edition::Classic}) {
        Program program;
        rename(program.names, "全局整数5", "温度");
        rename(program.names, "函数7", "启动");
        // Written by another tool: a name that looks reserved still loads with the file.
        program.names.entries.push_back({g("全局整数6"), g("输入3")});
        const auto saved = saveProgramFile(program, folder / "names", edition);
        ASSERT_TRUE(saved.has_value());
        Program opened;
        // The stale name must not survive: opening the file replaces the whole table, so it
        // compares equal to the saved one, including the entry pushed in directly that would be
        // refused as reserved.
        rename(opened.names, "输出1", "stale");
        ASSERT_TRUE(openProgramFile(opened, *saved, edition).has_value());
        EXPECT_EQ(opened.names, program.names);
        EXPECT_EQ(u(displayName(&opened.names, g("全局整数6"))), "输入3");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lumio
