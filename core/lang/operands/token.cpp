/*
 * Converts between a token's text, its Token value and its stored bytes. classifyToken normalises
 * punctuation, trims, maps a user name back to its default text, then tries fixed tests in order:
 * operator byte, integer, prefix group 0, hex, character, system word, group 1, float, group 2,
 * byte string, text, group 3, array slice. The first test that matches decides the kind. tokenText
 * prints through defaultText and then displayName, and encodeToken writes each token as
 * [length][kind][payload], where length counts the two header bytes; decodeToken reads that layout
 * back. kindExists hides some kinds from the classic edition both when reading and when printing.
 */
#include "core/lang/operands/token.h"

#include <bit>
#include <cstdlib>
#include <initializer_list>

#include "core/lang/expressions/punctuation.h"
#include "core/lang/operands/system_words.h"
#include "core/lang/operands/text_walk.h"
#include "core/text/gbk.h"
#include "core/text/numbers.h"

namespace lumio {
namespace {

// Pairs a UTF-8 prefix literal with its kind; prefixGroup converts the literal to GBK once, so it
// can be compared with the GBK text being classified.
struct PrefixKind {
    const char* prefix;  // UTF-8
    TokenKind kind;
};

// Accepted prefixes of the numbered kinds, grouped as classification tries them.
const std::vector<std::pair<std::string, TokenKind>>& prefixGroup(int group) {
    // Converts each UTF-8 prefix to GBK, keeping the listed order, because classifyByPrefix takes
    // the first entry that matches.
    auto build = [](std::initializer_list<PrefixKind> list) {
        std::vector<std::pair<std::string, TokenKind>> out;
        for (const PrefixKind& entry : list) out.emplace_back(toGbk(entry.prefix), entry.kind);
        return out;
    };
    using K = TokenKind;
    // A function-local static, built once on the first call; every later call returns the same
    // vectors.
    static const std::vector<std::pair<std::string, TokenKind>> groups[] = {
        build({{"整数", K::LocalInteger},
               {"变量", K::LocalInteger},
               {"局部整数", K::LocalInteger},
               {"局部变量", K::LocalInteger},
               {"全局整数", K::GlobalInteger},
               {"全局变量", K::GlobalInteger},
               {"内部变量", K::GlobalInteger},
               {"函数参数", K::FunctionParameter},
               {"定时器", K::Timer},
               {"全局浮点数", K::GlobalFloat},
               {"全局小数", K::GlobalFloat}}),
        build({{"PA", K::PinA},
               {"PB", K::PinB},
               {"PC", K::PinC},
               {"PD", K::PinD},
               {"PE", K::PinE},
               {"PF", K::PinF},
               {"PG", K::PinG},
               {"PH", K::PinH},
               {"脉冲计数", K::PulseCounter}}),
        build({{"浮点数", K::LocalFloat},
               {"局部浮点数", K::LocalFloat},
               {"小数", K::LocalFloat},
               {"UDP", K::Udp},
               {"TCP", K::Tcp}}),
        build({{"数组", K::LocalArray},
               {"局部数组", K::LocalArray},
               {"全局数组", K::GlobalArray},
               {"数据口", K::DataPort},
               {"输入", K::Input},
               {"输出", K::Output},
               {"位变量", K::BitVariable},
               {"CAN", K::Can},
               {"红外", K::Infrared},
               {"遥控发射", K::RemoteTransmitter},
               {"模拟量输入", K::AnalogInput},
               {"IIC", K::Iic},
               {"SPI", K::Spi},
               {"联机开关量", K::OnlineSwitch},
               {"编码器", K::Encoder},
               {"模拟量输出", K::AnalogOutput},
               {"输入计数器", K::InputCounter},
               {"函数", K::Function},
               {"输入闭合计数", K::InputCloseCount},
               {"输入断开计数", K::InputOpenCount},
               {"输出闭合计数", K::OutputCloseCount},
               {"输出断开计数", K::OutputOpenCount}}),
    };
    // `group` must be 0 to 3, and those are the only values classifyToken passes.
    return groups[group];
}

// Display texts of the numbered kinds ("%d" follows).
const std::string& numberedDisplayPrefix(int kind) {
    // Returned by reference for unknown kinds so callers can test `.empty()`; it is static so the
    // reference stays valid.
    static const std::string empty;
    // Built once by an immediately invoked lambda that turns the 38 UTF-8 prefixes into GBK; the
    // keys are the codes kindCode returns.
    static const std::vector<std::pair<int, std::string>> table = [] {
        const std::pair<int, const char*> utf8[] = {
            {2, "整数"},           {3, "全局整数"},     {4, "函数参数"},     {6, "定时器"},
            {7, "全局浮点数"},     {11, "PA"},          {12, "PB"},          {13, "PC"},
            {14, "PD"},            {15, "PE"},          {16, "PF"},          {17, "PG"},
            {18, "PH"},            {21, "脉冲计数"},    {25, "浮点数"},      {27, "UDP"},
            {28, "TCP"},           {33, "数组"},        {35, "全局数组"},    {36, "数据口"},
            {37, "输入"},          {38, "输出"},        {39, "位变量"},      {40, "CAN"},
            {41, "红外"},          {42, "遥控发射"},    {43, "模拟量输入"},  {44, "IIC"},
            {45, "SPI"},           {47, "联机开关量"},  {48, "编码器"},      {49, "模拟量输出"},
            {51, "输入计数器"},    {59, "函数"},        {60, "输入闭合计数"}, {61, "输入断开计数"},
            {62, "输出闭合计数"},  {63, "输出断开计数"},
        };
        std::vector<std::pair<int, std::string>> out;
        for (const auto& [code, text] : utf8) out.emplace_back(code, toGbk(text));
        return out;
    }();
    for (const auto& [code, text] : table)
        if (code == kind) return text;
    // An unknown kind gets the empty text, which defaultText passes on as an empty print.
    return empty;
}

// Printed forms of an indexed base ("%d[" follows); kind 10 prints its system word instead.
const std::string& indexedBasePrefix(int baseKind) {
    static const std::string empty;
    // Built once like the numbered table; the keys are the base kinds packed into the high byte of
    // a '[' operator's value.
    static const std::vector<std::pair<int, std::string>> table = [] {
        const std::pair<int, const char*> utf8[] = {
            {2, "整数"},  {3, "全局整数"}, {21, "过滤器"},   {24, "局部变量"}, {26, "内部变量"},
            {27, "UDP"},  {28, "TCP"},     {33, "数组"},     {35, "全局数组"}, {36, "数据口"},
            {40, "CAN"},  {47, "联机开关量"},
            // Encoders merge with a following "[" like the other indexable kinds; printing them by
            // name keeps such an expression readable and able to be typed back in.
            {48, "编码器"},
        };
        std::vector<std::pair<int, std::string>> out;
        for (const auto& [code, text] : utf8) out.emplace_back(code, toGbk(text));
        return out;
    }();
    for (const auto& [code, text] : table)
        if (code == baseKind) return text;
    // An unknown base kind yields empty, which defaultText prints as the format-error text.
    return empty;
}

// True when every byte is an ASCII digit or appears in `allowed`; an empty text gives true, but
// classifyToken only calls this with non-empty text. For example "-12" passes with "-", and "1.5"
// passes with ".-" but not with "-".
bool onlyBytesOf(std::string_view text, std::string_view allowed) {
    for (char c : text)
        if (!isAsciiDigit(c) && allowed.find(c) == std::string_view::npos) return false;
    return true;
}

// Upper-cases ASCII letters, stepping over double-byte characters.
std::string upperText(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size();) {
        // Stepping by characterLength keeps the trail byte of a GBK double-byte character
        // unchanged, because that byte can fall in the 'a'–'z' range.
        const size_t length = characterLength(out, i);
        if (length == 1 && out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
        i += length;
    }
    return out;
}

std::string unescapeText(std::string_view inside) {
    std::string out;
    for (size_t i = 0; i < inside.size();) {
        const size_t length = characterLength(inside, i);
        // Double-byte characters are copied whole so that a GBK trail byte equal to '\\' is not
        // read as the start of an escape.
        if (length == 2 || inside[i] != '\\') {
            out.append(inside.substr(i, length));
            i += length;
            continue;
        }
        if (i + 1 >= inside.size()) break;  // a final lone backslash is dropped
        switch (inside[i + 1]) {
            case 'n': out += '\n'; i += 2; break;
            case 't': out += '\t'; i += 2; break;
            case 'r': out += '\r'; i += 2; break;
            case '"': out += '"'; i += 2; break;
            case '\\': out += '\\'; i += 2; break;
            // For example «a\qb» stays «a\qb»: the backslash is copied, and 'q' is copied on the
            // next pass.
            default: out += '\\'; i += 1; break;  // kept with the character that follows
        }
    }
    return out;
}

std::string escapeText(std::string_view bytes) {
    // This is the inverse of unescapeText for the five escapes, with the result wrapped in quotes:
    // «a"b» prints as «"a\"b"», which unescapeText reads back as «a"b».
    std::string out = "\"";
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = characterLength(bytes, i);
        if (length == 2) {
            out.append(bytes.substr(i, 2));
        } else {
            switch (bytes[i]) {
                case '\n': out += "\\n"; break;
                case '\t': out += "\\t"; break;
                case '\r': out += "\\r"; break;
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                default: out += bytes[i]; break;
            }
        }
        i += length;
    }
    return out + "\"";
}

// Unsigned base-16 conversion after "0x", stopping at the first non-hex character; values beyond
// 32 bits saturate as a 32-bit strtoul does.
std::uint32_t hexValue(std::string_view digits) {
    // The 64-bit accumulator shows the overflow before it wraps: "1FFFFFFFF" returns 0xFFFFFFFF.
    // Empty digits, or a first character that is not hex, give 0.
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0) break;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(value);
}

