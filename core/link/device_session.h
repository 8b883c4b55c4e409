#pragma once
// DeviceSession: the device link as a deterministic state machine. No clock, no thread, no I/O. It owns
// every rule about the bytes on the board: requests, replies, resends, recovery, verification, cancel and
// the outcome of each operation. Its caller (DeviceLink, the fault harness, tests) only moves bytes, ticks
// and effects.
//
//   DeviceSession session(DeviceSessionConfig{...});
//   Effects e = session.readAll();          // commands (below)
//   e = session.receive(bytesFromPipe);     // any split of the byte stream gives the same effects
//   e = session.tick();                     // call every 100 ms
//   e = session.cancel();                   // the user cancels (取消, Esc, Ctrl+C)
//   e = session.linkLost();                 // the pipe went away under the session
//
// Each call returns the effects (link_effects.h) to carry out in order:
//   SendBytes       bytes for the active pipe as they are (the attention preamble already in front where
//                   armed)
//   ShowMessage     a modal box (text, caption; an empty caption is the application's default)
//   ShowNote        a non-modal note (status line, standard error): the user is not stopped
//   Progress        the progress bar: range and position; every end of a transfer puts it back to 0
//   TransferStatus  blocks done and total, resends, bytes per second and seconds left of a read, write,
//                   verify or firmware transfer (transferStatusText() makes the line shown beside the bar)
//   ImageRead       a whole program read and checked; the caller replaces its program with it (or, for a
//                   read made to compare, shows it beside its own). Nothing of the user's program is
//                   touched before, and a read that does not complete hands over nothing
//   VerifyReadBack  a verified write found other bytes on the board: both images, for showing the
//                   difference
//   OpenReport, CodeLearned, TerminalBytes, RelayFrame, WizardReply, ChangeBaud, ConfirmFirmware: see
//                   link_effects.h
//   OperationEnded  the last effect of every operation that was pending: which, its Outcome, an
//                   EndReason where the outcome alone does not say why, and the verdict of a verified
//                   write
//
// Commands: readAll, writeAll(image, {verify}), setClock(tm), readClock, encrypt(password),
// decrypt(password), readAddress, writeAddress, hardwareInfo, hardwareInfo2, networkInfo, identification,
// learnRemote(kind), firmwareUpgrade(rate, catalog, configuredBaud) with confirmFirmware(yes), the debug
// terminal's and command wizard's raw sends, the relay test panel's. The caller asks the confirmation
// questions (and checks that a serial port is open) before it calls a command; the session never asks.
// Starting a command replaces whatever was pending (OperationEnded with Outcome::Replaced); a replaced
// transfer first says in a note what it left behind (the board's program or firmware incomplete, a write
// not verified, the editor's program unchanged).
//
// Time exists only as ticks of 100 ms.
//   Write all: one 50-byte block in flight; a block without acknowledgement is sent again after the
//   resend time of the line (resend_timing.h: measured, 0.5 s .. 3 s, 3 s until the first answer was
//   timed). A silent board fails the write 33 s after the last acknowledgement ("写入超时失败！"); a
//   board that keeps sending bytes without acknowledging gets up to 100 resends of a block. Duplicate
//   acknowledgements are ignored.
//   Read all: the board moves its cursor on each request (p = 0 the first block, p = 1 the next), so a
//   lost request and a lost reply look alike. A request without a reply is sent again after the resend
//   time (the first one with its preamble). A reply whose index is past the one expected (the board moved
//   on after a lost reply) keeps its block and restarts from the first block; blocks already held are
//   kept, and the bar does not move back. A reply behind the one expected, a repeat, or a late block
//   acknowledgement of a write is ignored; any other frame ends the read ("数据出错"). The
//   read gives up when no block came in its turn for 33 s ("目标板无应答，读取超时失败！"), or after 20
//   restarts that brought no block it lacked. A first reply without data ("数据出错") ends the read as
//   Refused with NoData: the board may be locked.
//   Verify (writeAll with verify): after the last acknowledgement the program is read back as above and
//   compared byte for byte. The write then ends once, with one box ("全部数据已写入！" and the verdict
//   line) and an OperationEnded carrying the VerifyVerdict; the read-back shows nothing of its own. When
//   the board holds other bytes, VerifyReadBack hands both images over just before the box.
//   A single-reply command with no answer after 30 ticks gets a ShowNote and stays pending, so a late
//   reply still works. Remote learning waits for the user to press the remote: it starts with a note
//   that says so, and its no-answer note ("没有收到遥控信号") comes after 30 s instead; the request stays
//   pending all the same. The firmware upgrade gives up after 30 ticks without a reply.
//
// cancel(): read all ends without an image (a note says the editor's program is unchanged); write all
// says the board now holds an incomplete program; verify ends with the write's box and "校验已取消";
// the firmware upgrade returns the port to the configured rate (and warns once data went out); single-
// reply commands end quietly. linkLost(): the pending operation ends with LinkLost and linkLostText()
// (a verified write: its box with the verdict line), nothing half-applied, no resend afterwards.
#include <array>
#include <ctime>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/edition.h"
#include "core/link/firmware_image.h"
#include "core/link/frame_assembler.h"
#include "core/link/frames.h"
#include "core/link/link_effects.h"
#include "core/link/link_operation.h"
#include "core/link/relay_status_window.h"
#include "core/link/resend_timing.h"
#include "core/text/bytes.h"

