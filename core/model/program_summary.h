#pragma once
// What a program image or a store image holds once loaded (statement counts, sizes, names), found by
// walking its records one at a time instead of holding every statement: a check of the largest file
// needs no more memory than the file itself.
#include <array>
#include <cstdint>
#include <vector>

#include "core/edition.h"
#include "core/model/program.h"
#include "core/text/bytes.h"

namespace lumio {

struct StoreSummary {
    size_t statements = 0;
    std::uint32_t imageSize = 0;  // the loaded store's imageSize(), which a save writes
};

// As readImage then count() and imageSize() would give.
StoreSummary summariseStoreImage(ByteView storeImage);

struct ProgramSummary {
    std::uint32_t bodySize = 0;  // programBodySize of the loaded program
    StoreSummary main;
    std::array<StoreSummary, kFunctionCount> functions;
    std::array<StoreSummary, kThreadCount> threads;
    size_t namedCount = 0;  // names.namedCount() of the loaded program
};

// As loadProgramImage then the matching questions would give.
ProgramSummary summariseProgramImage(ByteView image, Edition edition = Edition::Current);

// The threads of a program image that loading it in `edition` drops because the edition has no thread
// stores (a file of the current editor opened in the classic one): how many hold statements, and how
// many statements they hold together. Nothing is dropped in an edition that has threads.
struct DroppedThreads {
    int threads = 0;
    size_t statements = 0;
    explicit operator bool() const { return threads > 0; }
    friend bool operator==(const DroppedThreads&, const DroppedThreads&) = default;
};
DroppedThreads threadsDroppedOnLoad(ByteView image, Edition edition);

// A store whose StoreImage in a program image is longer than a store takes (kMaxStoreImage): loading
// leaves that store empty, and the rest of the program loads.
struct OversizedStore {
    StoreRef store;
    std::uint32_t imageLength = 0;
    friend bool operator==(const OversizedStore&, const OversizedStore&) = default;
};

// Everything loading a program image in `edition` leaves out: the threads of an edition without
// thread stores and the stores too long to load. The program loaded is as loadProgramImage gives it;
// this only says what a later save or write of it would lose for good.
struct DroppedOnLoad {
    DroppedThreads threads;
    std::vector<OversizedStore> oversized;  // main program first, then functions and threads in order
    explicit operator bool() const { return threads || !oversized.empty(); }
    friend bool operator==(const DroppedOnLoad&, const DroppedOnLoad&) = default;
};
DroppedOnLoad droppedOnLoad(ByteView image, Edition edition);

}  // namespace lumio
