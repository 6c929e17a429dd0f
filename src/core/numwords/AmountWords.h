#pragma once
// Money amounts written out the way payment documents write them, and the US
// digit grouping. All texts are Windows-1251 bytes.
#include <optional>
#include <string>
#include <string_view>

namespace bq {

// The words of one currency. The unit follows the whole part in words; the
// fractional unit follows the two fraction digits and carries its leading
// space and the closing full stop.
struct CurrencyForms {
    std::string UnitOne;  // after a whole part ending in 1, but not 11
    std::string UnitFew;  // ending in 2, 3 or 4, but not 12 to 14
    std::string UnitMany; // any other, and 11 to 19
    std::string CentOne;  // fraction ending in 1, but not 11
    std::string CentFew;  // ending in 2, 3 or 4, but not 12 to 14
    std::string CentMany; // ending in 0 or 5 to 9
    std::string CentTeen; // 10 to 19
};

const CurrencyForms& RoubleForms(); // рубль, копейка
const CurrencyForms& DollarForms(); // доллар, цент
const CurrencyForms& EuroForms();   // евро, евроцент

// Whole parts up to this many digits are written in words.
inline constexpr std::size_t kMaxAmountDigits = 12;

// "Одна тысяча двести тридцать четыре рубля 56 копеек." for 1234.56.
// The value is rounded to two decimals with a half rounded away from zero. The
// half is judged on the decimal the double stands for (its shortest round-trip
// form, i.e. what was typed), so 1,005 gives 1,01 and 0,125 gives 0,13.
// The decimal separator never shows: the fraction is written after the unit.
// Throws ConversionError for a negative or non-finite value, and for an amount
// whose rounded whole part has more than kMaxAmountDigits digits (10^12 and up),
// which would otherwise lose its leading digits.
std::string AmountToWords(double value, const CurrencyForms& currency);

// Reads an amount typed in the regional format: blanks (spaces, tabs) around it,
// an optional sign, digits with at most one decimal separator `decimalSeparator`
// (at least one digit in all), and an optional exponent (E or e, optional sign,
// digits). No thousands separators. Nothing when the text is not such a number
// or is out of the double range. Throws std::invalid_argument for an empty separator.
std::optional<double> ParseAmount(std::string_view text, std::string_view decimalSeparator);

// US digit grouping: a comma before every character that has a multiple of three
// characters from itself to the end, except the first. The characters are not
// examined: 1234567 gives 1,234,567 and 1234.56 gives 1,234,.56.
std::string AddThousandCommas(std::string_view text);

} // namespace bq
