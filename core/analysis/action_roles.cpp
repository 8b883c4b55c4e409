// Operand roles of actions, kind by kind, after the catalogue's templates: which parameter code or
// which item of parameter 3 names the operand an action changes, and which items it only reads.
#include "core/analysis/role_collector.h"
#include "core/lang/actions/param3_forms.h"
#include "core/lang/expressions/relation.h"

namespace lumio::analysis {
namespace {

using Role = OperandRole;
using Items = std::vector<Expression>;

// The item at `index`, or the empty expression.
const Expression& item(const Items& items, size_t index) {
    static const Expression none;
    return index < items.size() ? items[index] : none;
}

// Kind 1, 输出继电器: p1 1 simple actions on the outputs the items number, p1 2 assigns the output p2.
void outputRelay(int p1, int p2, const Items& items, RoleCollector& roles) {
    if (p1 == 2) {
        if (p2 >= 1) roles.add(TokenKind::Output, p2, Role::Write);
        roles.expressions(items, Role::Read);
        return;
    }
    if (p1 != 1) return roles.expressions(items, Role::Read);
    switch (p2) {
        case 1: case 2: case 3:  // 闭合 / 断开 / 翻转 第 T 路
            for (const Expression& output : items) roles.numbered(output, TokenKind::Output, Role::Write);
            return;
        case 4:  // 点动输出 E0, E1 毫秒
            roles.numbered(item(items, 0), TokenKind::Output, Role::Write);
            return roles.expressions(items, Role::Read, 1);
        case 9: case 10:  // 间隔 E0 毫秒, 依次闭合/断开 第 E1 路 - 第 E2 路
            if (items.size() == 3) {
                roles.expression(items[0], Role::Read);
                return roles.numberedRange(items[1], items[2], TokenKind::Output, Role::Write);
            }
            return roles.expressions(items, Role::Read);
        case 11: case 12:  // 间隔 E0 毫秒, 依次闭合/断开 第 R(1) 路
            roles.expression(item(items, 0), Role::Read);
            for (size_t i = 1; i < items.size(); ++i) roles.numbered(items[i], TokenKind::Output, Role::Write);
            return;
        default:  // every output at once, or no such action: no one output is named
            return roles.expressions(items, Role::Read);
    }
}

// Kind 2, 定时器: the timer p1 - 1 is set, counted, paused or resumed.
void timer(int p1, int p2, const Items& items, RoleCollector& roles) {
    if (p1 > 100) return;  // beyond the list: the statement lists as nothing
    if (p1 >= 1) roles.add(TokenKind::Timer, p1 - 1, p2 >= 1 && p2 <= 5 ? Role::Write : Role::Use);
    roles.expressions(items, Role::Read);
}

// Kind 3, 位变量: p1 1 simple actions on the bit variables the items number, p1 2 assigns 位变量 p2.
void bitVariable(int p1, int p2, const Items& items, RoleCollector& roles) {
    if (p1 == 2) {
        if (p2 >= 1) roles.add(TokenKind::BitVariable, p2, Role::Write);
        return roles.expressions(items, Role::Read);
    }
    if (p1 == 1 && p2 >= 1 && p2 <= 3) {
        for (const Expression& bit : items) roles.numbered(bit, TokenKind::BitVariable, Role::Write);
        return;
    }
    if (p1 == 1 && p2 == 4) {
        roles.numbered(item(items, 0), TokenKind::BitVariable, Role::Write);
        return roles.expressions(items, Role::Read, 1);
    }
    roles.expressions(items, Role::Read);
}

// Kinds 4..7, integers and floating-point numbers: the variable p1 - 1 is assigned, or sent through
// the data port parameter 3 numbers.
void number(int kind, int p1, int p2, const Items& items, RoleCollector& roles) {
    static constexpr TokenKind kinds[] = {TokenKind::LocalInteger, TokenKind::GlobalInteger, TokenKind::LocalFloat,
                                          TokenKind::GlobalFloat};
    const TokenKind variable = kinds[kind - 4];
    const bool integer = kind <= 5;
    const int firstSend = integer ? 8 : 7;
    const int lastSend = integer ? 12 : 11;
    const bool sends = p2 >= firstSend && p2 <= lastSend;
    const bool assigns = p2 >= 1 && p2 < firstSend;
    if (p1 >= 1 && p1 <= 100) roles.add(variable, p1 - 1, sends ? Role::Read : assigns ? Role::Write : Role::Use);
    if (sends) return void(roles.numbered(item(items, 0), TokenKind::DataPort, Role::Use));
    roles.expressions(items, Role::Read);
}

// Kinds 8 and 9, arrays: the array p2 - 1 (p1 1..4), the array parameter 3 numbers (p1 5), or the
// array item 0 numbers (p1 6..12).
void array(int kind, int p1, int p2, const Items& items, RoleCollector& roles) {
    const TokenKind array = kind == 8 ? TokenKind::LocalArray : TokenKind::GlobalArray;
    auto numberedArray = [&](Role role) { roles.numbered(item(items, 0), array, role); };
    switch (p1) {
        case 1: case 2: case 3: case 4:
            if (p2 >= 1 && p2 <= 100) roles.add(array, p2 - 1, Role::Write);
            return roles.expressions(items, Role::Read);
        case 5:  // 清空, 字节倒序, ... of the array parameter 3 numbers
            return numberedArray(Role::Write);
        case 6: case 7: case 8: case 9:  // insert, delete, integer or float conversion into the array
            numberedArray(Role::Write);
            return roles.expressions(items, Role::Read, 1);
        case 10:  // the array sent through 数据口 p2
            numberedArray(Role::Read);
            if (p2 >= 1) roles.add(TokenKind::DataPort, p2, Role::Use);
            return roles.expressions(items, Role::Read, 1);
        case 11:
            if (p2 == 1) {  // 查找 E1, 位置信息赋值给 E2
                numberedArray(Role::Read);
                roles.expression(item(items, 1), Role::Read);
                roles.target(item(items, 2));
                return roles.expressions(items, Role::Read, 3);
            }
            numberedArray(p2 == 2 ? Role::Write : Role::Use);  // 替换
            return roles.expressions(items, Role::Read, 1);
        case 12:
            if (p2 == 1 || p2 == 2) {  // 字节数 / 最大长度 赋值给 E1
                numberedArray(Role::Read);
                roles.target(item(items, 1));
                return roles.expressions(items, Role::Read, 2);
            }
            if (p2 == 3) {  // 提取元素, 位置 E1 数量 E2, 赋值给 E3
                numberedArray(Role::Read);
                roles.expression(item(items, 1), Role::Read);
                roles.expression(item(items, 2), Role::Read);
                roles.target(item(items, 3));
                return roles.expressions(items, Role::Read, 4);
            }
            numberedArray(p2 >= 4 && p2 <= 6 ? Role::Write : Role::Use);  // 设置长度, 清零, 直接赋值
            return roles.expressions(items, Role::Read, 1);
        default:
            return roles.expressions(items, Role::Read);
    }
}

// Kind 10, 系统设置: settings use what they name (inputs, data ports, IO pins); thread actions start,
// pause or stop a thread.
void systemSettings(int p1, int p2, const Items& items, RoleCollector& roles) {
    switch (p1) {
        case 1:  // input settings: the input is item 0 (p2 1, 2), item 2 (p2 3) or item 3 (p2 4)
            if (p2 >= 1 && p2 <= 4) {
                const size_t input = p2 <= 2 ? 0 : p2 == 3 ? 2 : 3;
                roles.expressions(std::span(items).first(std::min(input, items.size())), Role::Read);
                roles.numbered(item(items, input), TokenKind::Input, Role::Use);
                return roles.expressions(items, Role::Read, input + 1);
            }
            return roles.expressions(items, Role::Read);
        case 3:  // enabling protocols: nothing named (a stored parameter is only read)
            return roles.expressions(items, Role::Read);
        case 4:  // the baud rate of 数据口 p2
            if (p2 >= 1) roles.add(TokenKind::DataPort, p2, Role::Use);
            return roles.expressions(items, Role::Read);
        case 5:  // the character frame of the data port parameter 3 numbers
            return void(roles.numbered(item(items, 0), TokenKind::DataPort, Role::Use));
        case 6:  // temporary packets of the data port item 0 numbers
            roles.numbered(item(items, 0), TokenKind::DataPort, Role::Use);
            return roles.expressions(items, Role::Read, 1);
        case 12: case 18:  // IO pins, infrared start-up parameters
            return roles.expressions(items, Role::Use);
        case 15:  // 设置 数据口[E0] 的波特率
            if (p2 == 1) {
                roles.numbered(item(items, 0), TokenKind::DataPort, Role::Use);
                return roles.expressions(items, Role::Read, 1);
            }
            return roles.expressions(items, Role::Read);
        case 16:  // start-up parameters: pins and resources; 数据口 E0 485方向控制IO
            if (p2 == 19) {
                roles.numbered(item(items, 0), TokenKind::DataPort, Role::Use);
                return roles.expressions(items, Role::Use, 1);
            }
            return roles.expressions(items, Role::Use);
        case 17:  // 启动 / 暂停 / 停止 线程: one item names the thread; none pauses or stops the thread itself
            if (items.size() == 1 && p2 >= 1 && p2 <= 3) return roles.thread(items[0], p2 == 1 ? Role::Start : Role::Use);
            return roles.expressions(items, Role::Read);  // "输入不合法": no thread is named
        default:
            return roles.expressions(items, Role::Read);
    }
}

// Kind 12, 表达式: p2 1 evaluates the relations (each "=" assigns); p2 2 and 3 wait until they hold.
void expressionStatement(const Statement& statement, RoleCollector& roles) {
    if (statement.param1() != 1) return;  // block begin, block end, 否则
    const bool assigns = statement.param2() == 1;
    for (const Relation& relation : decodeRelationList(statement.param3())) roles.relation(relation, assigns);
}

// Kind 13, 函数处理: calls of user functions (函数 p2, or the function an indexed call's object
// numbers), returns, and system-function calls whose arguments are used.
void functionHandling(const Statement& statement, RoleCollector& roles) {
    const int p1 = statement.param1();
    const int p2 = statement.param2();
    const ByteView param3 = statement.param3();
    if (p1 == 1) {
        if (p2 >= 1) roles.add(TokenKind::Function, p2, Role::Call);
        const CallForm call = decodeCallForm(param3);
        return roles.call(call.result, call.code, call.arguments, true, Role::Read);
    }
    if (p1 == 2) {
        if (p2 == 1) roles.expression(decodeExpression(param3), Role::Read);
        return;
    }
    if (p1 == 3) {
        const IndexedCallForm call = decodeIndexedCallForm(param3);
        roles.calledFunction(call.object);
        return roles.call(call.result, call.code, call.arguments, true, Role::Read);
    }
    if (p1 >= 4) {
        const CallForm call = decodeCallForm(param3);
        roles.call(call.result, call.code, call.arguments, true, Role::Use);
    }
}

// Kind 14, 通讯协议发命令: item 0 is the data port that sends, except where a command's reply is
// assigned.
void protocolCommand(int p1, int p2, const Items& items, RoleCollector& roles) {
    auto replyAssigned = [&] {  // 执行协议命令 E0 将回码赋值给 E1
        roles.expression(item(items, 0), Role::Read);
        roles.target(item(items, 1));
        roles.expressions(items, Role::Read, 2);
    };
    auto sentThroughPort = [&] {
        roles.numbered(item(items, 0), TokenKind::DataPort, Role::Use);
        roles.expressions(items, Role::Read, 1);
    };
    if (p1 == 1) {
        if (p2 >= 1 && p2 <= 9) return sentThroughPort();
        if (p2 == 12) {  // 使用协议的回码 E0 更新本地联机开关量 E1 的状态
            roles.expression(item(items, 0), Role::Read);
            roles.numbered(item(items, 1), TokenKind::OnlineSwitch, Role::Write);
            return roles.expressions(items, Role::Read, 2);
        }
        if (p2 == 13) return replyAssigned();
    } else if (p1 == 2) {
        if (p2 == 6) return replyAssigned();
        if (p2 == 10) {  // 提取 ... 的值 赋值给 E3
            roles.numbered(item(items, 0), TokenKind::DataPort, Role::Use);
            roles.expression(item(items, 1), Role::Read);
            roles.expression(item(items, 2), Role::Read);
            roles.target(item(items, 3));
            return roles.expressions(items, Role::Read, 4);
        }
        if (p2 >= 1 && p2 <= 9) return sentThroughPort();
    }
    roles.expressions(items, Role::Read);
}

// Reads every item but `assigned`, which receives a value.
void readsAndAssigns(const Items& items, size_t assigned, RoleCollector& roles) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (i == assigned)
            roles.target(items[i]);
        else
            roles.expression(items[i], Role::Read);
    }
}

