/*
 * Keeps the RFC 6298 estimates in eighths of a tick, so the integer averages keep three bits of
 * fraction. resendTicks reads the estimates, answerTimed updates them, and resent backs off.
 */
#include "core/link/resend_timing.h"

#include <algorithm>

namespace lumio {
namespace {

constexpr std::uint32_t kEighths = 8;

int estimatedTicks(std::uint32_t smoothed, std::uint32_t variation) {
    const std::uint32_t eighths = smoothed + std::max(kEighths, 4 * variation);
    // Rounds up to whole ticks. For example, smoothed 16 and variation 1 give 16 + max(8, 4) = 24
    // eighths, which is 3 ticks, then clamped up to 5.
    const auto ticks = static_cast<int>((eighths + kEighths - 1) / kEighths);
    return std::clamp(ticks, kShortestResendTicks, kLongestResendTicks);
}

}  // namespace

int ResendTiming::resendTicks() const {
    if (backedOff_ != 0) return backedOff_;
    return timed_ ? estimatedTicks(smoothed_, variation_) : kLongestResendTicks;
}

void ResendTiming::answerTimed(std::uint32_t ticks) {
    // A sample beyond any resend time says nothing more than the longest one.
    const std::uint32_t sample = std::min<std::uint32_t>(ticks, 8 * kLongestResendTicks) * kEighths;
    if (!timed_) {
        smoothed_ = sample;
        variation_ = sample / 2;
        timed_ = true;
    } else {
        const std::uint32_t deviation = smoothed_ > sample ? smoothed_ - sample : sample - smoothed_;
        variation_ = (3 * variation_ + deviation) / 4;
        smoothed_ = (7 * smoothed_ + sample) / 8;
    }
    backedOff_ = 0;
}

// Doubling from 5 ticks gives 10, then 20, then 30 on every resend after that.
void ResendTiming::resent() { backedOff_ = std::min(2 * resendTicks(), kLongestResendTicks); }

}  // namespace lumio