// One hex-bytes group: its hex digits up to the first other character (no sign, no "0x": «0x10» and
// «-1» read as 0), reduced to the low 8 bits of their value, that is its last two digits read.
std::uint8_t groupLowByte(std::string_view group) {
    // The 8-bit value wraps at each step: "1A3" goes 0x01, 0x1A, then 0x1A3, which keeps 0xA3.
    std::uint8_t value = 0;
    for (char c : group) {
        const int digit = hexDigitValue(c);
        if (digit < 0) break;
        value = static_cast<std::uint8_t>(value * 16 + digit);
    }
    return value;
}

// The index keeps only the low 8 bits of the first integer nthInteger reads; a value of 300 is
// stored as 44.
Token numbered(TokenKind kind, std::string_view text) {
    Token token;
    token.kind = kind;
    token.index = static_cast<std::uint8_t>(nthInteger(text, 1) & 0xFF);
    return token;
}

// Kinds the edition lacks are skipped, so their prefixes fall through to the later tests in
// classifyToken. The first match in group order wins.
bool classifyByPrefix(std::string_view text, int group, Edition edition, Token& token) {
    for (const auto& [prefix, kind] : prefixGroup(group)) {
        if (!kindExists(static_cast<int>(kind), edition)) continue;
        if (matchesNumberedPrefix(text, prefix)) {
            token = numbered(kind, text);
            return true;
        }
    }
    return false;
}

