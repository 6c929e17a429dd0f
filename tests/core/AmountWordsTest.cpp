/*
 * Checks how sums of money are written out in Russian words, from the typed text to the finished
 * sentence. Most tests go through AmountCommand, which parses the selection with the given decimal
 * separator and answers with a replacement, an error message or nothing; others call the parser
 * and the word writer directly. The library works in Windows-1251, so the helpers convert at both
 * ends to keep the expected texts readable here.
 */
#include "core/numwords/AmountWords.h"
#include "core/codec/Cp1251.h"
#include "core/numwords/NumberWordCommands.h"
#include "core/numwords/NumberWords.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using bq::Cp1251ToUtf8;
using bq::Utf8ToCp1251;
using Action = bq::NumberCommandResult::Action;

// Any letter other than r and d gives the euro.
const bq::CurrencyForms& Currency(char c) {
    return c == 'r' ? bq::RoubleForms() : c == 'd' ? bq::DollarForms() : bq::EuroForms();
}

struct AmountCase {
    const char* typed; // as selected, with a comma for the decimal separator
    char currency;     // r, d, e
    const char* words;
};

// Through the command, as the menu runs it on a system whose separator is a comma.
std::string Command(const std::string& typed, char currency, const std::string& sep = ",") {
    const bq::NumberCommandResult r = bq::AmountCommand(Utf8ToCp1251(typed), Currency(currency), sep);
    // A refusal comes back as marked text, so a failed comparison shows the message the user would
    // have seen.
    if (r.action != Action::Replace) return "<refused: " + Cp1251ToUtf8(r.text) + ">";
    return Cp1251ToUtf8(r.text);
}

TEST(AmountWords, WorkedResults) {
    // The unit follows the last digits: 1 takes "рубль", 2 to 4 "рубля", the rest "рублей", and 11
    // to 14 go with the rest. "Тысяча" is feminine, hence "Одна", and "евро" never changes.
    // Kopecks stay in two digits. Rounding can carry into the whole part: 9,999 becomes 10,00.
    const AmountCase cases[] = {
        {"1234,56", 'r', "Одна тысяча двести тридцать четыре рубля 56 копеек."},
        {"21", 'd', "Двадцать один доллар 00 центов."},
        {"0,5", 'r', "Ноль рублей 50 копеек."},
        {"2,01", 'r', "Два рубля 01 копейка."},
        {"11,11", 'e', "Одиннадцать евро 11 евроцентов."},
        {"1000000", 'd', "Один миллион долларов 00 центов."},
        {"15,02", 'r', "Пятнадцать рублей 02 копейки."},
        {"7", 'r', "Семь рублей 00 копеек."},
        {"9,999", 'r', "Десять рублей 00 копеек."},
        {"0,125", 'r', "Ноль рублей 13 копеек."},
        {"3,12", 'd', "Три доллара 12 центов."},
        {"3,12", 'e', "Три евро 12 евроцентов."},
        {"111", 'r', "Сто одиннадцать рублей 00 копеек."},
        {"112", 'd', "Сто двенадцать долларов 00 центов."},
        {"999999999999,99", 'r',
         "Девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот девяносто "
         "девять тысяч девятьсот девяносто девять рублей 99 копеек."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.typed, c.currency), c.words) << c.typed;
}

TEST(AmountWords, UnitAndFractionForms) {
    // A single digit after the comma means tenths, so 1001,1 has 10 kopecks. Groups of zeros are
    // left out: 1000000001 goes from the milliard straight to the one. 21 and 31 take the
    // singular, 14 does not.
    const AmountCase cases[] = {
        {"1,01", 'd', "Один доллар 01 цент."},
        {"22,22", 'd', "Двадцать два доллара 22 цента."},
        {"14,14", 'd', "Четырнадцать долларов 14 центов."},
        {"21,21", 'e', "Двадцать один евро 21 евроцент."},
        {"4,04", 'e', "Четыре евро 04 евроцента."},
        {"5,05", 'r', "Пять рублей 05 копеек."},
        {"1001,1", 'r', "Одна тысяча один рубль 10 копеек."},
        {"2000,19", 'r', "Две тысячи рублей 19 копеек."},
        {"1000000001,31", 'r', "Один миллиард один рубль 31 копейка."},
        {"0", 'e', "Ноль евро 00 евроцентов."},
        {"0,01", 'r', "Ноль рублей 01 копейка."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.typed, c.currency), c.words) << c.typed;
}

TEST(AmountWords, RoundsTheTypedDecimalHalfAwayFromZero) {
    // Rounding goes by the digits as typed, since going by the double would give 1,00 for 1,005.
    // An exponent is applied first: 12,5e-1 is 1,25. Digits may be missing on one side of the
    // comma, and spaces around the number are ignored.
    const AmountCase cases[] = {
        {"0,005", 'r', "Ноль рублей 01 копейка."},     {"0,00499", 'r', "Ноль рублей 00 копеек."},
        {"1,005", 'r', "Один рубль 01 копейка."}, // the double lies just below 1,005
        {"2,675", 'r', "Два рубля 68 копеек."},   // and just below 2,675
        {"99,995", 'r', "Сто рублей 00 копеек."},      {"1,004999", 'r', "Один рубль 00 копеек."},
        {"1E3", 'r', "Одна тысяча рублей 00 копеек."}, {"  12,5e-1  ", 'r', "Один рубль 25 копеек."},
        {"+3", 'r', "Три рубля 00 копеек."},           {",5", 'r', "Ноль рублей 50 копеек."},
        {"5,", 'r', "Пять рублей 00 копеек."},         {"-0", 'r', "Ноль рублей 00 копеек."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.typed, c.currency), c.words) << c.typed;
}

