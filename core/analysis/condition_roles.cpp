// Operand roles of conditions: a condition reads the object it tests and what its parameter reads.
#include "core/analysis/role_collector.h"
#include "core/lang/conditions/condition_catalogue.h"
#include "core/lang/expressions/condition_chain.h"
#include "core/lang/expressions/for_header.h"

namespace lumio::analysis {
namespace {

// The operand a condition kind's object code names: its token kind, how the shown number follows
// from the code (code or code - 1), and the codes the object list holds.
struct ObjectOperand {
    TokenKind kind;
    int firstNumber;  // the number shown for code 1
    int lastCode;
};

std::optional<ObjectOperand> objectOperand(int kind) {
    switch (kind) {
        case 1: return ObjectOperand{TokenKind::Input, 1, 200};
        case 2: return ObjectOperand{TokenKind::Output, 1, 200};
        case 3: return ObjectOperand{TokenKind::Timer, 0, 100};
        case 4: return ObjectOperand{TokenKind::BitVariable, 0, 200};
        case 5: return ObjectOperand{TokenKind::LocalInteger, 0, 100};
        case 6: return ObjectOperand{TokenKind::GlobalInteger, 0, 200};
        case 7: return ObjectOperand{TokenKind::LocalFloat, 0, 200};
        case 8: return ObjectOperand{TokenKind::GlobalFloat, 0, 200};
        case 9: return ObjectOperand{TokenKind::LocalArray, 0, 100};
        case 10: return ObjectOperand{TokenKind::GlobalArray, 0, 200};
        case 14: return ObjectOperand{TokenKind::DataPort, 1, 10};
        default: return std::nullopt;
    }
}

// Condition kinds and objects whose parameter gives a resource number as its first argument.
constexpr int kOtherInputs = 15;
constexpr int kAnalogInputObject = 3;
constexpr int kFunctionExpression = 16;
constexpr int kNetwork = 18;
constexpr int kUdpObject = 1;
constexpr int kTcpObject = 2;

// Kind 16, object 2: a call of the user function its mode names (the other calls are of system
// functions).
constexpr int kUserCallObject = 2;

}  // namespace

void collectConditionRoles(const Statement& statement, RoleCollector& collector) {
    const int kind = statement.kind();
    const int p1 = statement.param1();
    const int p2 = statement.param2();
    const ByteView param3 = statement.param3();

    if (const auto object = objectOperand(kind); object && p1 >= 1 && p1 <= object->lastCode)
        collector.add(object->kind, p1 - 1 + object->firstNumber, OperandRole::Read);

    const ConditionForm form = conditionMode(kind, p1, p2).form;
    switch (form) {
        case ConditionForm::None:
        case ConditionForm::HexBytes:
        case ConditionForm::RawText:
            return;
        case ConditionForm::ConditionChain:
            for (const ChainItem& item : decodeConditionChain(param3))
                if (!item.isConnector()) collector.relation(item.relation, false);
            return;
        case ConditionForm::ForHeader:
            // The loop's "=" relations (start and step) assign its variable; the test reads it.
            for (const Relation& relation : decodeForHeader(param3).relations) collector.relation(relation, true);
            return;
        case ConditionForm::CallForm: {
            const CallForm call = decodeCallForm(param3);
            const bool userFunction = kind == kFunctionExpression && p1 == kUserCallObject;
            if (userFunction && p2 >= 1) collector.add(TokenKind::Function, p2, OperandRole::Call);
            collector.call(call.result, call.code, call.arguments, false,
                           userFunction ? OperandRole::Read : OperandRole::Use);
            return;
        }
        case ConditionForm::Expression:
        case ConditionForm::ArgumentList:
        case ConditionForm::ClockTime:
        case ConditionForm::RemoteChannel:
            break;
    }
    const std::vector<Expression> items = expressionItems(param3, form != ConditionForm::Expression);
    if (items.empty()) return;
    if (kind == kOtherInputs && p1 == kAnalogInputObject) {
        collector.numbered(items[0], TokenKind::AnalogInput, OperandRole::Read);
        collector.expressions(items, OperandRole::Read, 1);
    } else if (kind == kNetwork && (p1 == kUdpObject || p1 == kTcpObject)) {
        collector.numbered(items[0], p1 == kUdpObject ? TokenKind::Udp : TokenKind::Tcp, OperandRole::Read);
        collector.expressions(items, OperandRole::Read, 1);
    } else {
        collector.expressions(items, OperandRole::Read);
    }
}

}  // namespace lumio::analysis
