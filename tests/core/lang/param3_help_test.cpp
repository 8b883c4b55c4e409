// What the statement editor says beside 参数3: the form each kind reads it in (with an example that
// the form reads whole), and what the form drops of a typed text. Noting what is dropped never changes
// what is stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lang/actions/action_catalogue.h"
#include "core/lang/actions/action_examples.h"
#include "core/lang/actions/action_text.h"
#include "core/lang/actions/param3_codec.h"
#include "core/lang/conditions/condition_catalogue.h"
#include "core/lang/conditions/condition_param.h"
#include "core/lang/operands/naming.h"
#include "core/lang/param3_help.h"
#include "core/text/gbk.h"
#include "tests/support/statements.h"

namespace lumio {
namespace {

using testing::kClassicEdition;
using testing::kCurrentEdition;
using testing::rawStatement;

// Encodes `typed` into `statement` as the editor does and returns the note of what was dropped (UTF-8).
std::string noteFor(Statement statement, const char* typedUtf8, const LangContext& context = kCurrentEdition) {
    DroppedText dropped;
    const std::string text = editorParam3Text(toGbk(typedUtf8));
    if (statement.isAction)
        encodeActionParam(statement, text, context, &dropped);
    else
        encodeConditionParam(statement, text, context, &dropped);
    return toUtf8(droppedNote(statement, dropped, context));
}

TEST(Param3Help, FormOfEachKindGroup) {
    struct Case {
        Statement statement;
        const char* form;
        const char* example;
    };
    const Case cases[] = {
        {rawStatement(true, 4, 1, 1), "表达式", "整数1 + 5"},                         // 整数 赋值
        {rawStatement(true, 1, 1, 1), "表达式列表，以逗号分隔", "1, 2"},             // 输出继电器
        {rawStatement(true, 10, 1, 2), "表达式列表，以逗号分隔", "1,0"},             // the catalogue's example
        {rawStatement(true, 12, 1, 1), "关系，以分号分隔", "整数0=整数0 + 1;整数1>5"},  // 表达式计算
        {rawStatement(true, 13, 1, 5), "函数调用", "(1,2)"},                          // 选择用户函数
        {rawStatement(true, 13, 4, 1), "函数调用", "提取数组(1, 2)"},                  // a system function
        {rawStatement(true, 13, 3, 1), "函数调用，函数由表达式选定", "整数0=整数1(2, 3)"},
        {rawStatement(true, 8, 3, 1), "字节串（16进制，以空格分隔）", "01 02 0A FF"},  // 数组 赋值16进制输入
        {rawStatement(true, 8, 2, 1), "文字（原样保存）", "ABC123"},                   // 数组 赋值字符串
        {rawStatement(true, 2, 1, 2), "无（此项不用参数3）", ""},                      // 定时器 单位时间加1
        {rawStatement(true, 19, 3, 1), "字节串常量（遥控编码）", "{01 02 0A FF}"},     // 无线遥控发射
        {rawStatement(true, 19, 1, 1), "字节串常量（遥控编码）", "{01 02 0A FF}"},     // 万能红外发射
        {rawStatement(false, 15, 4, 1), "字节串常量（遥控编码）", "{01 02 0A FF}"},    // 接收到无线遥控信号
        {rawStatement(false, 16, 1, 1), "条件，以“并且”“或者”连接", "整数1>0 并且 整数2<5"},
        {rawStatement(false, 16, 3, 1), "循环头", "for(整数0=0;整数0<8;整数0=整数0+1)"},
        {rawStatement(false, 16, 2, 5), "函数调用", "函数5(1, 2)"},
        {rawStatement(false, 12, 1, 1), "时间", "8时30分0秒"},
        {rawStatement(false, 15, 1, 1), "联机地址和路数", "地址3  第2路"},
        {rawStatement(false, 9, 1, 1), "字节串（16进制，以空格分隔）", "01 02 0A FF"},
        {rawStatement(false, 9, 1, 2), "文字（原样保存）", "ABC123"},
        {rawStatement(false, 1, 1, 1), "无（此项不用参数3）", ""},
    };
    for (const Case& c : cases) {
        const Param3Help help = describeParam3(c.statement, kCurrentEdition);
        const std::string where = std::to_string(c.statement.kind()) + "/" + std::to_string(c.statement.param1()) +
                                  "/" + std::to_string(c.statement.param2());
        EXPECT_EQ(toUtf8(help.form), c.form) << where;
        EXPECT_EQ(toUtf8(help.example), c.example) << where;
    }
    EXPECT_EQ(describeParam3(Statement{}, kCurrentEdition).form, "");
}

// A user function named by the user is offered by that name; a call written with the default name
// names the same function, so nothing is said to be dropped.
TEST(Param3Help, CallsNameTheFunctionTheStatementCalls) {
    LangContext context = kCurrentEdition;
    RenameTable names;
    ASSERT_EQ(renameVariable(names, toGbk("函数5"), toGbk("泵")), "");
    context.names = &names;
    const Statement call = rawStatement(false, 16, 2, 5);
    EXPECT_EQ(toUtf8(describeParam3(call, context).example), "泵(1, 2)");
    EXPECT_EQ(noteFor(call, "函数5(1)", context), "");
    EXPECT_EQ(noteFor(call, "泵(1)", context), "");
    EXPECT_EQ(noteFor(call, "函数7(1)", context), "忽略：函数7");
}

TEST(Param3Help, WhatTheFormDrops) {
    struct Case {
        Statement statement;
        const char* typed;
        const char* note;
    };
    const std::string longText(250, 'a');
    const std::string longSum = [] {
        std::string sum = "1";
        for (int i = 0; i < 40; ++i) sum += "+1";
        return sum;
    }();
    const std::string manyRelations = [] {
        std::string list;
        for (int i = 0; i < 30; ++i) list += "整数0=1;";
        return list;
    }();
    const std::string longNote = "忽略：" + std::string(50, 'a');
    const Case cases[] = {
        {rawStatement(true, 4, 1, 1), "整数1 + 5", ""},
        {rawStatement(true, 4, 1, 1), "整数1 + abc", "忽略：abc、+"},  // no token reads abc, and + is then last
        {rawStatement(true, 4, 1, 1), "3*-5", "忽略：-"},               // an operator after an operator
        {rawStatement(true, 4, 1, 1), "(整数1)整数2", "忽略：整数2"},   // an operand after ")"
        {rawStatement(true, 4, 1, 1), "+5", "忽略：+"},
        {rawStatement(true, 4, 1, 1), "整数1 <<", "忽略：<<"},
        {rawStatement(true, 4, 1, 1), "{01 123456789AB}", "忽略：01 123456789AB"},  // a group too long: no bytes
        {rawStatement(true, 4, 1, 1), longSum.c_str(), "忽略：全部（参数3太长，保存为空）"},
        {rawStatement(true, 1, 1, 1), "1,,2, ", ""},                           // empty arguments hold nothing
        {rawStatement(true, 1, 1, 1), "1, #, 2", "忽略：#"},
        {rawStatement(true, 12, 1, 1), "整数0=1;整数1=", "忽略：整数1="},     // a relation without a right side
        {rawStatement(true, 12, 1, 1), manyRelations.c_str(), "忽略：全部（参数3超过243字节，仍为原来的参数3）"},
        {rawStatement(true, 13, 1, 5), "整数0=函数5(1)", ""},
        {rawStatement(true, 13, 1, 5), "整数0=函数7(1)", "忽略：函数7"},     // the function is parameter 2's
        {rawStatement(true, 13, 1, 5), "整数0==函数5(1)", "忽略：="},        // the operator's second "="
        {rawStatement(true, 8, 3, 1), "01 0A 1G", "忽略：G"},                // a group is read up to a non-digit
        {rawStatement(true, 8, 3, 1), "0x10", "忽略：x10"},
        {rawStatement(true, 8, 3, 1), "0123456789A", "忽略：0123456789A"},
        {rawStatement(true, 8, 2, 1), longText.c_str(), longNote.c_str()},  // raw text past 200 bytes
        {rawStatement(true, 2, 1, 2), "5", "忽略：全部（此项不用参数3）"},
        {rawStatement(true, 2, 1, 2), "  ", ""},
        {rawStatement(false, 16, 1, 1), "整数1>0 并且 abc", "忽略：abc"},
        {rawStatement(false, 15, 1, 1), "地址3  第2路", ""},
        {rawStatement(false, 1, 1, 1), "7", "忽略：全部（此项不用参数3）"},
    };
    for (const Case& c : cases) EXPECT_EQ(noteFor(c.statement, c.typed), c.note) << c.typed;
}

// Every combination the editor offers, in both editions: the example shown for it is read whole, and
// noting what is dropped stores byte for byte what encoding without notes stores.
void walkOffered(const LangContext& context) {
    const std::vector<std::string> typedTexts = {"1,2,3", "整数1 + abc", "(1)2 0x1G", "整数0=1;整数1=", "x=函数7(1",
                                                 "for(整数0=0;整数0<8;)"};
    const auto check = [&](const Statement& blank, const std::string& where) {
        const Param3Help help = describeParam3(blank, context);
        EXPECT_FALSE(help.form.empty()) << where;
        if (!help.example.empty()) {
            Statement statement = blank;
            DroppedText dropped;
            const bool stored = blank.isAction ? encodeActionParam(statement, help.example, context, &dropped)
                                               : encodeConditionParam(statement, help.example, context, &dropped);
            EXPECT_TRUE(stored) << where;
            EXPECT_EQ(droppedNote(statement, dropped, context), "") << where << " " << toUtf8(help.example);
        }
        for (const std::string& typed : typedTexts) {
            const std::string text = toGbk(typed);
            Statement plain = blank;
            Statement noted = blank;
            DroppedText dropped;
            if (blank.isAction) {
                EXPECT_EQ(encodeActionParam(plain, text, context), encodeActionParam(noted, text, context, &dropped));
            } else {
                EXPECT_EQ(encodeConditionParam(plain, text, context),
                          encodeConditionParam(noted, text, context, &dropped));
            }
            EXPECT_EQ(noted, plain) << where << " " << typed;
        }
    };
    // Numbered lists (整数0 .. 整数99, 函数1 .. 函数100, ...) read every entry alike: the first twenty or
    // forty stand for them all, and every list of names is shorter.
    for (const OfferedEntry& kind : offeredActionKinds())
        for (const OfferedEntry& p1 : offeredActionParam1(kind.code, context)) {
            if (p1.code > 20) break;
            std::vector<OfferedEntry> param2 = offeredActionParam2(kind.code, p1.code, context);
            if (param2.empty()) param2.push_back({1, ""});
            for (const OfferedEntry& p2 : param2)
                if (p2.code <= 40) check(rawStatement(true, kind.code, p1.code, p2.code),
                      "action " + std::to_string(kind.code) + "/" + std::to_string(p1.code) + "/" + std::to_string(p2.code));
        }
    for (int kind = 1; !conditionKindName(kind).empty(); ++kind)
        for (int p1 = 1; p1 <= 20 && !conditionObjectName(kind, p1, context).empty(); ++p1)
            for (int p2 = 1; p2 <= 40 && !conditionModeName(kind, p1, p2, context).empty(); ++p2)
                check(rawStatement(false, kind, p1, p2),
                      "condition " + std::to_string(kind) + "/" + std::to_string(p1) + "/" + std::to_string(p2));
}

TEST(Param3Help, EveryOfferedCombinationInTheCurrentBuild) { walkOffered(kCurrentEdition); }
TEST(Param3Help, EveryOfferedCombinationInTheClassicBuild) { walkOffered(kClassicEdition); }

}  // namespace
}  // namespace lumio
