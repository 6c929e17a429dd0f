/*
 * Turns typed money amounts into Russian words and back-checks nothing against the typed text:
 * parsing yields a double, and the words are built from that double alone. The amount is first
 * rounded on its decimal text, giving a whole part and two cent digits as strings. The whole part
 * goes through NumberToWords, while the cents stay as digits. The last two digits of each part
 * choose the currency form. Digit grouping is separate and works on plain text.
 */
#include "core/numwords/AmountWords.h"

#include "core/codec/Cp1251.h"
#include "core/numwords/NumberWords.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace bq {

namespace {

// The arguments follow the field order of CurrencyForms, since the result is filled by position;
// swapping two would compile and give wrong endings.
CurrencyForms MakeForms(const char* unitOne, const char* unitFew, const char* unitMany, const char* centOne,
                        const char* centFew, const char* centMany, const char* centTeen) {
    return {Utf8ToCp1251(unitOne), Utf8ToCp1251(unitFew),  Utf8ToCp1251(unitMany), Utf8ToCp1251(centOne),
            Utf8ToCp1251(centFew), Utf8ToCp1251(centMany), Utf8ToCp1251(centTeen)};
}

// Upper case of the first letter of the words; they always start with a
// lower-case Cyrillic letter.
void CapitaliseFirst(std::string& s) {
    if (s.empty()) return;
    // Plain char may be signed, which would make Cyrillic bytes negative and the comparisons below
    // fail.
    const auto c = static_cast<unsigned char>(s[0]);
    if (c >= 0xE0)
        s[0] = static_cast<char>(c - 0x20); // а..я -> А..Я
    else if (c == 0xB8)
        s[0] = static_cast<char>(0xA8); // ё -> Ё
    else if (c >= 'a' && c <= 'z')
        s[0] = static_cast<char>(c - 'a' + 'A');
}

struct Rounded {
    std::string whole; // decimal digits, no leading zeros ("0" for zero)
    std::string cents; // exactly two digits
};

// The value (finite, not negative) rounded to cents, half away from zero.
Rounded RoundToCents(double value) {
    // 512 characters hold any finite double in fixed notation: the largest has 309 digits before
    // the point, and the smallest need fewer than 330 characters in all.
    char buf[512];
    // Without a precision, to_chars writes the shortest decimal that reads back as the same
    // double, so 1.005 comes out as "1.005" and not as the slightly smaller binary value.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc()) throw ConversionError("amount cannot be formatted");
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t dot = text.find('.');
    std::string whole(text.substr(0, dot));
    std::string frac = dot == std::string_view::npos ? std::string() : std::string(text.substr(dot + 1));
    // At least three fraction digits are needed, two to keep and one to round by: "5" becomes
    // "500", and a whole number gets "000".
    if (frac.size() < 3) frac.resize(3, '0');
    // Whole part and cents form one digit string so that a carry can run from the cents into the
    // whole part. For 1.005 this is "100", which the '5' that follows turns into "101", giving
    // whole "1" and cents "01".
    std::string digits = whole + frac.substr(0, 2);
    if (frac[2] >= '5') { // the rest is at least a half: away from zero
        std::size_t i = digits.size();
        // Trailing nines become zeros as the carry moves left. For 999.995 the digits "99999" all
        // turn to zeros and a new '1' is put in front: "100000", so whole "1000" and cents "00".
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    Rounded r;
    r.cents = digits.substr(digits.size() - 2);
    r.whole = digits.substr(0, digits.size() - 2);
    const std::size_t first = r.whole.find_first_not_of('0');
    r.whole = first == std::string::npos ? "0" : r.whole.substr(first);
    return r;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

const CurrencyForms& RoubleForms() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const CurrencyForms f =
        MakeForms("рубль", "рубля", "рублей", " копейка.", " копейки.", " копеек.", " копеек.");
    return f;
}

const CurrencyForms& DollarForms() {
    static const CurrencyForms f =
        MakeForms("доллар", "доллара", "долларов", " цент.", " цента.", " центов.", " центов.");
    return f;
}

const CurrencyForms& EuroForms() {
    static const CurrencyForms f =
        MakeForms("евро", "евро", "евро", " евроцент.", " евроцента.", " евроцентов.", " евроцентов.");
    return f;
}

std::string AmountToWords(double value, const CurrencyForms& currency) {
    if (!std::isfinite(value)) throw ConversionError("amount is not a finite number");
    if (value < 0) throw ConversionError("negative amount");
    // The sign test above lets -0 through, and to_chars would write it as "-0", whose minus
    // NumberToWords rejects.
    if (value == 0) value = 0; // -0 is plain zero
    // The size check must follow the rounding, which can add a digit: 999999999999.995 rounds up
    // to 13 digits and is refused.
    const Rounded r = RoundToCents(value);
    // Only twelve digits have words; refuse rather than drop the leading ones.
    if (r.whole.size() > kMaxAmountDigits) throw ConversionError("amount too large");

    std::string result = NumberToWords(r.whole);
    CapitaliseFirst(result);
    result += ' ';

    // A one-digit whole part gets a leading zero so that a tens digit can be read: "5" is examined
    // as "05".
    const std::string padded = r.whole.size() < 2 ? "0" + r.whole : r.whole;
    const char tens = padded[padded.size() - 2];
    const char units = padded.back();
    // The tens digit is tested first because 11 to 14 take the "many" form despite their last
    // digit. So 11 and 12 give рублей, 21 gives рубль and 1234 gives рубля.
    if (tens == '1')
        result += currency.UnitMany;
    else if (units == '1')
        result += currency.UnitOne;
    else if (units >= '2' && units <= '4')
        result += currency.UnitFew;
    else
        result += currency.UnitMany;

    result += ' ';
    result += r.cents;
    // Same order of tests as for the unit: 11 takes CentTeen, 21 takes CentOne, and 56 falls
    // through to CentMany.
    if (r.cents[0] == '1')
        result += currency.CentTeen;
    else if (r.cents[1] == '1')
        result += currency.CentOne;
    else if (r.cents[1] >= '2' && r.cents[1] <= '4')
        result += currency.CentFew;
    else
        result += currency.CentMany;
    return result;
}

std::optional<double> ParseAmount(std::string_view text, std::string_view decimalSeparator) {
    // An empty separator would match at every position and put a point into every number.
    if (decimalSeparator.empty()) throw std::invalid_argument("empty decimal separator");
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    text = text.substr(b, e - b);

    // Rewritten in the C form that std::from_chars reads.
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A leading plus is dropped because std::from_chars does not accept one; it does accept a
        // plus in the exponent.
        if (text[i] == '-') plain += '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i]))
        plain += text[i++], ++mantissaDigits;
    // Compared as a whole string, since a separator may be longer than one byte. With a comma as
    // separator, "-1,5e3" is rewritten as "-1.5e3", which is -1500.
    if (text.substr(i).starts_with(decimalSeparator)) {
        i += decimalSeparator.size();
        plain += '.';
        while (i < text.size() && IsDigit(text[i]))
            plain += text[i++], ++mantissaDigits;
    }
    // Digits on either side of the separator are enough, so ",5" and "5," pass while a lone "," or
    // "-" does not.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i]))
            plain += text[i++], ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    // Anything left over makes the text invalid, such as a second separator in "1,2,3" or a
    // thousands blank in "1 000".
    if (i != text.size()) return std::nullopt;

    double value = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A well-formed number can still fail here when it is out of range, as 1e400 is.
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) return std::nullopt;
    return value;
}

std::string AddThousandCommas(std::string_view text) {
    std::string r;
    r.reserve(text.size() + text.size() / 3);
    for (std::size_t k = 0; k < text.size(); ++k) {
        // In "1234" three characters remain at k = 1, so the comma goes before the '2'. The test
        // on k keeps a comma from opening a text such as "123".
        if (k > 0 && (text.size() - k) % 3 == 0) r += ',';
        r += text[k];
    }
    return r;
}

} // namespace bq
