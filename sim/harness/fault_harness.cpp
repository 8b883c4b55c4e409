/*
 * Runs one harness case: a DeviceSession talks through a VirtualLine and a FaultInjector to a
 * simulated BoardModel, all in virtual milliseconds, and the result is then checked against what
 * the board holds or sent. HarnessRun::run starts the operation, then loops, each time stepping to
 * the next tick, line arrival or interruption moment. It delivers due bytes both ways, ticks the
 * session every 100 ms and checks time budgets, while carryOut records every effect into Observed.
 * After the loop, watchAfterEnd checks that the session stays quiet, and judge turns Observed and
 * the board state into success, an ending text and at most one violation, the first one recorded.
 */
#include "sim/harness/fault_harness.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

#include "core/link/device_session.h"
#include "core/link/link_texts.h"
#include "core/link/transfer_status_text.h"
#include "core/link/write_verify.h"
#include "core/text/gbk.h"
#include "sim/board_frames.h"
#include "sim/board_image.h"
#include "sim/board_model.h"
#include "sim/fault_injector.h"
#include "sim/harness/virtual_line.h"

namespace lumio::harness {
namespace {

// Period of the session's tick; every budget below is in milliseconds and carries two ticks of
// slack.
constexpr std::uint64_t kTick = 100;
// A write whose board said nothing since the last acknowledgement fails 33 s after it; one that kept
// talking gets up to a hundred resends, at most 3 s apart.
constexpr std::uint64_t kSilentWriteBudget = kGiveUpTicks * kTick + 2 * kTick;
// The factor counts the first send plus each resend, each waiting at most the longest resend gap.
constexpr std::uint64_t kChattyWriteBudget = (kResendLimit + 1) * kLongestResendTicks * kTick + 2 * kTick;
// A read (and the read-back of a verified write) gives up 33 s after its last block taken in turn.
constexpr std::uint64_t kReadBudget = kGiveUpTicks * kTick + 2 * kTick;
// A single-reply command must end or show its note within 3.2 s of the start.
constexpr std::uint64_t kNoAnswerBudget = 3000 + 2 * kTick;
// Ticks watched after an operation ended: it must send nothing more.
constexpr int kTicksWatchedAfterEnd = 40;
// Nothing the harness drives may take longer than this.
constexpr std::uint64_t kHardLimit = 2'000'000;

// Used both as the password a Lock sends and as the board's starting password in Unlock cases, so
// an unlock always offers the right one.
const Bytes kPassword = "lumio123";
// Differs from the board's default address 1, so judge can tell whether the write was taken.
constexpr std::uint8_t kNewAddress = 7;

Bytes toCore(sim::ByteView bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

sim::Bytes toSim(ByteView bytes)
{
    return sim::Bytes(bytes.begin(), bytes.end());
}

// A valid program image of the given size whose body is drawn from the seed.
sim::Bytes imageFor(const HarnessCase& harnessCase)
{
    // The seed is mixed so this stream differs from the other streams drawn from the same seed.
    // The body is 16 bytes shorter than the requested size and empty below 16, e.g. size 1040
    // gives a 1024-byte body.
    sim::SeededRandom random(harnessCase.schedule.seed * 31 + 7);
    sim::Bytes body(std::max<std::uint32_t>(harnessCase.imageSize, 16) - 16);
    for (std::uint8_t& byte : body)
        byte = static_cast<std::uint8_t>(random.next() >> 56);
    return sim::programImageWithBody(body);
}

// Years run 2000 to 2059 and days 1 to 28, so every month is valid; the weekday is drawn on its
// own and need not match the date.
std::tm localTimeFor(std::uint64_t seed)
{
    sim::SeededRandom random(seed + 11);
    std::tm time{};
    time.tm_year = 100 + static_cast<int>(random.below(60));
    time.tm_mon = static_cast<int>(random.below(12));
    time.tm_mday = 1 + static_cast<int>(random.below(28));
    time.tm_hour = static_cast<int>(random.below(24));
    time.tm_min = static_cast<int>(random.below(60));
    time.tm_sec = static_cast<int>(random.below(60));
    time.tm_wday = static_cast<int>(random.below(7));
    return time;
}

// Session texts are GBK; the trace and the ending text are UTF-8.
std::string printable(ByteView gbk)
{
    return toUtf8(gbk);
}

// The three block transfers; everything else is a single request.
bool isTransfer(HarnessOperation operation)
{
    return operation == HarnessOperation::ReadAll || operation == HarnessOperation::WriteAll ||
           operation == HarnessOperation::WriteVerify;
}

// Everything the session told its caller during the case.
struct Observed {
    std::vector<std::string> messages;
    // noteAt keeps the moment of the first note only.
    bool noteShown = false;
    std::uint64_t noteAt = 0;
    // Set by the first OperationEnded; a second one is a violation.
    std::optional<OperationEnded> ended;
    std::uint64_t endedAt = 0;
    std::optional<Bytes> imageRead;
    std::optional<OpenReport> report;
    std::optional<CodeLearned> learned;
    std::uint32_t progressPosition = 0;
};

// State of one case; run is meant to be called once per object.
class HarnessRun {
public:
    // image_ is declared before board_, so it is built first and boardConfig can read it.
    HarnessRun(const HarnessCase& harnessCase, bool keepTrace)
        : case_(harnessCase), keepTrace_(keepTrace), image_(imageFor(harnessCase)), board_(boardConfig()),
          injector_(harnessCase.schedule)
    {
    }

    HarnessResult run();
    void setBoardExtension(std::unique_ptr<sim::BoardExtension> extension) { board_.setExtension(std::move(extension)); }

private:
    sim::BoardConfig boardConfig() const;
    Effects start();
    void carryOut(const Effects& effects);
    void deliverToBoard(const sim::Bytes& bytes);
    void deliverToEditor(const sim::Bytes& bytes);
    void interrupt();
    void cutLine(const char* why);
    bool finished() const;
    void checkBudget();
    void watchAfterEnd();
    void judge(HarnessResult& result);
    void note(const std::string& line);
    // Only the first violation is kept, so the report names the earliest fault found.
    void violate(std::string what)
    {
        if (violation_.empty())
            violation_ = std::move(what);
    }

    const HarnessCase& case_;
    bool keepTrace_;
    sim::Bytes image_;
    sim::BoardModel board_;
    sim::FaultInjector injector_;
    DeviceSession session_;
    VirtualLine line_;
    Observed observed_;
    std::vector<sim::Bytes> boardReplies_;  // every frame the board sent, before any fault
    std::uint64_t now_ = 0;
    std::uint64_t startedAt_ = 0;
    std::uint64_t lastProgressAt_ = 0;       // start, an accepted block or acknowledgement
    // Chooses between the chatty and the silent write budget in checkBudget.
    bool editorHeardSinceProgress_ = false;
    // Start of the silence after which a torn request on the board is given up.
    std::uint64_t lastBytesToBoardAt_ = 0;
    bool interrupted_ = false;
    // Captured before cancelling or cutting, since afterwards the session is no longer pending.
    bool pendingWhenInterrupted_ = false;
    // Keeps a scheduled disconnect from cutting a line already cut.
    bool lineCut_ = false;
    // Only set for SetClock; judge compares each clock the board took with it.
    std::tm clockSent_{};
    std::string violation_;
    std::string trace_;
};

// Only a ReadAll board starts with the image, so the read has something to fetch, and only an
// Unlock board starts locked. The clock comes from seed+1, a different stream from the one
// SetClock sends; a payload the board clock rejects leaves a default clock.
sim::BoardConfig HarnessRun::boardConfig() const
{
    sim::BoardConfig config;
    if (case_.operation == HarnessOperation::ReadAll)
        config.program = image_;
    if (case_.operation == HarnessOperation::Unlock)
        config.password = toSim(kPassword);
    const std::tm time = localTimeFor(case_.schedule.seed + 1);
    config.clock = sim::BoardClock::fromPayload(toSim(clockPayload(time))).value_or(sim::BoardClock{});
    return config;
}

// Each operation maps to one session call; WriteVerify is writeAll with verification switched on.
Effects HarnessRun::start()
{
    switch (case_.operation) {
    case HarnessOperation::ReadAll:
        return session_.readAll();
    case HarnessOperation::WriteAll:
        return session_.writeAll(toCore(image_));
    case HarnessOperation::WriteVerify:
        return session_.writeAll(toCore(image_), WriteOptions{true});
    case HarnessOperation::SetClock:
        clockSent_ = localTimeFor(case_.schedule.seed);
        return session_.setClock(clockSent_);
    case HarnessOperation::ReadClock:
        return session_.readClock();
    case HarnessOperation::Lock:
        return session_.encrypt(kPassword);
    case HarnessOperation::Unlock:
        return session_.decrypt(kPassword);
    case HarnessOperation::ReadAddress:
        return session_.readAddress();
    case HarnessOperation::WriteAddress:
        session_.setModuleAddress(kNewAddress);
        return session_.writeAddress();
    case HarnessOperation::HardwareInfo:
        return session_.hardwareInfo();
    case HarnessOperation::HardwareInfo2:
        return session_.hardwareInfo2();
    case HarnessOperation::LearnRadio:
        return session_.learnRemote(RemoteCodeKind::Radio);
    case HarnessOperation::LearnInfrared:
        return session_.learnRemote(RemoteCodeKind::UniversalIr);
    }
    // Reached only for a value outside the enum: nothing is sent and the case runs until a budget
    // or the hard limit stops it.
    return {};
}

void HarnessRun::note(const std::string& line)
{
    // Lines are stamped with virtual milliseconds; without a trace nothing is built.
    if (keepTrace_)
        trace_ += std::to_string(now_) + " ms  " + line + "\n";
}

// Outgoing bytes pass through the injector before they go onto the line at the current moment, so
// faults act on what the editor sends.
void HarnessRun::carryOut(const Effects& effects)
{
    for (const Effect& effect : effects) {
        if (const auto* send = std::get_if<SendBytes>(&effect)) {
            note("editor sends " + sim::hexText(toSim(send->bytes)));
            line_.send(sim::Direction::ToBoard, injector_.pass(sim::Direction::ToBoard, toSim(send->bytes)), now_);
        } else if (const auto* message = std::get_if<ShowMessage>(&effect)) {
            note("message: " + printable(message->text));
            observed_.messages.push_back(message->text);
        } else if (const auto* shown = std::get_if<ShowNote>(&effect)) {
            note("note: " + printable(shown->text));
            if (!observed_.noteShown)
                observed_.noteAt = now_;
            observed_.noteShown = true;
        } else if (const auto* progress = std::get_if<Progress>(&effect)) {
            observed_.progressPosition = progress->position;
        } else if (const auto* status = std::get_if<TransferStatus>(&effect)) {
            // The status text is only formatted when a trace is kept.
            if (keepTrace_)
                note("status: " + printable(transferStatusText(*status)));
        } else if (const auto* read = std::get_if<ImageRead>(&effect)) {
            note("image read, " + std::to_string(read->image.size()) + " bytes");
            observed_.imageRead = read->image;
        } else if (const auto* report = std::get_if<OpenReport>(&effect)) {
            note("report opened");
            observed_.report = *report;
        } else if (const auto* learned = std::get_if<CodeLearned>(&effect)) {
            note("code learned " + sim::hexText(toSim(learned->code)));
            observed_.learned = *learned;
        } else if (const auto* ended = std::get_if<OperationEnded>(&effect)) {
            note(std::string("ended ") + linkOperationName(ended->operation) + " " + outcomeName(ended->outcome) + " " +
                 endReasonName(ended->reason));
            if (observed_.ended)
                violate("the operation ended twice");
            observed_.ended = *ended;
            observed_.endedAt = now_;
        }
    }
}

// Each reply is kept as the board sent it, before the injector, so judge can tell frames the
// editor made up or misread from real ones.
void HarnessRun::deliverToBoard(const sim::Bytes& bytes)
{
    lastBytesToBoardAt_ = now_;
    const sim::Exchange exchange = board_.receive(bytes);
    for (const sim::InboundRecord& record : exchange.inbound)
        note("board takes " + sim::hexText(record.bytes) + " | " + record.note);
    for (const sim::Bytes& reply : exchange.replies) {
        note("board replies " + sim::hexText(reply));
        boardReplies_.push_back(reply);
        line_.send(sim::Direction::FromBoard, injector_.pass(sim::Direction::FromBoard, reply), now_);
    }
}

void HarnessRun::deliverToEditor(const sim::Bytes& bytes)
{
    note("editor receives " + sim::hexText(bytes));
    editorHeardSinceProgress_ = true;
    const Effects effects = session_.receive(toCore(bytes));
    carryOut(effects);
    // The session took a block or an acknowledgement exactly when its answer to these bytes moves the bar
    // or reports where the transfer stands.
    const bool progressed = std::any_of(effects.begin(), effects.end(), [](const Effect& effect) {
        return std::holds_alternative<Progress>(effect) || std::holds_alternative<TransferStatus>(effect);
    });
    if (progressed) {
        lastProgressAt_ = now_;
        // Bytes that came in the same piece after an acknowledgement count as the board talking after it.
        constexpr std::size_t kAcknowledgementLength = 8;
        // An 8-byte piece holding only the acknowledgement clears the flag; a 20-byte piece means
        // the board said more after it, so the chatty budget applies.
        editorHeardSinceProgress_ = bytes.size() > kAcknowledgementLength;
    }
}

// A cancel goes through the session; a link loss cuts the line, which also tells the session.
void HarnessRun::interrupt()
{
    interrupted_ = true;
    pendingWhenInterrupted_ = !observed_.ended && session_.operation() != LinkOperation::Idle;
    if (case_.interruption == Interruption::Cancel) {
        note("the user cancels");
        carryOut(session_.cancel());
    } else {
        cutLine("the link goes away");
    }
}

void HarnessRun::cutLine(const char* why)
{
    // Set first so the scheduled disconnect in run does not cut the line a second time.
    lineCut_ = true;
    note(why);
    line_.cut();
    // The session learns of the loss only after the line is cut, so nothing queued can still reach
    // it.
    carryOut(session_.linkLost());
}

bool HarnessRun::finished() const
{
    switch (case_.operation) {
    case HarnessOperation::SetClock:
    case HarnessOperation::WriteAddress:
        // Nothing is awaited: done when nothing more is on its way.
        return line_.empty();
    case HarnessOperation::ReadAll:
    case HarnessOperation::WriteAll:
    case HarnessOperation::WriteVerify:
        return observed_.ended.has_value();
    default:
        // A single-reply command without an answer stays pending after its note; once nothing more can
        // arrive, that is how it ends.
        return observed_.ended.has_value() || (observed_.noteShown && line_.empty());
    }
}

// Time is measured from the last progress. During a verified write's read-back the read budget
// applies, otherwise the write budget depends on whether the board kept talking. SetClock and
// WriteAddress await nothing and have no budget.
void HarnessRun::checkBudget()
{
    const std::uint64_t since = now_ - lastProgressAt_;
    switch (case_.operation) {
    case HarnessOperation::WriteAll:
    case HarnessOperation::WriteVerify:
        if (session_.verifying()) {
            if (since > kReadBudget)
                violate("the read-back went on " + std::to_string(since) + " ms after its last block");
        } else if (since > (editorHeardSinceProgress_ ? kChattyWriteBudget : kSilentWriteBudget)) {
            violate("the write went on " + std::to_string(since) + " ms after its last acknowledgement");
        }
        break;
    case HarnessOperation::ReadAll:
        if (since > kReadBudget)
            violate("the read went on " + std::to_string(since) + " ms after its last block");
        break;
    case HarnessOperation::SetClock:
    case HarnessOperation::WriteAddress:
        break;
    default:
        if (!observed_.ended && !observed_.noteShown && now_ - startedAt_ > kNoAnswerBudget)
            violate("no answer and no note " + std::to_string(now_ - startedAt_) + " ms after the request");
        break;
    }
}

// 40 ticks of 100 ms give four virtual seconds; only the session is ticked, and any send in that
// time is a violation.
void HarnessRun::watchAfterEnd()
{
    for (int tick = 0; tick < kTicksWatchedAfterEnd && violation_.empty(); ++tick) {
        now_ += kTick;
        const Effects effects = session_.tick();
        if (std::any_of(effects.begin(), effects.end(),
                        [](const Effect& effect) { return std::holds_alternative<SendBytes>(effect); }))
            violate("the session sent again after the operation ended");
        carryOut(effects);
    }
}

HarnessResult HarnessRun::run()
{
    carryOut(start());
    std::uint64_t nextTick = kTick;
    while (!finished() && violation_.empty()) {
        // The next moment is the next tick or the earliest arrival on the line, whichever comes
        // first.
        std::uint64_t next = std::min(nextTick, line_.nextArrival().value_or(nextTick));
        if (case_.interruption != Interruption::None && !interrupted_)
            next = std::min(next, std::max(case_.interruptAt, now_));
        // The board clock moves by the step before now_ does, so the board reads the time of the
        // moment reached.
        board_.advance(next - now_);
        now_ = next;
        // 2,000,000 ms is 2000 virtual seconds.
        if (now_ > kHardLimit) {
            violate("did not end within " + std::to_string(kHardLimit / 1000) + " s");
            break;
        }
        if (case_.interruption != Interruption::None && !interrupted_ && now_ >= case_.interruptAt) {
            interrupt();
            // The loop comes round again at the same moment, so bytes due now are handled after
            // the interruption and the operation ends at exactly interruptAt.
            continue;
        }
        // Board-bound bytes first; replies the board makes now go onto the line and reach the
        // editor only when due.
        while (auto arrival = line_.takeDue(sim::Direction::ToBoard, now_))
            deliverToBoard(arrival->bytes);
        while (auto arrival = line_.takeDue(sim::Direction::FromBoard, now_))
            deliverToEditor(arrival->bytes);
        // Arrivals can land between ticks; the session and the torn-request check only run on tick
        // boundaries.
        if (now_ == nextTick) {
            // A torn request is given up after a silence, as the program does after 200 ms.
            if (board_.buffered() != 0 && now_ - lastBytesToBoardAt_ >= 200) {
                for (const sim::InboundRecord& record : board_.lineSilent().inbound)
                    note("board gives up " + sim::hexText(record.bytes));
            }
            carryOut(session_.tick());
            nextTick += kTick;
        }
        // The schedule's disconnect: the program sees its connection close.
        if (injector_.disconnected() && !lineCut_)
            cutLine("the schedule disconnects");
        checkBudget();
    }
    HarnessResult result;
    result.virtualMilliseconds = now_;
    // Only an operation that ended without a fault is watched further.
    if (observed_.ended && violation_.empty())
        watchAfterEnd();
    result.faultsFired = injector_.firedSummary();
    judge(result);
    if (!violation_.empty()) {
        result.oracleHeld = false;
        result.violation = violation_;
    }
    result.trace = std::move(trace_);
    return result;
}

// Compares whole frames as core bytes; a frame the injector changed does not match.
bool sentByBoard(const std::vector<sim::Bytes>& replies, ByteView frame)
{
    return std::any_of(replies.begin(), replies.end(), [&](const sim::Bytes& reply) { return toCore(reply) == frame; });
}

// Nothing is judged once a violation exists, so the first fault stays the reported one.
void HarnessRun::judge(HarnessResult& result)
{
    if (!violation_.empty())
        return;
    const auto& messages = observed_.messages;
    const auto shown = [&](const std::string& text) {
        return std::find(messages.begin(), messages.end(), text) != messages.end();
    };
    const auto fail = [&](std::string what) { violate(std::move(what)); };
    const bool completed = observed_.ended && observed_.ended->outcome == Outcome::Completed;
    const std::string lastMessage = messages.empty() ? std::string() : printable(messages.back());

    // An interruption while the operation was pending ends it there and then, as it says.
    if (pendingWhenInterrupted_) {
        const Outcome expected = case_.interruption == Interruption::Cancel ? Outcome::Cancelled : Outcome::LinkLost;
        // The end must carry the expected outcome and come at the very millisecond of the
        // interruption.
        if (!observed_.ended || observed_.ended->outcome != expected || observed_.endedAt != case_.interruptAt)
            fail(std::string("the interruption did not end the operation as ") + outcomeName(expected));
    }
    const auto verdict = observed_.ended ? observed_.ended->verify : std::nullopt;
    switch (case_.operation) {
    case HarnessOperation::WriteAll:
        result.succeeded = completed;
        // A completed write must leave the board holding exactly the image and show its done text.
        if (completed && board_.programMemory() != image_)
            fail("the write was reported complete but the board holds other bytes");
        if (completed && !shown(writeDoneText()))
            fail("the write completed without its message");
        break;
    case HarnessOperation::WriteVerify:
        result.succeeded = completed;
        // Each verdict must agree with the board's memory: equal means the image is held, differs
        // means it is not.
        if (completed && (!verdict || verdict->result != VerifyResult::Equal))
            fail("the verified write completed without an equal verdict");
        if (verdict && verdict->result == VerifyResult::Equal && board_.programMemory() != image_)
            fail("the verdict says equal but the board holds other bytes");
        if (verdict && verdict->result == VerifyResult::Differs && board_.programMemory() == image_)
            fail("the verdict says different but the board holds the image");
        // A verified write shows one message made of the done text and the verify text joined by a
        // newline.
        if (completed && !shown(writeDoneText() + "\n" + verifyOkText(image_.size())))
            fail("the verified write completed without its one box");
        break;
    case HarnessOperation::ReadAll:
        // Success is having an image; it must be the board's memory and appear exactly when the
        // read completed.
        result.succeeded = observed_.imageRead.has_value();
        if (observed_.imageRead && toSim(*observed_.imageRead) != board_.programMemory())
            fail("the read handed over an image the board does not hold");
        if (completed != observed_.imageRead.has_value())
            fail("the read's outcome and its image disagree");
        break;
    case HarnessOperation::SetClock:
        // The board may take the clock more than once, e.g. after resends, but every one must be
        // the payload sent; one taken is success.
        for (const sim::ClockPayload& taken : board_.clocksWritten()) {
            if (toCore(sim::ByteView(taken)) != clockPayload(clockSent_))
                fail("the board took a clock the editor did not send");
        }
        result.succeeded = !board_.clocksWritten().empty();
        break;
    case HarnessOperation::WriteAddress:
        // Only the default 1 or the new 7 are possible if the request arrived intact.
        if (board_.address() != 1 && board_.address() != kNewAddress)
            fail("the board took an address the editor did not send");
        result.succeeded = board_.address() == kNewAddress;
        break;
    case HarnessOperation::ReadClock:
        if (completed) {
            // Bytes 3 to 9 of a 12-byte reply are taken as the seven clock bytes; success needs a
            // shown text built from one such reply.
            result.succeeded = std::any_of(boardReplies_.begin(), boardReplies_.end(), [&](const sim::Bytes& reply) {
                return reply.size() == 12 && shown(clockText(toCore(sim::ByteView(reply).subspan(3, 7))));
            });
            if (!result.succeeded)
                fail("the clock shown is not one the board sent");
        }
        break;
    case HarnessOperation::Lock:
    case HarnessOperation::Unlock: {
        const bool lock = case_.operation == HarnessOperation::Lock;
        // 0x0A and 0x0C are the board's lock and unlock success results; their texts mark success.
        const std::string success = *passwordResultText(lock ? 0x0A : 0x0C);
        result.succeeded = shown(success);
        if (result.succeeded && board_.locked() != lock)
            fail(lock ? "locked was reported but the board is open" : "unlocked was reported but the board is locked");
        if (result.succeeded && lock && board_.password() != toSim(kPassword))
            fail("locked was reported but with another password");
        break;
    }
    case HarnessOperation::ReadAddress:
        if (completed) {
            // The address shown must be the board's own, whether it kept 1 or not.
            result.succeeded = shown(addressText(board_.address()));
            if (!result.succeeded)
                fail("the address shown is not the board's");
        }
        break;
    case HarnessOperation::HardwareInfo:
    case HarnessOperation::HardwareInfo2:
        // The report must have been built from a frame the board really sent, not one made by a
        // fault.
        result.succeeded = observed_.report.has_value();
        if (observed_.report && !sentByBoard(boardReplies_, observed_.report->frame))
            fail("the report was made from a frame the board did not send");
        break;
    case HarnessOperation::LearnRadio:
    case HarnessOperation::LearnInfrared: {
        const bool radio = case_.operation == HarnessOperation::LearnRadio;
        result.succeeded = observed_.learned.has_value();
        // The learned code must equal the board's code of that kind.
        if (observed_.learned && toSim(observed_.learned->code) != (radio ? board_.radioCode() : board_.infraredCode()))
            fail("the code learned is not the board's");
        break;
    }
    }
    // Every end that is not a success must tell the user something, unless the user ended it.
    const bool awaitsNothing =
        case_.operation == HarnessOperation::SetClock || case_.operation == HarnessOperation::WriteAddress;
    const bool cancelled = observed_.ended && observed_.ended->outcome == Outcome::Cancelled;
    // A failure the user did not cause needs a message or at least the note.
    if (!result.succeeded && !awaitsNothing && !cancelled && messages.empty() && !observed_.noteShown)
        fail("ended without telling the user");
    // A cancelled write says that the board holds part of the new program.
    if (cancelled && isTransfer(case_.operation) && case_.operation != HarnessOperation::ReadAll && messages.empty())
        fail("the cancelled write did not say so");

    // Checked in order, so success wins over every other ending, and a link loss is named before a
    // plain failure.
    if (result.succeeded)
        result.ending = "success";
    else if (awaitsNothing)
        result.ending = "not taken by the board";
    else if (cancelled)
        result.ending = "cancelled";
    else if (observed_.ended && observed_.ended->outcome == Outcome::LinkLost)
        result.ending = "link lost: " + lastMessage;
    else if (!messages.empty())
        result.ending = "clear failure: " + lastMessage;
    else
        result.ending = "clear failure: no answer (note shown)";
}

}  // namespace

// The extension, if given, replaces the board's default handling before the run starts.
HarnessResult runHarnessCase(const HarnessCase& harnessCase, bool keepTrace,
                             std::unique_ptr<sim::BoardExtension> boardExtension)
{
    HarnessRun run(harnessCase, keepTrace);
    if (boardExtension)
        run.setBoardExtension(std::move(boardExtension));
    return run.run();
}

HarnessCase interruptedCase(HarnessOperation operation, const sim::FaultSchedule& schedule, std::uint32_t imageSize,
                            Interruption interruption)
{
    // A clean transfer takes a few milliseconds a block on the virtual line; faults stretch it. The moment
    // falls anywhere from the start to well past a clean run's end.
    const std::uint64_t blocks = (std::uint64_t{imageSize} + kTransferBlockSize - 1) / kTransferBlockSize;
    // Example: a 40-block image gives a span of 40*6+3000 = 3240 ms for a write and 2*40*6+3000 =
    // 3480 ms for a verified write, which reads back too.
    const std::uint64_t span = (operation == HarnessOperation::WriteVerify ? 2 : 1) * blocks * 6 + 3000;
    // Its own seed stream, so the moment differs from the image body and the fault draws of the
    // same schedule.
    sim::SeededRandom random(schedule.seed * 7919 + 13);
    return HarnessCase{operation, schedule, imageSize, interruption, random.below(span)};
}

// The interruption moment is printed only for the kind of interruption the case has.
std::string replayArguments(const HarnessCase& harnessCase)
{
    std::string arguments = "--operation " + std::string(harnessOperationName(harnessCase.operation)) + " --size " +
                            std::to_string(harnessCase.imageSize) + " --schedule " + harnessCase.schedule.toString();
    if (harnessCase.interruption == Interruption::Cancel)
        arguments += " --cancel-at " + std::to_string(harnessCase.interruptAt);
    if (harnessCase.interruption == Interruption::LinkLoss)
        arguments += " --lose-link-at " + std::to_string(harnessCase.interruptAt);
    return arguments;
}

}  // namespace lumio::harness