namespace lumio {

struct DeviceSessionConfig {
    // The 13 ASCII characters of the attention preamble; an invalid text falls back to the default.
    std::string preambleIdentification{kDefaultPreambleIdentification};
    // Which images checkProgramImage accepts when a whole program is read.
    Edition edition = Edition::Current;
    std::uint8_t moduleAddress = 1;
};

// Limits and timings of the link, in bytes and in 100 ms ticks.
inline constexpr std::uint32_t kTransferBufferSize = 500000;
inline constexpr std::uint32_t kTransferBlockSize = 50;
// A silent board fails a transfer this long after its last progress (33 s).
inline constexpr int kGiveUpTicks = 330;
// Resends of one block a board that keeps talking gets.
inline constexpr int kResendLimit = 100;
// Restarts of a read that brought no block it lacked before the read gives up.
inline constexpr int kFruitlessRestartLimit = 20;
inline constexpr int kNoAnswerTicks = 30;
// A learn request waits for a person to press a key of the remote, which takes longer than a reply.
inline constexpr int kLearnWaitTicks = 300;
inline constexpr size_t kPasswordLimit = 100;
inline constexpr std::uint32_t kInitialProgressRange = 50;
// Firmware upgrade: ticks from the preamble to the identify request, ticks after the board's last reply
// before the port returns to the configured rate, ticks without a reply before the upgrade is given up.
inline constexpr int kFirmwareStartTicks = 3;
inline constexpr int kFirmwareBaudRestoreTicks = 10;
inline constexpr int kFirmwareStallTicks = 30;
inline constexpr std::uint32_t kFirmwareFastBaud = 115200;
// The board switches its port to 115200 this long after the identify request of the fast variant.
inline constexpr std::uint32_t kFirmwareBaudSwitchMilliseconds = 50;

// The two upgrade commands: at the configured rate, or switching both ends to 115200 for the transfer.
enum class FirmwareRate : std::uint8_t { Configured, Fast };

struct ReadOptions {
    // "全部数据已读取完毕！" after the image. A read made to compare the board's program with the
    // editor's opens its window instead.
    bool reportDone = true;
};

struct WriteOptions {
    // Read the program back after the last acknowledgement and compare it with the image.
    bool verify = false;
};

class DeviceSession {
public:
    explicit DeviceSession(DeviceSessionConfig config = {});

    // --- state the windows show or pass on ---
    LinkOperation operation() const { return operation_; }
    // The phase of a pending write: true while its read-back runs.
    bool verifying() const { return operation_ == LinkOperation::WriteAll && write_.verifying; }
    std::uint8_t moduleAddress() const { return moduleAddress_; }
    // The address list of the main window: every later frame carries it.
    void setModuleAddress(std::uint8_t address) { moduleAddress_ = address; }
    const Progress& progress() const { return progress_; }
    // The learned code stores the statement editor reads (empty until a code was learned).
    const Bytes& learnedCode(RemoteCodeKind kind) const;

    // --- whole program ---
    // Asks the board for its program; the user's program is untouched until ImageRead.
    Effects readAll(ReadOptions options = {});
    // Writes `image` (the program image the caller built) in blocks of 50 bytes. An image of 500,000 bytes
    // or more, or an empty one, is refused with a message and OperationEnded{WriteAll, Refused, TooLarge or
    // Empty}; nothing is sent and a pending operation goes on.
    Effects writeAll(ByteView image, WriteOptions options = {});

    // --- device commands ---
    // Sends `localTime` to the board at once (no reply awaited, nothing shown: the caller shows the time
    // first, then passes the computer's local time of the moment of sending); tm_wday 0 (Sunday) is sent as 7.
    Effects setClock(const std::tm& localTime);
    Effects readClock();
    // The password as typed (GBK): 1..100 bytes. Empty sends nothing; longer is refused with a message.
    Effects encrypt(ByteView password);
    Effects decrypt(ByteView password);
    Effects readAddress();
    // Sends the selected module address to every module on the line (no reply awaited).
    Effects writeAddress();
    Effects hardwareInfo();
    Effects hardwareInfo2();
    // The classic edition's network (register 23) and identification (register 24) reports; both
    // wait as HardwareInfo does.
    Effects networkInfo();
    Effects identification();
    // Remote learning, started by the statement editor. While a read, write or upgrade is under way
    // nothing is sent: a note, and OperationEnded{LearnRadio or LearnUniversalIr, Refused}.
    Effects learnRemote(RemoteCodeKind kind);