// Needs exactly two underscores and a non-empty all-digit middle, and the base must match «数组»
// (scope 0) or «全局数组» (scope 1). If nthInteger reads «数组1_2_3» as 1, 2, 3, the slice is 1, 2, 3.
// Each part is cast to 16 bits.
bool classifySlice(std::string_view text, Token& token) {
    const size_t first = text.find('_');
    if (first == std::string_view::npos) return false;
    const size_t second = text.find('_', first + 1);
    if (second == std::string_view::npos || text.find('_', second + 1) != std::string_view::npos) return false;
    const std::string_view base = text.substr(0, first);
    const std::string_view middle = text.substr(first + 1, second - first - 1);
    if (middle.empty() || !onlyBytesOf(middle, "")) return false;
    static const std::string local = toGbk("数组");
    static const std::string global = toGbk("全局数组");
    if (matchesNumberedPrefix(base, local)) token.scope = 0;
    else if (matchesNumberedPrefix(base, global)) token.scope = 1;
    else return false;
    token.kind = TokenKind::ArraySlice;
    token.sliceA = static_cast<std::uint16_t>(nthInteger(text, 1));
    token.sliceB = static_cast<std::uint16_t>(nthInteger(text, 2));
    token.sliceC = static_cast<std::uint16_t>(nthInteger(text, 3));
    return true;
}

