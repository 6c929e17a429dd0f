/*
 * Converts text between the Latin and Russian alphabets by table lookup. The layout functions
 * replace one byte by one byte through two 256-entry tables built on first use; the
 * transliteration functions append a string of one or more bytes for each letter, so their result
 * can be longer than the input. The letters in the tables are Windows-1251 bytes, so text in
 * another encoding must be converted before it comes here.
 */
#include "core/textops/Layout.h"
#include "core/codepages/ByteMap.h"

#include "core/textops/Case.h"

#include <array>

namespace bq {

namespace {

// Key positions of the US and the Russian ЙЦУКЕН layouts as byte pairs
// (Latin key character, Windows-1251 Russian letter).
constexpr unsigned char kKeyPairs[][2] = {
    {'A', 0xD4}, {'B', 0xC8}, {'C', 0xD1}, {'D', 0xC2},  {'E', 0xD3}, {'F', 0xC0}, {'G', 0xCF}, {'H', 0xD0},
    {'I', 0xD8}, {'J', 0xCE}, {'K', 0xCB}, {'L', 0xC4},  {'M', 0xDC}, {'N', 0xD2}, {'O', 0xD9}, {'P', 0xC7},
    {'Q', 0xC9}, {'R', 0xCA}, {'S', 0xDB}, {'T', 0xC5},  {'U', 0xC3}, {'V', 0xCC}, {'W', 0xD6}, {'X', 0xD7},
    {'Y', 0xCD}, {'Z', 0xDF}, {'"', 0xDD}, {'\'', 0xFD}, {',', 0xE1}, {'.', 0xFE}, {':', 0xC6}, {';', 0xE6},
    {'<', 0xC1}, {'>', 0xDE}, {'[', 0xF5}, {']', 0xFA},  {'`', 0xB8}, {'{', 0xD5}, {'}', 0xDA}, {'~', 0xA8},
};

// One table for each direction. They undo each other only for the listed keys: "." becomes ю and ю
// becomes ".", but a "." already present in Russian text stays a "." on the way to Latin, so mixed
// text can't be restored by swapping twice.
struct LayoutTables {
    std::array<unsigned char, 256> toRussian{};
    std::array<unsigned char, 256> toLatin{};
    LayoutTables() {
        // Both tables start as the identity, which is what copies the bytes without a pair. This
        // has to come before the pairs are entered, or it would wipe them.
        for (int b = 0; b < 256; ++b)
            toRussian[b] = toLatin[b] = static_cast<unsigned char>(b);
        auto pair = [&](unsigned char latin, unsigned char russian) {
            toRussian[latin] = russian;
            toLatin[russian] = latin;
        };
        // The row A/D4 also enters a/F4, since both encodings keep small letters 20 (hexadecimal)
        // above the capitals. Punctuation keys have no such partner, so each shifted and unshifted
        // character has its own row, as ":" with C6 and ";" with E6.
        for (const auto& p : kKeyPairs) {
            pair(p[0], p[1]);
            // A letter pair holds for the small letters too.
            if (p[0] >= 'A' && p[0] <= 'Z') pair(p[0] + 0x20, p[1] + 0x20);
        }
    }
};

// The tables are built once, on the first call, and shared read-only afterwards; the language
// makes that initialisation safe between threads.
const LayoutTables& layout() {
    static const LayoutTables t;
    return t;
}

std::string MapBytes(std::string_view text, const ByteMap& table) {
    std::string out(text);
    ApplyByteMap(out, table);
    return out;
}

// Strings for the small letters а..я (E0..FF), in alphabet order; ё apart.
constexpr const char* kToLatin[32] = {"a",  "b",  "v",  "g",    "d", "e", "zh", "z", "i",  "y", "k",
                                      "l",  "m",  "n",  "o",    "p", "r", "s",  "t", "u",  "f", "kh",
                                      "ts", "ch", "sh", "shch", "'", "y", "'",  "e", "yu", "ya"};
// Ё and ё (A8, B8) lie outside the block C0..FF, so an index into the table above can't reach
// them.
constexpr const char* kYoLatin = "yo";

// Windows-1251 strings for the small letters a..z.
constexpr const char* kToCyrillic[26] = {"\xE0", "\xE1", "\xEA",     "\xE4", "\xE5", "\xF4", "\xE4\xE6",
                                         "\xF5", "\xE8", "\xE4\xE6", "\xEA", "\xEB", "\xEC", "\xED",
                                         "\xEE", "\xEF", "\xEA\xF3", "\xF0", "\xF1", "\xF2", "\xF3",
                                         "\xE2", "\xE2", "\xEA\xF1", "\xE9", "\xE7"};

// Appends s, its first character capitalised when the source letter was a capital.
void AppendCased(std::string& out, std::string_view s, bool capital) {
    // The start of s has to be noted before the append, because out already holds the earlier
    // text. Only that one character is raised, so Щ gives "Shch" even inside a word of capitals.
    const std::size_t at = out.size();
    out += s;
    if (capital && !s.empty())
        out[at] = static_cast<char>(UpperChar1251(static_cast<unsigned char>(out[at])));
}

} // namespace

std::string SwapLayoutToRussian(std::string_view text) {
    return MapBytes(text, layout().toRussian);
}
std::string SwapLayoutToLatin(std::string_view text) {
    return MapBytes(text, layout().toLatin);
}

std::string TranslitToLatin(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // C0..DF are capitals and E0..FF small letters in the same order, so the mask folds both
        // onto one index: Щ (D9) and щ (F9) both give 25, "shch".
        if (c >= 0xC0)
            AppendCased(out, kToLatin[(c - 0xC0) & 0x1F], c < 0xE0);
        else if (c == 0xA8 || c == 0xB8)
            AppendCased(out, kYoLatin, c == 0xA8);
        else
            out += ch;
    }
    return out;
}

// Letters are taken singly, so this doesn't undo TranslitToLatin: "shch" becomes "схкх", not щ. A
// capital raises only the first letter of its string, as in Q -> Ку.
std::string TranslitToCyrillic(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z')
            AppendCased(out, kToCyrillic[c - 'a'], false);
        else if (c >= 'A' && c <= 'Z')
            AppendCased(out, kToCyrillic[c - 'A'], true);
        else
            out += ch;
    }
    return out;
}

} // namespace bq
