#pragma once
// The longest common subsequence of two sequences, in practice linear: the common head and tail are
// matched first, then Myers' O(ND) search in linear space (from both ends, splitting at the middle)
// runs on the rest. When the sequences differ so much that the search would exceed a bounded effort,
// elements that occur once on each side anchor the match (patience diff) and the pieces between
// anchors are matched the same way, or replaced whole. The result is a longest common subsequence
// whenever the search stays within its effort: for two similar programs of any size.
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace lumio {

// Matched positions (left index, right index), both increasing.
using Matches = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// `leftKeys` and `rightKeys` are hashes of the elements: equal elements have equal keys. `equal`
// tells whether left element i equals right element j; it is asked only when their keys are equal.
Matches longestCommonSubsequence(std::span<const std::uint64_t> leftKeys, std::span<const std::uint64_t> rightKeys,
                                 const std::function<bool(std::uint32_t, std::uint32_t)>& equal);

}  // namespace lumio
