#pragma once
// When to send a request again: the round-trip estimate of TCP (RFC 6298) in the session's 100 ms ticks.
// Each answer to a request that went out once is timed (an answer to a request sent again could belong to
// either sending, so it is not: Karn's rule). The resend time is SRTT + max(1 tick, 4 x RTTVAR), kept
// within 0.5 s .. 3 s, and doubles after each resend that got no answer, up to 3 s; until an answer has
// been timed it is 3 s, the time a board may take to erase its memory before the first block.
// Ticks are coarse for a fast line (most answers time as 0 ticks), but only the lower bound of 0.5 s
// matters then.
#include <cstdint>

namespace lumio {

inline constexpr int kShortestResendTicks = 5;
inline constexpr int kLongestResendTicks = 30;

class ResendTiming {
public:
    // Ticks from a (re)send to the next resend.
    int resendTicks() const;
    bool timed() const { return timed_; }
    // An answer to a request sent once arrived `ticks` after the request; ends any backing off.
    void answerTimed(std::uint32_t ticks);
    // The request was sent again after resendTicks() without an answer.
    void resent();
    // Forget the estimate: the next resend time is 3 s again.
    void reset() { *this = ResendTiming{}; }

private:
    bool timed_ = false;
    // Both in eighths of a tick.
    std::uint32_t smoothed_ = 0;
    std::uint32_t variation_ = 0;
    int backedOff_ = 0;  // the doubled resend time while backing off, else 0
};

}  // namespace lumio
