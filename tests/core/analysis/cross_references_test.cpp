// Cross-references over a program, and operands by name.
#include <gtest/gtest.h>

#include "core/analysis/cross_references.h"
#include "core/lang/operands/naming.h"
#include "core/listing/listing.h"
#include "tests/core/analysis/analysis_test_support.h"

namespace lumio {
namespace {

using testing::actionStatement;
using testing::conditionStatement;
using testing::storeOf;

// main: 输入3 closes 输出3; function 2 tests 输出3 and sets 全局整数5; thread 1 calls function 2.
Program smallProgram() {
    Program program;
    program.main = storeOf({conditionStatement(1, 3, 3), actionStatement(1, 1, 1, "3")});
    program.function(2) = storeOf({conditionStatement(2, 3, 2), actionStatement(5, 6, 1, "输出3+1")});
    program.thread(1) = storeOf({actionStatement(13, 1, 2, "")});
    // The rename must return the empty string, which means success. It gives 全局整数5 the user name
    // 温度 that the listing test expects to see.
    EXPECT_EQ(renameVariable(program.names, toGbk("全局整数5"), toGbk("温度")), "");
    return program;
}

// Renders each site as "store index role" and joins them with "; ", so the expectations check
// order as well as content.
std::string sitesText(std::span<const UseSite> sites) {
    std::string text;
    for (const UseSite& site : sites) {
        if (!text.empty()) text += "; ";
        text += storeKey(site.place.store) + " " + std::to_string(site.place.index) + " " + roleId(site.role);
    }
    return text;
}

// Output 3 is written at main 1 and read twice in function 2, once by the condition and once by
// the expression 输出3+1. An operand that is never used gives an empty span.
TEST(CrossReferences, UsesOfAnOperandInStoreOrder) {
    const Program program = smallProgram();
    const CrossReferences references = crossReferences(program);
    EXPECT_EQ(sitesText(references.usesOf(operandOfKind(TokenKind::Output, 3))),
              "main 1 write; function 2 0 read; function 2 1 read");
    EXPECT_EQ(sitesText(references.usesOf(operandOfKind(TokenKind::Function, 2))), "thread 1 0 call");
    EXPECT_EQ(sitesText(references.usesOf(operandOfKind(TokenKind::GlobalInteger, 5))), "function 2 1 write");
    EXPECT_TRUE(references.usesOf(operandOfKind(TokenKind::Output, 4)).empty());
}

// The expected order puts 全局整数5 first. That is neither store order nor first-use order, so
// operands() orders by kind and number. No call or thread start here names an unknown target.
TEST(CrossReferences, EachOperandOnceByKindAndNumber) {
    const CrossReferences references = crossReferences(smallProgram());
    std::vector<std::string> names;
    for (const Operand& operand : references.operands()) names.push_back(toUtf8(operandDefaultName(operand)));
    EXPECT_EQ(names, (std::vector<std::string>{"全局整数5", "输入3", "输出3", "函数2"}));
    EXPECT_FALSE(references.callsUnknownFunction);
    EXPECT_FALSE(references.startsUnknownThread);
}

// The same thread store yields one site in the current edition and none in Classic.
TEST(CrossReferences, ThreadsOnlyInTheCurrentEdition) {
    Program program;
    program.thread(3) = storeOf({actionStatement(1, 1, 1, "7")});
    EXPECT_EQ(crossReferences(program).sites().size(), 1u);
    EXPECT_TRUE(crossReferences(program, Edition::Classic).sites().empty());
}

// The listing line for a use site must equal the store's own rendering at that index, with user
// names applied. An index past the end gives an empty line, since main holds only two statements.
TEST(CrossReferences, ListingLinesAreTheListLines) {
    const Program program = smallProgram();
    const LangContext context{Edition::Current, &program.names};
    const CrossReferences references = crossReferences(program);
    const auto uses = references.usesOf(operandOfKind(TokenKind::GlobalInteger, 5));
    ASSERT_EQ(uses.size(), 1u);
    ProgramListing listing(program, context);
    EXPECT_EQ(listing.line(uses[0].place), renderListing(program.function(2), context)[1].text);
    EXPECT_EQ(toUtf8(listing.line(uses[0].place)), "     温度 = 输出3 + 1");
    EXPECT_EQ(listing.line({StoreRef::main(), 0}), renderListing(program.main, context)[0].text);
    EXPECT_EQ(listing.line({StoreRef::main(), 2}), "");
}

// Each typed text resolves either to an operand, shown by its default name, or to nothing. User
// names, default names, the 全局变量 spelling and lowercase pa3 all resolve. Thread 0, bare numbers,
// operators, spaced text and empty text do not.
TEST(OperandNames, DefaultAndUserNames) {
    RenameTable names;
    ASSERT_EQ(renameVariable(names, toGbk("全局整数5"), toGbk("温度")), "");
    ASSERT_EQ(renameVariable(names, toGbk("线程2"), toGbk("泵")), "");
    const LangContext context{Edition::Current, &names};
    struct Case {
        const char* typed;
        const char* defaultName;  // "" when the text names no operand
    } cases[] = {
        {"温度", "全局整数5"}, {"全局整数5", "全局整数5"}, {"全局变量5", "全局整数5"}, {"pa3", "PA3"},
        {"泵", "线程2"},       {"线程7", "线程7"},         {"线程0", ""},           {"函数7", "函数7"},
        {"本机地址", "本机地址"}, {"数组1_2_9", "数组1_2_1"}, {"123", ""},           {"0x10", ""},
        {"+", ""},             {"温 度", ""},              {"", ""},
    };
    for (const Case& c : cases) {
        const auto operand = operandNamed(toGbk(c.typed), context);
        EXPECT_EQ(operand ? toUtf8(operandDefaultName(*operand)) : std::string(), c.defaultName) << c.typed;
    }
    EXPECT_EQ(toUtf8(operandDisplayName(operandOfKind(TokenKind::GlobalInteger, 5), context)), "温度");
    EXPECT_EQ(toUtf8(operandUserName(threadOperand(2), context)), "泵");
    // A thread without a user name has an empty user name, not its default name.
    EXPECT_EQ(operandUserName(threadOperand(3), context), "");
}

TEST(OperandNames, IndexedBasesAreTheirOperand) {
    const StatementRoles roles = operandRoles(actionStatement(12, 1, 1, "整数0=全局数组2[整数1]+数据口1[0]"));
    EXPECT_EQ(testing::rolesText(roles), "write 整数0, read 全局数组2, read 整数1, read 数据口1");
}

}  // namespace
}  // namespace lumio
