#pragma once
// The identification text of the attention preamble, overridable in the settings file for boards whose
// firmware expects another text:
//
//   [canshu_v2]
//   preamble_id=ABCDEFGHIJKLM     exactly 13 printable ASCII characters (space to '~')
//
// This editor's own key: the editor only reads it (the settings dialog never writes it), and readers that
// do not know it ignore it. A missing or empty key gives the built-in text; so does a value that is not
// 13 printable ASCII characters, which is reported as rejected so the user learns why the board may not
// answer. A value in quotes is read without them, so it may begin or end with a space.
#include <optional>
#include <string>
#include <string_view>

#include "core/text/bytes.h"

namespace lumio {

inline constexpr std::string_view kPreambleIdKey = "preamble_id";

struct PreambleSetting {
    std::string identification;            // the text to send
    std::optional<std::string> rejected;   // the file's value when it could not be used
};

PreambleSetting readPreambleSetting(ByteView profile);
std::string readPreambleIdentification(ByteView profile);

// The note shown when the file's value was rejected (GBK).
std::string rejectedPreambleText();

}  // namespace lumio
