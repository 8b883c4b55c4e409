// The clock of a transfer: the one request in flight, sent again after the line's resend time, and the
// counters TransferStatus reports.
#include "core/link/device_session.h"

namespace lumio {

void DeviceSession::sendTimed(Bytes request, bool preamble, Effects& effects) {
    inFlight_ = InFlight{request, preamble, ticks_, false, timing_.resendTicks()};
    sendRequest(std::move(request), preamble, effects);
    byteReceived_ = false;
}

void DeviceSession::answered() {
    if (inFlight_.ticksLeft != 0 && !inFlight_.resent) {
        timing_.answerTimed(static_cast<std::uint32_t>(ticks_ - inFlight_.sentAt));
    }
    inFlight_.ticksLeft = 0;
}

bool DeviceSession::resendDue() { return inFlight_.ticksLeft != 0 && --inFlight_.ticksLeft == 0; }

void DeviceSession::resendInFlight(Effects& effects) {
    timing_.resent();
    inFlight_.resent = true;
    inFlight_.ticksLeft = timing_.resendTicks();
    ++count_.resends;
    sendRequest(inFlight_.request, inFlight_.preamble, effects);
    byteReceived_ = false;
}

void DeviceSession::startCount(TransferKind kind) { count_ = TransferCount{kind, ticks_, 0}; }

void DeviceSession::reportStatus(std::uint32_t blocksDone, std::uint32_t blockTotal, std::uint64_t bytesDone,
                                 std::uint64_t bytesTotal, Effects& effects) {
    TransferStatus status{count_.kind, blocksDone, blockTotal, count_.resends, 0, std::nullopt};
    // Ticks are the only clock: the rate is the average since the transfer began, told once a tick passed.
    const std::uint64_t elapsedTicks = ticks_ - count_.startedAt;
    if (elapsedTicks != 0) {
        const std::uint64_t rate = bytesDone * 10 / elapsedTicks;
        status.bytesPerSecond = static_cast<std::uint32_t>(rate);
        if (rate != 0 && bytesTotal >= bytesDone) {
            status.secondsLeft = static_cast<std::uint32_t>((bytesTotal - bytesDone + rate - 1) / rate);
        }
    }
    effects.push_back(status);
}

}  // namespace lumio
