// Comparing statement lists and programs, and the longest common subsequence under it.
#include <gtest/gtest.h>

#include <random>

#include "core/analysis/program_compare.h"
#include "core/analysis/sequence_alignment.h"
#include "core/lang/operands/naming.h"
#include "tests/core/analysis/analysis_test_support.h"

namespace lumio {
namespace {

using testing::actionStatement;
using testing::blockBegin;
using testing::blockEnd;
using testing::storeOf;

// Statement k: "闭合第 k 路", so stores of such statements read as their numbers.
Statement numbered(int k) { return actionStatement(1, 1, 1, std::to_string(k).c_str()); }
// Negative numbers stand for block markers: -1 is a begin and any other negative is an end. So
// {1,-1,2,3,-2} is statement 1 followed by a block around 2 and 3.
ProgramStore numberedStore(std::initializer_list<int> numbers) {
    ProgramStore store;
    for (const int k : numbers) store.statements.push_back(k < 0 ? (k == -1 ? blockBegin() : blockEnd()) : numbered(k));
    store.recomputeDepths();
    return store;
}

// "=0/0 ~1/1 -2/_ +_/2": each row as its change and its left and right indices.
std::string rowsText(const std::vector<AlignedRow>& rows) {
    std::string text;
    for (const AlignedRow& row : rows) {
        if (!text.empty()) text += ' ';
        // The change value indexes "=~-+": 0 same, 1 changed, 2 removed, 3 added. A negative index
        // prints as "_", meaning that side has no line.
        text += "=~-+"[static_cast<int>(row.change)];
        text += (row.left < 0 ? std::string("_") : std::to_string(row.left)) + "/" +
                (row.right < 0 ? std::string("_") : std::to_string(row.right));
    }
    return text;
}

TEST(AlignStatements, AddedRemovedAndChanged) {
    struct Case {
        const char* what;
        ProgramStore left;
        ProgramStore right;
        const char* rows;
    } cases[] = {
        {"same", numberedStore({1, 2, 3}), numberedStore({1, 2, 3}), "=0/0 =1/1 =2/2"},
        {"one added in the middle", numberedStore({1, 2, 3}), numberedStore({1, 2, 9, 3}), "=0/0 =1/1 +_/2 =2/3"},
        {"one removed", numberedStore({1, 2, 3}), numberedStore({1, 3}), "=0/0 -1/_ =2/1"},
        {"one changed", numberedStore({1, 2, 3}), numberedStore({1, 5, 3}), "=0/0 ~1/1 =2/2"},
        {"two replaced by three", numberedStore({1, 2, 3, 4}), numberedStore({1, 7, 8, 9, 4}),
         "=0/0 ~1/1 ~2/2 +_/3 =3/4"},
        {"from nothing", numberedStore({}), numberedStore({1, 2}), "+_/0 +_/1"},
        {"to nothing", numberedStore({1, 2}), numberedStore({}), "-0/_ -1/_"},
        // A block put around lines changes their depth, not the lines.
        {"block added around", numberedStore({1, 2, 3}), numberedStore({1, -1, 2, 3, -2}),
         "=0/0 +_/1 =1/2 =2/3 +_/4"},
    };
    // The case {1,2,3,4} against {1,7,8,9,4} shows the pairing: 1 and 4 match, 2 and 3 pair with 7
    // and 8 in order as changes, and the leftover 9 is added.
    for (const Case& c : cases) EXPECT_EQ(rowsText(alignStatements(c.left, c.right)), c.rows) << c.what;
}

TEST(AlignStatements, CommentsAndColoursCount) {
    ProgramStore left = numberedStore({1, 2});
    ProgramStore right = left;
    // A colour and a comment each make a statement differ, so both rows are changed.
    right.statements[0].colourCode = 4;
    right.statements[1].comment = toGbk("备注");
    EXPECT_EQ(rowsText(alignStatements(left, right)), "~0/0 ~1/1");
    EXPECT_FALSE(sameStatement(left[0], right[0]));
    // Depth alone does not count: once the colour is restored, statement 0 is the same again
    // despite depth 3.
    right.statements[0].depth = 3;
    right.statements[0].colourCode = 0;
    EXPECT_TRUE(sameStatement(left[0], right[0]));
}

TEST(ComparePrograms, StoresThatDifferAndNames) {
    Program left;
    left.main = numberedStore({1, 2});
    left.function(4) = numberedStore({5});
    left.thread(2) = numberedStore({6});
    for (const auto& [defaultName, userName] : {std::pair{"全局整数5", "温度"}, {"输入3", "启动键"}, {"输出1", "灯"}})
        ASSERT_EQ(renameVariable(left.names, toGbk(defaultName), toGbk(userName)), "");
    Program right = left;
    right.function(4) = numberedStore({5, 6});
    right.thread(2) = numberedStore({});
    // Right's names are cleared and rebuilt: one user name changed, 输入3 dropped and 定时器0 added.
    // The names are compared by default name.
    right.names.clear();
    for (const auto& [defaultName, userName] : {std::pair{"输出1", "灯"}, {"全局整数5", "室温"}, {"定时器0", "延时"}})
        ASSERT_EQ(renameVariable(right.names, toGbk(defaultName), toGbk(userName)), "");

    const ProgramComparison comparison = comparePrograms(left, right);
    EXPECT_FALSE(comparison.same());
    ASSERT_EQ(comparison.stores.size(), 2u);
    EXPECT_EQ(storeKey(comparison.stores[0].store), "function 4");
    EXPECT_EQ(rowsText(comparison.stores[0].rows), "+_/1");
    EXPECT_EQ(storeKey(comparison.stores[1].store), "thread 2");
    EXPECT_EQ(rowsText(comparison.stores[1].rows), "-0/_");
    ASSERT_EQ(comparison.names.size(), 3u);
    EXPECT_EQ(comparison.names[0], (NameDifference{RowChange::Changed, toGbk("全局整数5"), toGbk("温度"), toGbk("室温")}));
    EXPECT_EQ(comparison.names[1], (NameDifference{RowChange::Removed, toGbk("输入3"), toGbk("启动键"), ""}));
    EXPECT_EQ(comparison.names[2], (NameDifference{RowChange::Added, toGbk("定时器0"), "", toGbk("延时")}));
    // The classic edition has no threads to compare.
    EXPECT_EQ(comparePrograms(left, right, Edition::Classic).stores.size(), 1u);
}

TEST(ComparePrograms, TheOrderOfTheNamesDoesNotCount) {
    Program left;
    ASSERT_EQ(renameVariable(left.names, toGbk("输出1"), toGbk("灯")), "");
    ASSERT_EQ(renameVariable(left.names, toGbk("输出2"), toGbk("泵")), "");
    Program right;
    ASSERT_EQ(renameVariable(right.names, toGbk("输出2"), toGbk("泵")), "");
    ASSERT_EQ(renameVariable(right.names, toGbk("输出1"), toGbk("灯")), "");
    // The same name pairs, inserted in the opposite order, compare as the same program.
    EXPECT_TRUE(comparePrograms(left, right).same());
}

// The length of a longest common subsequence, by the textbook table.
size_t lcsLength(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    // table[i][j] holds the subsequence length for the first i elements of a and the first j of b.
    // For example, a={1,2} and b={2,1} end with table[2][2]=1.
    std::vector<std::vector<size_t>> table(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j)
            table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1 : std::max(table[i - 1][j], table[i][j - 1]);
    return table[a.size()][b.size()];
}

// Matches increase on both sides and pair equal elements.
void expectValidMatches(const Matches& matches, const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    // Each pair must index equal elements, and both indices must strictly increase, so the matches
    // form a common subsequence.
    for (size_t k = 0; k < matches.size(); ++k) {
        ASSERT_EQ(a[matches[k].first], b[matches[k].second]);
        if (k > 0) {
            ASSERT_LT(matches[k - 1].first, matches[k].first);
            ASSERT_LT(matches[k - 1].second, matches[k].second);
        }
    }
}

TEST(LongestCommonSubsequence, AgreesWithTheTable) {
    // A fixed seed makes the rounds repeatable. Lengths run from 0 to 39 and alphabets from 2 to
    // 7, so values repeat often.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint64_t> a(random() % 40);
        std::vector<std::uint64_t> b(random() % 40);
        const unsigned alphabet = 2 + random() % 6;
        for (auto& value : a) value = random() % alphabet;
        for (auto& value : b) value = random() % alphabet;
        const Matches matches = longestCommonSubsequence(a, b, [&](std::uint32_t i, std::uint32_t j) { return a[i] == b[j]; });
        expectValidMatches(matches, a, b);
        // Matching the table's count shows that the result is a longest subsequence, not just a
        // common one.
        EXPECT_EQ(matches.size(), lcsLength(a, b)) << "round " << round;
    }
}

TEST(LongestCommonSubsequence, EqualKeysThatDifferAreNotMatched) {
    const std::vector<std::uint64_t> keys{1, 1, 1};
    // The predicate decides, not the keys: index 1 is refused though its keys are equal, so only
    // (0,0) and (2,2) pair.
    const Matches matches = longestCommonSubsequence(keys, keys, [](std::uint32_t i, std::uint32_t j) { return i == j && i != 1; });
    EXPECT_EQ(matches, (Matches{{0, 0}, {2, 2}}));
}

TEST(LongestCommonSubsequence, LargeSequencesThatDifferEverywhereStillAlign) {
    // Beyond the effort Myers' search is given: anchors of unique elements split the work.
    std::mt19937 random(11);
    std::vector<std::uint64_t> a(30000);
    // Every seventh element has its own value, 1000000+i, and the rest are random below 50.
    for (size_t i = 0; i < a.size(); ++i) a[i] = i % 7 == 0 ? 1000000 + i : random() % 50;
    std::vector<std::uint64_t> b = a;
    // b differs from a at every fifth position starting at 3, so about 6000 of 30000 elements
    // change.
    for (size_t i = 3; i < b.size(); i += 5) b[i] = random() % 50;
    const Matches matches = longestCommonSubsequence(a, b, [&](std::uint32_t i, std::uint32_t j) { return a[i] == b[j]; });
    expectValidMatches(matches, a, b);
    // At least 80% must still match, which is 24000 pairs for 30000 elements.
    EXPECT_GT(matches.size(), a.size() * 8 / 10);
}

}  // namespace
}  // namespace lumio
