// shared-write: outputs and global variables written from more than one thread of execution.
#include <bitset>
#include <vector>

#include "core/analysis/check_names.h"
#include "core/analysis/check_rules.h"
#include "core/text/gbk.h"

namespace lumio::analysis {
namespace {

// The contexts a program runs in: the main program (0) and threads 1..100.
constexpr size_t kContextCount = 1 + kThreadCount;
using Contexts = std::bitset<kContextCount>;

// Only outputs and the three global kinds can be written from several contexts. Locals, timers and
// other kinds are never reported.
bool isShared(const Operand& operand) {
    switch (operand.tokenKind()) {
        case TokenKind::Output: case TokenKind::GlobalInteger: case TokenKind::GlobalFloat: case TokenKind::GlobalArray:
            return true;
        default:
            return false;
    }
}

// Function stores fall into context 0 here, but checkSharedWrites never calls this for them; they
// go through the reached table instead.
size_t contextOf(StoreRef store) { return store.kind() == StoreKind::Thread ? static_cast<size_t>(store.number()) : 0; }

// For each function 1..100, the contexts that reach it through calls (directly or through other
// functions).
std::vector<Contexts> callingContexts(const CheckInput& input) {
    std::vector<std::vector<int>> callees(1 + kFunctionCount + kThreadCount);  // by storeOrder
    for (const UseSite& site : input.references.sites())
        if (site.role == OperandRole::Call && site.operand.tokenKind() == TokenKind::Function &&
            site.operand.number >= 1 && site.operand.number <= kFunctionCount)
            callees[static_cast<size_t>(storeOrder(site.place.store))].push_back(site.operand.number);

    // Indexed by function number; slot 0 stays empty.
    std::vector<Contexts> reached(1 + kFunctionCount);
    // An explicit stack gives a depth-first walk. A function is expanded only the first time this
    // context reaches it, so call cycles end. For example, if main calls 2, 2 calls 5 and 5 calls
    // 2, the walk sets bit 0 on 2 and 5, then skips 2 on the second visit.
    auto walk = [&](StoreRef from, size_t context) {
        std::vector<int> pending = callees[static_cast<size_t>(storeOrder(from))];
        while (!pending.empty()) {
            const int function = pending.back();
            pending.pop_back();
            Contexts& contexts = reached[static_cast<size_t>(function)];
            if (contexts.test(context)) continue;
            contexts.set(context);
            const auto& next = callees[static_cast<size_t>(function)];
            pending.insert(pending.end(), next.begin(), next.end());
        }
    };
    walk(StoreRef::main(), 0);
    // Threads are walked only in the Current edition, and only when they have statements.
    if (input.context.edition == Edition::Current)
        for (int number = 1; number <= kThreadCount; ++number)
            if (!input.program.thread(number).empty()) walk(*StoreRef::thread(number), static_cast<size_t>(number));
    return reached;
}

std::string contextNames(const Contexts& contexts, const LangContext& context) {
    std::string names;
    for (size_t index = 0; index < kContextCount; ++index) {
        if (!contexts.test(index)) continue;
        // Names are joined in context order, so the main program always comes first.
        if (!names.empty()) names += toGbk("、");
        names += index == 0 ? StoreRef::main().displayName(context.names)
                            : StoreRef::thread(static_cast<int>(index))->displayName(context.names);
    }
    return names;
}

}  // namespace

void checkSharedWrites(const CheckInput& input, std::vector<Finding>& findings) {
    const std::vector<Contexts> reached = callingContexts(input);
    const std::vector<UseSite>& sites = input.references.sites();
    // Sites are sorted by operand, so each operand's uses form one contiguous run [first, last).
    for (size_t first = 0; first < sites.size();) {
        size_t last = first;
        while (last < sites.size() && sites[last].operand == sites[first].operand) ++last;
        if (isShared(sites[first].operand)) {
            Contexts writers;
            const UseSite* firstWrite = nullptr;
            for (size_t i = first; i < last; ++i) {
                const UseSite& site = sites[i];
                if (site.role != OperandRole::Write) continue;
                const StoreRef store = site.place.store;
                const Contexts before = writers;
                // A write inside a function counts for every context that reaches it; a function
                // that nothing reaches adds no context.
                if (store.kind() == StoreKind::Function)
                    writers |= reached[static_cast<size_t>(store.number())];
                else
                    writers.set(contextOf(store));
                if (!firstWrite && writers != before) firstWrite = &site;
            }
            // For example, a global integer written in main and in function 4, which thread 2
            // calls, gives contexts {0, 2} and is reported.
            if (writers.count() > 1)
                findings.push_back(finding("shared-write", firstWrite->place,
                                           namedOperand(sites[first].operand, input.context) + toGbk("被多个线程写入：") +
                                               contextNames(writers, input.context)));
        }
        first = last;
    }
}

}  // namespace lumio::analysis
