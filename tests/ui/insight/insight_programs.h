#pragma once
// What the insight window tests share. A program: 启动键 (输入3) closes 灯 (输出3) and calls 报警 (函数2),
// which tests 灯 and sets 温度 (全局整数5); thread 1 (started by the main program) tests 温度 and opens 灯.
#include <QStringList>

#include "core/lang/operands/naming.h"
#include "core/model/program.h"
#include "tests/support/statements.h"
#include "ui/insight/insight_table.h"

namespace lumio::testing {

inline Program insightProgram() {
    Program program;
    program.main.statements = {conditionStatement(1, 3, 3), actionStatement(1, 1, 1, "3"), actionStatement(13, 1, 2, ""),
                               actionStatement(10, 17, 1, "1")};
    program.function(2).statements = {conditionStatement(2, 3, 2), actionStatement(5, 6, 1, "输出3+1")};
    program.thread(1).statements = {conditionStatement(6, 6, 2, "100"), actionStatement(1, 1, 2, "3")};
    for (const auto& [defaultName, userName] :
         {std::pair{"输入3", "启动键"}, {"输出3", "灯"}, {"全局整数5", "温度"}, {"函数2", "报警"}})
        renameVariable(program.names, toGbk(defaultName), toGbk(userName));
    return program;
}

// Each row of `list` as its cells joined by " | ".
inline QStringList tableRows(const InsightTable& list) {
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column) cells << list.topLevelItem(i)->text(column);
        rows << cells.join(" | ");
    }
    return rows;
}

}  // namespace lumio::testing
