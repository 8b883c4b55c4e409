/*
 * Turns a typed line of hex tokens into bytes. The line is trimmed and padded with a space at each
 * end, and each run that follows a space is one token. Limits on line length, token length and
 * token count reject the line. Each token becomes one byte.
 */
#include "core/link/hex_text.h"

#include <vector>

#include "core/text/gbk.h"

namespace lumio {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trimWhitespace(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Only the low 8 bits are kept, so the value is accumulated modulo 256.
std::uint8_t hexTokenByte(std::string_view token) {
    // The 0x or 0X prefix is optional: "0x1F" and "1F" give the same byte.
    if (token.size() >= 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) token.remove_prefix(2);
    unsigned value = 0;
    for (char c : token) {
        const int digit = hexDigitValue(c);
        // The first non-hex character ends the token: "1G2" gives 0x01. "1FF" keeps only its low
        // byte, 0xFF.
        if (digit < 0) break;
        value = (value * 16 + static_cast<unsigned>(digit)) & 0xFF;
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace

HexText parseHexText(std::string_view text) {
    const std::string padded = " " + std::string(trimWhitespace(text)) + " ";
    // A line at or over kHexTextLimit returns an empty HexText with its default status.
    if (padded.size() < 2 || padded.size() >= kHexTextLimit) return {};
    std::vector<std::string_view> tokens;
    const std::string_view line = padded;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        // Only spaces separate tokens. " 12\t34 " yields the single token "12\t34", which parses
        // to 0x12.
        if (line[i] != ' ' || line[i + 1] == ' ') continue;
        const size_t start = i + 1;
        const size_t stop = line.find(' ', start);
        const std::string_view token = trimWhitespace(line.substr(start, stop - start));
        // One overlong token rejects the whole line with the default status. Too many tokens
        // instead reports TooManyTokens.
        if (token.size() > kHexTokenLimit) return {};
        tokens.push_back(token);
    }
    if (tokens.size() > kHexTokenCountLimit) return HexText{{}, HexTextStatus::TooManyTokens};
    HexText result;
    for (std::string_view token : tokens) result.bytes.push_back(static_cast<char>(hexTokenByte(token)));
    return result;
}

std::string tooManyHexTokensText() {
    // The box text for the TooManyTokens status.
    return toGbk("一行最多 200 个16进制数，这一行没有发送。");
}

}  // namespace lumio
