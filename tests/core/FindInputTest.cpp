/*
 * Runs tables of inputs and expected results through the helpers behind go-to and find: reading a
 * typed number, packing window switches into option bits, and classing CP1251 bytes to find the
 * word at a caret. The byte helpers see CP1251 only, so word cases are written in UTF-8, converted
 * before the call and converted back to be compared. The tests pass no data to each other, but the
 * letter test changes the C locale of the whole process and sets it to "C" again once its loop is
 * done.
 */
#include "core/find/GoToInput.h"
#include "core/find/SearchOptions.h"
#include "core/find/WordChars.h"

#include "core/codec/Cp1251.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <optional>
#include <string>

using namespace bq;

namespace {

// The text must first read as a whole number within 32 bits; only then is it clamped to
// lowest..highest. So 2147483647 gives 10, but 99999999999 gives nothing. Blanks may lead but not
// trail, and $A is hexadecimal 10. When highest is below lowest, as in 1..0, the lowest wins.
TEST(GoToTargetTest, NumbersAreBroughtWithinTheTextOthersRefused) {
    struct Case {
        const char* typed;
        int lowest, highest;
        std::optional<int> expected;
    } cases[] = {
        {"5", 1, 10, 5},
        {"0", 1, 10, 1},
        {"-3", 1, 10, 1},
        {"99", 1, 10, 10},
        {"2147483647", 1, 10, 10},
        {"-2147483648", 1, 10, 1},
        {"  7", 1, 10, 7},
        {"+4", 1, 10, 4},
        {"$A", 1, 100, 10},
        {"5", 1, 0, 1}, // a document without lines
        {"", 1, 10, std::nullopt},
        {"abc", 1, 10, std::nullopt},
        {"7 ", 1, 10, std::nullopt},
        {"3.5", 1, 10, std::nullopt},
        {"99999999999", 1, 10, std::nullopt}, // beyond 32 bits
        {"\xD1\xE5\xEC\xFC", 1, 10, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GoToTarget(c.typed, c.lowest, c.highest), c.expected) << '"' << c.typed << '"';
}

TEST(SearchOptionsTest, WindowsMakeTheOptionBits) {
    EXPECT_EQ(FindWindowOptions(false, true, false), kSearchWholeWord);
    EXPECT_EQ(FindWindowOptions(true, true, true), kSearchMatchCase | kSearchWholeWord | kSearchBackwards);
    // "Замена" searches the selection and always goes forwards; "Заменить все" keeps the direction.
    EXPECT_EQ(ReplaceWindowOptions(true, false, false, true, true),
              kSearchReplace | kSearchSelectedOnly | kSearchWholeWord);
    EXPECT_EQ(ReplaceWindowOptions(false, true, true, false, true),
              kSearchReplaceAll | kSearchMatchCase | kSearchBackwards);
    // With neither replace switch set, no replace bit appears and the direction is kept.
    EXPECT_EQ(ReplaceWindowOptions(false, false, false, false, true), kSearchBackwards);
}

// Letters are the characters Unicode calls letters, taken from the C library.
TEST(WordCharsTest, LettersAreTheAlphabeticCharactersOfTheCodePage) {
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        const char32_t u = Cp1251ToUnicode(c);
        if (u < 0x80)
            EXPECT_EQ(IsLetter1251(c), (b | 0x20) >= 'a' && (b | 0x20) <= 'z') << "byte " << b;
        else
            EXPECT_EQ(IsLetter1251(c), std::iswalpha(static_cast<wint_t>(u)) != 0) << "byte " << b;
    }
    std::setlocale(LC_CTYPE, "C");
    for (unsigned char c : Utf8ToCp1251("«»—–№§©®°±¶·…‰€\"'"))
        EXPECT_FALSE(IsWordChar1251(c)) << int(c);
    for (unsigned char c : Utf8ToCp1251("_09azAZаяАЯёЁїЇіІєЄўЎґҐђЂџЏ"))
        EXPECT_TRUE(IsWordChar1251(c)) << int(c);
}

// Carets are byte offsets, which equal character positions in CP1251. A caret on a blank still
// takes the word that ends there, as at 4 in "один два"; in "a  b" caret 2 has blanks on both
// sides and gives an empty word. A caret past the end, such as 99, acts as the end of the line.
TEST(WordCharsTest, WordAtCaretIsTheRunAroundIt) {
    struct Case {
        const char* line;
        size_t caret;
        bool (*cls)(unsigned char);
        const char* word;
    } cases[] = {
        {"один два", 0, IsWordChar1251, "один"}, {"один два", 2, IsWordChar1251, "один"},
        {"один два", 4, IsWordChar1251, "один"}, // just after the word
        {"один два", 5, IsWordChar1251, "два"},  {"a  b", 2, IsWordChar1251, ""},
        {"«кот»", 1, IsWordChar1251, "кот"},     {"«кот»", 1, IsNonBlank1251, "«кот»"},
        {"x=1;\ty", 2, IsNonBlank1251, "x=1;"},  {"", 0, IsNonBlank1251, ""},
        {"abc", 99, IsWordChar1251, "abc"},
    };
    for (const Case& c : cases) {
        const std::string line = Utf8ToCp1251(c.line);
        EXPECT_EQ(Cp1251ToUtf8(WordAtCaret(line, c.caret, c.cls)), c.word) << c.line << " @" << c.caret;
    }
}

} // namespace
