#pragma once
// What the command wizard shows of the board's answer to a command it sent: the frame as hexadecimal
// and what it says. A relay board answers a command that asks for a reply with its status frame
//   22 address code s3 s2 s1 s0 sum8      (bit k - 1 of s: channel k closed)
// shown with the channels closed; any other frame (a CRC frame of the module address) is shown with
// its kind.
#include <string>

#include "core/text/bytes.h"

namespace lumio {

// For example "回码：22 01 10 00 00 00 05 38 — 闭合：1, 3" (GBK).
std::string wizardReplyText(ByteView frame);

// Whether a board answers `command` (the bytes the wizard sends): a relay command asks for a reply by
// its code (0x10..0x2F, and 0x40 reading the address); the codes without a reply (0x30..0x3A) and
// writing the address (0x41) get none. Bytes that are not an 8-byte 0x55 command may be answered by
// anything, so they count as asking.
bool wizardCommandAsksReply(ByteView command);

// How long a board may take to answer a command that asks for a reply before the wizard (and
// `lumio relay`) says that none came: a relay board answers within milliseconds.
inline constexpr int kWizardReplySeconds = 10;

// The reply line before anything was sent, while the wizard waits, and after a command that asks for
// none (GBK).
std::string wizardNothingSentText();
std::string wizardAwaitingReplyText();
std::string wizardNoReplyText();
// When kWizardReplySeconds passed without an answer (GBK).
std::string wizardReplyMissingText();

}  // namespace lumio