TEST(AmountWords, RefusedAmountsShowTheMessage) {
    // Not a number in the regional format, negative, or too large for the words.
    for (const char* bad : {"1234.56", "12a", "-5", "-0,01", "1 000", "1,2,3", "e5", "1e", "1e+", "--1", ",",
                            "+", "1000000000000", "999999999999,995", "1e12", "1e400", "\xB9 5"}) {
        // 999999999999,995 is below the limit but rounds up to 1000000000000, which is too large.
        // "-0,01" is refused although it is small, while "-0" passes in the test above. The
        // selection goes in without conversion, so the message must repeat its bytes unchanged, B9
        // included.
        const bq::NumberCommandResult r = bq::AmountCommand(bad, bq::RoubleForms(), ",");
        EXPECT_EQ(r.action, Action::ShowError) << bad;
        EXPECT_EQ(r.text, "\"" + std::string(bad) + "\" is not valid floating value!\nTry again");
    }
    // Nothing selected: nothing happens.
    EXPECT_EQ(bq::AmountCommand("", bq::DollarForms(), ",").action, Action::Nothing);
    // With a full stop for the separator the comma is the stranger.
    EXPECT_EQ(Command("1234.56", 'r', "."), "Одна тысяча двести тридцать четыре рубля 56 копеек.");
    EXPECT_EQ(bq::AmountCommand("1234,56", bq::RoubleForms(), ".").action, Action::ShowError);
}

TEST(AmountWords, AmountToWordsRefusesWhatItCannotWrite) {
    // Called directly, the word writer throws instead of returning an action. The limit is 10 to
    // the 12th, and infinity and NaN are refused too.
    EXPECT_THROW(bq::AmountToWords(-1.0, bq::RoubleForms()), bq::ConversionError);
    EXPECT_THROW(bq::AmountToWords(1e12, bq::RoubleForms()), bq::ConversionError);
    EXPECT_THROW(bq::AmountToWords(std::numeric_limits<double>::infinity(), bq::RoubleForms()),
                 bq::ConversionError);
    EXPECT_THROW(bq::AmountToWords(std::nan(""), bq::RoubleForms()), bq::ConversionError);
    EXPECT_EQ(Cp1251ToUtf8(bq::AmountToWords(1e-300, bq::EuroForms())), "Ноль евро 00 евроцентов.");
    // 18 bytes are nine Cyrillic letters in UTF-8, the whole of the first word.
    EXPECT_EQ(Cp1251ToUtf8(bq::AmountToWords(999999999999.0, bq::DollarForms())).substr(0, 18), "Девятьсот");
}

TEST(AmountWords, WholePartWordsEqualNumberWords) {
    // The words of the whole part are exactly the number's words, capitalised.
    for (double v : {1.0, 19.0, 40.0, 1001.0, 21000.0, 1000000.0, 123456789012.0, 500000000000.0}) {
        // Going through an integer keeps out the ".000000" that to_string adds to a double.
        std::string digits = std::to_string(static_cast<long long>(v));
        std::string expected = bq::NumberToWords(digits);
        const std::string words = bq::AmountToWords(v, bq::RoubleForms());
        ASSERT_GT(words.size(), expected.size());
        EXPECT_EQ(words.substr(1, expected.size() - 1), expected.substr(1)) << v;
        // In Windows-1251 the capitals А to Я lie 20 hex below their small letters: "О" is CE, "о"
        // is EE. This checks the first letter, which the line above leaves out.
        EXPECT_EQ(static_cast<unsigned char>(words[0]) + 0x20, static_cast<unsigned char>(expected[0])) << v;
    }
}

TEST(AmountWords, ParseAmountSeparators) {
    EXPECT_EQ(bq::ParseAmount("1234,56", ","), 1234.56);
    // Tabs and spaces around the number are dropped, but a line break, as in "12\r\n" below, makes
    // it invalid.
    EXPECT_EQ(bq::ParseAmount("\t7 ", ","), 7.0);
    EXPECT_FALSE(bq::ParseAmount("1234,56", "."));
    EXPECT_FALSE(bq::ParseAmount("", ","));
    EXPECT_FALSE(bq::ParseAmount("   ", ","));
    EXPECT_FALSE(bq::ParseAmount("12\r\n", ","));
    // The literal is split because a hex escape takes in every hex digit after it, and the 5 would
    // become part of it.
    EXPECT_EQ(bq::ParseAmount("1\xA0"
                              "5",
                              "\xA0"),
              1.5); // a separator of any byte
    // An empty separator is the caller's mistake, so it throws, where bad text just gives no
    // value.
    EXPECT_THROW(bq::ParseAmount("1", ""), std::invalid_argument);
}

TEST(AmountWords, AddThousandCommas) {
    // Characters are counted in threes from the end, whatever they are. In "1234.56" the last
    // group is ".56", which gives "1,234,.56", so a fraction is not treated apart. No comma goes
    // before the first group, as "123456" shows.
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1,234,567"}, {"123", "123"},        {"1234", "1,234"},        {"12", "12"}, {"", ""},
        {"1234.56", "1,234,.56"}, {"123456", "123,456"}, {"abcdefg", "a,bcd,efg"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(bq::AddThousandCommas(in), out) << in;
}

} // namespace
