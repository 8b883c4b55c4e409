#include "core/analysis/sequence_alignment.h"

#include <algorithm>
#include <unordered_map>

namespace lumio {
namespace {

// Myers' search is given at most this many steps (D × (N + M)) before the anchored split takes over,
// and never more than kMaxDifferences differences (its trace keeps about D² positions).
constexpr std::int64_t kEffortBudget = 40'000'000;
constexpr std::int64_t kMaxDifferences = 2000;
// Anchored splits nest at most this deep; below that a piece that still differs is matched as a whole
// replacement.
constexpr int kMaxAnchorDepth = 24;

class Aligner {
public:
    Aligner(std::span<const std::uint64_t> left, std::span<const std::uint64_t> right,
            const std::function<bool(std::uint32_t, std::uint32_t)>& equal)
        : left_(left), right_(right), equal_(equal) {}

    void align(std::uint32_t leftBegin, std::uint32_t leftEnd, std::uint32_t rightBegin, std::uint32_t rightEnd,
               int depth) {
        while (leftBegin < leftEnd && rightBegin < rightEnd && same(leftBegin, rightBegin))
            matches_.emplace_back(leftBegin++, rightBegin++);
        std::uint32_t tail = 0;
        while (leftEnd - tail > leftBegin && rightEnd - tail > rightBegin && same(leftEnd - tail - 1, rightEnd - tail - 1))
            ++tail;
        leftEnd -= tail;
        rightEnd -= tail;
        if (leftBegin < leftEnd && rightBegin < rightEnd && !myers(leftBegin, leftEnd, rightBegin, rightEnd))
            anchored(leftBegin, leftEnd, rightBegin, rightEnd, depth);
        for (std::uint32_t i = 0; i < tail; ++i) matches_.emplace_back(leftEnd + i, rightEnd + i);
    }

    Matches take() { return std::move(matches_); }

private:
    bool same(std::uint32_t i, std::uint32_t j) const { return left_[i] == right_[j] && equal_(i, j); }

    // The greedy forward search for the fewest differences, keeping each round's furthest points to
    // walk the path back. False, with nothing matched, when it would exceed the effort allowed.
    bool myers(std::uint32_t leftBegin, std::uint32_t leftEnd, std::uint32_t rightBegin, std::uint32_t rightEnd) {
        const std::int64_t n = leftEnd - leftBegin;
        const std::int64_t m = rightEnd - rightBegin;
        const std::int64_t limit = std::min({n + m, kMaxDifferences, std::max<std::int64_t>(64, kEffortBudget / (n + m))});
        // furthest[offset + k]: the furthest x reached on diagonal k = x - y.
        std::vector<std::int32_t> furthest(static_cast<size_t>(2 * limit + 3), 0);
        const std::int64_t offset = limit + 1;
        std::vector<std::vector<std::int32_t>> trace;
        std::int64_t found = -1;
        for (std::int64_t d = 0; d <= limit && found < 0; ++d) {
            for (std::int64_t k = -d; k <= d; k += 2) {
                const std::int64_t below = furthest[static_cast<size_t>(offset + k - 1)];
                const std::int64_t above = furthest[static_cast<size_t>(offset + k + 1)];
                std::int64_t x = (k == -d || (k != d && below < above)) ? above : below + 1;
                std::int64_t y = x - k;
                while (x < n && y < m && same(static_cast<std::uint32_t>(leftBegin + x), static_cast<std::uint32_t>(rightBegin + y))) {
                    ++x;
                    ++y;
                }
                furthest[static_cast<size_t>(offset + k)] = static_cast<std::int32_t>(x);
                if (x >= n && y >= m) found = d;
            }
            trace.emplace_back(furthest.begin() + (offset - d), furthest.begin() + (offset + d + 1));
        }
        if (found < 0) return false;

        Matches path;
        std::int64_t x = n;
        std::int64_t y = m;
        for (std::int64_t d = found; d > 0; --d) {
            const std::vector<std::int32_t>& previous = trace[static_cast<size_t>(d - 1)];  // diagonals -(d-1)..d-1
            auto at = [&](std::int64_t k) -> std::int64_t { return previous[static_cast<size_t>(k + d - 1)]; };
            const std::int64_t k = x - y;
            const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
            const std::int64_t previousK = down ? k + 1 : k - 1;
            const std::int64_t previousX = at(previousK);
            const std::int64_t previousY = previousX - previousK;
            const std::int64_t startX = down ? previousX : previousX + 1;
            const std::int64_t startY = down ? previousY + 1 : previousY;
            while (x > startX && y > startY) path.emplace_back(static_cast<std::uint32_t>(leftBegin + --x),
                                                                static_cast<std::uint32_t>(rightBegin + --y));
            x = previousX;
            y = previousY;
        }
        while (x > 0 && y > 0) path.emplace_back(static_cast<std::uint32_t>(leftBegin + --x), static_cast<std::uint32_t>(rightBegin + --y));
        matches_.insert(matches_.end(), path.rbegin(), path.rend());
        return true;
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
};

}  // namespace

Matches longestCommonSubsequence(std::span<const std::uint64_t> leftKeys, std::span<const std::uint64_t> rightKeys,
                                 const std::function<bool(std::uint32_t, std::uint32_t)>& equal) {
    Aligner aligner(leftKeys, rightKeys, equal);
    aligner.align(0, static_cast<std::uint32_t>(leftKeys.size()), 0, static_cast<std::uint32_t>(rightKeys.size()), 0);
    return aligner.take();
}

}  // namespace lumio
