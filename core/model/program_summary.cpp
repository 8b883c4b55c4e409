/*
 * Works out what loading a program image would give without building any statements. It walks each
 * store's records one at a time and sums the lengths they would be written back at.
 * summariseProgramImage adds these into the body size a later save would write, and the
 * dropped-on-load functions report the thread stores and oversized stores that loading leaves out.
 */
#include "core/model/program_summary.h"

#include "core/lang/operands/naming.h"
#include "core/model/program_image.h"
#include "core/model/program_store.h"
#include "core/model/store_ref.h"

namespace lumio {

StoreSummary summariseStoreImage(ByteView storeImage) {
    StoreSummary summary;
    // A record is written back at the length its statement gives, which can differ from the length
    // it was read with (a comment beyond 63 bytes, a parameter length beyond the record).
    summary.statements = forEachStoreRecord(storeImage, [&](ByteView record) {
        summary.imageSize += static_cast<std::uint32_t>(rewrittenRecordLength(record));
    });
    // The store header is counted only for a store that holds statements, so an empty store adds
    // nothing to the body size.
    if (summary.statements > 0) summary.imageSize += static_cast<std::uint32_t>(kStoreHeaderSize);
    return summary;
}

ProgramSummary summariseProgramImage(ByteView image, Edition edition) {
    const ProgramImageItems items = findProgramImageItems(image, edition);
    ProgramSummary summary;
    summary.main = summariseStoreImage(items.main);
    summary.bodySize = summary.main.imageSize;
    for (size_t i = 0; i < items.functions.size(); ++i) {
        summary.functions[i] = summariseStoreImage(items.functions[i]);
        summary.bodySize += summary.functions[i].imageSize;
    }
    for (size_t i = 0; i < items.threads.size(); ++i) {
        summary.threads[i] = summariseStoreImage(items.threads[i]);
        summary.bodySize += summary.threads[i].imageSize;
    }
    // The names are loaded and exported again, so the size counted is that of the text a save
    // would write, not that of the stored block.
    const RenameTable names = loadedNames(items.namesText, edition);
    summary.namedCount = names.namedCount();
    const size_t namesText = exportNames(names).size();
    if (namesText > 0) summary.bodySize += static_cast<std::uint32_t>(namesText + kStoreHeaderSize);
    return summary;
}

DroppedThreads threadsDroppedOnLoad(ByteView image, Edition edition) {
    DroppedThreads dropped;
    if (hasThreads(edition)) return dropped;
    // The image is read as the current edition because, for the classic edition,
    // findProgramImageItems leaves every thread empty.
    for (ByteView thread : findProgramImageItems(image, Edition::Current).threads) {
        const size_t statements = summariseStoreImage(thread).statements;
        if (statements == 0) continue;
        ++dropped.threads;
        dropped.statements += statements;
    }
    return dropped;
}

DroppedOnLoad droppedOnLoad(ByteView image, Edition edition) {
    DroppedOnLoad dropped;
    dropped.threads = threadsDroppedOnLoad(image, edition);
    const ProgramImageItems items = findProgramImageItems(image, edition);
    // The item a store is loaded from is the last one with its id (findProgramImageItems).
    const auto note = [&](StoreRef store) {
        const ByteView item = items.store(store);
        if (item.size() > kMaxStoreImage) dropped.oversized.push_back({store, static_cast<std::uint32_t>(item.size())});
    };
    note(StoreRef::main());
    for (int k = 1; k <= kFunctionCount; ++k) note(*StoreRef::function(k));
    if (hasThreads(edition))
        for (int k = 1; k <= kThreadCount; ++k) note(*StoreRef::thread(k));
    return dropped;
}

}  // namespace lumio
