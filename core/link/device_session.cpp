/*
 * Drives one link as a state machine the caller steps. begin or startSingleReply selects an
 * operation, receive feeds bytes, tick advances time, and cancel and linkLost stop early. Every
 * step returns an Effects list to carry out instead of acting itself. A per-operation route
 * decides how bytes are assembled and which handler gets each finished frame. The session's shared
 * state is operation_, the armed preamble, the no-answer countdown and the progress bar. end
 * always returns the session to Idle.
 */
#include "core/link/device_session.h"

#include <algorithm>

#include "core/link/firmware_texts.h"
#include "core/link/link_texts.h"

namespace lumio {

// How received bytes are taken while an operation is pending. The wizard's commands go to relay
// boards, which answer with an 8-byte status frame (0x22 ... sum) rather than a CRC frame: while it
// waits, both are assembled.
enum class Intake : std::uint8_t { Terminal, CrcFrames, AddressReply, CrcOrRelayStatus };

// One row of the dispatch table: the operation, how its incoming bytes are assembled, the member
// handler a finished frame goes to (null drops frames), and whether the no-answer countdown runs.
struct DeviceSession::Route {
    LinkOperation operation;
    Intake intake;
    void (DeviceSession::*onFrame)(ByteView frame, Effects& effects);
    // A single request with at most one reply: the no-answer note applies.
    bool singleReply;
};

const DeviceSession::Route& DeviceSession::routeOf(LinkOperation operation) {
    // The dispatch table of the link. The firmware upgrade's handler and the terminal and wizard sends
    // join here; an operation without a handler ignores the frames it assembles.
    static constexpr Route kRoutes[] = {
        {LinkOperation::Idle, Intake::Terminal, nullptr, false},
        {LinkOperation::ReadAll, Intake::CrcFrames, &DeviceSession::onReadAllFrame, false},
        {LinkOperation::WriteAll, Intake::CrcFrames, &DeviceSession::onWriteAllFrame, false},
        {LinkOperation::ReadClock, Intake::CrcFrames, &DeviceSession::onReadClockFrame, true},
        {LinkOperation::LearnRadio, Intake::CrcFrames, &DeviceSession::onLearnFrame, true},
        {LinkOperation::Encrypt, Intake::CrcFrames, &DeviceSession::onPasswordFrame, true},
        {LinkOperation::Decrypt, Intake::CrcFrames, &DeviceSession::onPasswordFrame, true},
        {LinkOperation::LearnUniversalIr, Intake::CrcFrames, &DeviceSession::onLearnFrame, true},
        {LinkOperation::ReadAddress, Intake::AddressReply, &DeviceSession::onAddressFrame, true},
        {LinkOperation::HardwareInfo, Intake::CrcFrames, &DeviceSession::onHardwareInfoFrame, true},
        {LinkOperation::WizardSend, Intake::CrcOrRelayStatus, &DeviceSession::onWizardFrame, false},
        {LinkOperation::DebugTerminal, Intake::Terminal, nullptr, false},
        {LinkOperation::HardwareInfo2, Intake::CrcFrames, &DeviceSession::onHardwareInfo2Frame, true},
        {LinkOperation::FirmwareUpgrade, Intake::CrcFrames, &DeviceSession::onFirmwareFrame, false},
        {LinkOperation::RelayTestPanel, Intake::AddressReply, &DeviceSession::onRelayPanelFrame, false},
    };
    const auto found = std::ranges::find(kRoutes, operation, &Route::operation);
    // An operation without a row falls back to the Idle row, so its bytes pass to the terminal
    // untouched.
    return found != std::end(kRoutes) ? *found : kRoutes[0];
}

DeviceSession::DeviceSession(DeviceSessionConfig config)
    : config_(std::move(config)),
      preamble_(attentionPreamble(config_.preambleIdentification)),
      moduleAddress_(config_.moduleAddress) {}

const Bytes& DeviceSession::learnedCode(RemoteCodeKind kind) const {
    return learned_[learnedSlot(kind)];
}

// The flag is cleared before the preamble is inserted, so only the first frame after arming
// carries it. Later frames go out bare until sendRequest arms it again.
void DeviceSession::sendFrame(Bytes frame, Effects& effects) {
    if (preambleArmed_) {
        preambleArmed_ = false;
        frame.insert(0, preamble_);
    }
    effects.push_back(SendBytes{std::move(frame)});
}

// Passing false leaves an earlier arming in place. The assembler is told of the new request before
// the frame is queued.
void DeviceSession::sendRequest(Bytes frame, bool armPreamble, Effects& effects) {
    if (armPreamble) preambleArmed_ = true;
    assembler_.requestSent();
    sendFrame(std::move(frame), effects);
}

bool DeviceSession::isTransfer() const { return lumio::isTransfer(operation_); }

// A running operation other than Idle or DebugTerminal is first reported as Replaced, with its
// note and a bar reset to 0. All per-operation state is then cleared. The no-answer countdown is
// set only for single-reply routes, and operation_ is assigned last.
void DeviceSession::begin(LinkOperation operation, Effects& effects) {
    if (operation_ != LinkOperation::Idle && operation_ != LinkOperation::DebugTerminal) {
        if (const auto text = replacedText()) effects.push_back(ShowNote{*text});
        if (isTransfer() && progress_.position != 0) setProgress(progress_.range, 0, effects);
        effects.emplace_back(std::in_place_type<OperationEnded>, OperationEnded{operation_, Outcome::Replaced});
    }
    clearWrite();
    clearRead();
    inFlight_ = InFlight{};
    upgrade_ = UpgradeState{};
    noAnswerTicks_ = routeOf(operation).singleReply ? kNoAnswerTicks : 0;
    operation_ = operation;
}

std::optional<std::string> DeviceSession::replacedText() const {
    switch (operation_) {
    case LinkOperation::ReadAll: return readReplacedText();
    case LinkOperation::WriteAll: return write_.verifying ? verifyReplacedText() : writeReplacedText();
    // The descriptor goes out once the user confirmed: from then on the board may hold part of an image.
    case LinkOperation::FirmwareUpgrade: return upgrade_.blockTotal != 0 ? firmwareReplacedText() : firmwareReplacedNote();
    default: return std::nullopt;
    }
}

// OperationEnded is queued while operation_ still names the ending operation; only after that does
// the session return to Idle and drop its state.
void DeviceSession::end(Outcome outcome, Effects& effects, EndReason reason, std::optional<VerifyVerdict> verdict) {
    // The bar goes back to 0 after every transfer, whatever its outcome.
    if (isTransfer() && progress_.position != 0) setProgress(progress_.range, 0, effects);
    effects.emplace_back(std::in_place_type<OperationEnded>, OperationEnded{operation_, outcome, reason, verdict});
    operation_ = LinkOperation::Idle;
    noAnswerTicks_ = 0;
    inFlight_ = InFlight{};
    clearWrite();
    clearRead();
}

void DeviceSession::setProgress(std::uint32_t range, std::uint32_t position, Effects& effects) {
    progress_ = Progress{range, position};
    effects.emplace_back(std::in_place_type<Progress>, progress_);
}

// The request is always armed, so it leaves with the attention preamble in front.
Effects DeviceSession::startSingleReply(LinkOperation operation, Bytes request) {
    Effects effects;
    begin(operation, effects);
    sendRequest(std::move(request), true, effects);
    return effects;
}

Effects DeviceSession::receive(ByteView bytes) {
    Effects effects;
    for (char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        byteReceived_ = true;
        // The route is looked up for every byte, so a handler that ends or replaces the operation
        // switches the intake for the rest of the same chunk.
        const Route& route = routeOf(operation_);
        if (route.intake == Intake::Terminal) {
            // Consecutive terminal bytes merge into one TerminalBytes effect; a new one starts
            // when another effect was queued in between.
            if (effects.empty() || !std::holds_alternative<TerminalBytes>(effects.back())) {
                effects.push_back(TerminalBytes{});
            }
            std::get<TerminalBytes>(effects.back()).bytes.push_back(c);
            continue;
        }
        std::optional<ByteView> frame = route.intake == Intake::AddressReply ? assembler_.pushAddress(byte)
                                                                             : assembler_.pushCrc(byte, moduleAddress_);
        // Both assemblers see every byte. When a CRC frame and a relay status frame complete on
        // the same byte, the CRC frame is handled.
        if (route.intake == Intake::CrcOrRelayStatus) {
            const std::optional<ByteView> status = statusAssembler_.push(byte);
            if (!frame) frame = status;
        }
        if (frame && route.onFrame) (this->*route.onFrame)(*frame, effects);
    }
    return effects;
}

// Read and write ticks run only during their operations. The no-answer and firmware ticks run on
// every call and check the operation themselves.
Effects DeviceSession::tick() {
    Effects effects;
    ++ticks_;
    if (operation_ == LinkOperation::ReadAll) tickRead(effects);
    if (operation_ == LinkOperation::WriteAll) tickWrite(effects);
    tickNoAnswer(effects);
    tickFirmware(effects);
    return effects;
}

void DeviceSession::tickNoAnswer(Effects& effects) {
    if (noAnswerTicks_ == 0 || !routeOf(operation_).singleReply) return;
    // The note comes on the tick that brings the count from 1 to 0, so it shows once per begin.
    // The operation stays pending after it.
    if (--noAnswerTicks_ == 0)
        effects.push_back(ShowNote{learning() ? learnNoSignalText(moduleAddress_) : noAnswerText(moduleAddress_)});
}

// Each branch ends the operation through the path that fits it: verify and firmware use their own
// finishers, and every other operation goes through end as Cancelled. Idle and the terminal give
// no effects.
Effects DeviceSession::cancel() {
    Effects effects;
    switch (operation_) {
    case LinkOperation::Idle:
    case LinkOperation::DebugTerminal:
        break;
    case LinkOperation::ReadAll:
        // Nothing was handed over: the editor's program is as it was.
        effects.push_back(ShowNote{readCancelledText()});
        end(Outcome::Cancelled, effects);
        break;
    case LinkOperation::WriteAll:
        if (write_.verifying) {
            finishVerify(effects, std::pair{Outcome::Cancelled, EndReason::None});
        } else {
            effects.push_back(ShowMessage{writeCancelledText(), caption::warning()});
            end(Outcome::Cancelled, effects);
        }
        break;
    case LinkOperation::FirmwareUpgrade:
        cancelFirmware(effects);
        break;
    default:
        // A single reply or a panel: nothing half done to tell of.
        end(Outcome::Cancelled, effects);
        break;
    }
    return effects;
}

Effects DeviceSession::linkLost() {
    Effects effects;
    // Whatever was on its way is gone with the pipe.
    preambleArmed_ = false;
    byteReceived_ = false;
    assembler_.requestSent();
    baudRestoreCountdown_ = 0;
    if (operation_ == LinkOperation::Idle || operation_ == LinkOperation::DebugTerminal) return effects;
    if (operation_ == LinkOperation::WriteAll && write_.verifying) {
        // A verify in progress ends through finishVerify, which returns before the general
        // link-lost message is queued.
        finishVerify(effects, std::pair{Outcome::LinkLost, EndReason::None});
        return effects;
    }
    effects.push_back(ShowMessage{linkLostText(), caption::notice()});
    if (operation_ == LinkOperation::FirmwareUpgrade) {
        endFirmware(Outcome::LinkLost, effects);
    } else {
        end(Outcome::LinkLost, effects);
    }
    return effects;
}

}  // namespace lumio
