#pragma once
// The words a spelling check looks at in one line of text (UTF-8).
//
// A word is a run of letters and digits; a hyphen or an apostrophe between two
// such characters joins the parts into one word ("кто-то", "don't"), so the
// dictionary decides on the whole. Everything else ends a word: blanks,
// punctuation, « » — № and the like. A run without a single letter ("1995") is
// no word at all.
#include <cstddef>
#include <string_view>
#include <vector>

namespace bq {

enum class WordScript {
    Cyrillic, // Cyrillic letters only: Russian
    Latin,    // Latin letters only: English
    Mixed,    // both, as in a word typed with a Latin "с" among Cyrillic ones
};

struct SpellWord {
    std::size_t byteStart = 0, byteLength = 0; // in the line's UTF-8 bytes
    int column = 0, length = 0;                // in characters (code points), from 0
    int utf16Column = 0, utf16Length = 0;      // in UTF-16 units, as Qt counts them
    WordScript script = WordScript::Latin;
    bool hasDigit = false;
    bool allCapitals = false; // every letter a capital, at least two letters
};

// What the check leaves alone.
struct SpellFilter {
    bool ignoreCapitals = true; // "НАТО", "USSR"
    bool ignoreDigits = true;   // "mp3", "5-й"
};

std::vector<SpellWord> SplitWords(std::string_view line);
// True when the filter lets the word through to the dictionary.
bool WorthChecking(const SpellWord& w, const SpellFilter& f);

// Character classes the splitter uses (Latin with its accented letters, Cyrillic).
bool IsSpellLetter(char32_t c);
bool IsCyrillicLetter(char32_t c);
bool IsCapitalLetter(char32_t c);

} // namespace bq
