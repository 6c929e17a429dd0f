/*
 * Cuts a line into words in one pass and measures each in bytes, code points and UTF-16 units at
 * once. SplitWords sorts characters with the small predicates here, extends the current word at
 * each word character and closes it at the first character that can't continue it. The script,
 * digit and capital facts gathered on the way let WorthChecking and the speller decide without
 * reading the word again.
 */
#include "core/spelling/SpellWords.h"

#include "core/codec/Cp1251.h"

namespace bq {

bool IsCyrillicLetter(char32_t c) {
    return (c >= 0x0400 && c <= 0x0481) || (c >= 0x048A && c <= 0x052F);
}

namespace {

bool IsLatinLetter(char32_t c) {
    // The two exclusions are the multiplication and division signs, which sit among the accented
    // letters.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// The combining stress mark of Russian dictionaries and textbooks ("заме́на"):
// part of the word it stands in.
constexpr char32_t kStress = 0x0301;

// A digit or stress mark extends a word but is not counted as a letter, so it has no say in script
// or allCapitals.
bool IsWordChar(char32_t c) { return IsSpellLetter(c) || IsDigit(c) || c == kStress; }

bool IsJoiner(char32_t c) { return c == '-' || c == '\'' || c == 0x2019 || c == 0x2010; }

} // namespace

bool IsSpellLetter(char32_t c) { return IsLatinLetter(c) || IsCyrillicLetter(c); }

bool IsCapitalLetter(char32_t c) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= 0x0400 && c <= 0x042F) return true;
    if (c >= 0xC0 && c <= 0xDE) return c != 0xD7;
    // Latin Extended-A and the Cyrillic additions pair capital and small letter,
    // the capital first.
    if ((c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177)) return c % 2 == 0;
    if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x052F))
        return c % 2 == 0;
    // A letter that gets here counts as small, so a word holding one is not allCapitals.
    return false;
}

std::vector<SpellWord> SplitWords(std::string_view line) {
    std::vector<SpellWord> words;
    std::size_t i = 0;
    int column = 0, utf16 = 0;
    // The characters of the word being read.
    bool inWord = false;
    SpellWord w;
    int letters = 0, capitals = 0;
    bool cyrillic = false, latin = false;
    bool havePending = false; // a joiner after a word character, not yet known to join
    auto finish = [&] {
        if (inWord && letters > 0) {
            w.script = cyrillic && latin ? WordScript::Mixed : cyrillic ? WordScript::Cyrillic : WordScript::Latin;
            // A single capital such as "Я" is no abbreviation, so ignoreCapitals doesn't hide it.
            w.allCapitals = letters >= 2 && capitals == letters;
            words.push_back(w);
        }
        inWord = false;
        havePending = false;
    };
    while (i < line.size()) {
        const std::size_t at = i;
        const char32_t c = NextUtf8(line, i);
        const int units = c > 0xFFFF ? 2 : 1;
        if (IsWordChar(c)) {
            if (!inWord) {
                inWord = true;
                w = SpellWord{};
                w.byteStart = at;
                w.column = column;
                w.utf16Column = utf16;
                letters = capitals = 0;
                cyrillic = latin = false;
            }
            havePending = false;
            // Lengths grow only at word characters, so a joiner is included once a word character
            // follows it and a trailing one stays outside. "(кто-то)" gives byteStart 1,
            // byteLength 11 and length 6.
            w.byteLength = i - w.byteStart;
            w.length = column + 1 - w.column;
            w.utf16Length = utf16 + units - w.utf16Column;
            if (IsDigit(c)) w.hasDigit = true;
            if (IsSpellLetter(c)) {
                ++letters;
                if (IsCapitalLetter(c)) ++capitals;
                (IsCyrillicLetter(c) ? cyrillic : latin) = true;
            }
        } else if (inWord && !havePending && IsJoiner(c)) {
            // Only one joiner may wait at a time: in "a--b" the second hyphen ends the word,
            // giving "a" and "b".
            havePending = true;
        } else {
            finish();
        }
        ++column;
        utf16 += units;
    }
    // A word that runs to the end of the line has no character after it to close it.
    finish();
    return words;
}

bool WorthChecking(const SpellWord& w, const SpellFilter& f) {
    if (f.ignoreDigits && w.hasDigit) return false;
    if (f.ignoreCapitals && w.allCapitals) return false;
    return true;
}

} // namespace bq
