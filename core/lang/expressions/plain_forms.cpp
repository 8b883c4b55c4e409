/*
 * Reads and cuts the plain forms, hex bytes and raw text, which are stored as the bytes
 * themselves.
 */
#include "core/lang/expressions/plain_forms.h"

#include "core/lang/operands/text_walk.h"
#include "core/lang/operands/token.h"

namespace lumio {
namespace {

// A count past the end, such as the default npos, keeps every byte.
ByteView firstBytes(ByteView bytes, size_t count) { return count > bytes.size() ? bytes : bytes.substr(0, count); }

}  // namespace

Bytes parseHexBytes(std::string_view text, DroppedText* dropped) { return parseHexGroups(text, dropped); }

std::string printHexBytes(ByteView bytes) { return hexPairs(bytes); }

Bytes decodeHexBytes(ByteView bytes, size_t count) { return Bytes(firstBytes(bytes, count)); }

// Cut on a character boundary, so the board never receives half a character.
Bytes parseRawText(std::string_view text, DroppedText* dropped) {
    // The tail past the kept bytes is noted as dropped, starting with any character that would
    // straddle the limit.
    const std::string_view kept = cutAtCharacter(text, kMaxPlainBytes);
    noteDropped(dropped, text.substr(kept.size()));
    return Bytes(kept);
}

Bytes decodeRawText(ByteView bytes, size_t count) { return Bytes(firstBytes(bytes, count)); }

}  // namespace lumio
