/*
 * Checks how a string of decimal digits becomes Russian words, from one three-digit group up to
 * the command run on a selection. GroupToWords words a single group with its scale, NumberToWords
 * a whole number of up to 21 significant digits, and IntWordCommand turns the outcome into either
 * replacement text or an error message. Words come back in Windows-1251 and are converted to UTF-8
 * for comparison with the literals here, while the ASCII messages are mostly compared as they are.
 */
#include "core/codec/Cp1251.h"
#include "core/numwords/NumberWordCommands.h"
#include "core/numwords/NumberWords.h"

#include <gtest/gtest.h>

namespace {

using bq::Cp1251ToUtf8;
using bq::Utf8ToCp1251;

std::string Words(const std::string& digits) {
    return Cp1251ToUtf8(bq::NumberToWords(digits));
}

struct WordsCase {
    const char* digits;
    const char* words;
};

TEST(NumWords, WorkedResults) {
    // Leading zeros are ignored, and a group of three zeros adds neither digits nor scale: 1000001
    // has no word for thousands. The row of nines is the largest value, 21 digits or seven full
    // groups, ending at quintillions.
    const WordsCase cases[] = {
        {"7", "семь"},
        {"007", "семь"},
        {"21", "двадцать один"},
        {"1001", "одна тысяча один"},
        {"2000", "две тысячи"},
        {"21000", "двадцать одна тысяча"},
        {"100000", "сто тысяч"},
        {"3000000", "три миллиона"},
        {"12000000", "двенадцать миллионов"},
        {"1000000000", "один миллиард"},
        {"1000000000000000000", "один квинтиллион"},
        {"1000001", "один миллион один"},
        {"1002000", "один миллион две тысячи"},
        {"10000", "десять тысяч"},
        {"1234567", "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь"},
        {"999999999999999999999",
         "девятьсот девяносто девять квинтиллионов девятьсот девяносто девять квадриллионов девятьсот "
         "девяносто девять триллионов девятьсот девяносто девять миллиардов девятьсот девяносто девять "
         "миллионов девятьсот девяносто девять тысяч девятьсот девяносто девять"},
        {"000000000000000000001", "один"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Words(c.digits), c.words) << c.digits;
}

// The last two digits of a group are looked at first: 11 to 14 take the third form. Otherwise the
// last digit decides, with 1 taking the first form, 2 to 4 the second and the rest the third. So
// 31000 ends in тысяча, but 111000 ends in тысяч, because its group ends in 11.
TEST(NumWords, ScaleEndingsAgreeWithTheLastTwoDigits) {
    const WordsCase cases[] = {
        // thousands: feminine, тысяча / тысячи / тысяч
        {"1000", "одна тысяча"},
        {"31000", "тридцать одна тысяча"},
        {"22000", "двадцать две тысячи"},
        {"94000", "девяносто четыре тысячи"},
        {"5000", "пять тысяч"},
        {"11000", "одиннадцать тысяч"},
        {"12000", "двенадцать тысяч"},
        {"14000", "четырнадцать тысяч"},
        {"111000", "сто одиннадцать тысяч"},
        {"120000", "сто двадцать тысяч"},
        // millions and up: masculine, миллион / миллиона / миллионов
        {"21000000", "двадцать один миллион"},
        {"42000000", "сорок два миллиона"},
        {"13000000", "тринадцать миллионов"},
        {"500000000", "пятьсот миллионов"},
        {"2000000000000", "два триллиона"},
        {"15000000000000000", "пятнадцать квадриллионов"},
        {"1000000000000000", "один квадриллион"},
        // units: one and two are masculine, and take no ending
        {"1", "один"},
        {"2", "два"},
        {"12", "двенадцать"},
        {"19", "девятнадцать"},
        {"40", "сорок"},
        {"101", "сто один"},
        {"310", "триста десять"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Words(c.digits), c.words) << c.digits;
}

TEST(NumWords, ZeroTooLargeAndNotDigits) {
    // An empty string counts as zero, which is what the command relies on when nothing is
    // selected.
    for (const char* zero : {"", "0", "00", "0000000"})
        EXPECT_EQ(Words(zero), "ноль") << zero;
    // All zeros read as zero whatever their number.
    EXPECT_EQ(Words(std::string(30, '0')), "ноль");

    // 22 digits are one more than the seven groups can hold. The message comes back as an ordinary
    // result, not as an exception.
    EXPECT_EQ(bq::NumberToWords(std::string(22, '1')), "Value is too large");
    // The length is judged before the characters.
    EXPECT_EQ(bq::NumberToWords("abcdefghijklmnopqrstuvwxyzabcd"), "Value is too large");

    // Signs, spaces, separators and line breaks are refused, not trimmed or interpreted. The last
    // case is a byte above 0x7F, which is negative where char is signed.
    for (const char* bad : {"12a", "-5", "+5", " 5", "5 ", "1,5", "1.5", "12\r\n", "\xB9"})
        EXPECT_THROW(bq::NumberToWords(bad), bq::ConversionError) << bad;
}

TEST(NumWords, NeverStartsOrEndsWithSpaceNorCapitalised) {
    // 997 has no factor in common with 1000, so the last three digits of v pass through each value
    // from 0 to 999. With "000" appended they form the thousands group, so each possible thousands
    // group is worded at least once.
    for (int v = 0; v < 1000000; v += 997) {
        const std::string w = bq::NumberToWords(std::to_string(v) + "000");
        // This has to stop the test, because front() and back() are undefined on an empty string.
        ASSERT_FALSE(w.empty());
        EXPECT_NE(w.front(), ' ') << v;
        EXPECT_NE(w.back(), ' ') << v;
        EXPECT_EQ(w.find("  "), std::string::npos) << v;
        // Where char is signed, a Cyrillic byte is negative and would fail the comparison with
        // 0xE0 without this cast.
        const auto first = static_cast<unsigned char>(w.front());
        EXPECT_TRUE(first >= 0xE0) << v; // a lower-case Cyrillic letter
    }
}

// The second argument is the scale: 0 for units, 1 for thousands, up to 6 for quintillions. The
// text starts with a space so that groups can be joined directly, and an empty group gives
// nothing, not even its scale word.
TEST(NumWords, GroupToWords) {
    EXPECT_EQ(bq::GroupToWords(0, 3), "");
    EXPECT_EQ(Cp1251ToUtf8(bq::GroupToWords(1, 1)), " одна тысяча");
    EXPECT_EQ(Cp1251ToUtf8(bq::GroupToWords(17, 2)), " семнадцать миллионов");
    EXPECT_EQ(Cp1251ToUtf8(bq::GroupToWords(302, 6)), " триста два квинтиллиона");
    EXPECT_EQ(Cp1251ToUtf8(bq::GroupToWords(999, 0)), " девятьсот девяносто девять");
    // A group must be 0 to 999 and a scale 0 to 6; values outside are refused, not clamped.
    EXPECT_THROW(bq::GroupToWords(1000, 0), std::out_of_range);
    EXPECT_THROW(bq::GroupToWords(-1, 0), std::out_of_range);
    EXPECT_THROW(bq::GroupToWords(5, 7), std::out_of_range);
}

TEST(NumWords, IntWordCommand) {
    using Action = bq::NumberCommandResult::Action;
    auto r = bq::IntWordCommand("1234567");
    EXPECT_EQ(r.action, Action::Replace);
    EXPECT_EQ(Cp1251ToUtf8(r.text), "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь");

    r = bq::IntWordCommand(""); // nothing selected
    EXPECT_EQ(r.action, Action::Replace);
    EXPECT_EQ(Cp1251ToUtf8(r.text), "ноль");

    // A number that is too large takes the Replace path, so the message itself becomes the
    // replacement text. Only input that is not all digits leads to ShowError.
    r = bq::IntWordCommand(std::string(22, '9'));
    EXPECT_EQ(r.action, Action::Replace);
    EXPECT_EQ(r.text, "Value is too large");

    r = bq::IntWordCommand("12a");
    EXPECT_EQ(r.action, Action::ShowError);
    EXPECT_EQ(r.text, "\"12a\" is not valid integer value!\nTry again");

    r = bq::IntWordCommand(Utf8ToCp1251("-5"));
    EXPECT_EQ(r.action, Action::ShowError);
    EXPECT_EQ(r.text, "\"-5\" is not valid integer value!\nTry again");

    // The selection is quoted byte for byte, Cyrillic included.
    r = bq::IntWordCommand(Utf8ToCp1251("пять"));
    EXPECT_EQ(Cp1251ToUtf8(r.text), "\"пять\" is not valid integer value!\nTry again");
}

} // namespace
