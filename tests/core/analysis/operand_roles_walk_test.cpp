// Every condition and action the editor offers, in both editions, with sample parameters: whatever
// operand its stored parameter 3 holds, its roles name it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/lang/actions/action_catalogue.h"
#include "core/lang/actions/action_examples.h"
#include "core/lang/actions/param3_forms.h"
#include "core/lang/conditions/condition_catalogue.h"
#include "core/lang/expressions/forms.h"
#include "tests/core/analysis/analysis_test_support.h"

namespace lumio {
namespace {

using testing::kClassicEdition;
using testing::kCurrentEdition;

// Parameters that hold operands in every form: lists, targets, indexed bases, calls, relations.
const std::vector<std::string> kOperandSamples{
    "",
    "1",
    "整数1,全局整数2,数组3[整数4],输出5",
    "整数1=全局整数2+函数3(位变量4)",
    "整数1=(全局整数2, 全局浮点数3)",
    "整数1=整数2(全局数组3)",
    "整数1=整数2;全局整数3<全局浮点数4",
    "for(整数0=全局整数1;整数0<全局整数2;整数0=整数0+1)",
    "整数1>全局整数2 并且 位变量3=1",
};

// Appends the expression's tokens in their order after whatever tokens already holds, so the
// decodings of one parameter pile up into one list.
void addTokens(const Expression& expression, std::vector<Token>& tokens) {
    tokens.insert(tokens.end(), expression.tokens.begin(), expression.tokens.end());
}
// A relation contributes the tokens of its left side and then those of its right side.
void addTokens(const Relation& relation, std::vector<Token>& tokens) {
    addTokens(relation.left, tokens);
    addTokens(relation.right, tokens);
}

// Every token parameter 3 holds, decoded by its stored form.
std::vector<Token> storedTokens(ByteView param3, bool expression, bool list, bool relations, bool call, bool indexedCall,
                                bool chain, bool loop) {
    // Each set flag decodes the same parameter bytes again under its own form and appends what
    // that form yields. The caller chooses which decoders run. With every flag false, the list
    // stays empty and the later check has nothing to test.
    std::vector<Token> tokens;
    if (expression) addTokens(decodeExpression(param3), tokens);
    if (list)
        for (const Expression& item : decodeArgumentList(param3)) addTokens(item, tokens);
    if (relations)
        for (const Relation& relation : decodeRelationList(param3)) addTokens(relation, tokens);
    // In a call form, the result expression and every argument all count as stored operands.
    if (call) {
        const CallForm form = decodeCallForm(param3);
        addTokens(form.result, tokens);
        for (const Expression& argument : form.arguments) addTokens(argument, tokens);
    }
    // The indexed call form also adds its object expression, between the result and the arguments.
    if (indexedCall) {
        const IndexedCallForm form = decodeIndexedCallForm(param3);
        addTokens(form.result, tokens);
        addTokens(form.object, tokens);
        for (const Expression& argument : form.arguments) addTokens(argument, tokens);
    }
    if (chain)
        for (const ChainItem& item : decodeConditionChain(param3)) addTokens(item.relation, tokens);
    if (loop)
        for (const Relation& relation : decodeForHeader(param3).relations) addTokens(relation, tokens);
    return tokens;
}

// Returns whether some stored operand was missed, naming it.
void expectEveryOperandNamed(const Statement& statement, const std::vector<Token>& tokens, Edition edition,
                             const std::string& where) {
    // Roles are computed once per statement. Each token is then searched for in roles.uses by
    // operand equality.
    const StatementRoles roles = operandRoles(statement, edition);
    for (const Token& token : tokens) {
        const auto operand = operandOfToken(token, edition);
        // Tokens that operandOfToken does not turn into an operand are skipped, so only operand
        // tokens can fail the check.
        if (!operand) continue;
        const bool named = std::any_of(roles.uses.begin(), roles.uses.end(),
                                       [&](const OperandUse& use) { return use.operand == *operand; });
        // The failure names the operand by its default name in this edition and prints the whole
        // roles text, so the missing operand can be compared with what was found.
        EXPECT_TRUE(named) << where << ": " << toUtf8(operandDefaultName(*operand, edition)) << " missing from «"
                           << testing::rolesText(roles, edition) << "»";
    }
}

// Counts only statements whose parameter was encoded. The tests use this count to demand that the
// walk really covered many statements.
int walkActions(const LangContext& context) {
    int statements = 0;
    for (const OfferedEntry& kind : offeredActionKinds()) {
        for (const OfferedEntry& p1 : offeredActionParam1(kind.code, context)) {
            std::vector<OfferedEntry> param2 = offeredActionParam2(kind.code, p1.code, context);
            // When no second parameter is offered, one entry with code 1 and empty text is used,
            // so the samples are still tried once.
            if (param2.empty()) param2.push_back({1, ""});
            for (const OfferedEntry& p2 : param2) {
                std::vector<std::string> samples = kOperandSamples;
                // Examples are numbered from 1 and read until the first empty one. They are tried
                // after the fixed samples.
                for (int k = 1; !actionExample(kind.code, p1.code, p2.code, k).empty(); ++k)
                    samples.push_back(toUtf8(actionExample(kind.code, p1.code, p2.code, k)));
                // The stored form picks the decoders. Actions pass false for the chain and loop
                // decoders, which only conditions use.
                const Param3Form form = actionParam3Form(kind.code, p1.code, p2.code);
                for (const std::string& sample : samples) {
                    Statement statement = testing::rawStatement(true, kind.code, p1.code, p2.code);
                    // A sample the encoder rejects is skipped and not counted. This lets one list
                    // of samples serve every kind.
                    if (!encodeActionParam(statement, toGbk(sample), context)) continue;
                    ++statements;
                    const auto tokens = storedTokens(
                        statement.param3(), form == Param3Form::Expression, form == Param3Form::ArgumentList,
                        form == Param3Form::RelationList, form == Param3Form::CallForm,
                        form == Param3Form::IndexedCallForm, false, false);
                    // The location text gives the kind, param1 and param2 codes and the sample, so
                    // each failure points at one editor entry.
                    expectEveryOperandNamed(statement, tokens, context.edition,
                                            "action " + std::to_string(kind.code) + "/" + std::to_string(p1.code) + "/" +
                                                std::to_string(p2.code) + " «" + sample + "»");
                }
            }
        }
    }
    return statements;
}

int walkConditions(const LangContext& context) {
    int statements = 0;
    // Kinds, objects and modes are numbered from 1, and each loop ends at the first empty name.
    for (int kind = 1; !conditionKindName(kind).empty(); ++kind) {
        // Objects 1 and 2 always run; later ones run only if they are the last. With names for
        // objects 1 to 5, objects 3 and 4 are skipped and object 5 runs.
        for (int p1 = 1; !conditionObjectName(kind, p1, context).empty(); ++p1) {
            // Numbered objects: the first and the last are enough.
            if (p1 > 2 && !conditionObjectName(kind, p1 + 1, context).empty()) continue;
            // Mode 1 is tried even when it has no name; later modes run only while their names are
            // non-empty.
            for (int p2 = 1; p2 == 1 || !conditionModeName(kind, p1, p2, context).empty(); ++p2) {
                std::vector<std::string> samples = kOperandSamples;
                for (int slot = 1; !conditionExample(kind, p1, p2, slot).empty(); ++slot)
                    samples.push_back(toUtf8(conditionExample(kind, p1, p2, slot)));
                const ConditionForm form = conditionMode(kind, p1, p2).form;
                // Clock time and remote channel parameters are decoded as argument lists as well.
                const bool list = form == ConditionForm::ArgumentList || form == ConditionForm::ClockTime ||
                                  form == ConditionForm::RemoteChannel;
                for (const std::string& sample : samples) {
                    Statement statement = testing::rawStatement(false, kind, p1, p2);
                    if (!encodeConditionParam(statement, toGbk(sample), context)) continue;
                    ++statements;
                    // Conditions never use the relation-list or indexed-call decoders, so those
                    // flags stay false.
                    const auto tokens = storedTokens(statement.param3(), form == ConditionForm::Expression, list, false,
                                                     form == ConditionForm::CallForm, false,
                                                     form == ConditionForm::ConditionChain, form == ConditionForm::ForHeader);
                    expectEveryOperandNamed(statement, tokens, context.edition,
                                            "condition " + std::to_string(kind) + "/" + std::to_string(p1) + "/" +
                                                std::to_string(p2) + " «" + sample + "»");
                }
            }
        }
    }
    return statements;
}

TEST(OperandRolesWalk, EveryOfferedActionNamesTheOperandsItStores) {
    // Each edition must yield more than 3000 encoded action statements, so a walk that dwindles to
    // a few statements fails instead of passing with nothing checked.
    EXPECT_GT(walkActions(kCurrentEdition), 3000);
    EXPECT_GT(walkActions(kClassicEdition), 3000);
}

TEST(OperandRolesWalk, EveryConditionNamesTheOperandsItStores) {
    // The same guard applies to conditions, with more than 1000 encoded statements per edition.
    EXPECT_GT(walkConditions(kCurrentEdition), 1000);
    EXPECT_GT(walkConditions(kClassicEdition), 1000);
}

}  // namespace
}  // namespace lumio