// Prints a token as its default text, before any user name is applied; kinds the edition lacks
// print empty.
std::string defaultText(const Token& token, Edition edition) {
    const int kind = kindCode(token);
    if (!kindExists(kind, edition)) return {};
    switch (token.kind) {
        case TokenKind::Integer:
            return formatText("%d", token.value);
        case TokenKind::HexInteger: {
            std::string digits = formatText("%x", static_cast<unsigned>(token.value));
            // A single hex digit is padded, so 5 prints as "0X05" and 255 as "0XFF".
            if (digits.size() == 1) digits.insert(0, "0");
            return "0X" + asciiUpper(digits);
        }
        case TokenKind::Character: {
            const char character = static_cast<char>(token.value & 0xFF);
            // A zero value prints as two quotes with nothing between them.
            return character == '\0' ? std::string("''") : std::string("'") + character + "'";
        }
        case TokenKind::SystemWord:
            return systemWord(token.index, edition);
        case TokenKind::FloatConstant:
            // "%lf" prints six decimals, so 1.5 becomes "1.500000".
            return formatText("%lf", floatValue(token));
        case TokenKind::ByteString:
            return "{" + hexPairs(token.payload) + "}";
        case TokenKind::Text:
            return escapeText(token.payload);
        case TokenKind::ArraySlice: {
            static const std::string local = toGbk("数组");
            static const std::string global = toGbk("全局数组");
            return (token.scope == 0 ? local : global) +
                   formatText("%d_%d_%d", token.sliceA, token.sliceB, token.sliceC);
        }
        case TokenKind::Operator:
            // For operators, `index` holds the operator's own byte.
            switch (token.index) {
                case '(': case ')': case ']':
                    return std::string(1, static_cast<char>(token.index));
                case '[': {
                    // The value packs the base kind in its high byte and the base index in its low
                    // byte: 0x0305 gives kind 3, index 5, which prints as «全局整数5[».
                    const int baseKind = (token.value >> 8) & 0xFF;
                    const int baseIndex = token.value & 0xFF;
                    if (baseKind == static_cast<int>(TokenKind::SystemWord))
                        return systemWord(baseIndex, edition) + "[";
                    const std::string& prefix = indexedBasePrefix(baseKind);
                    static const std::string badFormat = toGbk("格式出错");
                    return prefix.empty() ? badFormat : prefix + formatText("%d[", baseIndex);
                }
                case kShiftLeft:
                    return " << ";
                case kShiftRight:
                    return " >> ";
                case 0:
                    return {};
                default:
                    // Infix operators get one space on each side: '+' prints as " + ".
                    return std::string(" ") + static_cast<char>(token.index) + " ";
            }
        // All numbered kinds land here and print prefix plus index. A kind with no prefix prints
        // empty, which isOperand callers such as stablePrint treat as no operand.
        default: {
            const std::string& prefix = numberedDisplayPrefix(kind);
            return prefix.empty() ? std::string() : prefix + formatText("%d", token.index);
        }
    }
}

}  // namespace

// These are the single bytes that classifyToken reads as an Operator token when they make up the
// whole trimmed text.
bool isOperatorByte(unsigned char c) {
    switch (c) {
        case '%': case '&': case '(': case ')': case '*': case '+': case ',': case '-': case '/':
        case '[': case ']': case '^': case '|': case kShiftLeft: case kShiftRight:
            return true;
        default:
            return false;
    }
}

// Kind codes 1 to 99 count as operands. naming.cpp's stablePrint uses this to reject texts that
// are not operands.
bool isOperand(const Token& token) { return kindCode(token) >= 1 && kindCode(token) <= 99; }

bool isOperatorToken(const Token& token, char character) {
    return token.kind == TokenKind::Operator && token.index == static_cast<std::uint8_t>(character);
}

bool isBracket(const Token& token) {
    return isOperatorToken(token, '(') || isOperatorToken(token, ')') || isOperatorToken(token, '[') ||
           isOperatorToken(token, ']');
}

bool isInfixOperator(const Token& token) { return token.kind == TokenKind::Operator && !isBracket(token); }

