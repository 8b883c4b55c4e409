// The listing's line prefixes: rule numbers, block depth dots and the condition words, with the
// statement texts stubbed out so that only the prefix rules are under test.
#include <gtest/gtest.h>

#include "core/listing/listing.h"
#include "core/text/gbk.h"
#include "tests/support/statements.h"

namespace lumio {
namespace {

// "C<kind>" for a condition, "A<kind>" for an action.
std::string stubText(const Statement& statement, const LangContext&) {
    // Block begin and end statements come out as A12 in the expected lines, so they reach this
    // stub as actions of kind 12.
    return (statement.isAction ? "A" : "C") + std::to_string(statement.kind());
}

using testing::blockBegin;
using testing::blockEnd;

// orWithPrevious joins this condition to the one before it with OR. Its default, false, joins with
// AND.
Statement condition(int kind, int param1 = 1, bool orWithPrevious = false) {
    Statement statement = testing::rawStatement(false, kind, param1);
    statement.orWithPrevious = orWithPrevious;
    return statement;
}

Statement action(int kind, int param1 = 1) { return testing::rawStatement(true, kind, param1); }

// The statements are assigned directly rather than inserted, so recomputeDepths runs before
// rendering, as in the other tests that assign the vector.
std::vector<std::string> listing(std::vector<Statement> statements) {
    ProgramStore store;
    store.statements = std::move(statements);
    store.recomputeDepths();
    std::vector<std::string> lines;
    // Rendered with an empty LangContext and the stub text, so only the prefixes vary. Each line
    // is converted to UTF-8 for the literals.
    for (const ListingLine& line : renderListing(store, {}, stubText)) lines.push_back(toUtf8(line.text));
    return lines;
}

using Lines = std::vector<std::string>;

TEST(Listing, PrefixesOfRules) {
    struct Case {
        const char* name;
        std::vector<Statement> statements;
        Lines lines;
    };
    // A rule's first line shows its number left-aligned in five columns, then a two-character word
    // and two spaces: 1, four spaces, 如果, two spaces, C1. Later conditions join with 并且 or 或者, a
    // condition of kind 16 opens its rule with 循环, and actions get no word. Inside a block each
    // depth adds a dot and two spaces and no number; the begin and end lines stay at the outer
    // depth.
    const Case cases[] = {
        {"two AND-ed conditions and an action",
         {condition(1), condition(2), action(1)},
         {"1    如果  C1", "     并且  C2", "     A1"}},
        {"OR flag", {condition(1), condition(2, 1, true), action(1)}, {"1    如果  C1", "     或者  C2", "     A1"}},
        {"a program starting with an action numbers it, the next rule is 2",
         {action(3), condition(1), action(1)},
         {"1    A3", "2    如果  C1", "     A1"}},
        {"loop condition starts a rule with 循环, elsewhere it is joined",
         {condition(16, 3), condition(16, 3), condition(16, 3, true), action(1)},
         {"1    循环  C16", "     并且  C16", "     或者  C16", "     A1"}},
        {"the OR flag of a rule's first condition is not shown",
         {action(1), condition(1, 1, true)},
         {"1    A1", "2    如果  C1"}},
        {"rules inside a block get dots and no number",
         {condition(1), blockBegin(), condition(2), action(2), condition(3), action(3), blockEnd(), condition(4),
          action(4)},
         {"1    如果  C1", "     A12", "     .  如果  C2", "     .  A2", "     .  如果  C3", "     .  A3", "     A12",
          "2    如果  C4", "     A4"}},
        {"two levels",
         {blockBegin(), blockBegin(), action(1), blockEnd(), blockEnd()},
         {"1    A12", "     .  A12", "     .  .  A1", "     .  A12", "     A12"}},
        {"consecutive actions keep one number", {action(1), action(2)}, {"1    A1", "     A2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listing(c.statements), c.lines);
    }
}

TEST(Listing, RuleNumbersKeepFiveCharactersUntilTheyAreLonger) {
    std::vector<Statement> statements;
    for (int rule = 0; rule < 10000; ++rule) {
        statements.push_back(condition(1));
        statements.push_back(action(1));
    }
    const Lines lines = listing(statements);
    EXPECT_EQ(lines[2 * 8], "9    如果  C1");
    EXPECT_EQ(lines[2 * 9], "10   如果  C1");
    EXPECT_EQ(lines[2 * 99], "100  如果  C1");
    EXPECT_EQ(lines[2 * 999], "1000 如果  C1");
    EXPECT_EQ(lines[2 * 9999], "10000如果  C1");
    EXPECT_EQ(lines[2 * 9999 + 1], "     A1");
}

// Colour codes 0 to 4 give 0x000000, 0x0000FF, 0x00FF00, 0x000000 and 0xFF0000, so codes 0 and 3
// both come out as 0.
TEST(Listing, LinesCarryTheStatementColour) {
    ProgramStore store;
    for (std::uint8_t code : {0, 1, 2, 3, 4}) {
        Statement statement = action(1);
        statement.colourCode = code;
        // insertAfter with kAppend adds at the end, so the line order matches the code order.
        store.insertAfter(kAppend, statement);
    }
    std::vector<std::uint32_t> colours;
    for (const ListingLine& line : renderListing(store, {}, stubText)) colours.push_back(line.colour);
    EXPECT_EQ(colours, (std::vector<std::uint32_t>{0x000000, 0x0000FF, 0x00FF00, 0x000000, 0xFF0000}));
}

TEST(Listing, EmptyStoreHasNoLines) { EXPECT_TRUE(renderListing(ProgramStore{}, {}, stubText).empty()); }

// renderListingLine at each index must equal the whole listing's line there, with the same number,
// word and depth. An index one past the end gives a default ListingLine.
TEST(Listing, OneLineRendersAsInTheWholeListing) {
    ProgramStore store;
    store.statements = {action(1), condition(1), condition(2, 1, true), action(2), blockBegin(), condition(3),
                        action(4), blockEnd(), condition(5), action(6)};
    store.recomputeDepths();
    // Called without the stub text, as renderListingLine is, so both sides use the same default
    // text.
    const std::vector<ListingLine> whole = renderListing(store, {});
    for (size_t i = 0; i < store.count(); ++i) EXPECT_EQ(renderListingLine(store, i, {}), whole[i]) << i;
    EXPECT_EQ(renderListingLine(store, store.count(), {}), ListingLine{});
}

// The line a statement will be at a place, before the store holds it: as the whole listing shows it
// once the statement replaces the line there, or goes in before it.
TEST(Listing, LineAtAPlaceBeforeTheStoreHoldsIt) {
    ProgramStore store;
    store.statements = {action(1), condition(1), condition(2, 1, true), action(2), blockBegin(), blockBegin(),
                        condition(3), action(4), blockEnd(), blockEnd(), condition(5), action(6)};
    store.recomputeDepths();
    const Statement candidates[] = {condition(7), condition(7, 1, true), action(8), blockBegin(), blockEnd()};
    for (const Statement& statement : candidates) {
        for (size_t position = 0; position <= store.count() + 1; ++position) {
            // Positions run one past count(). at clamps them to count(), so both past-the-end
            // positions must read as an append.
            const size_t at = std::min(position, store.count());
            ProgramStore inserted = store;
            inserted.insertBefore(at, statement);
            // The one answer must match the line the statement gets both when inserted before at
            // and when it replaces at, so the line does not depend on which edit follows.
            EXPECT_EQ(listingLineAt(store, position, statement, {}), renderListing(inserted, {})[at])
                << position << " " << int(statement.kind());
            // At the end there is no statement to replace, so only the insert is compared.
            if (at == store.count()) continue;
            ProgramStore replaced = store;
            replaced.replaceAt(at, statement);
            EXPECT_EQ(listingLineAt(store, position, statement, {}), renderListing(replaced, {})[at])
                << position << " " << int(statement.kind());
        }
    }
}

}  // namespace
}  // namespace lumio
