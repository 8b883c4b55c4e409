/*
 * Checks the byte-level text helpers. GBK conversion is tested both ways: on known byte pairs,
 * against the system iconv on every two-byte sequence and on random bytes, and on the report of
 * the first piece that could not be converted. Integer and float extraction by position,
 * numbered-prefix matching, a one-based name table and small byte and big-endian helpers are also
 * covered. The iconv comparison is compiled only outside Windows, where iconv.h is included.
 */
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <iconv.h>

#include <random>
#endif

#include "core/text/bytes.h"
#include "core/text/gbk.h"
#include "core/text/numbers.h"
#include "core/text/text_table.h"

namespace lumio {
namespace {

// Each pair is checked in both directions, so every case must be a round trip; the empty and
// ASCII-only cases show that plain bytes pass unchanged.
TEST(Gbk, KnownBytePairs) {
    const std::pair<const char*, Bytes> cases[] = {
        {"如果", Bytes("\xC8\xE7\xB9\xFB", 4)},
        {"输入3", Bytes("\xCA\xE4\xC8\xEB" "3", 5)},
        {"整数", Bytes("\xD5\xFB\xCA\xFD", 4)},
        {"（", Bytes("\xA3\xA8", 2)},
        {"€", Bytes("\x80", 1)},  // code page 936 puts the euro sign at 0x80
        {"abc", "abc"},
        {"", ""},
    };
    for (const auto& [utf8, gbk] : cases) {
        EXPECT_EQ(toGbk(utf8), gbk) << utf8;
        EXPECT_EQ(toUtf8(gbk), utf8) << utf8;
    }
}

// Neither direction reports failure: toGbk puts one '?' for each unconvertible character or
// malformed sequence, and toUtf8 puts U+FFFD (EF BF BD) for each GBK byte it cannot read,
// including a lone lead byte at the end.
TEST(Gbk, UnconvertibleInputNeverFails) {
    EXPECT_EQ(toGbk("a\xF0\x9F\x98\x80" "b"), "a?b");  // an emoji has no GBK form
    EXPECT_EQ(toGbk("a\xFF" "b"), "a?b");               // malformed UTF-8
    EXPECT_EQ(toUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(toUtf8("a\xC8"), "a\xEF\xBF\xBD");  // a lead byte cut off at the end
}

#if !defined(_WIN32)
// iconv over the whole text, each byte it cannot convert replaced by U+FFFD: what toUtf8 must give.
std::string iconvToUtf8(std::string_view gbk) {
    const iconv_t handle = iconv_open("UTF-8", "CP936");
    std::string out;
    char* in = const_cast<char*>(gbk.data());
    size_t inLeft = gbk.size();
    while (inLeft > 0) {
        char buffer[4096];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t converted = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        // A successful call has consumed all the input, and E2BIG only means the buffer filled, so
        // both go round the loop again; any other failure stops iconv at the byte it could not
        // convert.
        if (converted != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // That byte alone is replaced and skipped, so the byte after it is tried as the start of a
        // new character; the call with null pointers returns the converter to its initial state
        // before going on.
        out += "\xEF\xBF\xBD";
        ++in;
        --inLeft;
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(handle);
    return out;
}

// toUtf8 converts a character at a time from a table; it must give what iconv gives for the whole
// text: every byte pair, alone and between other bytes, and random byte strings.
TEST(Gbk, ToUtf8AgreesWithIconvOnEveryBytePair) {
    // Every lead byte from 0x80 up is paired with all 256 trail bytes, alone and then joined into
    // one row with an 'a' before each pair, so a bad pair must not swallow the ASCII byte after
    // it.
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        std::string row;
        for (unsigned trail = 0; trail <= 0xFF; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_EQ(toUtf8(pair), iconvToUtf8(pair)) << std::hex << lead << " " << trail;
            row += "a" + pair;
        }
        ASSERT_EQ(toUtf8(row), iconvToUtf8(row)) << std::hex << lead;
    }
    // The fixed seed keeps the 2000 random strings the same on every run; each string is 0 to 39
    // bytes long.
    std::mt19937 random(24);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 40, '\0');
        // About one byte in three is ASCII and the rest are in 0x80 to 0xFF, so most bytes can act
        // as lead or trail bytes.
        for (char& byte : bytes) byte = static_cast<char>(random() % 3 == 0 ? random() % 0x80 : 0x80 + random() % 0x80);
        ASSERT_EQ(toUtf8(bytes), iconvToUtf8(bytes)) << round;
    }
}
#endif

// The first piece of input that became '?' is reported, and named for a message.
TEST(Gbk, ConversionNamesTheFirstReplacedPiece) {
    // An empty replaced field means nothing became '?'. Only the first piece is reported, as
    // "a•b😀" names • though 😀 also became '?'. A malformed sequence, cut short, overlong or a
    // surrogate, becomes a single '?' and is named by its hex bytes, while a real character is
    // named with its code point.
    const struct {
        const char* utf8;
        const char* gbk;
        const char* replaced;
        const char* described;
    } cases[] = {
        {"温度 abc", "\xCE\xC2\xB6\xC8 abc", "", ""},
        {"a•b😀", "a?b?", "•", "“•” (U+2022)"},
        {"😀", "?", "\xF0\x9F\x98\x80", "“😀” (U+1F600)"},
        {"a\xFF" "b•", "a?b?", "\xFF", "malformed UTF-8 bytes FF"},
        {"\xE2\x80" "x", "?x", "\xE2\x80", "malformed UTF-8 bytes E2 80"},     // a sequence cut short
        {"\xC0\xAF", "?", "\xC0\xAF", "malformed UTF-8 bytes C0 AF"},               // an overlong form
        {"\xED\xA0\x80", "?", "\xED\xA0\x80", "malformed UTF-8 bytes ED A0 80"},  // a surrogate
    };
    for (const auto& c : cases) {
        const GbkConversion conversion = convertToGbk(c.utf8);
        EXPECT_EQ(conversion.text, toGbk(c.utf8)) << c.utf8;
        EXPECT_EQ(conversion.text, c.gbk) << c.utf8;
        EXPECT_EQ(conversion.firstReplaced, c.replaced) << c.utf8;
        // describeUnconvertible is checked only for the cases where something was replaced.
        if (*c.replaced) {
            EXPECT_EQ(describeUnconvertible(conversion.firstReplaced), c.described) << c.utf8;
        }
    }
}

// k counts numbers from 1, and a missing kth number gives 0. A '-' right before digits makes the
// number negative, so "3-4" gives -4 as its second number and "--7" gives -7; any non-digit, such
// as '_', separates numbers.
TEST(Numbers, NthInteger) {
    struct Case {
        const char* text;
        int k;
        std::int32_t value;
    };
    const Case cases[] = {
        {"输入3", 1, 3},   {"a12b34", 2, 34}, {"a12b34", 3, 0}, {"x-5", 1, -5},  {"3-4", 2, -4},
        {"", 1, 0},        {"--7", 1, -7},    {"数组1_2_3", 3, 3}, {"12", 1, 12}, {"abc", 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(nthInteger(c.text, c.k), c.value) << c.text << " #" << c.k;
}

// A leading dot is not read as a fraction, so ".5" gives 5; in "1.2.3" the second dot ends 1.2 and
// leaves 3 as the second number.
TEST(Numbers, NthFloat) {
    EXPECT_DOUBLE_EQ(nthFloat("1.5", 1), 1.5);
    EXPECT_DOUBLE_EQ(nthFloat("-2.25x", 1), -2.25);
    EXPECT_DOUBLE_EQ(nthFloat("1.2.3", 1), 1.2);
    EXPECT_DOUBLE_EQ(nthFloat("1.2.3", 2), 3);
    EXPECT_DOUBLE_EQ(nthFloat(".5", 1), 5);
}

// Both sides are converted to GBK first; the prefix matches ASCII letters without regard to case
// and must be followed by an integer, which may be negative, and nothing else, so "PA" alone and
// "PA3a" fail.
TEST(Numbers, NumberedPrefix) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"pa3", "PA", true},   {"PA3", "PA", true},     {"PA", "PA", false},   {"PA3a", "PA", false},
        {"输入3", "输入", true}, {"输入3a", "输入", false}, {"输入-1", "输入", true}, {"输出3", "输入", false},
    };
    for (const auto& [text, prefix, expected] : cases)
        EXPECT_EQ(matchesNumberedPrefix(toGbk(text), toGbk(prefix)), expected) << text;
}

// Names are stored as GBK and numbered from 1; index 0 and any index past the end give an empty
// string instead of failing.
TEST(TextTable, OneBasedWithEmptyPastTheEnd) {
    const TextTable table{"甲", "乙"};
    EXPECT_EQ(table.name(1), toGbk("甲"));
    EXPECT_EQ(table.name(2), toGbk("乙"));
    EXPECT_EQ(table.name(0), "");
    EXPECT_EQ(table.name(3), "");
}

// hexPairs writes uppercase pairs separated by spaces, trimBlanks also strips tabs where
// trimSpaces strips only spaces, asciiUpper leaves GBK bytes alone, and the big-endian helpers
// write the most significant byte first, so reading from offset 0 gives the value back.
TEST(Bytes, Helpers) {
    EXPECT_EQ(hexPairs(Bytes("\x01\x0A\xFF", 3)), "01 0A FF");
    EXPECT_EQ(hexPairs(""), "");
    EXPECT_EQ(trimSpaces("  a b  "), "a b");
    EXPECT_EQ(trimBlanks("\t a\t"), "a");
    EXPECT_EQ(asciiUpper(toGbk("pa输入")), "PA" + toGbk("输入"));
    Bytes out;
    appendU32BigEndian(out, 0x01020304);
    appendU16BigEndian(out, 0x0506);
    EXPECT_EQ(out, Bytes("\x01\x02\x03\x04\x05\x06", 6));
    EXPECT_EQ(readU32BigEndian(out, 0), 0x01020304u);
    EXPECT_EQ(formatText("%s%d", "a", 7), "a7");
}

}  // namespace
}  // namespace lumio
