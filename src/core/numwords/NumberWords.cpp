/*
 * Writes a string of decimal digits as Russian words by cutting it into groups of three from the
 * right. Each group is worded by itself, with its scale and the ending that agrees with its last
 * digits, and is put in front of what has been built so far. Words carry their own leading space,
 * so pieces join without separators and one space is removed at the end. The vocabulary is
 * converted once and shared by all calls.
 */
#include "core/numwords/NumberWords.h"

#include "core/codec/Cp1251.h"

#include <array>

namespace bq {

namespace {

// The vocabulary, kept in Windows-1251 like every other text. Each word starts
// with its separating space; an empty entry means "no word".
struct WordTables {
    std::array<std::string, 10> hundreds;
    std::array<std::string, 10> tens;
    std::array<std::string, 20> units; // 3..19; one and two depend on the gender
    std::array<std::string, 7> scales; // stems; the ending is appended
    std::string oneMasculine, oneFeminine, twoMasculine, twoFeminine;
    // тысяч, миллион and the rest are stems: endingA gives both тысяча and миллиона, endingI gives
    // тысячи, and endingOv gives миллионов.
    std::string endingA, endingI, endingOv;
    // Has no leading space, unlike the other words, because it is returned as it stands.
    std::string zero;
};

const WordTables& Words() {
    // The lambda runs on the first call only, and the tables stay unchanged afterwards.
    static const WordTables tables = [] {
        WordTables t;
        // Position is meaning in these arrays: entry 2 of the hundreds is двести, entry 2 of the
        // tens is двадцать. The blanks at the start keep the indices equal to the digits.
        const char* hundreds[] = {"",         " сто",      " двести",  " триста",    " четыреста",
                                  " пятьсот", " шестьсот", " семьсот", " восемьсот", " девятьсот"};
        const char* tens[] = {"",
                              "",
                              " двадцать",
                              " тридцать",
                              " сорок",
                              " пятьдесят",
                              " шестьдесят",
                              " семьдесят",
                              " восемьдесят",
                              " девяносто"};
        const char* units[] = {"",
                               "",
                               "",
                               " три",
                               " четыре",
                               " пять",
                               " шесть",
                               " семь",
                               " восемь",
                               " девять",
                               " десять",
                               " одиннадцать",
                               " двенадцать",
                               " тринадцать",
                               " четырнадцать",
                               " пятнадцать",
                               " шестнадцать",
                               " семнадцать",
                               " восемнадцать",
                               " девятнадцать"};
        const char* scales[] = {"",          " тысяч",       " миллион",    " миллиард",
                                " триллион", " квадриллион", " квинтиллион"};
        for (std::size_t i = 0; i < t.hundreds.size(); ++i)
            t.hundreds[i] = Utf8ToCp1251(hundreds[i]);
        for (std::size_t i = 0; i < t.tens.size(); ++i)
            t.tens[i] = Utf8ToCp1251(tens[i]);
        for (std::size_t i = 0; i < t.units.size(); ++i)
            t.units[i] = Utf8ToCp1251(units[i]);
        for (std::size_t i = 0; i < t.scales.size(); ++i)
            t.scales[i] = Utf8ToCp1251(scales[i]);
        t.oneMasculine = Utf8ToCp1251(" один");
        t.oneFeminine = Utf8ToCp1251(" одна");
        t.twoMasculine = Utf8ToCp1251(" два");
        t.twoFeminine = Utf8ToCp1251(" две");
        t.endingA = Utf8ToCp1251("а");
        t.endingI = Utf8ToCp1251("и");
        t.endingOv = Utf8ToCp1251("ов");
        t.zero = Utf8ToCp1251("ноль");
        return t;
    }();
    return tables;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string GroupToWords(int value, int group) {
    // Both checks come before any table access, since value and group are used directly as
    // indices.
    if (value < 0 || value > 999) throw std::out_of_range("group value out of range");
    if (group < 0 || group > 6) throw std::out_of_range("group number out of range");
    const WordTables& w = Words();
    // A zero group says nothing, not even its scale: 1000000 is один миллион.
    if (value == 0) return {};
    std::string r = w.hundreds[value / 100];
    const int lastTwo = value % 100;
    const int tens = lastTwo / 10;
    const int units = value % 10;
    // The last two digits index the units table here, so 212 in group 2 gives " двести двенадцать
    // миллионов", while 12 in group 1 gives " двенадцать тысяч" with no ending.
    if (tens == 1) { // ten to nineteen always take the "many" form
        r += w.units[lastTwo];
        r += w.scales[group];
        if (group >= 2) r += w.endingOv;
        return r;
    }
    r += w.tens[tens];
    // Only thousands are feminine, which affects both the word for one or two and the ending of
    // the scale.
    const bool thousands = group == 1;
    // A units digit of 0 adds no word here, yet it still takes the "many" ending below: 20 in
    // group 2 gives " двадцать миллионов".
    if (units == 1)
        r += thousands ? w.oneFeminine : w.oneMasculine;
    else if (units == 2)
        r += thousands ? w.twoFeminine : w.twoMasculine;
    else if (units >= 3)
        r += w.units[units];
    r += w.scales[group];
    // Group 0 has an empty scale stem and must not get an ending either.
    if (group == 0) return r;
    if (units == 1) {
        if (thousands) r += w.endingA; // одна тысяча, один миллион
    } else if (units >= 2 && units <= 4) {
        r += thousands ? w.endingI : w.endingA; // две тысячи, два миллиона
    } else if (!thousands) {
        r += w.endingOv; // пять миллионов (пять тысяч takes no ending)
    }
    return r;
}

std::string NumberToWords(std::string_view digits) {
    const WordTables& w = Words();
    // Covers the empty text as well as zeros of any length, so even thirty zeros give the word for
    // zero and not the length message.
    if (digits.find_first_not_of('0') == std::string_view::npos) return w.zero;
    const std::size_t groups = (digits.size() + 2) / 3;
    // Tested before the characters are, so a long text gets this answer even when it holds
    // letters. Seven groups also match the seven scales.
    if (groups > 7) return "Value is too large";
    for (char c : digits)
        if (!IsDigit(c)) throw ConversionError("not a decimal digit");
    // Two zeros in front guarantee that the leftmost group has three characters to read, however
    // many digits it really has.
    const std::string padded = "00" + std::string(digits);
    const std::size_t len = padded.size();
    std::string result;
    for (std::size_t i = 0; i < groups; ++i) {
        // For "21000" the padded text is "0021000": i = 0 reads "000", which adds nothing, and i =
        // 1 reads "021", giving " двадцать одна тысяча".
        const char* g = padded.data() + len - 3 * i - 3;
        const int value = (g[0] - '0') * 100 + (g[1] - '0') * 10 + (g[2] - '0');
        result = GroupToWords(value, static_cast<int>(i)) + result;
    }
    // Drops the space that the first word brings with it.
    if (!result.empty()) result.erase(0, 1);
    return result;
}

} // namespace bq
