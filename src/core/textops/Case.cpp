/*
 * Changes letter case in Windows-1251 text, one byte for one byte, so lengths and offsets stay the
 * same. There are two sets of rules. The functions named with 1251 know only the Latin and Russian
 * letters, by byte ranges, and serve InvertCase and CapitalizeWords. The System functions read two
 * 256-entry tables, built through Unicode on first use, which also cover other letters of the code
 * page such as Ґ.
 */
#include "core/textops/Case.h"
#include "core/codepages/ByteMap.h"

#include "core/codec/Cp1251.h"

#include <array>

namespace bq {

namespace {

bool IsLatinCapital(unsigned char c) {
    return c >= 0x41 && c <= 0x5A;
}
bool IsLatinSmall(unsigned char c) {
    return c >= 0x61 && c <= 0x7A;
}
bool IsRussianCapital(unsigned char c) {
    return c >= 0xC0 && c <= 0xDF;
}
bool IsRussianSmall(unsigned char c) {
    // Needs no upper bound, since the range runs to 0xFF, the last byte.
    return c >= 0xE0;
}
// Ё and ё lie outside the two runs of Russian letters and 0x10 apart, not 0x20, so each mapping
// treats them separately.
constexpr unsigned char kCapitalYo = 0xA8;
constexpr unsigned char kSmallYo = 0xB8;

// Unicode simple case mapping, restricted to the blocks that hold the
// characters of Windows-1251 (Basic Latin, Latin-1, Cyrillic). Letters outside
// these blocks never occur here. A result without a Windows-1251 byte (µ -> Μ)
// is dropped by the caller.
char32_t SimpleUpper(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') return cp - 0x20;
    if (cp == 0x00B5) return 0x039C; // micro sign -> Greek capital mu
    // U+00F7 is the division sign; without the exclusion it would turn into the multiplication
    // sign.
    if (cp >= 0x00E0 && cp <= 0x00FE && cp != 0x00F7) return cp - 0x20;
    // The usual step of 0x20 would give U+00DF, the letter ß.
    if (cp == 0x00FF) return 0x0178;
    if (cp >= 0x0430 && cp <= 0x044F) return cp - 0x20;
    if (cp >= 0x0450 && cp <= 0x045F) return cp - 0x50;
    // In these blocks the capital is even and its small letter the next odd number: ґ U+0491
    // becomes Ґ U+0490.
    if (((cp >= 0x0460 && cp <= 0x0481) || (cp >= 0x048A && cp <= 0x04BF)) && (cp & 1)) return cp - 1;
    return cp;
}

char32_t SimpleLower(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z') return cp + 0x20;
    if (cp >= 0x00C0 && cp <= 0x00DE && cp != 0x00D7) return cp + 0x20;
    if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;
    if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;
    if (((cp >= 0x0460 && cp <= 0x0481) || (cp >= 0x048A && cp <= 0x04BF)) && !(cp & 1)) return cp + 1;
    return cp;
}

struct SystemCaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    SystemCaseTables() {
        for (int b = 0; b < 256; ++b) {
            const char32_t cp = Cp1251ToUnicode(static_cast<unsigned char>(b));
            const int up = UnicodeToCp1251(SimpleUpper(cp));
            const int low = UnicodeToCp1251(SimpleLower(cp));
            // A negative result means the letter has no byte in the code page, and the byte then
            // maps to itself. So 0xB4 (ґ) gets 0xA5 (Ґ), while 0xB5 (µ) stays as it is.
            upper[b] = static_cast<unsigned char>(up < 0 ? b : up);
            lower[b] = static_cast<unsigned char>(low < 0 ? b : low);
        }
    }
};

const SystemCaseTables& systemCase() {
    static const SystemCaseTables t;
    return t;
}

std::string MapBytes(std::string_view text, const ByteMap& table) {
    std::string out(text);
    ApplyByteMap(out, table);
    return out;
}

} // namespace

unsigned char UpperChar1251(unsigned char c) {
    if (IsLatinSmall(c) || IsRussianSmall(c)) return c - 0x20;
    if (c == kSmallYo) return kCapitalYo;
    return c;
}

unsigned char LowerChar1251(unsigned char c) {
    if (IsLatinCapital(c) || IsRussianCapital(c)) return c + 0x20;
    if (c == kCapitalYo) return kSmallYo;
    return c;
}

unsigned char InvertChar1251(unsigned char c) {
    if (IsLatinCapital(c) || IsRussianCapital(c) || c == kCapitalYo) return LowerChar1251(c);
    // Whatever isn't a capital can go through UpperChar1251, which leaves non-letters alone.
    // Inverting twice restores the byte.
    return UpperChar1251(c);
}

// Hyphen, apostrophe and underscore are delimiters, so CapitalizeWords makes "don't" into "Don'T".
// Tab, '*', '|' and all bytes from 0x7F up are not, so a letter right after one of them is written
// small.
bool IsWordDelimiter(unsigned char c) {
    return c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0x29) || (c >= 0x2B && c <= 0x2F) ||
           (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || c == 0x7B || c == 0x7D || c == 0x7E;
}

std::string_view WordDelimiters() {
    // The static string keeps the returned view valid after the call; its bytes stand in ascending
    // order.
    static const std::string set = [] {
        std::string s;
        for (int c = 0; c < 256; ++c)
            if (IsWordDelimiter(static_cast<unsigned char>(c))) s += static_cast<char>(c);
        return s;
    }();
    return set;
}

std::string InvertCase(std::string_view text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(InvertChar1251(static_cast<unsigned char>(text[i])));
    return out;
}

std::string CapitalizeWords(std::string_view text) {
    std::string out(text.size(), '\0');
    bool capitalizeNext = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Letters inside a word are lowered, not just left alone: "hELLO wORLD" becomes "Hello
        // World".
        const unsigned char written = capitalizeNext ? UpperChar1251(c) : LowerChar1251(c);
        out[i] = static_cast<char>(written);
        capitalizeNext = IsWordDelimiter(written);
    }
    return out;
}

// Differs from UpperChar1251 on letters outside the Latin and Russian sets: 0xB4 (ґ) becomes 0xA5
// here and is unchanged there.
unsigned char SystemUpperChar(unsigned char c) {
    return systemCase().upper[c];
}
unsigned char SystemLowerChar(unsigned char c) {
    return systemCase().lower[c];
}

std::string SystemUpperCase(std::string_view text) {
    return MapBytes(text, systemCase().upper);
}
std::string SystemLowerCase(std::string_view text) {
    return MapBytes(text, systemCase().lower);
}

} // namespace bq
