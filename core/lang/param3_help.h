#pragma once
// What the statement editor says about parameter 3 beside the field: the form the statement's kind
// reads it in, with an example, and what that form drops of the text typed. All texts GBK.
#include <string>

#include "core/lang/context.h"
#include "core/lang/expressions/dropped_text.h"
#include "core/model/statement.h"

namespace lumio {

struct Param3Help {
    std::string form;     // "表达式", "字节串（16进制）", ...; "无" when the statement takes no parameter 3
    std::string example;  // a text of that form; empty when there is nothing to type
};

// The form parameter 3 of `statement` takes, by its kind and parameters, named, with an example: the
// first example entry the catalogue offers for the statement where there is one, else one of the
// form's own (a call written with the function the statement names). Nothing for a statement without
// a kind.
Param3Help describeParam3(const Statement& statement, const LangContext& context);

// "忽略：" followed by what `dropped` names, for the statement the text was encoded into; empty when
// nothing was dropped. The name a call was written with counts only when it is not the name the
// statement itself gives the function.
std::string droppedNote(const Statement& statement, const DroppedText& dropped, const LangContext& context);

}  // namespace lumio
