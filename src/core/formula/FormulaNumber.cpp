/*
 * Turns decimal text into doubles and back for the formula code. ParseDecimal checks the shape by
 * hand, then rebuilds the number in the form from_chars accepts; OutOfRangeValue steps in when
 * from_chars reports a result out of range. The compiler takes the resulting infinity as a value,
 * while ParseFormulaVariable turns it into nullopt. FormatFormulaAnswer goes the other way and
 * swaps the full stop for the caller's separator.
 */
#include "core/formula/FormulaNumber.h"

#include "core/formula/Formula.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace bq {

namespace formula_detail {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view t, std::size_t i) {
    while (i < t.size() && IsDigit(t[i]))
        ++i;
    return i;
}

// from_chars reports out-of-range values without a value; decide between an
// infinity and a zero from the decimal exponent of the first significant digit.
double OutOfRangeValue(bool negative, std::string_view intDigits, std::string_view fracDigits,
                       std::string_view expText) {
    // Power of ten just above the first significant digit: 3 for "123", -2 for "0.001". With the
    // exponent added, 1e400 gives 401 and so infinity, 0.001e-400 gives -402 and so zero.
    long long magnitude = 0;
    bool found = false;
    for (std::size_t k = 0; k < intDigits.size() && !found; ++k) {
        if (intDigits[k] != '0') {
            magnitude = static_cast<long long>(intDigits.size() - k);
            found = true;
        }
    }
    for (std::size_t k = 0; k < fracDigits.size() && !found; ++k) {
        if (fracDigits[k] != '0') {
            magnitude = -static_cast<long long>(k);
            found = true;
        }
    }
    long long exponent = 0;
    bool expNegative = false;
    std::size_t i = 0;
    if (i < expText.size() && (expText[i] == '+' || expText[i] == '-')) expNegative = expText[i++] == '-';
    // The cap keeps a very long exponent from overflowing the long long.
    for (; i < expText.size(); ++i)
        exponent = std::min(exponent * 10 + (expText[i] - '0'), 1000000000LL);
    magnitude += expNegative ? -exponent : exponent;
    const double v = found && magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -v : v;
}

} // namespace

// Writes `value` only once the whole shape has matched, so a caller's default survives a false
// return; the compiler relies on this to keep an operand at 0.
bool ParseDecimal(std::string_view t, std::string_view separator, double& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    const std::size_t intStart = i;
    i = SkipDigits(t, i);
    const std::string_view intDigits = t.substr(intStart, i - intStart);
    // A digit must come before the separator: "0.5" passes, ".5" does not.
    if (intDigits.empty()) return false;
    std::string_view fracDigits;
    if (!separator.empty() && t.substr(i).starts_with(separator)) {
        i += separator.size();
        const std::size_t fracStart = i;
        i = SkipDigits(t, i);
        fracDigits = t.substr(fracStart, i - fracStart);
        if (fracDigits.empty()) return false;
    }
    std::string_view expText;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        // Starts at the exponent's sign, so "1e+5" is read as one number before the compiler looks
        // for a "+" to split at.
        const std::size_t expStart = ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const std::size_t digitsStart = i;
        i = SkipDigits(t, i);
        if (i == digitsStart) return false;
        expText = t.substr(expStart, i - expStart);
    }
    // Leftover text such as the "*x" in "2*x" means this is not a plain number.
    if (i != t.size()) return false;

    // from_chars wants a full stop and no leading plus.
    std::string plain;
    plain.reserve(t.size() + 2);
    if (negative) plain += '-';
    plain += intDigits;
    if (!fracDigits.empty()) {
        plain += '.';
        plain += fracDigits;
    }
    if (!expText.empty()) {
        plain += 'e';
        plain += expText;
    }
    const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (r.ec == std::errc::result_out_of_range)
        value = OutOfRangeValue(negative, intDigits, fracDigits, expText);
    return true;
}

} // namespace formula_detail

std::optional<double> ParseFormulaVariable(std::string_view text, std::string_view decimalSeparator) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    double value = 0;
    if (!formula_detail::ParseDecimal(text, decimalSeparator, value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string FormatFormulaAnswer(double value, std::string_view decimalSeparator) {
    if (value == 0) value = 0; // no "-0"
    char buf[64];
    // Fifteen digits with sign, point and exponent need at most 22 characters, so the buffer
    // cannot run out.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string out;
    for (const char* p = buf; p != r.ptr; ++p) {
        if (*p == '.')
            out += decimalSeparator;
        else
            out += *p;
    }
    return out;
}

} // namespace bq
