/*
 * Maps each harness operation to its command-line name and back, by the operation's position in
 * one name table.
 */
#include "sim/harness/harness_operation.h"

#include <array>

namespace lumio::harness {
namespace {

// The names must stay in enum order, because both lookups below use an operation's underlying
// value as its index here.
constexpr std::array<std::string_view, std::size(kAllHarnessOperations)> kNames = {
    "read-all",    "write-all",     "write-verify", "set-clock",      "read-clock",     "lock",        "unlock",
    "read-address", "write-address", "hardware-info", "hardware-info-2", "learn-radio", "learn-infrared",
};

}  // namespace

std::string_view harnessOperationName(HarnessOperation operation)
{
    return kNames[static_cast<std::size_t>(operation)];
}

std::optional<HarnessOperation> harnessOperationNamed(std::string_view name)
{
    for (std::size_t index = 0; index < kNames.size(); ++index) {
        if (kNames[index] == name)
            return static_cast<HarnessOperation>(index);
    }
    return std::nullopt;
}

}  // namespace lumio::harness
