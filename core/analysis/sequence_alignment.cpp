#include "core/analysis/sequence_alignment.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace lumio {
namespace {

// The whole alignment of two sequences may take this many steps of Myers' search (diagonals visited and
// elements compared) per element of both, and at least kMinimumEffort; pieces left when it is spent are
// split at anchors or replaced whole. Pieces of at most kAlwaysSearched elements are searched anyway:
// they cost at most a few thousand steps each, and anchors leave such gaps between them.
constexpr std::int64_t kEffortPerElement = 20;
constexpr std::int64_t kMinimumEffort = 2'000'000;
constexpr std::int64_t kAlwaysSearched = 64;
// Anchored splits nest at most this deep; below that a piece that still differs is replaced whole.
constexpr int kMaxAnchorDepth = 24;

class Aligner {
public:
    Aligner(std::span<const std::uint64_t> left, std::span<const std::uint64_t> right,
            const std::function<bool(std::uint32_t, std::uint32_t)>& equal)
        : left_(left),
          right_(right),
          equal_(equal),
          budget_(std::max(kMinimumEffort, kEffortPerElement * static_cast<std::int64_t>(left.size() + right.size()))) {}

    void align(std::uint32_t leftBegin, std::uint32_t leftEnd, std::uint32_t rightBegin, std::uint32_t rightEnd,
               int depth) {
        while (leftBegin < leftEnd && rightBegin < rightEnd && same(leftBegin, rightBegin))
            matches_.emplace_back(leftBegin++, rightBegin++);
        std::uint32_t tail = 0;
        while (leftEnd - tail > leftBegin && rightEnd - tail > rightBegin && same(leftEnd - tail - 1, rightEnd - tail - 1))
            ++tail;
        leftEnd -= tail;
        rightEnd -= tail;
        if (leftBegin < leftEnd && rightBegin < rightEnd) {
            if (const auto split = middleSnake(leftBegin, leftEnd, rightBegin, rightEnd)) {
                align(leftBegin, split->first, rightBegin, split->second, depth);
                align(split->first, leftEnd, split->second, rightEnd, depth);
            } else {
                anchored(leftBegin, leftEnd, rightBegin, rightEnd, depth);
            }
        }
        for (std::uint32_t i = 0; i < tail; ++i) matches_.emplace_back(leftEnd + i, rightEnd + i);
    }

    Matches take() { return std::move(matches_); }

private:
    bool same(std::uint32_t i, std::uint32_t j) const { return left_[i] == right_[j] && equal_(i, j); }

    // Myers' linear-space search from both ends at once: the point where the forward and the reverse
    // paths of fewest differences meet, which splits the piece into two that align independently.
    // Nothing when the pieces share no element, or when the effort allowed is spent.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> middleSnake(std::uint32_t leftBegin, std::uint32_t leftEnd,
                                                                       std::uint32_t rightBegin, std::uint32_t rightEnd) {
        const std::int64_t n = leftEnd - leftBegin;
        const std::int64_t m = rightEnd - rightBegin;
        const std::int64_t budget = n + m <= kAlwaysSearched ? INT64_MAX : budget_;
        const std::int64_t maxD = (n + m + 1) / 2;
        const std::int64_t offset = maxD;
        // forward[offset + k]: furthest x on diagonal k = x - y from the start; reverse[offset + k]: the
        // same counted from the end. -1: not reached.
        std::vector<std::int64_t> forward(static_cast<size_t>(2 * maxD + 2), -1);
        std::vector<std::int64_t> reverse(static_cast<size_t>(2 * maxD + 2), -1);
        forward[static_cast<size_t>(offset + 1)] = 0;
        reverse[static_cast<size_t>(offset + 1)] = 0;
        const std::int64_t delta = n - m;
        const bool frontMeets = delta % 2 != 0;
        std::int64_t forwardStart = 0, forwardEnd = 0, reverseStart = 0, reverseEnd = 0;
        auto at = [&](std::vector<std::int64_t>& v, std::int64_t k) -> std::int64_t& { return v[static_cast<size_t>(offset + k)]; };
        auto leftAt = [&](std::int64_t x) { return static_cast<std::uint32_t>(leftBegin + x); };
        auto rightAt = [&](std::int64_t y) { return static_cast<std::uint32_t>(rightBegin + y); };
        for (std::int64_t d = 0; d < maxD; ++d) {
            for (std::int64_t k = -d + forwardStart; k <= d - forwardEnd; k += 2) {
                std::int64_t x = (k == -d || (k != d && at(forward, k - 1) < at(forward, k + 1))) ? at(forward, k + 1)
                                                                                                 : at(forward, k - 1) + 1;
                std::int64_t y = x - k;
                while (x < n && y < m && same(leftAt(x), rightAt(y))) ++x, ++y, ++effort_;
                at(forward, k) = x;
                if (++effort_ > budget) return std::nullopt;
                if (x > n) {
                    forwardEnd += 2;
                } else if (y > m) {
                    forwardStart += 2;
                } else if (frontMeets) {
                    const std::int64_t reverseK = delta - k;
                    if (reverseK >= -maxD && reverseK <= maxD && at(reverse, reverseK) != -1 && x >= n - at(reverse, reverseK))
                        return std::pair{leftAt(x), rightAt(y)};
                }
            }
            for (std::int64_t k = -d + reverseStart; k <= d - reverseEnd; k += 2) {
                std::int64_t x = (k == -d || (k != d && at(reverse, k - 1) < at(reverse, k + 1))) ? at(reverse, k + 1)
                                                                                                 : at(reverse, k - 1) + 1;
                std::int64_t y = x - k;
                while (x < n && y < m && same(leftAt(n - x - 1), rightAt(m - y - 1))) ++x, ++y, ++effort_;
                at(reverse, k) = x;
                if (++effort_ > budget) return std::nullopt;
                if (x > n) {
                    reverseEnd += 2;
                } else if (y > m) {
                    reverseStart += 2;
                } else if (!frontMeets) {
                    const std::int64_t forwardK = delta - k;
                    if (forwardK >= -maxD && forwardK <= maxD && at(forward, forwardK) != -1) {
                        const std::int64_t forwardX = at(forward, forwardK);
                        const std::int64_t forwardY = forwardX - forwardK;
                        if (forwardX >= n - x) return std::pair{leftAt(forwardX), rightAt(forwardY)};
                    }
                }
            }
        }
        return std::nullopt;
    }

