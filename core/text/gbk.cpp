#include "core/text/gbk.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <vector>

namespace lumio {
namespace {

// Length of the UTF-8 sequence at the start of `rest`: its lead byte and the continuation bytes that
// follow, as far as they are present (1 for a stray byte).
size_t utf8SequenceLength(std::string_view rest) {
    unsigned char lead = static_cast<unsigned char>(rest[0]);
    size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Skip the lead and its continuation bytes only as far as they are present.
    size_t n = 1;
    while (n < length && n < rest.size() && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
    return n;
}

#if defined(_WIN32)

constexpr unsigned kGbkCodePage = 936;

// Converts `in` from one code page to another through UTF-16; nothing when some character has no
// exact form in the target or `in` is not valid in the source.
std::optional<std::string> convertExactly(std::string_view in, unsigned fromCodePage, unsigned toCodePage) {
    if (in.empty()) return std::string();
    const int inLength = static_cast<int>(in.size());
    const int wideLength = MultiByteToWideChar(fromCodePage, MB_ERR_INVALID_CHARS, in.data(), inLength, nullptr, 0);
    if (wideLength <= 0) return std::nullopt;
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(fromCodePage, MB_ERR_INVALID_CHARS, in.data(), inLength, wide.data(), wideLength);
    // Best-fit mappings (a look-alike in place of a missing character) would hide a loss; UTF-8 takes
    // no flags and reports no default use.
    const bool toUtf8 = toCodePage == CP_UTF8;
    BOOL usedDefault = FALSE;
    const DWORD flags = toUtf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL* defaultUse = toUtf8 ? nullptr : &usedDefault;
    const int outLength = WideCharToMultiByte(toCodePage, flags, wide.data(), wideLength, nullptr, 0, nullptr, defaultUse);
    if (outLength <= 0 || usedDefault) return std::nullopt;
    std::string out(static_cast<size_t>(outLength), '\0');
    WideCharToMultiByte(toCodePage, flags, wide.data(), wideLength, out.data(), outLength, nullptr, defaultUse);
    if (usedDefault) return std::nullopt;
    return out;
}

// The whole text at once when it converts exactly; otherwise piece by piece, each piece that does not
// convert replaced, so the result is the one the iconv path gives: `pieceLength` says how many bytes
// the next piece may take at the most, and a piece that fails is retried shorter down to one byte.
template <class PieceLength>
std::string convert(std::string_view in, unsigned fromCodePage, unsigned toCodePage, std::string_view replacement,
                    PieceLength pieceLength) {
    if (auto whole = convertExactly(in, fromCodePage, toCodePage)) return *whole;
    std::string out;
    size_t offset = 0;
    while (offset < in.size()) {
        const std::string_view rest = in.substr(offset);
        size_t length = std::min(pieceLength(rest), rest.size());
        std::optional<std::string> piece;
        while (length > 0 && !(piece = convertExactly(rest.substr(0, length), fromCodePage, toCodePage))) --length;
        if (piece) {
            out += *piece;
            offset += length;
        } else {
            out += replacement;
            offset += fromCodePage == CP_UTF8 ? std::max<size_t>(utf8SequenceLength(rest), 1) : 1;
        }
    }
    return out;
}

#else

// One converter per direction, opened once; iconv descriptors are not thread-safe, so each use is locked.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; on a byte sequence that cannot be converted, skips `skipBytes(input)` input bytes
    // and writes `replacement` instead.
    template <class Skip>
    std::string run(std::string_view in, std::string_view replacement, Skip skipBytes,
                    std::string* firstReplaced = nullptr) {
        std::lock_guard lock(mutex_);
        std::string out;
        if (handle_ == reinterpret_cast<iconv_t>(-1)) return std::string(in);
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::vector<char> buffer(in.size() * 4 + 16);
        char* inPtr = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        while (inLeft > 0) {
            char* outPtr = buffer.data();
            size_t outLeft = buffer.size();
            size_t rc = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer.data(), static_cast<size_t>(outPtr - buffer.data()));
            if (rc != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (truncated sequence at the end): replace and go on.
            size_t skip = skipBytes(std::string_view(inPtr, inLeft));
            if (skip == 0 || skip > inLeft) skip = 1;
            if (firstReplaced != nullptr && firstReplaced->empty()) firstReplaced->assign(inPtr, skip);
            inPtr += skip;
            inLeft -= skip;
            out.append(replacement);
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t handle_;
    std::mutex mutex_;
};


Converter& utf8ToGbk() {
    static Converter converter("CP936", "UTF-8");
    return converter;
}

#endif

}  // namespace

std::string toGbk(std::string_view utf8) {
#if defined(_WIN32)
    return convert(utf8, CP_UTF8, kGbkCodePage, "?", utf8SequenceLength);
#else
    return utf8ToGbk().run(utf8, "?", utf8SequenceLength);
#endif
}

GbkConversion convertToGbk(std::string_view utf8) {
    GbkConversion conversion;
#if defined(_WIN32)
    conversion.text = convert(utf8, CP_UTF8, kGbkCodePage, "?", utf8SequenceLength);
    // Find the first piece that does not survive on its own: malformed UTF-8 or no GBK code.
    for (size_t position = 0; position < utf8.size();) {
        const std::string_view piece = utf8.substr(position, utf8SequenceLength(utf8.substr(position)));
        position += piece.size();
        if (static_cast<unsigned char>(piece[0]) < 0x80) continue;
        wchar_t wide[2];
        const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, piece.data(),
                                                   static_cast<int>(piece.size()), wide, 2);
        BOOL usedDefault = FALSE;
        char bytes[8];
        if (wideLength > 0)
            WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide, wideLength, bytes, sizeof bytes, "?", &usedDefault);
        if (wideLength == 0 || usedDefault) {
            conversion.firstReplaced = std::string(piece);
            break;
        }
    }
#else
    conversion.text = utf8ToGbk().run(utf8, "?", utf8SequenceLength, &conversion.firstReplaced);
#endif
    return conversion;
}

namespace {

// The code point of `sequence` when it is exactly one well-formed UTF-8 character.
std::optional<char32_t> codePointOf(std::string_view sequence) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(sequence[i]); };
    if (sequence.empty()) return std::nullopt;
    const size_t length = byte(0) < 0x80 ? 1 : byte(0) >= 0xC2 && byte(0) < 0xE0 ? 2 : byte(0) >= 0xE0 && byte(0) < 0xF0 ? 3
                          : byte(0) >= 0xF0 && byte(0) < 0xF5 ? 4 : 0;
    if (length == 0 || sequence.size() != length) return std::nullopt;
    char32_t value = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return value;
}

}  // namespace

