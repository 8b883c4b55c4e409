// Reading the whole program, for read all and for the read-back of a verified write. The board keeps a
// cursor: a request with p = 0 sets it to the first block, one with p = 1 moves it on and the reply
// carries the block there (addr 'g' n index(2) total(2) data(n - 4) crc(2)). A lost request and a lost
// reply both leave the editor without a block; only the index of the next reply tells them apart.
#include <algorithm>

#include "core/link/device_session.h"
#include "core/link/link_texts.h"
#include "core/model/program_image.h"

namespace lumio {
namespace {

constexpr std::uint8_t kShortestBlockLength = 5;
constexpr size_t kBlockDataOffset = 7;

}  // namespace

Effects DeviceSession::readAll(ReadOptions options) {
    Effects effects;
    begin(LinkOperation::ReadAll, effects);
    readOptions_ = options;
    timing_.reset();
    startCount(TransferKind::Read);
    startRead(effects);
    return effects;
}

void DeviceSession::startRead(Effects& effects) {
    // A fresh buffer for every read, so a short or total-0 reply is never checked against the leftovers
    // of an earlier transfer.
    clearRead();
    reportStatus(0, 0, 0, 0, effects);
    sendTimed(readProgramRequest(moduleAddress_, 0), true, effects);
}

void DeviceSession::onReadAllFrame(ByteView frame, Effects& effects) { onReadFrame(frame, effects); }

void DeviceSession::onReadFrame(ByteView frame, Effects& effects) {
    const CrcReply reply{frame};
    if (reply.code() != kReadProgramCode) {
        // A block acknowledgement is never an answer to a read: it is a write's, late or repeated (the
        // read-back of a verified write, or a read started right after a write was cancelled).
        if (reply.code() == kBlockCode) return;
        readEnded(effects, std::pair{Outcome::Failed, EndReason::WrongReply});
        return;
    }
    ReadState& read = read_;
    if (reply.length() < kShortestBlockLength) {
        // No block. In answer to the first request the board refuses its program (it may be locked).
        // Later, the board has ended or lost its read (its last reply went astray): read again from the
        // first block. While a restart is out, this may still answer an older request: wait for block 0.
        if (read.expected != 0) {
            answered();
            restartRead(effects);
        } else if (!read.restarted) {
            readEnded(effects, std::pair{Outcome::Refused, EndReason::NoData});
        }
        return;
    }
    const std::uint32_t index = reply.u16(3);
    const std::uint32_t total = reply.u16(5);
    const size_t dataSize = reply.length() - 4u;
    // A block past the end of the image or of the buffer, or of another image, is refused like a wrong
    // reply: nothing is written outside the buffer.
    if ((total != 0 && index >= total) || size_t{index} * kTransferBlockSize + dataSize > kTransferBufferSize ||
        (read.total != 0 && total != read.total)) {
        readEnded(effects, std::pair{Outcome::Failed, EndReason::WrongReply});
        return;
    }
    // Behind the block expected: a repeat, or the answer to a request sent again. After a p = 0 only the
    // first block counts: anything else answers a request from before it.
    if (index < read.expected || (read.expected == 0 && index != 0)) return;

    const size_t offset = size_t{index} * kTransferBlockSize;
    if (read.buffer.size() < offset + dataSize) read.buffer.resize(offset + dataSize, '\0');
    std::copy_n(frame.begin() + kBlockDataOffset, dataSize, read.buffer.begin() + static_cast<std::ptrdiff_t>(offset));
    if (read.held.size() <= index) read.held.resize(index + 1, false);
    if (!read.held[index]) {
        read.held[index] = true;
        ++read.heldCount;
        read.fruitlessRestarts = 0;
    }
    read.total = total;
    answered();
    // Past the block expected: the board moved on after a lost reply. Only blocks still missing in
    // between make the read start again; blocks it holds already need not come again.
    const auto skipped = read.held.begin() + static_cast<std::ptrdiff_t>(read.expected);
    if (index > read.expected && !std::all_of(skipped, read.held.begin() + index, [](bool held) { return held; })) {
        restartRead(effects);
        return;
    }
    read.expected = index + 1;
    read.restarted = false;
    read.ticksSinceTurn = 0;
    // The bar counts the blocks held, so it never moves back after a restart.
    const std::uint32_t position = read.heldCount - 1;
    if (progress_.range != total || progress_.position != position) setProgress(total, position, effects);
    if (total == 0 || read.heldCount == total) {
        readEnded(effects, std::nullopt);
        return;
    }
    readStatus(effects);
    sendTimed(readProgramRequest(moduleAddress_, 1), false, effects);
}

void DeviceSession::restartRead(Effects& effects) {
    if (++read_.fruitlessRestarts > kFruitlessRestartLimit) {
        readEnded(effects, std::pair{Outcome::TimedOut, EndReason::None});
        return;
    }
    read_.expected = 0;
    read_.restarted = true;
    sendTimed(readProgramRequest(moduleAddress_, 0), true, effects);
}

void DeviceSession::readStatus(Effects& effects) {
    reportStatus(read_.heldCount, read_.total, std::uint64_t{read_.heldCount} * kTransferBlockSize,
                 std::uint64_t{read_.total} * kTransferBlockSize, effects);
}

void DeviceSession::readEnded(Effects& effects, std::optional<std::pair<Outcome, EndReason>> failure) {
    if (operation_ == LinkOperation::WriteAll) {
        finishVerify(effects, failure);
        return;
    }
    if (!failure) {
        finishReadAll(effects);
        return;
    }
    setProgress(progress_.range, 0, effects);
    const auto [outcome, reason] = *failure;
    effects.push_back(ShowMessage{outcome == Outcome::TimedOut ? readTimeoutText() : readBadFrameText(), caption::notice()});
    end(outcome, effects, reason);
}

void DeviceSession::finishReadAll(Effects& effects) {
    setProgress(progress_.range, 0, effects);
    Bytes& buffer = read_.buffer;
    // The check reads the first T bytes (T from bytes 2..5) of a zero-filled 500,000-byte buffer: pad the
    // received bytes with zeros that far, no further.
    if (buffer.size() >= 6) {
        const size_t claimed = std::min<size_t>(readU32BigEndian(buffer, 2), kTransferBufferSize);
        if (buffer.size() < claimed) buffer.resize(claimed, '\0');
    }
    const ImageCheck check = checkProgramImage(buffer, config_.edition);
    if (check != ImageCheck::Ok) {
        effects.push_back(ShowMessage{readBadImageText(), caption::notice()});
        end(Outcome::Failed, effects, EndReason::BadImage);
        return;
    }
    const std::uint32_t size = readU32BigEndian(buffer, 2);
    effects.push_back(ImageRead{buffer.substr(0, size)});
    if (readOptions_.reportDone) effects.push_back(ShowMessage{readDoneText(), caption::notice()});
    end(Outcome::Completed, effects);
}

void DeviceSession::tickRead(Effects& effects) {
    if (++read_.ticksSinceTurn >= kGiveUpTicks) {
        readEnded(effects, std::pair{Outcome::TimedOut, EndReason::None});
        return;
    }
    if (!resendDue()) return;
    // The first block asked for again: whatever answers now answers this request.
    if (read_.expected == 0) read_.restarted = false;
    resendInFlight(effects);
    readStatus(effects);
}

}  // namespace lumio