    // Elements that occur exactly once on each side, matched in an order both sides agree on (the
    // longest increasing run of their right positions), split the pieces between them.
    void anchored(std::uint32_t leftBegin, std::uint32_t leftEnd, std::uint32_t rightBegin, std::uint32_t rightEnd,
                  int depth) {
        if (depth >= kMaxAnchorDepth) return;
        struct Occurrence {
            std::uint32_t leftCount = 0;
            std::uint32_t rightCount = 0;
            std::uint32_t left = 0;
            std::uint32_t right = 0;
        };
        std::unordered_map<std::uint64_t, Occurrence> occurrences;
        occurrences.reserve(static_cast<size_t>(leftEnd - leftBegin) * 2);
        for (std::uint32_t i = leftBegin; i < leftEnd; ++i) {
            Occurrence& occurrence = occurrences[left_[i]];
            ++occurrence.leftCount;
            occurrence.left = i;
        }
        for (std::uint32_t j = rightBegin; j < rightEnd; ++j) {
            auto found = occurrences.find(right_[j]);
            if (found == occurrences.end()) continue;
            ++found->second.rightCount;
            found->second.right = j;
        }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> candidates;  // (left, right), by left
        for (std::uint32_t i = leftBegin; i < leftEnd; ++i) {
            const Occurrence& occurrence = occurrences[left_[i]];
            if (occurrence.leftCount == 1 && occurrence.rightCount == 1 && equal_(i, occurrence.right))
                candidates.emplace_back(i, occurrence.right);
        }
        if (candidates.empty()) return;

        // Patience sorting: the longest run of candidates whose right positions increase.
        std::vector<size_t> pileTops;
        std::vector<size_t> previous(candidates.size(), SIZE_MAX);
        for (size_t c = 0; c < candidates.size(); ++c) {
            const auto pile = std::lower_bound(pileTops.begin(), pileTops.end(), candidates[c].second,
                                               [&](size_t top, std::uint32_t right) { return candidates[top].second < right; });
            if (pile != pileTops.begin()) previous[c] = *(pile - 1);
            if (pile == pileTops.end())
                pileTops.push_back(c);
            else
                *pile = c;
        }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> anchors;
        for (size_t c = pileTops.back(); c != SIZE_MAX; c = previous[c]) anchors.push_back(candidates[c]);
        std::reverse(anchors.begin(), anchors.end());

        std::uint32_t left = leftBegin;
        std::uint32_t right = rightBegin;
        for (const auto& [anchorLeft, anchorRight] : anchors) {
            align(left, anchorLeft, right, anchorRight, depth + 1);
            matches_.emplace_back(anchorLeft, anchorRight);
            left = anchorLeft + 1;
            right = anchorRight + 1;
        }
        align(left, leftEnd, right, rightEnd, depth + 1);
    }

    std::span<const std::uint64_t> left_;
    std::span<const std::uint64_t> right_;
    const std::function<bool(std::uint32_t, std::uint32_t)>& equal_;
    Matches matches_;
    const std::int64_t budget_;
    std::int64_t effort_ = 0;
};

}  // namespace

Matches longestCommonSubsequence(std::span<const std::uint64_t> leftKeys, std::span<const std::uint64_t> rightKeys,
                                 const std::function<bool(std::uint32_t, std::uint32_t)>& equal) {
    Aligner aligner(leftKeys, rightKeys, equal);
    aligner.align(0, static_cast<std::uint32_t>(leftKeys.size()), 0, static_cast<std::uint32_t>(rightKeys.size()), 0);
    return aligner.take();
}

}  // namespace lumio