// Kind 15, 掉电存储: reads of the buffer or the memory assign item 0.
void powerLossStorage(int p1, int p2, const Items& items, RoleCollector& roles) {
    const bool reads = (p1 == 1 && p2 >= 9 && p2 <= 13) || (p1 == 2 && p2 >= 6 && p2 <= 10);
    if (reads) return readsAndAssigns(items, 0, roles);
    roles.expressions(items, Role::Read);
}

// Kind 16, 内部总线数据处理: p1 4 assigns what it takes from a port to item 1.
void internalBus(int p1, int p2, const Items& items, RoleCollector& roles) {
    if (p1 == 4 && p2 >= 1 && p2 <= 3) return readsAndAssigns(items, 1, roles);
    roles.expressions(items, Role::Read);
}

// Kind 17, 操作SD卡: the reads assign what they read.
void sdCard(int p1, int p2, const Items& items, RoleCollector& roles) {
    if (p1 == 3 && p2 == 1) return readsAndAssigns(items, 2, roles);
    if ((p1 == 3 && p2 == 4) || (p1 == 4 && p2 >= 4 && p2 <= 6) ||
        (p1 == 5 && ((p2 >= 4 && p2 <= 6) || p2 == 9)))
        return readsAndAssigns(items, 1, roles);
    roles.expressions(items, Role::Read);
}