// These are the kind codes whose operand may be followed by an index in brackets; 10 is the
// system-word kind that defaultText handles apart from the base table.
bool isIndexableKind(int kind) {
    switch (kind) {
        case 2: case 3: case 10: case 27: case 28: case 33: case 35: case 36: case 47: case 48:
            return true;
        default:
            return false;
    }
}

// Only the classic edition lacks any kinds, namely 51 and 60 to 64; in every other edition every
// kind exists.
bool kindExists(int kind, Edition edition) {
    if (edition == Edition::Classic && (kind == 51 || (kind >= 60 && kind <= 64))) return false;
    return true;
}

Token floatToken(double number) {
    Token token;
    token.kind = TokenKind::FloatConstant;
    // The double's IEEE bits are stored least significant byte first: 1.0 (0x3FF0000000000000)
    // becomes 00 00 00 00 00 00 F0 3F.
    const auto bits = std::bit_cast<std::uint64_t>(number);
    for (int i = 0; i < 8; ++i) token.payload.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return token;
}

double floatValue(const Token& token) {
    // A payload that is not exactly 8 bytes reads as 0.0 instead of reading past the payload.
    if (token.payload.size() != 8) return 0.0;
    std::uint64_t bits = 0;
    // Walks from the last byte down, so payload byte 0 ends up lowest and floatToken's order is
    // reversed exactly.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | byteAt(token.payload, static_cast<size_t>(i));
    return std::bit_cast<double>(bits);
}

Bytes parseHexGroups(std::string_view text, DroppedText* dropped) {
    // The padding spaces give the first and last groups the same space delimiters as the others.
    const std::string padded = " " + std::string(text) + " ";
    // A text of 498 bytes or more (padded to 500 or more) is dropped whole, noted, and read as no
    // bytes.
    if (padded.size() < 2 || padded.size() >= 500) {
        noteDropped(dropped, text);
        return {};
    }
    Bytes out;
    size_t position = 0;
    while (position < padded.size()) {
        while (position < padded.size() && padded[position] == ' ') ++position;
        if (position >= padded.size()) break;
        // At kMaxConstantBytes bytes, reading stops, and everything from this group on is noted as
        // dropped.
        if (out.size() >= kMaxConstantBytes) {
            noteDropped(dropped, std::string_view(padded).substr(position));
            break;
        }
        size_t end = padded.find(' ', position);
        if (end == std::string::npos) end = padded.size();
        const std::string_view group = std::string_view(padded).substr(position, end - position);
        // A single group longer than 9 characters discards the whole text, not only that group.
        if (group.size() > 9) {
            noteDropped(dropped, text);
            return {};
        }
        // Each group gives exactly one byte: "1A3" gives 0xA3, "12x" gives 0x12 with "x" noted,
        // and "zz" gives 0 with "zz" noted.
        out.push_back(static_cast<char>(groupLowByte(group)));
        // The group is read up to its first character that is no hexadecimal digit.
        size_t digits = 0;
        while (digits < group.size() && hexDigitValue(group[digits]) >= 0) ++digits;
        if (dropped && digits < group.size()) dropped->add(group.substr(digits));
        position = end;
    }
    return out;
}

// Reruns the reading of a byte-string or text constant only to note what it loses; the bytes it
// produces are thrown away. The first and last characters are taken as the delimiters without
// checking them, so `token.kind` decides how the inside is read.
void noteConstantLoss(std::string_view input, const Token& token, DroppedText& dropped) {
    const std::string text = trimSpaces(normalizePunctuation(input));
    if (text.size() < 2) return;
    const std::string_view inside = std::string_view(text).substr(1, text.size() - 2);
    if (token.kind == TokenKind::ByteString) {
        parseHexGroups(inside, &dropped);
    } else if (token.kind == TokenKind::Text) {
        const std::string unescaped = unescapeText(inside);
        // Whatever lies past the cut that classifyToken applies to the unescaped text is noted as
        // dropped.
        dropped.add(std::string_view(unescaped).substr(cutAtCharacter(unescaped, kMaxConstantBytes).size()));
    }
}

