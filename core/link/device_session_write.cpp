// Writing the whole program: one 50-byte block in flight, acknowledged by the board echoing its index and
// total, sent again on the line's resend time; then, for a verified write, the read-back and the verdict.
#include <optional>
#include <tuple>

#include "core/link/device_session.h"
#include "core/link/link_texts.h"
#include "core/link/write_verify.h"

namespace lumio {

Effects DeviceSession::writeAll(ByteView image, WriteOptions options) {
    Effects effects;
    // Refused before anything changes: a pending operation goes on.
    if (image.size() >= kTransferBufferSize || image.empty()) {
        const bool tooLarge = !image.empty();
        effects.push_back(ShowMessage{tooLarge ? writeTooLargeText(static_cast<std::uint32_t>(image.size())) : writeEmptyText(),
                                      caption::notice()});
        effects.emplace_back(std::in_place_type<OperationEnded>,
                             OperationEnded{LinkOperation::WriteAll, Outcome::Refused,
                                            tooLarge ? EndReason::TooLarge : EndReason::Empty});
        return effects;
    }
    begin(LinkOperation::WriteAll, effects);
    write_.image = Bytes(image);
    write_.verify = options.verify;
    const auto size = static_cast<std::uint32_t>(image.size());
    write_.blockTotal = (size + kTransferBlockSize - 1) / kTransferBlockSize;
    // The board may erase its memory before it acknowledges block 0: 3 s until an answer was timed.
    timing_.reset();
    startCount(TransferKind::Write);
    setProgress(write_.blockTotal, 0, effects);
    writeStatus(effects);
    preambleArmed_ = true;
    sendBlock(effects);
    return effects;
}

void DeviceSession::sendBlock(Effects& effects) {
    const size_t offset = size_t{write_.blockIndex} * kTransferBlockSize;
    const ByteView data = ByteView(write_.image).substr(offset, kTransferBlockSize);
    // Only block 0 carries the preamble, armed by writeAll; a resend of it goes without.
    sendTimed(blockRequest(moduleAddress_, static_cast<std::uint16_t>(write_.blockIndex),
                           static_cast<std::uint16_t>(write_.blockTotal), data),
              false, effects);
}

void DeviceSession::writeStatus(Effects& effects) {
    const std::uint64_t size = write_.image.size();
    reportStatus(write_.blockIndex, write_.blockTotal,
                 std::min<std::uint64_t>(std::uint64_t{write_.blockIndex} * kTransferBlockSize, size), size, effects);
}

void DeviceSession::onWriteAllFrame(ByteView frame, Effects& effects) {
    if (write_.verifying) {
        onReadFrame(frame, effects);
        return;
    }
    const CrcReply reply{frame};
    // A repeated acknowledgement no longer matches: the index has moved on.
    if (reply.code() != kBlockCode || reply.u16(2) != write_.blockIndex || reply.u16(4) != write_.blockTotal) return;
    answered();
    ++write_.blockIndex;
    write_.resendsOfBlock = 0;
    write_.silentTicks = 0;
    setProgress(write_.blockTotal, write_.blockIndex, effects);
    if (write_.blockIndex < write_.blockTotal) {
        writeStatus(effects);
        sendBlock(effects);
        return;
    }
    if (!write_.verify) {
        effects.push_back(ShowMessage{writeDoneText(), caption::notice()});
        setProgress(write_.blockTotal, 0, effects);
        end(Outcome::Completed, effects);
        return;
    }
    // Every block acknowledged: read the program back. "全部数据已写入！" waits for the verdict.
    write_.verifying = true;
    startCount(TransferKind::Verify);
    setProgress(write_.blockTotal, 0, effects);
    startRead(effects);
}

void DeviceSession::tickWrite(Effects& effects) {
    if (write_.verifying) {
        tickRead(effects);
        return;
    }
    if (inFlight_.ticksLeft == 0) return;
    // A board that says nothing fails the write 33 s after its last acknowledgement; one that keeps
    // talking without acknowledging gets a hundred resends of the block.
    if (!byteReceived_) ++write_.silentTicks;
    const bool due = write_.silentTicks < kGiveUpTicks && resendDue();
    if (write_.silentTicks >= kGiveUpTicks || (due && write_.resendsOfBlock >= kResendLimit)) {
        effects.push_back(ShowMessage{writeTimeoutText(), caption::notice()});
        end(Outcome::TimedOut, effects);
        return;
    }
    if (!due) return;
    ++write_.resendsOfBlock;
    resendInFlight(effects);
    writeStatus(effects);
}

void DeviceSession::finishVerify(Effects& effects, std::optional<std::pair<Outcome, EndReason>> failure) {
    const auto size = static_cast<std::uint32_t>(write_.image.size());
    VerifyVerdict verdict{VerifyResult::NotRead, 0, size};
    Outcome outcome = Outcome::Completed;
    EndReason reason = EndReason::None;
    std::string line;
    std::optional<VerifyReadBack> readBack;
    if (failure) {
        std::tie(outcome, reason) = *failure;
        line = verifyNotReadText(outcome);
    } else if (const auto difference = firstDifference(write_.image, read_.buffer)) {
        verdict = VerifyVerdict{VerifyResult::Differs, static_cast<std::uint32_t>(*difference), size};
        outcome = Outcome::Failed;
        reason = EndReason::Mismatch;
        line = verifyMismatchText(*difference);
        readBack = VerifyReadBack{write_.image, read_.buffer, verdict.offset};
    } else {
        verdict.result = VerifyResult::Equal;
        line = verifyOkText(size);
    }
    setProgress(progress_.range, 0, effects);
    if (readBack) effects.push_back(std::move(*readBack));
    // One box for the whole write: the blocks are on the board, and what the read-back found.
    effects.push_back(ShowMessage{writeDoneText() + "\n" + line, caption::notice()});
    end(outcome, effects, reason, verdict);
}

}  // namespace lumio