    // --- firmware upgrade ---
    // The caller asked firmwareQuestionText() first. Returns the port to `configuredBaud`, sends the
    // attention preamble alone and, three ticks later, asks the board for its chip. With the chip's image
    // found in `catalog` the session emits ConfirmFirmware and waits for confirmFirmware(); nothing of the
    // image goes out before. Without one it shows "找不到资源 " and a note naming the chip, the file it
    // needs and where it was looked for. 30 ticks without a reply end the upgrade with a message.
    Effects firmwareUpgrade(FirmwareRate rate, FirmwareCatalog catalog, std::uint32_t configuredBaud);
    // No ends the upgrade as Cancelled.
    Effects confirmFirmware(bool proceed);
    bool awaitingFirmwareConfirmation() const { return upgrade_.awaitingConfirmation; }

    // --- debug terminal and command wizard ---
    // Received bytes go to the terminal while Idle or DebugTerminal.
    Effects openTerminal();
    // Closing the terminal returns DebugTerminal to Idle; another pending operation goes on.
    Effects closeTerminal();
    // Raw sends: the bytes as they are (no address, no check), after the preamble if one is armed.
    Effects terminalSend(ByteView bytes);
    // The first CRC frame of the module address, or relay status frame, that arrives after a wizard
    // send is handed over as WizardReply and ends WizardSend.
    Effects wizardSend(ByteView bytes);

    // --- relay test panel (classic edition) ---
    // Opening the panel makes RelayTestPanel pending: every 8-byte status frame (0x22, sum-checked) that
    // arrives is handed over as RelayFrame until the panel closes, which returns to Idle.
    Effects openRelayPanel();
    Effects closeRelayPanel();
    // One Frame55 command of the panel (no preamble); the panel stays pending.
    Effects relayPanelSend(std::uint8_t target, std::uint8_t code, std::uint32_t value);

    // --- input ---
    Effects receive(ByteView bytes);
    Effects tick();
    // Ends the pending operation as Cancelled (nothing when none is pending).
    Effects cancel();
    // The pipe went away: the pending operation ends as LinkLost; nothing is sent afterwards.
    Effects linkLost();

private:
    // The one request of a transfer in flight, for resending it and timing its answer.
    struct InFlight {
        Bytes request;
        bool preamble = false;     // goes out again with the attention preamble
        std::uint64_t sentAt = 0;  // tick of its first sending
        bool resent = false;       // its answer is not timed
        int ticksLeft = 0;         // to the next resend; 0: nothing in flight
    };

    struct WriteState {
        Bytes image;
        std::uint32_t blockTotal = 0;
        std::uint32_t blockIndex = 0;
        bool verify = false;
        bool verifying = false;
        int resendsOfBlock = 0;
        int silentTicks = 0;  // ticks without a byte from the board since the last acknowledgement
    };

    struct ReadState {
        Bytes buffer;            // grows with the blocks; what never arrived reads as zeros
        std::vector<bool> held;  // by block index
        std::uint32_t heldCount = 0;
        std::uint32_t total = 0;     // 0 until the first block told it
        std::uint32_t expected = 0;  // the index the next reply should carry
        bool restarted = false;      // a restart's p = 0 is out: replies to older requests may follow
        int ticksSinceTurn = 0;      // since the last block that came in its turn
        int fruitlessRestarts = 0;
    };

    // Counters of the transfer under way, for TransferStatus.
    struct TransferCount {
        TransferKind kind = TransferKind::Write;
        std::uint64_t startedAt = 0;
        std::uint32_t resends = 0;
    };

    struct UpgradeState {
        FirmwareCatalog catalog;
        Bytes image;
        std::string chipName;
        std::uint16_t baudCode = 0;  // 0, or 1152 for 115200 (rate = code x 100)
        std::uint32_t step = 0;
        std::uint32_t blockTotal = 0;
        int startCountdown = 0;
        int stallTicks = 0;
        bool awaitingConfirmation = false;
        // Fast variant: the port switches to 115200 50 ms after the identify request; the chip's reply is
        // acted on from the next tick, so nothing more is sent before the switch.
        bool switchPending = false;
        std::optional<Bytes> chipReply;
    };