// The order of the tests decides ambiguous texts: "-5" is an Integer, "1.5" fails the integer test
// (the '.' is not allowed) and becomes a float, and prefix group 0 is tried before the "0x" test.
Token classifyToken(std::string_view input, const LangContext& ctx) {
    std::string text = trimSpaces(normalizePunctuation(input));
    if (text.empty()) return {};
    // A user name is replaced by its default text before classifying, so a renamed operand reads
    // as its resource; an empty result gives the empty token.
    text = canonicalName(ctx.names, text);
    if (text.empty()) return {};
    Token token;

    if (text.size() == 1 && isOperatorByte(static_cast<unsigned char>(text[0]))) {
        token.kind = TokenKind::Operator;
        token.index = static_cast<std::uint8_t>(text[0]);
        return token;
    }
    if (onlyBytesOf(text, "-")) {
        token.kind = TokenKind::Integer;
        token.value = nthInteger(text, 1);
        return token;
    }
    if (classifyByPrefix(text, 0, ctx.edition, token)) return token;
    if (startsWith(text, "0X") || startsWith(text, "0x")) {
        token.kind = TokenKind::HexInteger;
        token.value = static_cast<std::int32_t>(hexValue(std::string_view(text).substr(2)));
        return token;
    }
    // Only the byte after the opening quote is kept: «'A'» gives 65 and «'AB'» gives 'A'. A lone
    // quote has size 1 and gives 0.
    if (text.front() == '\'' && text.back() == '\'') {
        token.kind = TokenKind::Character;
        // The signed 8-bit cast makes a byte of 0x80 or more negative.
        token.value = text.size() > 1 ? static_cast<std::int8_t>(text[1]) : 0;
        return token;
    }
    // upperText makes the system-word lookup ignore ASCII case.
    if (const int code = systemCode(upperText(text), ctx.edition); code != 0) {
        token.kind = TokenKind::SystemWord;
        token.index = static_cast<std::uint8_t>(code);
        return token;
    }
    if (classifyByPrefix(text, 1, ctx.edition, token)) return token;
    if (onlyBytesOf(text, ".-")) return floatToken(nthFloat(text, 1));
    if (classifyByPrefix(text, 2, ctx.edition, token)) return token;
    // At least two characters are needed, so a lone "{" is not a byte string. Nothing is noted
    // here; noteConstantLoss reports the losses.
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') {
        token.kind = TokenKind::ByteString;
        token.payload = parseHexGroups(std::string_view(text).substr(1, text.size() - 2));
        return token;
    }
    if (text.front() == '"' && text.back() == '"') {
        token.kind = TokenKind::Text;
        // The size check covers a lone quote, where the front and back are the same character; its
        // payload is empty.
        const std::string_view inside =
            text.size() >= 2 ? std::string_view(text).substr(1, text.size() - 2) : std::string_view();
        // The unescaped text is cut by cutAtCharacter to kMaxConstantBytes, matching the length
        // encodeToken will store.
        token.payload = std::string(cutAtCharacter(unescapeText(inside), kMaxConstantBytes));
        return token;
    }
    if (classifyByPrefix(text, 3, ctx.edition, token)) return token;
    // Slices are tried last, and only where the edition has the slice kind.
    if (kindExists(static_cast<int>(TokenKind::ArraySlice), ctx.edition) && classifySlice(text, token)) return token;
    return {};
}

// A '[' operator has its base text looked up without the bracket, so a renamed base prints as its
// user name followed by "[".
std::string tokenText(const Token& token, const LangContext& ctx) {
    std::string text = defaultText(token, ctx.edition);
    if (endsWith(text, "[")) {
        text.pop_back();
        return displayName(ctx.names, text) + "[";
    }
    return displayName(ctx.names, text);
}