// Kind 19, 其他输出数据: learned codes are assigned to parameter 3; 模拟量输出 E0 is set.
void otherOutputs(int p1, int p2, const Items& items, RoleCollector& roles) {
    if ((p1 == 2 && p2 == 2) || (p1 == 4 && (p2 == 2 || p2 == 9))) return readsAndAssigns(items, 0, roles);
    if (p1 == 7 && p2 == 1) {
        roles.numbered(item(items, 0), TokenKind::AnalogOutput, Role::Write);
        return roles.expressions(items, Role::Read, 1);
    }
    roles.expressions(items, Role::Read);
}

// Kind 20, 网络通讯: UDP and TCP controllers are used; queries assign their answers.
void network(int p1, int p2, const Items& items, RoleCollector& roles) {
    if (p1 == 1 || p1 == 2) {
        roles.numbered(item(items, 0), p1 == 1 ? TokenKind::Udp : TokenKind::Tcp, Role::Use);
        return roles.expressions(items, Role::Read, 1);
    }
    if (p1 == 3 && p2 >= 3 && p2 <= 7) return readsAndAssigns(items, 0, roles);
    if (p1 == 4 && p2 >= 4 && p2 <= 8) return readsAndAssigns(items, 1, roles);
    roles.expressions(items, Role::Read);
}

}  // namespace