    DeviceSessionConfig config_;
    Bytes preamble_;
    std::uint8_t moduleAddress_;
    LinkOperation operation_ = LinkOperation::Idle;
    bool preambleArmed_ = false;
    bool byteReceived_ = false;
    FrameAssembler assembler_;
    // The relay status frames a wizard send is answered with, apart from the CRC frames.
    RelayStatusWindow statusAssembler_;
    Progress progress_{kInitialProgressRange, 0};
    std::uint64_t ticks_ = 0;  // ticks since the session began

    WriteState write_;
    ReadState read_;
    ReadOptions readOptions_;
    InFlight inFlight_;
    ResendTiming timing_;
    TransferCount count_;
    UpgradeState upgrade_;
    // Timer 2 of the upgrade: runs on after the upgrade ended, so the port always returns to this rate.
    int baudRestoreCountdown_ = 0;
    std::uint32_t configuredBaud_ = 0;
    int noAnswerTicks_ = 0;
    std::array<Bytes, 2> learned_;
    static size_t learnedSlot(RemoteCodeKind kind) { return kind == RemoteCodeKind::Radio ? 0 : 1; }

    // How the pending operation takes received bytes and which handler a delivered frame goes to.
    struct Route;
    static const Route& routeOf(LinkOperation operation);

    // Sending and operations.
    void sendFrame(Bytes frame, Effects& effects);
    void sendRequest(Bytes frame, bool armPreamble, Effects& effects);
    void begin(LinkOperation operation, Effects& effects);
    // What a transfer that another command replaces left behind, for a note.
    std::optional<std::string> replacedText() const;
    void end(Outcome outcome, Effects& effects, EndReason reason = EndReason::None,
             std::optional<VerifyVerdict> verdict = std::nullopt);
    void setProgress(std::uint32_t range, std::uint32_t position, Effects& effects);
    Effects startSingleReply(LinkOperation operation, Bytes request);
    bool isTransfer() const;

    // The request in flight of a transfer (device_session_timing.cpp).
    void sendTimed(Bytes request, bool preamble, Effects& effects);
    // The answer to the request in flight arrived: times it unless it was sent again.
    void answered();
    // One tick of the resend clock: true when the request in flight is due again.
    bool resendDue();
    void resendInFlight(Effects& effects);
    void startCount(TransferKind kind);
    void reportStatus(std::uint32_t blocksDone, std::uint32_t blockTotal, std::uint64_t bytesDone,
                      std::uint64_t bytesTotal, Effects& effects);

    // Whole program: reading (device_session_read.cpp), used by read all and by verify.
    void startRead(Effects& effects);
    void onReadAllFrame(ByteView frame, Effects& effects);
    void onReadFrame(ByteView frame, Effects& effects);
    void restartRead(Effects& effects);
    void readStatus(Effects& effects);
    // The read ended; `failure` is how, when it did not complete.
    void readEnded(Effects& effects, std::optional<std::pair<Outcome, EndReason>> failure);
    void finishReadAll(Effects& effects);
    void tickRead(Effects& effects);
    void clearRead() { read_ = ReadState{}; }

    // Whole program: writing (device_session_write.cpp).
    void onWriteAllFrame(ByteView frame, Effects& effects);
    void sendBlock(Effects& effects);
    void writeStatus(Effects& effects);
    void tickWrite(Effects& effects);
    void finishVerify(Effects& effects, std::optional<std::pair<Outcome, EndReason>> failure);
    void endWrite(Outcome outcome, Effects& effects, EndReason reason = EndReason::None,
                  std::optional<VerifyVerdict> verdict = std::nullopt);
    void clearWrite() { write_ = WriteState{}; }

    // Device commands.
    Effects sendPassword(LinkOperation operation, std::uint16_t registerNumber, ByteView password);
    void onReadClockFrame(ByteView frame, Effects& effects);
    void onPasswordFrame(ByteView frame, Effects& effects);
    void onAddressFrame(ByteView frame, Effects& effects);
    void onHardwareInfoFrame(ByteView frame, Effects& effects);
    void onHardwareInfo2Frame(ByteView frame, Effects& effects);
    void onLearnFrame(ByteView frame, Effects& effects);
    bool learning() const;
    void onWizardFrame(ByteView frame, Effects& effects);
    void onRelayPanelFrame(ByteView frame, Effects& effects);
    void tickNoAnswer(Effects& effects);

    // Firmware upgrade.
    Effects rawSend(LinkOperation operation, ByteView bytes);
    void onFirmwareFrame(ByteView frame, Effects& effects);
    void onChipNamed(ByteView chipName, Effects& effects);
    void firmwareStep(Effects& effects);
    void firmwareStatus(Effects& effects);
    void endFirmware(Outcome outcome, Effects& effects, EndReason reason = EndReason::None);
    void cancelFirmware(Effects& effects);
    void restoreBaud(Effects& effects);
    void tickFirmware(Effects& effects);
};

}  // namespace lumio
