// Operand roles of statements, by kind group: which operand each condition and action touches and
// how, from the stored codes and the decoded parameter 3.
#include <gtest/gtest.h>

#include <vector>

#include "core/lang/operands/naming.h"
#include "tests/core/analysis/analysis_test_support.h"

namespace lumio {
namespace {

using testing::actionStatement;
using testing::conditionStatement;
using testing::rolesText;

// One expectation holds a label printed on failure, the statement, and its roles as rolesText
// writes them. The roles are empty when the statement touches nothing.
struct RoleCase {
    const char* what;
    Statement statement;
    const char* roles;
};

// Checks every case instead of stopping at the first mismatch, and tags each failure with the
// case's label.
void expectRoles(const std::vector<RoleCase>& cases) {
    for (const RoleCase& c : cases) EXPECT_EQ(rolesText(c.statement), c.roles) << c.what;
}

// A condition reads its object, and an expression parameter adds its operands after it. Literal
// numbers, hex bytes, times and text like "地址3 第2路" add nothing. The object counts from 0 by its
// code: code 1 of a timer is 定时器0, and code 2 of a bit variable is 位变量1. A loop header writes its
// variable, and a chain's = only compares.
TEST(OperandRoles, ConditionsReadTheirObjectAndParameter) {
    expectRoles({
        {"input edge", conditionStatement(1, 3, 3), "read 输入3"},
        {"input pressed n times", conditionStatement(1, 3, 9, "整数1+2"), "read 输入3, read 整数1"},
        {"output equals", conditionStatement(2, 5, 6, "全局整数2"), "read 输出5, read 全局整数2"},
        {"timer counts from 0", conditionStatement(3, 1, 2, "100"), "read 定时器0"},
        {"bit variable counts from 0", conditionStatement(4, 2, 2), "read 位变量1"},
        {"local integer", conditionStatement(5, 1, 1, "整数2"), "read 整数0, read 整数2"},
        {"global integer bit test", conditionStatement(6, 6, 7, "3"), "read 全局整数5"},
        {"local float", conditionStatement(7, 1, 1, "1.5"), "read 浮点数0"},
        {"global float", conditionStatement(8, 3, 2, "全局浮点数1"), "read 全局浮点数2, read 全局浮点数1"},
        {"array against an indexed array", conditionStatement(9, 1, 7, "数组2[整数1]"),
         "read 数组0, read 数组2, read 整数1"},
        {"hex bytes name nothing", conditionStatement(10, 1, 1, "01 02"), "read 全局数组0"},
        {"power-up", conditionStatement(11, 1, 0), ""},
        {"time of day", conditionStatement(12, 1, 1, "8时30分0秒"), ""},
        {"data port packet length", conditionStatement(14, 2, 7, "整数1"), "read 数据口2, read 整数1"},
        {"analog input numbered by its first argument", conditionStatement(15, 3, 2, "2,全局整数1"),
         "read 模拟量输入2, read 全局整数1"},
        {"online switch address and channel", conditionStatement(15, 1, 1, "地址3  第2路"), ""},
        {"a chain compares with =", conditionStatement(16, 1, 1, "整数1>0 并且 全局整数2=3"),
         "read 整数1, read 全局整数2"},
        {"user function call", conditionStatement(16, 2, 5, "整数0=函数5(整数1)"),
         "call 函数5, read 整数0, read 整数1"},
        {"loop header assigns its variable", conditionStatement(16, 3, 1, "for(整数0=0;整数0<8;整数0=整数0+1)"),
         "write 整数0, read 整数0"},
        {"system function arguments are used", conditionStatement(16, 10, 1, "浮点数0=(浮点数1)"),
         "read 浮点数0, use 浮点数1"},
        {"UDP controller", conditionStatement(18, 1, 2, "0,\"192.168.1.2\""), "read UDP0"},
        {"TCP controller", conditionStatement(18, 2, 4, "1,全局数组2"), "read TCP1, read 全局数组2"},
        {"server port is a number", conditionStatement(18, 3, 1, "6010"), ""},
    });
}

// A literal output number names that output, while a computed one names only its own operands. A
// range sequence is expanded, so "100,2,4" writes outputs 2, 3 and 4. A list sequence names just
// the listed outputs after the leading 100, so "100,1,5" writes 1 and 5.
TEST(OperandRoles, OutputsTimersAndBitVariables) {
    expectRoles({
        {"close output 3", actionStatement(1, 1, 1, "3"), "write 输出3"},
        {"close outputs 3 and 4", actionStatement(1, 1, 1, "3,4"), "write 输出3, write 输出4"},
        {"a computed output names none", actionStatement(1, 1, 1, "整数1"), "read 整数1"},
        {"jog output 2", actionStatement(1, 1, 4, "2,全局整数1"), "write 输出2, read 全局整数1"},
        {"all outputs", actionStatement(1, 1, 5), ""},
        {"sequence over a range", actionStatement(1, 1, 9, "100,2,4"), "write 输出2, write 输出3, write 输出4"},
        {"sequence with interval only", actionStatement(1, 1, 9, "全局整数1"), "read 全局整数1"},
        {"sequence over a list", actionStatement(1, 1, 11, "100,1,5"), "write 输出1, write 输出5"},
        {"assign output 7", actionStatement(1, 2, 7, "整数1"), "write 输出7, read 整数1"},
        {"set timer 0", actionStatement(2, 1, 1, "整数1+1"), "write 定时器0, read 整数1"},
        {"count timer 2", actionStatement(2, 3, 2), "write 定时器2"},
        {"set bit variable 5", actionStatement(3, 1, 2, "5"), "write 位变量5"},
        {"assign bit variable 4", actionStatement(3, 2, 4, "1"), "write 位变量4"},
    });
}

// Object codes count from 0, so code 6 of a global integer is 全局整数5 and code 3 of an array is 数组2.
// Where the case label says so, parameter 3 names the array instead. A position or length assigned
// in a find or length action is a write, not a read.
TEST(OperandRoles, NumbersAndArrays) {
    expectRoles({
        {"assign integer 0", actionStatement(4, 1, 1, "整数1+全局整数2"), "write 整数0, read 整数1, read 全局整数2"},
        {"bit assignment", actionStatement(4, 1, 7, "3,整数2"), "write 整数0, read 整数2"},
        {"send a global integer", actionStatement(5, 6, 8, "2"), "read 全局整数5, use 数据口2"},
        {"assign float 0", actionStatement(6, 1, 1, "浮点数1"), "write 浮点数0, read 浮点数1"},
        {"send a global float", actionStatement(7, 3, 7, "1"), "read 全局浮点数2, use 数据口1"},
        {"assign array 2", actionStatement(8, 1, 3, "整数1"), "write 数组2, read 整数1"},
        {"assign a string", actionStatement(9, 2, 1, "abc"), "write 全局数组0"},
        {"clear the array parameter 3 numbers", actionStatement(8, 5, 1, "3"), "write 数组3"},
        {"insert into global array 2", actionStatement(9, 6, 1, "2,0,整数1"), "write 全局数组2, read 整数1"},
        {"send array 1 through port 2", actionStatement(8, 10, 2, "1"), "read 数组1, use 数据口2"},
        {"find, position assigned", actionStatement(8, 11, 1, "1,\"a\",整数2"), "read 数组1, write 整数2"},
        {"replace", actionStatement(8, 11, 2, "1,\"a\",\"b\""), "write 数组1"},
        {"length assigned", actionStatement(9, 12, 1, "4,全局整数3"), "read 全局数组4, write 全局整数3"},
        {"elements into an indexed target", actionStatement(8, 12, 3, "1,0,2,数组5[整数0]"),
         "read 数组1, write 数组5, read 整数0"},
    });
}

TEST(OperandRoles, SettingsAndThreads) {
    // A thread start with a computed parameter names no thread. It sets startsUnknownThread and
    // only reads 整数1, while a literal 3 leaves the flag clear.
    StatementRoles computed = operandRoles(actionStatement(10, 17, 1, "整数1"));
    EXPECT_EQ(rolesText(computed), "read 整数1");
    EXPECT_TRUE(computed.startsUnknownThread);
    EXPECT_FALSE(operandRoles(actionStatement(10, 17, 1, "3")).startsUnknownThread);
    // Settings take their operand as a use, not a read or write. Which argument names it depends
    // on the action: the first of "3,50", the last of "1,2,4", the action code for the baud rate
    // of port 2, or pin names such as PB2. Two thread numbers name no thread at all.
    expectRoles({
        {"input time constant", actionStatement(10, 1, 1, "3,50"), "use 输入3"},
        {"map onto input 4", actionStatement(10, 1, 3, "1,2,4"), "use 输入4"},
        {"run interval", actionStatement(10, 2, 1, "整数1"), "read 整数1"},
        {"baud rate of port 2", actionStatement(10, 4, 2, "9600"), "use 数据口2"},
        {"packet start of port 2", actionStatement(10, 6, 1, "2,{01}"), "use 数据口2"},
        {"IO pins", actionStatement(10, 12, 6, "1,PB2,PC3"), "use PB2, use PC3"},
        {"485 direction pin", actionStatement(10, 16, 19, "1,PA0"), "use 数据口1, use PA0"},
        {"start thread 3", actionStatement(10, 17, 1, "3"), "start 线程3"},
        {"pause itself", actionStatement(10, 17, 2), ""},
        {"stop thread 4", actionStatement(10, 17, 3, "4"), "use 线程4"},
        {"two threads is no thread", actionStatement(10, 17, 1, "3,整数2"), "read 整数2"},
        {"send through port 2", actionStatement(11, 2, 3, "整数1"), "use 数据口2, read 整数1"},
    });
}

TEST(OperandRoles, ExpressionsAndCalls) {
    // An indexed call whose index is a variable cannot tell which function runs. It sets
    // callsUnknownFunction and records 整数3 as a read, before the written target.
    StatementRoles indexed = operandRoles(actionStatement(13, 3, 1, "整数1=整数3(2)"));
    EXPECT_EQ(rolesText(indexed), "read 整数3, write 整数1");
    EXPECT_TRUE(indexed.callsUnknownFunction);
    // In expressions the target of = is written and the right side is read, in text order, but a
    // wait's = only compares. A call is listed before the operands it assigns and passes. Function
    // 5 comes from code 5 or from the literal index in "5(...)". System function arguments count
    // as uses.
    expectRoles({
        {"assignments", actionStatement(12, 1, 1, "整数0=整数1+1;全局整数2=3"),
         "write 整数0, read 整数1, write 全局整数2"},
        {"indexed target", actionStatement(12, 1, 1, "数组1[整数2]=5"), "write 数组1, read 整数2"},
        {"a wait compares", actionStatement(12, 1, 2, "全局整数1=3"), "read 全局整数1"},
        {"call inside an expression", actionStatement(12, 1, 1, "整数0=函数5(1)"), "write 整数0, call 函数5"},
        {"system word called", actionStatement(12, 1, 1, "整数0=获取数组长度(数组1)"),
         "write 整数0, call 获取数组长度, read 数组1"},
        {"system word read", actionStatement(12, 1, 1, "整数0=本机地址"), "write 整数0, read 本机地址"},
        {"block begin", actionStatement(12, 2, 0), ""},
        {"call function 5", actionStatement(13, 1, 5, "整数1=(整数2, 3)"), "call 函数5, write 整数1, read 整数2"},
        {"indexed call of function 5", actionStatement(13, 3, 1, "整数1=5(整数2)"),
         "call 函数5, write 整数1, read 整数2"},
        {"system function", actionStatement(13, 9, 1, "浮点数0=(浮点数1)"), "write 浮点数0, use 浮点数1"},
        {"return a value", actionStatement(13, 2, 1, "整数1"), "read 整数1"},
    });
}

TEST(OperandRoles, CommunicationStorageAndPeripherals) {
    // Peripheral actions list ports and network channels as uses. The operand that receives a
    // reply, count or data is a write. The buffer, bus and file cases show which argument is the
    // target.
    expectRoles({
        {"relay command through port 2", actionStatement(14, 1, 1, "2,1,3"), "use 数据口2"},
        {"relay reply assigned", actionStatement(14, 1, 13, "全局数组1,全局数组2"), "read 全局数组1, write 全局数组2"},
        {"online switch updated", actionStatement(14, 1, 12, "全局数组1,3"), "read 全局数组1, write 联机开关量3"},
        {"modbus register assigned", actionStatement(14, 2, 10, "1,1,100,全局整数3"), "use 数据口1, write 全局整数3"},
        {"buffer read assigned", actionStatement(15, 1, 11, "全局整数1,4"), "write 全局整数1"},
        {"buffer written", actionStatement(15, 1, 3, "全局整数1,4"), "read 全局整数1"},
        {"bus data assigned", actionStatement(16, 4, 3, "1,数组2"), "write 数组2"},
        {"file read assigned", actionStatement(17, 3, 1, "0,10,数组1"), "write 数组1"},
        {"display reads", actionStatement(18, 1, 1, "0,0,全局数组1"), "read 全局数组1"},
        {"learned remote code", actionStatement(19, 4, 9, "全局数组3"), "write 全局数组3"},
        {"analog output 2", actionStatement(19, 7, 1, "2,1.5"), "write 模拟量输出2"},
        {"UDP send", actionStatement(20, 1, 2, "0,全局数组1"), "use UDP0, read 全局数组1"},
        {"TCP connect", actionStatement(20, 2, 1, "1,\"192.168.1.2\",6000"), "use TCP1"},
        {"network count assigned", actionStatement(20, 3, 5, "整数0"), "write 整数0"},
        {"server data assigned", actionStatement(20, 4, 4, "6010,数组1"), "write 数组1"},
    });
}

// Role text reports default names even when a user name is set. A user name typed in a parameter
// resolves through the context.
TEST(OperandRoles, NamesAreReadBackAndNeverTakenFromText) {
    RenameTable names;
    ASSERT_EQ(renameVariable(names, toGbk("输出3"), toGbk("灯")), "");
    const LangContext named{Edition::Current, &names};
    // A user name typed where an output number goes names that output.
    EXPECT_EQ(rolesText(testing::actionStatementIn(named, 1, 1, 1, "灯")), "write 输出3");
    // A comment that mentions an operand is no use of it.
    EXPECT_EQ(rolesText(actionStatement(1, 1, 5, "", "输出3 全局整数5")), "");
}

// 整数0 is both written and read, and 整数1 is read twice. Each pair of operand and role appears once,
// at its first place.
TEST(OperandRoles, AnOperandNamedTwiceWithOneRoleIsListedOnce) {
    EXPECT_EQ(rolesText(actionStatement(12, 1, 1, "整数0=整数1+整数1*整数0")), "write 整数0, read 整数1, read 整数0");
}

// 输入闭合计数3 names an operand only in the current edition. Under Classic the text names nothing, and
// only the target remains.
TEST(OperandRoles, KindsTheEditionLacksNameNothing) {
    const Statement counts = actionStatement(12, 1, 1, "整数0=输入闭合计数3");
    EXPECT_EQ(rolesText(counts), "write 整数0, read 输入闭合计数3");
    EXPECT_EQ(rolesText(counts, Edition::Classic), "write 整数0");
}

}  // namespace
}  // namespace lumio
