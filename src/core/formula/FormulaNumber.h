#pragma once
// Decimal numbers as the formula compiler and the formula window read them.
#include <string_view>

namespace bq::formula_detail {

// Reads the whole of `text` as: optional sign, digits, optionally `separator`
// and more digits, optionally "e" or "E", an optional sign and digits.
// Returns false when the text has any other shape. A magnitude beyond the
// double range gives an infinity of the right sign, one below it a zero.
bool ParseDecimal(std::string_view text, std::string_view separator, double& value);

} // namespace bq::formula_detail
