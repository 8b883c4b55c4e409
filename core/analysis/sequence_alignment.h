#pragma once
// The longest common subsequence of two sequences, in practice linear: the common head and tail are
// matched first, then Myers' O(ND) difference runs on the rest; where the rest differs too much for
// that within a bounded effort, elements that occur once on each side anchor the match (patience
// diff) and the pieces between anchors are matched the same way. The result is a longest common
// subsequence whenever the sequences differ by at most a few thousand elements.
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
