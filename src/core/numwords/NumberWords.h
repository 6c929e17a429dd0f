#pragma once
// Whole numbers written out in Russian words (nominative case, lower case):
// the units, millions and larger scales are masculine, the thousands feminine.
// All texts are Windows-1251 bytes.
#include <stdexcept>
#include <string>
#include <string_view>

namespace bq {

// A text that is not the number it should be. The number commands turn it into
// their "is not valid ... value!" message.
struct ConversionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The words of a number given as decimal digits (leading zeros allowed), up to
// 21 digits, three at a time, so it never needs a machine integer.
// Empty or all zeros: "ноль". More than 21 characters: the text "Value is too large"
// (a normal result, whatever the characters). Throws ConversionError when a
// character is not a decimal digit.
std::string NumberToWords(std::string_view digits);

// One group of three digits (value 0..999) followed by its scale word with the
// agreeing ending; group 0 is the last three digits, 1 the thousands, ... up to 6
// (quintillions). Every word is preceded by one space; empty when value is 0.
// Throws std::out_of_range for a value or group outside those ranges.
std::string GroupToWords(int value, int group);

// The most digits NumberToWords writes in words.
inline constexpr std::size_t kMaxNumberDigits = 21;

} // namespace bq
