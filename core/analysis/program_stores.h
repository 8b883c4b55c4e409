#pragma once
// The stores of a program in the order the analysis walks and reports them: the main program,
// functions 1..100, then threads 1..100 (the current edition only).
#include <string>
#include <vector>

#include "core/edition.h"
#include "core/model/store_ref.h"

namespace lumio {

const std::vector<StoreRef>& programStores(Edition edition);
// The store's place in that order: main 0, function k k, thread k 100 + k.
int storeOrder(StoreRef store);
// "main", "function 3", "thread 2": how the command line's JSON output names a store.
std::string storeKey(StoreRef store);

// Where a statement stands: its store and its 0-based index there.
struct StatementPlace {
    StoreRef store;
    std::uint32_t index = 0;
    friend bool operator==(const StatementPlace&, const StatementPlace&) = default;
};

}  // namespace lumio