std::string describeUnconvertible(std::string_view utf8Piece) {
    char buffer[16];
    if (const auto codePoint = codePointOf(utf8Piece)) {
        std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(*codePoint));
        return "“" + std::string(utf8Piece) + "” (" + buffer + ")";
    }
    std::string text = "malformed UTF-8 bytes";
    for (char c : utf8Piece) {
        std::snprintf(buffer, sizeof buffer, " %02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        text += buffer;
    }
    return text;
}

#if !defined(_WIN32)
namespace {

// GBK to UTF-8 a character at a time, each character's UTF-8 looked up by iconv once and remembered:
// the listing of a large program converts megabytes, and iconv's own conversion is many times slower
// than a table. The result is the one iconv gives for the whole text: GBK has no shift state, so each
// character converts alone, and where iconv stops at a byte it cannot convert (a lead byte whose pair
// is no character, one cut off at the end, a single byte with no meaning) that byte becomes U+FFFD
// and the conversion goes on with the next byte.
//
// A table entry holds the UTF-8 bytes (at most three: GBK stays inside the Basic Multilingual Plane) in
// its low bytes and their count in the high byte; 0 is not looked up yet. Entries are read without a
// lock; a miss asks iconv under the lock, and any thread that fills an entry fills in the same value.
constexpr std::uint32_t kNoCharacter = 0xFF000000;
constexpr std::uint32_t kReplacementCharacter = 0x03BDBFEF;  // EF BF BD, U+FFFD
constinit std::array<std::atomic<std::uint32_t>, 128 * 256> gbkPairs{};  // lead byte 0x80..0xFF, trail byte
constinit std::array<std::atomic<std::uint32_t>, 128> gbkSingles{};      // 0x80..0xFF alone
std::mutex gbkLookupMutex;

// The entry of `character` (its GBK bytes) from iconv, remembered. A single byte that does not convert
// is U+FFFD; a pair that does not convert is no character.
std::uint32_t lookUpGbkEntry(std::atomic<std::uint32_t>& entry, std::string_view character) {
    std::lock_guard lock(gbkLookupMutex);
    static const iconv_t handle = iconv_open("UTF-8", "CP936");
    std::uint32_t packed = character.size() == 1 ? kReplacementCharacter : kNoCharacter;
    if (handle != reinterpret_cast<iconv_t>(-1)) {
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(character.data());
        size_t inLeft = character.size();
        char buffer[8];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t converted = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
        const auto length = static_cast<size_t>(outPtr - buffer);
        if (converted != static_cast<size_t>(-1) && inLeft == 0 && length >= 1 && length <= 3) {
            packed = static_cast<std::uint32_t>(length) << 24;
            for (size_t k = 0; k < length; ++k) packed |= std::uint32_t{static_cast<unsigned char>(buffer[k])} << (8 * k);
        }
    }
    entry.store(packed, std::memory_order_relaxed);
    return packed;
}

// Writes the UTF-8 of `gbk` from `out` on (room for three bytes per input byte); returns the end.
char* decodeGbk(std::string_view gbk, char* out) {
    const auto put = [&out](std::uint32_t packed) {
        out[0] = static_cast<char>(packed & 0xFF);
        out[1] = static_cast<char>(packed >> 8 & 0xFF);
        out[2] = static_cast<char>(packed >> 16 & 0xFF);
        out += packed >> 24;
    };
    const auto* in = reinterpret_cast<const unsigned char*>(gbk.data());
    const size_t size = gbk.size();
    size_t position = 0;
    while (position < size) {
        const unsigned byte = in[position];
        if (byte < 0x80) {
            *out++ = static_cast<char>(byte);
            ++position;
            continue;
        }
        if (position + 1 < size) {
            std::atomic<std::uint32_t>& entry = gbkPairs[(byte - 0x80u) << 8 | in[position + 1]];
            std::uint32_t pair = entry.load(std::memory_order_relaxed);
            if (pair == 0) pair = lookUpGbkEntry(entry, gbk.substr(position, 2));
            if (pair != kNoCharacter) {
                put(pair);
                position += 2;
                continue;
            }
        }
        std::atomic<std::uint32_t>& entry = gbkSingles[byte - 0x80u];
        std::uint32_t single = entry.load(std::memory_order_relaxed);
        if (single == 0) single = lookUpGbkEntry(entry, gbk.substr(position, 1));
        put(single);
        ++position;
    }
    return out;
}

}  // namespace
#endif

void appendUtf8(std::string& out, std::string_view gbkBytes) {
#if defined(_WIN32)
    out += toUtf8(gbkBytes);
#else
    const size_t before = out.size();
    out.resize_and_overwrite(before + gbkBytes.size() * 3, [&](char* buffer, size_t) {
        return static_cast<size_t>(decodeGbk(gbkBytes, buffer + before) - buffer);
    });
#endif
}

std::string toUtf8(std::string_view gbkBytes) {
#if defined(_WIN32)
    // A GBK character is one byte below 0x80 (and 0x80 itself), or a lead byte and a trail byte.
    return convert(gbkBytes, kGbkCodePage, CP_UTF8, "\xEF\xBF\xBD",
                   [](std::string_view rest) { return static_cast<unsigned char>(rest[0]) < 0x80 ? size_t{1} : size_t{2}; });
#else
    std::string out;
    appendUtf8(out, gbkBytes);
    return out;
#endif
}

}  // namespace lumio