// Writes [length][kind][payload], where length includes the two header bytes. Integer-like tokens
// take 6 bytes (4-byte big-endian value), so 300 becomes 06 k 00 00 01 2C. Floats take 10 bytes,
// slices 8, brackets 5, other operators and numbered kinds 3.
Bytes encodeToken(const Token& token) {
    const int kind = kindCode(token);
    Bytes out;
    auto header = [&](size_t length) {
        out.push_back(static_cast<char>(length));
        out.push_back(static_cast<char>(kind));
    };
    switch (token.kind) {
        case TokenKind::Integer:
        case TokenKind::HexInteger:
        case TokenKind::Character:
            header(6);
            appendU32BigEndian(out, static_cast<std::uint32_t>(token.value));
            return out;
        case TokenKind::FloatConstant: {
            header(10);
            // The payload is truncated or zero-padded to exactly 8 bytes, so the record always has
            // the 10 bytes its length says.
            Bytes payload = token.payload.substr(0, 8);
            payload.resize(8, '\0');
            return out + payload;
        }
        case TokenKind::ByteString:
        case TokenKind::Text: {
            // The payload is capped at kMaxConstantBytes, and the length byte is that size plus 2;
            // an empty constant is stored as length 2.
            const size_t size = std::min(token.payload.size(), kMaxConstantBytes);
            header(size + 2);
            out.append(token.payload, 0, size);
            return out;
        }
        case TokenKind::ArraySlice:
            header(8);
            out.push_back(static_cast<char>(token.scope));
            appendU16BigEndian(out, token.sliceA);
            appendU16BigEndian(out, token.sliceB);
            // Only the low 3 bits of sliceC are kept; decodeToken masks the same way.
            out.push_back(static_cast<char>(token.sliceC & 7));
            return out;
        case TokenKind::Operator:
            if (isBracket(token)) {
                header(5);
                out.push_back(static_cast<char>(token.index));
                // Brackets also carry the low 16 bits of their value, which for '[' is the packed
                // base kind and index.
                appendU16BigEndian(out, static_cast<std::uint16_t>(token.value & 0xFFFF));
            } else {
                header(3);
                out.push_back(static_cast<char>(token.index));
            }
            return out;
        default:
            break;
    }
    switch (kind) {
        case 0: case 19: case 20: case 24: case 26: case 29: case 30: case 34: case 50:
            // These kinds are written as the single byte 0x01, which decodeToken rejects as too
            // short and reads as the empty token.
            return Bytes(1, '\x01');
        default:
            // Other numbered kinds below 64 store only their 8-bit index; 64 and above fall back
            // to the single 0x01 byte.
            if (kind < 64) {
                header(3);
                out.push_back(static_cast<char>(token.index));
                return out;
            }
            return Bytes(1, '\x01');
    }
}

Token decodeToken(ByteView bytes) {
    if (bytes.size() < 2) return {};
    const size_t length = byteAt(bytes, 0);
    // The length byte must be at least 2 and fit inside `bytes`; otherwise the result is the empty
    // token.
    if (length < 2 || length > bytes.size()) return {};
    const int kind = byteAt(bytes, 1);
    Token token;
    token.kind = static_cast<TokenKind>(kind);
    switch (kind) {
        case 1: case 8: case 9:
            // Integer-like kinds accept 1-, 2- or 4-byte values (lengths 3, 4 and 6); any other
            // length leaves the value as a default Token holds it.
            if (length == 3) token.value = byteAt(bytes, 2);
            else if (length == 4) token.value = readU16BigEndian(bytes, 2);
            else if (length == 6) token.value = static_cast<std::int32_t>(readU32BigEndian(bytes, 2));
            return token;
        case 22:
            if (length != 10) return {};
            token.payload = Bytes(bytes.substr(2, 8));
            return token;
        case 31: case 32:
            // L = 2 is an empty constant («""», «{}»), as the encoder writes it.
            token.payload = Bytes(bytes.substr(2, length - 2));
            return token;
        case 64:
            if (length != 8) return {};
            // Mirrors the slice layout encodeToken writes: scope, sliceA, sliceB, then sliceC
            // masked to 3 bits.
            token.scope = byteAt(bytes, 2);
            token.sliceA = readU16BigEndian(bytes, 3);
            token.sliceB = readU16BigEndian(bytes, 5);
            token.sliceC = byteAt(bytes, 7) & 7;
            return token;
        case 100:
            if (length < 3) return {};
            token.index = byteAt(bytes, 2);
            // A bracket reads its 16-bit value only when the record has room for it, that is when
            // the length is at least 5.
            if (isBracket(token) && length >= 5) token.value = readU16BigEndian(bytes, 3);
            return token;
        case 0: case 19: case 20: case 24: case 26: case 29: case 30: case 34: case 50:
            return {};
        default:
            // A numbered kind is accepted only in its exact 3-byte form; anything else decodes as
            // the empty token.
            if (kind < 64 && length == 3) {
                token.index = byteAt(bytes, 2);
                return token;
            }
            return {};
    }
}

}  // namespace lumio
