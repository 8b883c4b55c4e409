/*
 * Converts between text and the one-line forms the program text uses, and between bytes and
 * lower-case hex. The escaper copies runs of plain bytes whole and rewrites only the bytes that
 * need it. unescapeText reads back the same escape letters. The hex writers give bytes flat,
 * grouped by a statement record's layout, or in fixed lines, and parseHex reads hex back into
 * bytes. Every hex writer draws on the one kDigits table, so all of them print lower case.
 */
#include "core/textform/text_escape.h"

#include <algorithm>

namespace lumio {
namespace {

// Indexed by a nibble from 0 to 15, so the literal's trailing NUL is never reached.
constexpr char kDigits[] = "0123456789abcdef";

// The high nibble goes first: 0x3D gives "3d".
void appendHexByte(std::string& out, unsigned char value) {
    out += kDigits[value >> 4];
    out += kDigits[value & 0x0F];
}

}  // namespace

std::string escapeText(std::string_view text, bool guardEnds) {
    std::string out;
    // The input size is a lower bound, since escapes only lengthen the output.
    out.reserve(text.size());
    appendEscapedText(out, text, guardEnds);
    return out;
}

void appendEscapedText(std::string& out, std::string_view text, bool guardEnds) {
    // An empty text under guardEnds becomes the marker \e, which unescapeText turns back into
    // nothing.
    if (guardEnds && text.empty()) {
        out += "\\e";
        return;
    }
    // Runs of characters that stand for themselves are copied whole.
    size_t plainFrom = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only a '=' as the first byte and a space as the last byte count. A one-character text "
        // " is both first and last, so it is escaped as \x20.
        const bool guarded = guardEnds && ((i == 0 && c == '=') || (i + 1 == text.size() && c == ' '));
        // Bytes 0x80 and above pass through untouched, so UTF-8 sequences stay whole. Only control
        // bytes, DEL, the backslash and a guarded end byte fall through.
        if (c >= 0x20 && c != 0x7F && c != '\\' && !guarded) continue;
        // Flushes the plain run before the byte being escaped; plainFrom then skips past that
        // byte.
        out.append(text, plainFrom, i - plainFrom);
        plainFrom = i + 1;
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else {
            // Other bytes below 0x20, DEL, and a guarded '=' or space take the hex form: a leading
            // "=" becomes \x3d.
            out += "\\x";
            appendHexByte(out, c);
        }
    }
    // Copies the tail run; for a text with nothing to escape, this one append copies it all.
    out.append(text, plainFrom);
}

std::optional<std::string> unescapeText(std::string_view text, std::string& error) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A lone backslash at the very end is an error, not a literal backslash.
        if (i + 1 >= text.size()) {
            error = "a backslash ends the line (write \\\\ for a backslash)";
            return std::nullopt;
        }
        // Consumes the escape letter, so the loop's ++i moves past it.
        const char kind = text[++i];
        // \e yields nothing wherever it stands, not only when it makes up the whole line.
        if (kind == '\\') out += '\\';
        else if (kind == 't') out += '\t';
        else if (kind == 'r') out += '\r';
        else if (kind == 'n') out += '\n';
        else if (kind == 'e') continue;
        else if (kind == 'x' && i + 2 < text.size() && hexDigitValue(text[i + 1]) >= 0 && hexDigitValue(text[i + 2]) >= 0) {
            // Two hex digits make one byte: \x3d gives 3*16+13 = 61, which is '='. Both digits
            // must be present, so "\x4" at the end reports an unknown escape \x.
            out += static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
            // Skips the two digits; the loop's ++i then steps past the second one.
            i += 2;
        } else {
            error = std::string("unknown escape \\") + kind + " (known: \\\\ \\t \\r \\n \\xNN \\e)";
            return std::nullopt;
        }
    }
    return out;
}

std::string hexDigits(ByteView bytes) {
    // Sized up front to two characters a byte and filled in place.
    std::string out(bytes.size() * 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto value = static_cast<unsigned char>(bytes[i]);
        out[2 * i] = kDigits[value >> 4];
        out[2 * i + 1] = kDigits[value & 0x0F];
    }
    return out;
}

std::string recordHex(ByteView record) {
    std::string out;
    // Three extra characters cover at most three spaces between the four groups.
    out.reserve(record.size() * 2 + 3);
    appendRecordHex(out, record);
    return out;
}

void appendRecordHex(std::string& out, ByteView record) {
    // Byte 6 gives the length of the third group; a record of six bytes or fewer has no third
    // group. For example, 10 bytes with byte 6 equal to 2 give the groups 0–3, 3–7, 7–9 and 9–10.
    const size_t param3Length = record.size() > 6 ? byteAt(record, 6) : 0;
    const size_t bounds[] = {0, 3, 7, 7 + param3Length, record.size()};
    // Two digits a byte and a space between groups: at most three more than twice the bytes.
    const size_t before = out.size();
    // The buffer is sized for the worst case, and the returned count trims it to what was written.
    // Text already in out before this call is kept.
    out.resize_and_overwrite(before + record.size() * 2 + 3, [&](char* buffer, size_t) {
        char* next = buffer + before;
        for (size_t group = 0; group + 1 < std::size(bounds); ++group) {
            // Bounds past the record's end are clamped, so a short record, or an N larger than the
            // bytes that follow, yields only real bytes. Empty groups are skipped without a space.
            const size_t from = std::min(bounds[group], record.size());
            const size_t to = std::min(bounds[group + 1], record.size());
            if (from >= to) continue;
            // Spaces go only between groups written by this call, never before the first, even
            // when out already held text.
            if (next != buffer + before) *next++ = ' ';
            for (size_t i = from; i < to; ++i) {
                const auto value = static_cast<unsigned char>(record[i]);
                *next++ = kDigits[value >> 4];
                *next++ = kDigits[value & 0x0F];
            }
        }
        return static_cast<size_t>(next - buffer);
    });
}

std::vector<std::string> hexLines(ByteView bytes) {
    constexpr size_t kLineBytes = 32;
    constexpr size_t kGroupBytes = 4;
    std::vector<std::string> lines;
    // An empty input gives no lines.
    for (size_t start = 0; start < bytes.size(); start += kLineBytes) {
        // The last chunk may be shorter than 32 bytes, and its last group may hold fewer than four
        // bytes.
        const ByteView chunk = bytes.substr(start, kLineBytes);
        std::string line;
        for (size_t group = 0; group < chunk.size(); group += kGroupBytes) {
            if (!line.empty()) line += ' ';
            line += hexDigits(chunk.substr(group, kGroupBytes));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<Bytes> parseHex(std::string_view text, std::string& error) {
    Bytes out;
    int high = -1;
    // Spaces are skipped anywhere, even between the two digits of one byte: "4 1" gives 0x41.
    for (const char c : text) {
        if (c == ' ') continue;
        const int value = hexDigitValue(c);
        if (value < 0) {
            error = std::string("'") + c + "' is not a hex digit";
            return std::nullopt;
        }
        // high holds the first digit of a pair, or -1 while none is pending.
        if (high < 0) {
            high = value;
        } else {
            out += static_cast<char>(high * 16 + value);
            high = -1;
        }
    }
    // A leftover digit means an odd count, and nothing partial is returned.
    if (high >= 0) {
        error = "an odd number of hex digits";
        return std::nullopt;
    }
    return out;
}

}  // namespace lumio
