/*
 * Builds the one-line listing text of an action statement and converts its parameter 3 between
 * stored bytes and edit text. The parameter 3 form is chosen from the kind and the first two
 * parameters, so decoding and encoding always agree for one statement. actionText looks up the
 * kind's table and takes the first text rule whose param1 and param2 ranges match, reading the
 * item count only when a rule needs it. It then fills that rule's places through a PlaceValues,
 * which works each value out only when asked, and puts the kind's prefix in front. Kinds without a
 * table fall back to the two parameter names and the decoded parameter 3, joined by spaces.
 */
#include "core/lang/actions/action_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/lang/actions/action_catalogue.h"
#include "core/lang/actions/action_kinds.h"
#include "core/lang/actions/param3_codec.h"
#include "core/text/text_table.h"

namespace lumio {

namespace {

using actions::Place;
using actions::PlaceKind;

// The form depends only on kind, param1 and param2, never on the stored bytes, so a statement
// reads back with the same form it was written with.
Param3Form formOf(const Statement& statement) {
    return actionParam3Form(statement.kind(), statement.param1(), statement.param2());
}

// An index at or past the end gives an empty string. For example, {"a", "b", "c"} from 1 gives "b,
// c".
std::string joinFrom(const std::vector<std::string>& items, size_t first) {
    std::string joined;
    for (size_t index = first; index < items.size(); ++index) {
        if (index > first) joined += ", ";
        joined += items[index];
    }
    return joined;
}

// The values of one statement's places, each worked out on first use: most texts need only a name
// or two, and reading parameter 3 as items is the costly part.
class PlaceValues {
public:
    // Only references are held, so a PlaceValues must not outlive its statement, table and
    // context; actionText builds and uses it within one call.
    PlaceValues(const Statement& statement, const actions::ActionKindTable& table, const LangContext& context)
        : statement_(statement), table_(table), context_(context) {}

    // Decoded on the first call and cached in items_, so several Item places in one template
    // decode parameter 3 once.
    const std::vector<std::string>& items() {
        if (!items_) items_ = param3Items(statement_.param3(), context_);
        return *items_;
    }

    std::string value(const Place& place) {
        switch (place.kind) {
        case PlaceKind::Param1Name: return actionParam1Name(statement_.kind(), statement_.param1(), context_);
        case PlaceKind::Param2Name: return param2Name();
        case PlaceKind::Param3Text: return decodeActionParam(statement_, context_);
        case PlaceKind::Item:
            // A negative index or one past the decoded items gives an empty place rather than
            // failing, so a template still fills when parameter 3 holds fewer items than it names.
            return place.index >= 0 && static_cast<size_t>(place.index) < items().size()
                       ? items()[static_cast<size_t>(place.index)]
                       : std::string();
        // A negative index is clamped to 0, so an ItemsFrom place with index -1 joins every item.
        case PlaceKind::ItemsFrom: return joinFrom(items(), static_cast<size_t>(std::max(place.index, 0)));
        case PlaceKind::ArrayWord: return table_.arrayWord.gbk;
        case PlaceKind::CallText: return param3CallText(statement_.param3(), param2Name(), context_);
        case PlaceKind::IndexedCallText: {
            static const std::string functionWord = gbkLiteral("函数");
            return param3IndexedCallText(statement_.param3(), functionWord, context_);
        }
        }
        // Reached only for a PlaceKind value none of the cases handle; that place is then empty.
        return {};
    }

private:
    std::string param2Name() const {
        return actionParam2Name(statement_.kind(), statement_.param1(), statement_.param2(), context_);
    }

    const Statement& statement_;
    const actions::ActionKindTable& table_;
    const LangContext& context_;
    std::optional<std::vector<std::string>> items_;
};

// The first rule for the statement's codes; the item count is read only when a rule depends on it.
const actions::TextRule* ruleFor(const Statement& statement, const actions::ActionKindTable& table,
                                 PlaceValues& values) {
    // Rules are tried in table order, and the first match wins. An earlier rule with overlapping
    // ranges therefore hides any later one.
    for (const actions::TextRule& candidate : table.texts) {
        if (!candidate.p1.contains(statement.param1()) || !candidate.p2.contains(statement.param2())) continue;
        // A rule that accepts any count matches without decoding parameter 3 at all.
        if (candidate.count == actions::kAnyCount) return &candidate;
        if (candidate.count.contains(static_cast<int>(values.items().size()))) return &candidate;
    }
    return nullptr;
}

}  // namespace

std::string decodeActionParam(const Statement& statement, const LangContext& context) {
    return param3EditText(formOf(statement), statement.param3(), context);
}

bool encodeActionParam(Statement& statement, std::string_view text, const LangContext& context,
                       DroppedText* dropped) {
    // When setParam3 refuses the bytes, the note in `dropped` is overwritten to say the whole text
    // was kept as it was. Whatever the parse noted before is replaced.
    if (statement.setParam3(encodeParam3(formOf(statement), text, context, dropped))) return true;
    if (dropped) dropped->whole = DroppedText::Whole::KeptAsItWas;
    return false;
}

std::string actionText(const Statement& statement, const LangContext& context) {
    const int kind = statement.kind();
    const actions::ActionKindTable* table = actions::actionKindTable(kind);
    // No table for this kind: the fallback joins the param1 name, the param2 name and the decoded
    // text with single spaces, even when some of them are empty.
    if (!table) {
        return actionParam1Name(kind, statement.param1(), context) + " " +
               actionParam2Name(kind, statement.param1(), statement.param2(), context) + " " +
               decodeActionParam(statement, context);
    }
    PlaceValues values(statement, *table, context);
    const actions::TextRule* rule = ruleFor(statement, *table, values);
    // No rule matches this combination, so only the kind's prefix is shown.
    if (!rule) return table->prefix.gbk;

    // Classic edition uses the rule's classic format and classic places where the rule has them.
    // Each is chosen on its own, so a rule with only a classic format keeps its standard places.
    const bool classic = context.edition == Edition::Classic;
    const std::string& format = classic && rule->classicFormat ? rule->classicFormat->gbk : rule->format.gbk;
    const std::vector<Place>& places = classic && rule->classicPlaces ? *rule->classicPlaces : rule->places;
    std::vector<std::string> filled;
    filled.reserve(places.size());
    for (const Place& place : places) filled.push_back(values.value(place));
    return table->prefix.gbk + actions::fillTemplate(format, filled);
}

}  // namespace lumio
