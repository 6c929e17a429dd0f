/*
 * Turns a picture string and the parts of a date into text in one pass from left to right.
 * FormatDateTime gives both to a Formatter, whose Append takes a letter, counts its repeats and
 * adds the matching field, calling itself for letters that stand for one of the locale's pictures.
 * PictureFromLocaleFormat serves the step before: it rewrites a locale's format as such a picture,
 * and FieldSeparator takes the separator from the same kind of format.
 */
#include "core/insertions/DatePicture.h"

#include <algorithm>

namespace bq {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Bytes outside a-z pass unchanged, so Windows-1251 letters are not folded.
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Does the text at p start with `word`, ASCII case ignored?
bool StartsWithNoCase(std::string_view text, std::size_t p, std::string_view word) {
    // Needs p no greater than text.size(), or the unsigned subtraction would wrap.
    if (text.size() - p < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (AsciiUpper(text[p + i]) != AsciiUpper(word[i])) return false;
    return true;
}

// The number in decimal, padded with zeros after any sign to `digits` characters
// (printf's "%0*d"); called for every field, so without printf.
void AppendNumber(std::string& out, int number, int digits) {
    char buf[24];
    char* const end = buf + sizeof buf;
    char* p = end;
    const bool negative = number < 0;
    // Negating as unsigned also works for the smallest int, where -number would overflow.
    unsigned u = negative ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    do {
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    // The sign takes one of the places: -5 in 3 digits is "-05". The cap of 16 keeps the padding
    // inside buf.
    const int width = std::min(digits, 16) - (negative ? 1 : 0);
    while (end - p < width)
        *--p = '0';
    if (negative) *--p = '-';
    out.append(p, static_cast<std::size_t>(end - p));
}

// An index outside the table gives an empty name, which covers the -1 that DayOfWeek returns for a
// bad month. The empty string is static so that the returned reference stays valid.
template <std::size_t N> const std::string& Name(const std::array<std::string, N>& names, int index) {
    static const std::string none;
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[index] : none;
}

// Holds references to the caller's parts and locale, so it must not outlive them. Nested Append
// calls share out_, but each has its own lastToken and twelveHour.
class Formatter {
public:
    Formatter(const DateTimeParts& when, const DateTimeLocale& locale)
        : when_(when), locale_(locale), weekday_(DayOfWeek(when.year, when.month, when.day)) {}

    // The locale's pictures may name each other once ("c" is the short date
    // picture, which itself may not expand a picture again).
    void Append(std::string_view picture, int level = 0) {
        // A short date picture that itself held "c" would otherwise recurse without end.
        if (level >= 2) return;
        char lastToken = ' ';
        bool twelveHour = false;
        std::size_t p = 0;
        while (p < picture.size()) {
            const char starter = picture[p++];
            char token = AsciiUpper(starter);
            if (IsAsciiLetter(token)) {
                // In "hh:mm" the last letter is still H when the m arrives, since separators do
                // not change lastToken. The m is then recorded as N, so in "hh:mm mm" the second
                // mm is the month again.
                if (token == 'M' && lastToken == 'H') token = 'N';
                lastToken = token;
            }
            // How often the starter repeats, itself included.
            const auto count = [&] {
                // Compares with the letter as typed, so "dD" is two separate day fields.
                int n = 1;
                while (p < picture.size() && picture[p] == starter) {
                    ++p;
                    ++n;
                }
                return n;
            };
            switch (token) {
            case 'Y':
                // For 2007 a single y already gives "07", and yyy gives "2007".
                if (count() <= 2)
                    AppendNumber(out_, when_.year % 100, 2);
                else
                    AppendNumber(out_, when_.year, 4);
                break;
            case 'E': {
                const int n = count();
                // Unlike y, a single e is not padded: 2007 gives "7" for e and "07" for ee.
                if (n >= 3)
                    AppendNumber(out_, when_.year, 4);
                else
                    AppendNumber(out_, when_.year % 100, n);
                break;
            }
            case 'G':
                // Called only to move p past the repeats, so "gg" gives the era name once.
                count();
                out_ += locale_.eraName;
                break;
            case 'M': {
                const int n = count();
                if (n <= 2)
                    AppendNumber(out_, when_.month, n);
                else
                    out_ += Name(n == 3 ? locale_.shortMonths : locale_.longMonths, when_.month - 1);
                break;
            }
            case 'D': {
                const int n = count();
                if (n <= 2)
                    AppendNumber(out_, when_.day, n);
                else if (n == 3)
                    out_ += Name(locale_.shortDays, weekday_);
                else if (n == 4)
                    out_ += Name(locale_.longDays, weekday_);
                else
                    Append(n == 5 ? locale_.shortDatePicture : locale_.longDatePicture, level + 1);
                break;
            }
            case 'H': {
                const int n = count();
                // The marker may stand after the hour, so it is looked for ahead: "h:nn am/pm"
                // must print hour 15 as 3. A marker already passed has set twelveHour, which stays
                // set for the rest of this picture.
                if (AmPmFollows(picture, p)) twelveHour = true;
                int h = when_.hour;
                if (twelveHour) {
                    // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
                    if (h == 0)
                        h = 12;
                    else if (h > 12)
                        h -= 12;
                }
                AppendNumber(out_, h, n > 2 ? 2 : n);
                break;
            }
            case 'N': {
                const int n = count();
                AppendNumber(out_, when_.minute, n > 2 ? 2 : n);
                break;
            }
            case 'S': {
                const int n = count();
                AppendNumber(out_, when_.second, n > 2 ? 2 : n);
                break;
            }
            case 'Z': {
                const int n = count();
                // Printed as a whole number, not as a fraction: 7 gives "7", "07" or "007" for
                // one, two or three letters.
                AppendNumber(out_, when_.millisecond, n > 3 ? 3 : n);
                break;
            }
            case 'T':
                Append(count() == 1 ? locale_.shortTimePicture : locale_.longTimePicture, level + 1);
                break;
            case 'C':
                count();
                Append(locale_.shortDatePicture, level + 1);
                // Milliseconds are not tested, so half a second past midnight still shows the date
                // alone.
                if (when_.hour != 0 || when_.minute != 0 || when_.second != 0) {
                    out_ += ' ';
                    Append(locale_.longTimePicture, level + 1);
                }
                break;
            case 'A':
                AppendAmPmOrDay(picture, p, twelveHour);
                break;
            case '/':
                out_ += locale_.dateSeparator;
                break;
            case ':':
                out_ += locale_.timeSeparator;
                break;
            case '\'':
            case '"': {
                // Text closes only at the mark that opened it, so each kind of quote can hold the
                // other.
                const std::size_t close = picture.find(starter, p);
                const std::size_t end = close == std::string_view::npos ? picture.size() : close;
                out_.append(picture.substr(p, end - p));
                p = close == std::string_view::npos ? end : close + 1;
                break;
            }
            default:
                out_ += starter;
            }
        }
    }

    std::string Take() { return std::move(out_); }

private:
    // An hour is on the 12-hour clock when an am/pm marker comes after it
    // before the next hour or any other unquoted "a".
    static bool AmPmFollows(std::string_view picture, std::size_t p) {
        bool quoted = false;
        for (; p < picture.size(); ++p) {
            const char c = picture[p];
            if (!quoted && (c == 'a' || c == 'A'))
                return StartsWithNoCase(picture, p, "am/pm") || StartsWithNoCase(picture, p, "a/p") ||
                       StartsWithNoCase(picture, p, "ampm");
            if (c == 'h' || c == 'H') return false;
            if (c == '\'' || c == '"') quoted = !quoted;
        }
        return false;
    }

    // p is just after the "a" that started the token.
    void AppendAmPmOrDay(std::string_view picture, std::size_t& p, bool& twelveHour) {
        // Steps back to the "a" so that whole markers can be compared; each match then sets p just
        // past its marker. "aaaa" is tried before "aaa", which it also starts with.
        const std::size_t at = p - 1;
        const bool pm = when_.hour >= 12;
        if (StartsWithNoCase(picture, at, "am/pm")) {
            // Copied from the picture to keep its case: the second half begins at offset 3, so
            // "AM/PM" at hour 15 gives "PM".
            out_.append(picture.substr(pm ? at + 3 : at, 2));
            p = at + 5;
            twelveHour = true;
        } else if (StartsWithNoCase(picture, at, "a/p")) {
            out_ += picture[pm ? at + 2 : at];
            p = at + 3;
            twelveHour = true;
        } else if (StartsWithNoCase(picture, at, "ampm")) {
            out_ += pm ? locale_.pmText : locale_.amText;
            p = at + 4;
            twelveHour = true;
        } else if (StartsWithNoCase(picture, at, "aaaa")) {
            out_ += Name(locale_.longDays, weekday_);
            p = at + 4;
        } else if (StartsWithNoCase(picture, at, "aaa")) {
            out_ += Name(locale_.shortDays, weekday_);
            p = at + 3;
        } else {
            out_ += picture[at];
        }
    }

    const DateTimeParts& when_;
    const DateTimeLocale& locale_;
    const int weekday_;
    std::string out_;
};

} // namespace

// Sets only the names and the era; the other members keep the defaults of DateTimeLocale.
DateTimeLocale EnglishDateTimeLocale() {
    DateTimeLocale l;
    l.shortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    l.longMonths = {"January", "February", "March",     "April",   "May",      "June",
                    "July",    "August",   "September", "October", "November", "December"};
    l.shortDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    l.longDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    l.eraName = "A.D.";
    return l;
}

int DayOfWeek(int year, int month, int day) {
    // Sakamoto's method; months before March count in the previous year.
    static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 1 || month > 12) return -1;
    if (month < 3) --year;
    // For 1 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 is 5, a Friday.
    const int w = (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
    // The remainder takes the sign of the sum, so a negative one is moved into 0-6.
    return w < 0 ? w + 7 : w;
}

std::string FormatDateTime(std::string_view picture, const DateTimeParts& when,
                           const DateTimeLocale& locale) {
    Formatter f(when, locale);
    f.Append(picture.empty() ? std::string_view("c") : picture);
    return f.Take();
}

// Fields go straight to `out`, while text that needs quoting gathers in `literal` until flush
// writes it. In "h:mm AP" the colon waits there until the minutes arrive, and the blank is copied
// directly.
std::string PictureFromLocaleFormat(std::string_view format) {
    std::string out;
    std::string literal; // text to be copied as written, quoted when flushed
    const auto flush = [&] {
        // A double quote can only be copied inside single quotes.
        for (std::size_t i = 0; i < literal.size();) {
            // Cuts the text into runs, with double quotes inside single ones and everything else
            // inside double ones: a"b becomes "a"'"'"b".
            const char q = literal[i] == '"' ? '\'' : '"';
            const std::size_t end = q == '"' ? literal.find('"', i) : literal.find_first_not_of('"', i);
            const std::size_t stop = end == std::string::npos ? literal.size() : end;
            out += q;
            out.append(literal, i, stop - i);
            out += q;
            i = stop;
        }
        literal.clear();
    };
    std::size_t p = 0;
    while (p < format.size()) {
        const char c = format[p];
        if (c == '\'') {
            // Quoted text; '' is a quote, inside quoted text too.
            if (p + 1 < format.size() && format[p + 1] == '\'') {
                literal += '\'';
                p += 2;
                continue;
            }
            // Ends with p just past the closing quote, or at the end of the format when there is
            // none.
            for (++p; p < format.size(); ++p) {
                if (format[p] != '\'') {
                    literal += format[p];
                } else if (p + 1 < format.size() && format[p + 1] == '\'') {
                    literal += '\'';
                    ++p;
                } else {
                    ++p;
                    break;
                }
            }
            continue;
        }
        // Once `literal` holds text, further characters must join it, or they would come out ahead
        // of what is waiting.
        if (!IsAsciiLetter(c)) {
            // "/", ":" and quotes mean something in a picture; other characters copy themselves.
            if (literal.empty() && c != '/' && c != ':' && c != '"')
                out += c;
            else
                literal += c;
            ++p;
            continue;
        }
        std::size_t n = 1;
        while (p + n < format.size() && format[p + n] == c)
            ++n;
        std::string field;
        switch (c) {
        case 'd':
        case 'M':
            // Cut to four, because five or six d's would name the locale's date pictures.
            field.assign(n > 4 ? 4 : n, c);
            break;
        case 'y':
        case 's':
        case 'z':
            field.assign(n, c);
            break;
        case 'h':
        case 'H':
            field.assign(n, 'h');
            break;
        case 'm':
            // Written as n because Append takes m for minutes only after an hour; "mm:ss" would
            // print the month.
            field.assign(n, 'n');
            break;
        case 'A':
        case 'a':
            // "AP", "ap", "A" or "a": the locale's own morning and afternoon texts.
            if (p + n < format.size() && (format[p + n] == 'P' || format[p + n] == 'p')) ++n;
            field = "AMPM";
            break;
        case 't':
            break; // the time zone has no picture letter
        default:
            // An unknown letter is plain text, and skipping the flush lets it join the text around
            // it.
            literal.append(n, c);
            p += n;
            continue;
        }
        // Waiting text stands before this field in the format, so it is written first.
        flush();
        out += field;
        p += n;
    }
    flush();
    return out;
}

// For "dd.MM.yyyy" the scan passes "dd", starts the run at index 2 and stops at "M", giving ".".
std::string FieldSeparator(std::string_view format, std::string_view fallback) {
    std::size_t p = 0;
    while (p < format.size() && !IsAsciiLetter(format[p]))
        ++p;
    while (p < format.size() && IsAsciiLetter(format[p]))
        ++p;
    const std::size_t start = p;
    while (p < format.size() && !IsAsciiLetter(format[p])) {
        // A run with quoted text, as in "d 'de' MMMM", gives the fallback instead.
        if (format[p] == '\'') return std::string(fallback);
        ++p;
    }
    // Reaching the end means that no second field follows, so "yyyy." gives the fallback too.
    if (p == format.size() || p == start) return std::string(fallback);
    return std::string(format.substr(start, p - start));
}

} // namespace bq
