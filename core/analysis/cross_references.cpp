/*
 * Builds and queries the table of operand uses. crossReferences gathers each statement's operand
 * roles, store by store, in the edition's store order. It ORs in the flags for run-time chosen
 * calls and starts, then stable-sorts the sites by operand. Both usesOf and operands rely on that
 * sort. ProgramListing renders a store's listing the first time one of its lines is requested and
 * caches it by store order.
 */
#include "core/analysis/cross_references.h"

#include <algorithm>


namespace lumio {

std::span<const UseSite> CrossReferences::usesOf(const Operand& operand) const {
    // equal_range needs sites_ sorted by operand. The comparator is called with the UseSite on
    // either side, so it picks the operand from whichever argument is a UseSite.
    const auto range = std::equal_range(sites_.begin(), sites_.end(), operand, [](const auto& left, const auto& right) {
        if constexpr (std::is_same_v<std::decay_t<decltype(left)>, UseSite>)
            return left.operand < right;
        else
            return left < right.operand;
    });
    return {range.first, range.second};
}

std::vector<Operand> CrossReferences::operands() const {
    std::vector<Operand> operands;
    for (const UseSite& site : sites_)
        if (operands.empty() || !(operands.back() == site.operand)) operands.push_back(site.operand);
    return operands;
}

CrossReferences crossReferences(const Program& program, Edition edition) {
    CrossReferences references;
    StatementRoles roles;
    for (const StoreRef store : programStores(edition)) {
        const ProgramStore& statements = program.store(store);
        for (size_t index = 0; index < statements.count(); ++index) {
            collectOperandRoles(statements[index], edition, roles);
            // The flags are ORed, so a single statement is enough to set them for the whole
            // program.
            references.callsUnknownFunction |= roles.callsUnknownFunction;
            references.startsUnknownThread |= roles.startsUnknownThread;
            for (const OperandUse& use : roles.uses)
                references.sites_.push_back({use.operand, use.role, {store, static_cast<std::uint32_t>(index)}});
        }
    }
    // The sites were gathered in store and statement order, which a stable sort by operand keeps.
    std::stable_sort(references.sites_.begin(), references.sites_.end(),
                     [](const UseSite& left, const UseSite& right) { return left.operand < right.operand; });
    return references;
}

const std::string& ProgramListing::line(const StatementPlace& place) {
    static const std::string none;
    // try_emplace inserts an empty vector only on the first request for a store, and only then is
    // the store rendered.
    auto [entry, added] = stores_.try_emplace(storeOrder(place.store));
    if (added) entry->second = renderListing(program_.store(place.store), context_);
    const std::vector<ListingLine>& lines = entry->second;
    // The static empty string gives a reference that stays valid for indices past the store's end.
    return place.index < lines.size() ? lines[place.index].text : none;
}

}  // namespace lumio
