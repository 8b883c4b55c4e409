#pragma once
// Comparing two programs: per store, the statements added, removed or changed, aligned by a longest
// common subsequence over the statement records; then the changes of the user names. Two statements
// are the same when their records are, apart from the block depth, which follows from the blocks
// around a statement (a block added around lines does not change the lines).
#include <cstdint>
#include <string>
#include <vector>

#include "core/analysis/program_stores.h"
#include "core/edition.h"
#include "core/model/program.h"

namespace lumio {

enum class RowChange : std::uint8_t { Same, Changed, Removed, Added };

// "same", "changed", "removed", "added".
const char* rowChangeId(RowChange change);

// One row of two stores side by side: a statement of the left store, of the right store, or of both.
struct AlignedRow {
    RowChange change = RowChange::Same;
    std::int32_t left = -1;   // 0-based index in the left store, -1 for an added statement
    std::int32_t right = -1;  // 0-based index in the right store, -1 for a removed statement
    friend bool operator==(const AlignedRow&, const AlignedRow&) = default;
};

// Every statement of both stores in order. Between two statements both stores share, the left ones
// and the right ones are paired as changed, one for one, and the rest are removed or added.
std::vector<AlignedRow> alignStatements(const ProgramStore& left, const ProgramStore& right);

// Whether two statements have the same record, the block depth aside.
bool sameStatement(const Statement& left, const Statement& right);

struct StoreDifference {
    StoreRef store;
    std::vector<AlignedRow> rows;  // the rows that differ, in order
};

struct NameDifference {
    RowChange change = RowChange::Changed;  // Changed, Removed or Added
    std::string defaultName;                // GBK
    std::string leftName;                   // empty for an added name
    std::string rightName;                  // empty for a removed name
    friend bool operator==(const NameDifference&, const NameDifference&) = default;
};

struct ProgramComparison {
    std::vector<StoreDifference> stores;  // the stores that differ, in program order
    std::vector<NameDifference> names;    // by the left program's names, then the names only the right one has
    bool same() const { return stores.empty() && names.empty(); }
};

// The stores of `edition` (no threads in the classic edition). Names are compared as pairs of default
// and user name: the order of the names text does not count.
ProgramComparison comparePrograms(const Program& left, const Program& right, Edition edition = Edition::Current);
std::vector<NameDifference> compareNames(const RenameTable& left, const RenameTable& right);

}  // namespace lumio
