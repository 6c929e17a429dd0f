/*
 * Reads a 32-bit integer in one pass from left to right: blanks, sign, hexadecimal prefix, then
 * digits that must reach the end of the text. The two bases have separate overflow rules, and
 * StrToInt only adds the error text to what TryStrToInt decides.
 */
#include "core/textops/IntegerParse.h"

namespace bq {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<int32_t> TryStrToInt(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';

    bool hex = false;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // A lone sign or prefix such as "-", "$" or "0x" also ends here, while "0" goes on as a
    // decimal digit.
    if (i == s.size()) return std::nullopt; // no digits at all

    if (hex) {
        uint32_t value = 0;
        for (; i < s.size(); ++i) {
            const int d = HexValue(s[i]);
            // Tested before the shift, which would otherwise push out the top digit. Leading zeros
            // cost nothing: "$000000001" is 1.
            if (d < 0 || value > 0x0FFFFFFFu) return std::nullopt;
            value = (value << 4) | static_cast<uint32_t>(d);
        }
        // Unsigned negation wraps modulo 2^32, so "-$1" is -1 and "-$FFFFFFFF" is 1.
        if (negative) value = 0u - value;
        return static_cast<int32_t>(value);
    }

    // Up to 2^31 is collected, so that "-2147483648" fits.
    uint64_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(s[i] - '0');
        // Checking after every digit keeps the 64-bit value from overflowing on a long input.
        if (value > 0x80000000u) return std::nullopt;
    }
    if (negative) return static_cast<int32_t>(-static_cast<int64_t>(value));
    if (value > 0x7FFFFFFFu) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string StrToIntErrorMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

std::optional<int32_t> StrToInt(std::string_view text, std::string& error) {
    auto value = TryStrToInt(text);
    // On success the caller's error string is left as it was.
    if (!value) error = StrToIntErrorMessage(text);
    return value;
}

} // namespace bq
