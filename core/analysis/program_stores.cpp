/*
 * Builds the list of stores an edition has, in a fixed order, and gives each store a rank and a
 * text key that follow that same order. Each list is built once, on the first call, and handed out
 * by reference after that.
 */
#include "core/analysis/program_stores.h"

namespace lumio {
namespace {

// Main comes first, then every function, and then every thread only for the current edition, so
// the classic list stops after the last function.
std::vector<StoreRef> storesOf(Edition edition) {
    std::vector<StoreRef> stores{StoreRef::main()};
    for (int number = 1; number <= kFunctionCount; ++number) stores.push_back(*StoreRef::function(number));
    if (edition == Edition::Current)
        for (int number = 1; number <= kThreadCount; ++number) stores.push_back(*StoreRef::thread(number));
    return stores;
}

}  // namespace

const std::vector<StoreRef>& programStores(Edition edition) {
    static const std::vector<StoreRef> current = storesOf(Edition::Current);
    static const std::vector<StoreRef> classic = storesOf(Edition::Classic);
    return edition == Edition::Classic ? classic : current;
}

int storeOrder(StoreRef store) {
    switch (store.kind()) {
        case StoreKind::Main: return 0;
        case StoreKind::Function: return store.number();
        // Threads rank after every function: thread 2 ranks kFunctionCount + 2, which is 102 when
        // there are 100 functions.
        case StoreKind::Thread: return kFunctionCount + store.number();
    }
    return 0;
}

std::string storeKey(StoreRef store) {
    switch (store.kind()) {
        case StoreKind::Main: return "main";
        case StoreKind::Function: return "function " + std::to_string(store.number());
        case StoreKind::Thread: return "thread " + std::to_string(store.number());
    }
    return "main";
}

}  // namespace lumio
