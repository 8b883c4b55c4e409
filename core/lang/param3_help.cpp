/*
 * Builds the texts the statement editor shows beside parameter 3: the form the statement reads it
 * in with an example, and a note of what encoding dropped. describeParam3 picks the form table by
 * whether the statement is an action or a condition. A learnable remote code, a catalogue example
 * or the called function's name can then replace the form's own example. droppedNote and
 * describeParam3 share isCall and calledName, so both recognise and name a call statement the same
 * way.
 */
#include "core/lang/param3_help.h"

#include "core/lang/actions/action_catalogue.h"
#include "core/lang/actions/action_examples.h"
#include "core/lang/actions/param3_forms.h"
#include "core/lang/conditions/condition_catalogue.h"
#include "core/lang/expressions/punctuation.h"
#include "core/lang/operands/rename_table.h"
#include "core/lang/remote_code.h"
#include "core/text/text_table.h"

namespace lumio {
namespace {

// Both texts go through gbkLiteral, the example included, so every Param3Help built here holds GBK
// text.
Param3Help help(const char* form, const char* example) { return {gbkLiteral(form), gbkLiteral(example)}; }

Param3Help actionFormHelp(Param3Form form) {
    switch (form) {
    case Param3Form::None: return help("无（此项不用参数3）", "");
    case Param3Form::Expression: return help("表达式", "整数1 + 5");
    case Param3Form::ArgumentList: return help("表达式列表，以逗号分隔", "1, 2");
    case Param3Form::RelationList: return help("关系，以分号分隔", "整数0=整数0 + 1;整数1>5");
    case Param3Form::CallForm: return help("函数调用", "(1, 2)");
    case Param3Form::IndexedCallForm: return help("函数调用，函数由表达式选定", "整数0=整数1(2, 3)");
    case Param3Form::HexBytes: return help("字节串（16进制，以空格分隔）", "01 02 0A FF");
    case Param3Form::RawText: return help("文字（原样保存）", "ABC123");
    }
    // Reached only for a value outside the enumerators; both texts come back empty.
    return {};
}

Param3Help conditionFormHelp(ConditionForm form) {
    switch (form) {
    case ConditionForm::None: return help("无（此项不用参数3）", "");
    case ConditionForm::Expression: return help("表达式", "整数1 + 5");
    case ConditionForm::ArgumentList: return help("表达式列表，以逗号分隔", "1, 2");
    case ConditionForm::ConditionChain: return help("条件，以“并且”“或者”连接", "整数1>0 并且 整数2<5");
    case ConditionForm::CallForm: return help("函数调用", "(1, 2)");
    case ConditionForm::ForHeader: return help("循环头", "for(整数0=0;整数0<8;整数0=整数0 + 1)");
    case ConditionForm::HexBytes: return help("字节串（16进制，以空格分隔）", "01 02 0A FF");
    case ConditionForm::RawText: return help("文字（原样保存）", "ABC123");
    case ConditionForm::ClockTime: return help("时间", "8时30分0秒");
    case ConditionForm::RemoteChannel: return help("联机地址和路数", "地址3  第2路");
    }
    return {};
}

// Only the plain call form counts: an action's IndexedCallForm, whose function an expression
// selects, is not a call here.
bool isCall(const Statement& statement) {
    if (statement.isAction)
        return actionParam3Form(statement.kind(), statement.param1(), statement.param2()) == Param3Form::CallForm;
    return conditionMode(statement.kind(), statement.param1(), statement.param2()).form == ConditionForm::CallForm;
}

// The name the listing gives the function a call form calls: the parameter-2 name of an action, the
// mode name of a condition.
std::string calledName(const Statement& statement, const LangContext& context) {
    if (statement.isAction) return actionParam2Name(statement.kind(), statement.param1(), statement.param2(), context);
    return conditionModeName(statement.kind(), statement.param1(), statement.param2(), context);
}

}  // namespace

Param3Help describeParam3(const Statement& statement, const LangContext& context) {
    // Kind 0 returns before any table lookup, so the editor shows nothing at all rather than the
    // "无" entry.
    if (statement.kind() == 0) return {};
    const int kind = statement.kind();
    const int p1 = statement.param1();
    const int p2 = statement.param2();
    Param3Help described = statement.isAction ? actionFormHelp(actionParam3Form(kind, p1, p2))
                                              : conditionFormHelp(conditionMode(kind, p1, p2).form);
    // A remote code the board learns is a byte string.
    if (learnableRemoteCode(statement)) {
        // The remote-code texts replace both form and example, and the early return keeps any
        // catalogue example from overriding them. The example keeps the braces a byte-string
        // constant is written with.
        described.form = gbkLiteral("字节串常量（遥控编码）");
        described.example = "{01 02 0A FF}";
        return described;
    }
    // Index 1 asks for the first example entry. An empty string means the catalogue has none, and
    // the form's own example stays unless a call name is put in front of it below.
    std::string first = statement.isAction ? actionExample(statement, 1) : conditionExample(kind, p1, p2, 1);
    if (!first.empty()) {
        described.example = std::move(first);
    } else if (isCall(statement)) {
        // Written before the arguments, the name reads back as far as its first "(" or blank: a name
        // holding one is left out.
        const std::string name = calledName(statement, context);
        // The call form's example is "(1, 2)", so a function named F gives "F(1, 2)". The name is
        // tested after normalizePunctuation.
        if (normalizePunctuation(name).find_first_of("( ") == std::string::npos) described.example = name + described.example;
    }
    return described;
}

std::string droppedNote(const Statement& statement, const DroppedText& dropped, const LangContext& context) {
    static const std::string prefix = gbkLiteral("忽略：");
    static const std::string separator = gbkLiteral("、");
    using Whole = DroppedText::Whole;
    // A whole-text case gives only its reason; the pieces and the call name are not listed.
    switch (dropped.whole) {
    case Whole::NoParameter: return prefix + gbkLiteral("全部（此项不用参数3）");
    case Whole::StoredAsNothing: return prefix + gbkLiteral("全部（参数3太长，保存为空）");
    case Whole::KeptAsItWas: return prefix + gbkLiteral("全部（参数3超过243字节，仍为原来的参数3）");
    case Whole::None: break;
    }
    std::string note;
    // The prefix goes before the first piece added and the separator before each later one, giving
    // prefix, piece, separator, piece for two. With nothing added the note stays empty.
    const auto add = [&](const std::string& piece) {
        note += note.empty() ? prefix : separator;
        note += piece;
    };
    // Both names go through canonicalName, so writing the statement's own function under another
    // accepted spelling is not reported as dropped.
    if (!dropped.callName.empty() && isCall(statement) &&
        canonicalName(context.names, dropped.callName) != canonicalName(context.names, calledName(statement, context)))
        add(dropped.callName);
    for (const std::string& piece : dropped.pieces) add(piece);
    return note;
}

}  // namespace lumio
