/*
 * Compares two programs store by store, and then their name tables. Each store's statements are
 * encoded as records with the depth bits cleared, hashed, and aligned by longest common
 * subsequence. Unmatched runs between matches become Changed, Removed or Added rows.
 * comparePrograms keeps only the non-Same rows of each store and adds the name differences from
 * compareNames.
 */
#include "core/analysis/program_compare.h"

#include <algorithm>
#include <unordered_map>

#include "core/analysis/sequence_alignment.h"

namespace lumio {
namespace {

// The records of a store, depth cleared, back to back, with the offset of each and a hash of each.
struct StoreRecords {
    Bytes bytes;
    // Entry i is where record i starts and entry i+1 is where it ends, so record(i) needs no
    // separate lengths.
    std::vector<std::uint32_t> offsets;  // count + 1 entries
    std::vector<std::uint64_t> keys;

    explicit StoreRecords(const ProgramStore& store) {
        offsets.reserve(store.count() + 1);
        keys.reserve(store.count());
        offsets.push_back(0);
        for (const Statement& statement : store.statements) {
            const size_t start = bytes.size();
            appendStatementRecord(bytes, statement);
            // Keeping only the high four bits of byte 1 drops the depth, so a statement moved into
            // or out of a block compares equal by content.
            bytes[start + 1] = static_cast<char>(static_cast<unsigned char>(bytes[start + 1]) & 0xF0);  // flags, not depth
            offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
            // The key hashes only the record just appended.
            keys.push_back(hash(ByteView(bytes).substr(start)));
        }
    }

    ByteView record(std::uint32_t index) const {
        return ByteView(bytes).substr(offsets[index], offsets[index + 1] - offsets[index]);
    }

    // FNV-1a, 64 bits.
    static std::uint64_t hash(ByteView bytes) {
        std::uint64_t value = 0xcbf29ce484222325ULL;
        for (const char c : bytes) value = (value ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        return value;
    }
};

}  // namespace

const char* rowChangeId(RowChange change) {
    switch (change) {
        case RowChange::Same: return "same";
        case RowChange::Changed: return "changed";
        case RowChange::Removed: return "removed";
        case RowChange::Added: return "added";
    }
    return "same";
}

bool sameStatement(const Statement& left, const Statement& right) {
    Bytes leftRecord = statementRecord(left);
    Bytes rightRecord = statementRecord(right);
    // This uses the same masking as StoreRecords, so depth alone never makes two statements
    // differ.
    leftRecord[1] = static_cast<char>(static_cast<unsigned char>(leftRecord[1]) & 0xF0);
    rightRecord[1] = static_cast<char>(static_cast<unsigned char>(rightRecord[1]) & 0xF0);
    return leftRecord == rightRecord;
}

std::vector<AlignedRow> alignStatements(const ProgramStore& left, const ProgramStore& right) {
    const StoreRecords leftRecords(left);
    const StoreRecords rightRecords(right);
    const Matches matches = longestCommonSubsequence(
        leftRecords.keys, rightRecords.keys,
        [&](std::uint32_t i, std::uint32_t j) { return leftRecords.record(i) == rightRecords.record(j); });

    std::vector<AlignedRow> rows;
    rows.reserve(std::max(left.count(), right.count()));
    std::int32_t i = 0;
    std::int32_t j = 0;
    // Between matches, unmatched statements are first paired one to one as Changed; the longer
    // side's rest becomes Removed or Added, with -1 on the missing side. For example, left A,B,C
    // against right A,X,Y,C, matched at (0,0) and (2,3), gives Same 0/0, Changed 1/1, Added -/2,
    // Same 2/3.
    auto gap = [&](std::int32_t leftEnd, std::int32_t rightEnd) {
        while (i < leftEnd && j < rightEnd) rows.push_back({RowChange::Changed, i++, j++});
        while (i < leftEnd) rows.push_back({RowChange::Removed, i++, -1});
        while (j < rightEnd) rows.push_back({RowChange::Added, -1, j++});
    };
    for (const auto& [matchedLeft, matchedRight] : matches) {
        gap(static_cast<std::int32_t>(matchedLeft), static_cast<std::int32_t>(matchedRight));
        rows.push_back({RowChange::Same, i++, j++});
    }
    // Closes the trailing run after the last match.
    gap(static_cast<std::int32_t>(left.count()), static_cast<std::int32_t>(right.count()));
    return rows;
}

std::vector<NameDifference> compareNames(const RenameTable& left, const RenameTable& right) {
    // Each default name once, with the user name of its first entry (the one displayName finds).
    auto byDefault = [](const RenameTable& names) {
        std::vector<const RenameEntry*> order;
        std::unordered_map<std::string, std::string> map;
        for (const RenameEntry& entry : names.entries)
            if (!entry.defaultName.empty() && map.try_emplace(entry.defaultName, entry.userName).second)
                order.push_back(&entry);
        return std::pair{std::move(order), std::move(map)};
    };
    const auto [leftOrder, leftNames] = byDefault(left);
    const auto [rightOrder, rightNames] = byDefault(right);
    std::vector<NameDifference> differences;
    for (const RenameEntry* entry : leftOrder) {
        const auto other = rightNames.find(entry->defaultName);
        // Default names found only on the left are Removed, and differing user names are Changed;
        // identical pairs produce nothing.
        if (other == rightNames.end())
            differences.push_back({RowChange::Removed, entry->defaultName, entry->userName, {}});
        else if (other->second != entry->userName)
            differences.push_back({RowChange::Changed, entry->defaultName, entry->userName, other->second});
    }
    // Added entries follow, in the right table's order.
    for (const RenameEntry* entry : rightOrder)
        if (!leftNames.contains(entry->defaultName))
            differences.push_back({RowChange::Added, entry->defaultName, {}, entry->userName});
    return differences;
}

ProgramComparison comparePrograms(const Program& left, const Program& right, Edition edition) {
    ProgramComparison comparison;
    for (const StoreRef store : programStores(edition)) {
        const ProgramStore& leftStore = left.store(store);
        const ProgramStore& rightStore = right.store(store);
        // Stores that are empty on both sides are skipped without aligning.
        if (leftStore.empty() && rightStore.empty()) continue;
        std::vector<AlignedRow> rows = alignStatements(leftStore, rightStore);
        // Same rows are dropped after alignment, and the rest keep their original indices. A store
        // left with no rows is not listed.
        std::erase_if(rows, [](const AlignedRow& row) { return row.change == RowChange::Same; });
        if (!rows.empty()) comparison.stores.push_back({store, std::move(rows)});
    }
    comparison.names = compareNames(left.names, right.names);
    return comparison;
}

}  // namespace lumio