void collectActionRoles(const Statement& statement, RoleCollector& roles) {
    const int kind = statement.kind();
    const int p1 = statement.param1();
    const int p2 = statement.param2();
    if (kind == 12) return expressionStatement(statement, roles);
    if (kind == 13) return functionHandling(statement, roles);
    const Param3Form form = actionParam3Form(kind, p1, p2);
    const Items items = form == Param3Form::Expression || form == Param3Form::ArgumentList
                            ? expressionItems(statement.param3(), form == Param3Form::ArgumentList)
                            : Items{};
    switch (kind) {
        case 1: return outputRelay(p1, p2, items, roles);
        case 2: return timer(p1, p2, items, roles);
        case 3: return bitVariable(p1, p2, items, roles);
        case 4: case 5: case 6: case 7: return number(kind, p1, p2, items, roles);
        case 8: case 9: return array(kind, p1, p2, items, roles);
        case 10: return systemSettings(p1, p2, items, roles);
        case 11:  // 数据口 p1 sends parameter 3
            if (p1 >= 1) roles.add(TokenKind::DataPort, p1, Role::Use);
            return roles.expressions(items, Role::Read);
        case 14: return protocolCommand(p1, p2, items, roles);
        case 15: return powerLossStorage(p1, p2, items, roles);
        case 16: return internalBus(p1, p2, items, roles);
        case 17: return sdCard(p1, p2, items, roles);
        case 19: return otherOutputs(p1, p2, items, roles);
        case 20: return network(p1, p2, items, roles);
        default: return roles.expressions(items, Role::Read);  // 18 (display) and unknown kinds
    }
}

}  // namespace lumio::analysis
