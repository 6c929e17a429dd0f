/*
 * Checks Windows-1251 case conversion of single bytes and whole strings against expectations
 * worked out apart from the functions under test. The own rules cover Latin, the Russian range
 * C0-FF and the pair A8/B8, and are held to byte arithmetic and literal tables; the System
 * functions must also convert the other Cyrillic pairs. For those, a reference decodes each byte
 * through iconv, maps it with towupper or towlower and encodes it back. The mapping depends on the
 * process-wide LC_CTYPE locale, so the last test sets that before using it.
 */
#include "core/textops/Case.h"
#include "core/codec/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <cwctype>
#include <iconv.h>
#include <string>
#include "support/Cp1251Text.h"

using namespace bq;

namespace {
using bqtest::U;
using bqtest::W;

// Letter classes of the own rules: every byte, with its expected upper / lower partner.
TEST(CaseOwnRules, EveryByteFollowsTheThreeLetterClasses) {
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        // Both partners start as the byte itself, so a byte that no condition below matches is
        // expected to come back unchanged.
        int upper = b, lower = b;
        if (b >= 'a' && b <= 'z') upper = b - 0x20;
        if (b >= 'A' && b <= 'Z') lower = b + 0x20;
        if (b >= 0xE0) upper = b - 0x20;
        if (b >= 0xC0 && b <= 0xDF) lower = b + 0x20;
        // Ё and ё lie 0x10 apart and outside C0-FF, so the 0x20 step used for the other letters
        // cannot reach them.
        if (b == 0xB8) upper = 0xA8;
        if (b == 0xA8) lower = 0xB8;
        EXPECT_EQ(UpperChar1251(c), upper) << "byte " << b;
        EXPECT_EQ(LowerChar1251(c), lower) << "byte " << b;
        // At most one partner differs from the byte. 'a' (61) takes its upper 41, 'A' (41) has
        // upper 41 and so takes lower 61, and a digit ends up as itself.
        const int inverted = upper != b ? upper : lower;
        EXPECT_EQ(InvertChar1251(c), inverted) << "byte " << b;
    }
}

// Probes the first and last byte of a class and its neighbours: 5A gets a small partner, 5B stays.
// B2 and B3 are І and і, which these rules leave alone.
TEST(CaseOwnRules, EdgesOfEachClass) {
    struct Case {
        unsigned char in, upper, lower;
    } cases[] = {
        {0x40, 0x40, 0x40}, {0x41, 0x41, 0x61}, {0x5A, 0x5A, 0x7A}, {0x5B, 0x5B, 0x5B}, {0x60, 0x60, 0x60},
        {0x61, 0x41, 0x61}, {0x7A, 0x5A, 0x7A}, {0x7B, 0x7B, 0x7B}, {0xBF, 0xBF, 0xBF}, {0xC0, 0xC0, 0xE0},
        {0xDF, 0xDF, 0xFF}, {0xE0, 0xC0, 0xE0}, {0xFF, 0xDF, 0xFF}, {0xA8, 0xA8, 0xB8}, {0xB8, 0xA8, 0xB8},
        {0xA7, 0xA7, 0xA7}, {0xB9, 0xB9, 0xB9}, {0xB3, 0xB3, 0xB3}, {0xB2, 0xB2, 0xB2}, {0x00, 0x00, 0x00},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpperChar1251(c.in), c.upper) << int(c.in);
        EXPECT_EQ(LowerChar1251(c.in), c.lower) << int(c.in);
    }
}

TEST(CaseInvert, SwapsRussianLatinAndYoOnly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Ёлка", "ёЛКА"},
        {"ёж", "ЁЖ"},
        {"Hello, Мир!", "hELLO, мИР!"},
        {"іїўєґ ІЇЎЄҐ", "іїўєґ ІЇЎЄҐ"}, // not Russian: unchanged
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U(InvertCase(W(c.in))), c.out) << c.in;
    // The explicit length is needed because the literal begins with NUL and would otherwise give
    // an empty string.
    const std::string bytes("\x00\x98\xFF\x80", 4);
    EXPECT_EQ(InvertCase(bytes), std::string("\x00\x98\xDF\x80", 4)) << "same length, NUL and 0x98 kept";
}

// A word's first byte uses up the capital even when it is no letter: in "2ND" the 2 takes it, so
// ND is lowered to "nd".
TEST(CaseCapitalize, WordStartsAfterDelimitersOnly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"hELLO wORLD", "Hello World"},
        {"мама мыла раму. ёлка", "Мама Мыла Раму. Ёлка"},
        {"один два\r\nтри", "Один Два\r\nТри"},
        {"один\nтри", "Один\nТри"},
        {"a*b", "A*b"},
        {"a-b", "A-B"},
        {"a|b", "A|b"},
        {"a\tb", "A\tb"},
        {"«слово»", "«слово»"},
        {"a\u00A0b", "A\u00A0b"}, // no-break space is not a delimiter
        {"2ND", "2nd"},
        {"x~y}z{w`v@u", "X~Y}Z{W`V@U"},
        {"ЁЛКА іІ", "Ёлка іІ"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U(CapitalizeWords(W(c.in))), c.out) << c.in;
}

