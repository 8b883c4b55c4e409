#pragma once
// What a DeviceSession asks its caller to do. Every command, receive() and tick() returns the effects in
// the order the caller must carry them out (a message box shown before a later send is closed before that
// send goes out). Texts are GBK bytes, like all core text.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/link/link_operation.h"
#include "core/text/bytes.h"

namespace lumio {

// Bytes for the active pipe: one frame, with the attention preamble already in front when it was armed
// (a preamble alone when the frame is empty).
struct SendBytes {
    Bytes bytes;
    friend bool operator==(const SendBytes&, const SendBytes&) = default;
};

// A modal message box. An empty caption means the application's default caption.
struct ShowMessage {
    std::string text;
    std::string caption;
    friend bool operator==(const ShowMessage&, const ShowMessage&) = default;
};

// A non-modal note (a status line or a toast) that does not stop the user; the operation goes on.
struct ShowNote {
    std::string text;
    friend bool operator==(const ShowNote&, const ShowNote&) = default;
};

// The progress bar: range 0..range, at position. Every end of a transfer (read, write, verify, firmware)
// puts it back to 0, whatever the outcome.
struct Progress {
    std::uint32_t range = 0;
    std::uint32_t position = 0;
    friend bool operator==(const Progress&, const Progress&) = default;
};

// A whole program read from the board: the image bytes, already passed checkProgramImage. The caller
// replaces its program with it (loadProgramImage); until then nothing of the user's program is touched.
struct ImageRead {
    Bytes image;
    friend bool operator==(const ImageRead&, const ImageRead&) = default;
};

// The report window to open: mode 1 for register 20, mode 3 for register 102; the frame it was made
// from and the report text.
enum class ReportMode : std::uint8_t { HardwareInfo = 1, PlainText = 2, HardwareInfo2 = 3 };
struct OpenReport {
    ReportMode mode = ReportMode::HardwareInfo;
    Bytes frame;
    std::string text;
    friend bool operator==(const OpenReport&, const OpenReport&) = default;
};

// A remote code was learned and stored: tell the statement editor (message 1234 radio, 1235 universal
// infrared). Comes after the message box that shows the code.
enum class RemoteCodeKind : std::uint8_t { Radio, UniversalIr };
struct CodeLearned {
    RemoteCodeKind kind = RemoteCodeKind::Radio;
    Bytes code;
    friend bool operator==(const CodeLearned&, const CodeLearned&) = default;
};

// Received bytes for the debug terminal (while Idle or DebugTerminal).
struct TerminalBytes {
    Bytes bytes;
    friend bool operator==(const TerminalBytes&, const TerminalBytes&) = default;
};

// How a pending operation ended.
//   Completed  its reply arrived and was handled; for a verified write: the board holds the image
//   Failed     a wrong reply, a bad image, or a verified write whose read-back differs
//   Refused    the board answered but refused (a read whose reply carried no data, a wrong password, a
//              lock refused), or the session refused the command before anything was sent (an image too
//              large or empty): nothing changed
//   TimedOut   the session gave up waiting
//   Cancelled  cancel() ended it, or the user declined the firmware upgrade
//   LinkLost   linkLost() ended it
//   Replaced   another operation started before it ended
enum class Outcome : std::uint8_t { Completed, Failed, Refused, TimedOut, Cancelled, LinkLost, Replaced };

// Why, where the outcome alone does not say it.
//   NoData      a read-program reply without a block: the board keeps its program to itself (it may be
//               locked, 设备解密 opens it)
//   WrongReply  a frame that is not the reply asked for, or a block outside the image
//   BadImage    the program read fails its checks ("数据有误！")
//   TooLarge    writeAll: the image does not fit the transfer buffer (nothing sent)
//   Empty       writeAll: no image (nothing sent)
//   Mismatch    the read-back of a verified write differs from the image written
//   NoImage     the firmware upgrade has no image for the board's chip ("找不到资源 ")
//   Unloadable  the firmware image for the board's chip cannot be read ("无法加载资源!")
enum class EndReason : std::uint8_t { None, NoData, WrongReply, BadImage, TooLarge, Empty, Mismatch, NoImage, Unloadable };

// The verdict of a verified write (writeAll with verify). Equal: the board holds exactly the image;
// Differs: it holds other bytes from `offset` on; NotRead: the read-back did not complete, and the
// OperationEnded carrying this says why (TimedOut: board silent; Refused + NoData: the reply carried no
// data, the board may be locked; Failed + WrongReply; LinkLost; Cancelled).
enum class VerifyResult : std::uint8_t { Equal, Differs, NotRead };
struct VerifyVerdict {
    VerifyResult result = VerifyResult::Equal;
    std::uint32_t offset = 0;  // Differs: the first byte that differs
    std::uint32_t size = 0;    // bytes written
    friend bool operator==(const VerifyVerdict&, const VerifyVerdict&) = default;
};

// A pending operation ended: always the last effect of that operation. A verified write ends once,
// after its read-back, and carries the verdict (none when the write itself did not complete).
struct OperationEnded {
    LinkOperation operation = LinkOperation::Idle;
    Outcome outcome = Outcome::Completed;
    EndReason reason = EndReason::None;
    std::optional<VerifyVerdict> verify{};
    friend bool operator==(const OperationEnded&, const OperationEnded&) = default;
};

// Where a transfer stands, for the line beside the progress bar: after each block taken (acknowledged,
// or read in its turn, including a block read again after a restart), after each resend and at the
// start. Firmware counts its three lead replies (identify, descriptor, header) as blocks.
enum class TransferKind : std::uint8_t { Read, Write, Verify, Firmware };
struct TransferStatus {
    TransferKind kind = TransferKind::Write;
    std::uint32_t blocksDone = 0;
    std::uint32_t blockTotal = 0;  // 0 while a read does not know it yet
    std::uint32_t resends = 0;     // requests sent again in this transfer so far
    std::uint32_t bytesPerSecond = 0;          // 0 until it can be told
    std::optional<std::uint32_t> secondsLeft{};  // the estimate, when there is one
    friend bool operator==(const TransferStatus&, const TransferStatus&) = default;
};

// Serial links only: wait `delayMilliseconds` without blocking, let the output drain, then set the port to
// `baud`. A network link ignores it. A later ChangeBaud overtakes one still waiting: the port ends at the
// rate asked for last.
struct ChangeBaud {
    std::uint32_t baud = 0;
    std::uint32_t delayMilliseconds = 0;
    friend bool operator==(const ChangeBaud&, const ChangeBaud&) = default;
};

// The firmware upgrade found the image for the board's chip: ask the user (chip, image source and size
// shown) and answer with DeviceSession::confirmFirmware. Nothing of the image is sent before that.
struct ConfirmFirmware {
    std::string chipName;  // as the board reported it
    std::string source;    // where the image comes from (GBK text)
    std::uint32_t size = 0;
    friend bool operator==(const ConfirmFirmware&, const ConfirmFirmware&) = default;
};

// A verified write whose read-back differs (VerifyResult::Differs): the image written, the bytes the
// board gave back (as they came, unchecked: a board whose memory lost a byte fails the image checks)
// and the first byte where they differ, so the caller can show what differs. Comes just before the
// write's box (ShowMessage) and its OperationEnded.
struct VerifyReadBack {
    Bytes written;
    Bytes readBack;
    std::uint32_t offset = 0;
    friend bool operator==(const VerifyReadBack&, const VerifyReadBack&) = default;
};

// An 8-byte relay status frame (0x22 ... sum) for the open relay test panel, which reads it.
struct RelayFrame {
    Bytes frame;
    friend bool operator==(const RelayFrame&, const RelayFrame&) = default;
};

// The board's answer to the command wizard's send (a CRC frame of the module address, or a relay
// board's 8-byte status frame), for the wizard to show (wizardReplyText). Comes before the
// OperationEnded of WizardSend.
struct WizardReply {
    Bytes frame;
    friend bool operator==(const WizardReply&, const WizardReply&) = default;
};

using Effect = std::variant<SendBytes, ShowMessage, ShowNote, Progress, ImageRead, OpenReport, CodeLearned,
                            TerminalBytes, OperationEnded, ChangeBaud, ConfirmFirmware, RelayFrame, WizardReply,
                            TransferStatus, VerifyReadBack>;
using Effects = std::vector<Effect>;

// English names for logs and test output ("Completed", "NoData").
const char* outcomeName(Outcome outcome);
const char* endReasonName(EndReason reason);

}  // namespace lumio