TEST(CaseCapitalize, DelimiterSetIsExactlyTheListedBytes) {
    // Built from ranges with deliberate gaps: 2A (*), 7C (|) and tab are absent, matching the rows
    // above where b stays small after them.
    std::string expected = "\n\r";
    for (int c = 0x20; c <= 0x29; ++c)
        expected += static_cast<char>(c);
    for (int c = 0x2B; c <= 0x2F; ++c)
        expected += static_cast<char>(c);
    for (int c = 0x3A; c <= 0x40; ++c)
        expected += static_cast<char>(c);
    for (int c = 0x5B; c <= 0x60; ++c)
        expected += static_cast<char>(c);
    expected += "{}~";
    std::string sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    // Compared as a sorted string, so the function must return its bytes in ascending order and
    // without duplicates.
    EXPECT_EQ(std::string(WordDelimiters()), sortedExpected);
    // The flag follows the byte as written: after a delimiter, any letter is capitalised.
    for (char d : expected)
        EXPECT_EQ(CapitalizeWords(std::string("a") + d + "b"), std::string("A") + d + "B");
}

TEST(CaseSystem, ChangesEveryCyrillicPairOwnRulesDoNot) {
    EXPECT_EQ(U(SystemUpperCase(W("привет, ёж! іїўєґђѓљњќћџјѕ abc"))), "ПРИВЕТ, ЁЖ! ІЇЎЄҐЂЃЉЊЌЋЏЈЅ ABC");
    EXPECT_EQ(U(SystemLowerCase(W("ПРИВЕТ, ЁЖ! ІЇЎЄҐЂЃЉЊЌЋЏЈЅ ABC"))), "привет, ёж! іїўєґђѓљњќћџјѕ abc");
    EXPECT_EQ(U(SystemUpperCase(W("µ №™€«»"))), "µ №™€«»") << "no case partner in Windows-1251";
    EXPECT_EQ(SystemUpperCase(""), "");
    EXPECT_EQ(SystemUpperCase(std::string("a\0b", 3)), std::string("A\0B", 3))
        << "bytes after NUL converted too";
}

// Independent oracle: iconv for Windows-1251 <-> UCS-4 and the C library's
// towupper/towlower under C.UTF-8 for the Unicode case mapping.
class Cp1251Iconv {
public:
    // iconv_open takes the target page first. Naming the byte order in UTF-32LE keeps a byte order
    // mark out of the four-byte result.
    Cp1251Iconv() : in_(iconv_open("UTF-32LE", "CP1251")), out_(iconv_open("CP1251", "UTF-32LE")) {}
    ~Cp1251Iconv() {
        if (ok()) {
            iconv_close(in_);
            iconv_close(out_);
        }
    }
    bool ok() const { return in_ != reinterpret_cast<iconv_t>(-1) && out_ != reinterpret_cast<iconv_t>(-1); }
    // -1 when the byte has no character.
    long ToUnicode(unsigned char b) {
        char src[1] = {static_cast<char>(b)};
        unsigned char dst[4];
        char* ip = src;
        char* op = reinterpret_cast<char*>(dst);
        size_t il = 1, ol = 4;
        // A call without buffers resets the descriptor, so a conversion that failed earlier cannot
        // affect this one.
        iconv(in_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(in_, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) return -1;
        // Joins the bytes lowest first: C0 (А) arrives as 10 04 00 00 and gives 0x0410.
        return dst[0] | dst[1] << 8 | dst[2] << 16 | long{dst[3]} << 24;
    }
    // -1 when Windows-1251 has no byte for the code point.
    int FromUnicode(unsigned long cp) {
        unsigned char src[4] = {static_cast<unsigned char>(cp), static_cast<unsigned char>(cp >> 8),
                                static_cast<unsigned char>(cp >> 16), static_cast<unsigned char>(cp >> 24)};
        char dst[4];
        char* ip = reinterpret_cast<char*>(src);
        char* op = dst;
        size_t il = 4, ol = 4;
        iconv(out_, nullptr, nullptr, nullptr, nullptr);
        // Of four free output bytes exactly three must remain, so only a one-byte result counts as
        // a match.
        if (iconv(out_, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || ol != 3) return -1;
        return static_cast<unsigned char>(dst[0]);
    }

private:
    iconv_t in_, out_;
};

TEST(CaseSystem, AgreesWithTheCLibraryForAllBytes) {
    // Copied into a string because a later setlocale call may overwrite the returned text.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    Cp1251Iconv conv;
    ASSERT_TRUE(conv.ok());
    ASSERT_EQ(std::towupper(0x0451), 0x0401) << "the oracle must know Cyrillic";
    int changedUp = 0, changedDown = 0;
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        const long cp = conv.ToUnicode(c);
        int up = b, down = b;
        if (cp >= 0) {
            const int u = conv.FromUnicode(std::towupper(static_cast<wint_t>(cp)));
            const int l = conv.FromUnicode(std::towlower(static_cast<wint_t>(cp)));
            // Without a byte for the mapped character the expectation stays at b: µ has its
            // capital at U+039C, which Windows-1251 lacks.
            if (u >= 0) up = u;
            if (l >= 0) down = l;
        }
        EXPECT_EQ(SystemUpperChar(c), up) << "byte " << b;
        EXPECT_EQ(SystemLowerChar(c), down) << "byte " << b;
        // Counts come from the reference, so a locale that maps too few letters fails the totals
        // below.
        changedUp += up != b;
        changedDown += down != b;
    }
    // 26 Latin + 33 Russian + 14 other Cyrillic small letters have capitals here.
    EXPECT_EQ(changedUp, 26 + 33 + 14);
    EXPECT_EQ(changedDown, 26 + 33 + 14);
    std::setlocale(LC_CTYPE, saved.c_str());
}

} // namespace
