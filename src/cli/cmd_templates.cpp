// brisquill-tool: filling a template in from a macro file.
#include "cli/Tool.h"

#include "core/codec/Cp1251.h"
#include "core/insertions/DatePicture.h"
#include "core/templates/Macros.h"

#include <cstdio>
#include <ctime>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>

namespace bq::cli {

namespace {

// Plain ASCII, so it needs none of the conversion that RunMacros applies to a picture given on the
// command line.
constexpr const char* kDefaultPicture = "hh:mm dd mmm yyyy  ddd";

// A text of the locale in its own code set, as Windows-1251 bytes.
std::string LocaleText(const char* text, bool utf8) {
    const std::string s = text ? text : "";
    if (!utf8) return s; // ASCII locales, or a Windows-1251 one
    const std::string converted = Utf8ToCp1251(s);
    // A question mark that was not in the input stands for a character the conversion could not
    // represent. The command then stops, so that no damaged month or day name ends up in the
    // document.
    if (converted.find('?') != std::string::npos && s.find('?') == std::string::npos)
        throw UsageError("the locale's names have characters that Windows-1251 lacks");
    return converted;
}

// The first punctuation of a strftime format ("%d.%m.%Y" -> "."), or fallback.
std::string StrftimeSeparator(std::string_view format, const char* fallback) {
    // For "%H:%M:%S" the '%' and 'H' are passed over and the ':' at index 2 is returned. A format
    // such as "%r" has no literal character, so the loop runs out and the fallback is used. Spaces
    // are passed over too.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%') {
            ++i; // skip the conversion letter
            continue;
        }
        if (format[i] != ' ') return std::string(1, format[i]);
    }
    return fallback;
}

// The names of the locale `name` (the environment's when empty).
DateTimeLocale LoadLocale(const std::string& name) {
    // A failed load is an error only for a name the user gave. A broken environment setting falls
    // back to the "C" locale, so the command still works on a system whose configured locale is
    // not installed.
    locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
    if (!loc) {
        if (!name.empty()) throw UsageError("unknown locale " + name);
        loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
        if (!loc) throw UsageError("cannot load the C locale");
    }
    const std::string codeset = nl_langinfo_l(CODESET, loc);
    const bool utf8 = codeset == "UTF-8" || codeset == "utf8";
    // Starts from the English set, so any field not assigned below keeps a usable value.
    DateTimeLocale l = EnglishDateTimeLocale();
    // LocaleText can throw, and a locale_t has no destructor, so the handle is freed here before
    // the error goes on. Each string is copied out of the locale's storage before that storage is
    // released.
    try {
        for (int i = 0; i < 12; ++i) {
            l.shortMonths[i] = LocaleText(nl_langinfo_l(static_cast<nl_item>(ABMON_1 + i), loc), utf8);
            l.longMonths[i] = LocaleText(nl_langinfo_l(static_cast<nl_item>(MON_1 + i), loc), utf8);
        }
        for (int i = 0; i < 7; ++i) {
            l.shortDays[i] = LocaleText(nl_langinfo_l(static_cast<nl_item>(ABDAY_1 + i), loc), utf8);
            l.longDays[i] = LocaleText(nl_langinfo_l(static_cast<nl_item>(DAY_1 + i), loc), utf8);
        }
        l.amText = LocaleText(nl_langinfo_l(AM_STR, loc), utf8);
        l.pmText = LocaleText(nl_langinfo_l(PM_STR, loc), utf8);
        l.dateSeparator = StrftimeSeparator(nl_langinfo_l(D_FMT, loc), "/");
        l.timeSeparator = StrftimeSeparator(nl_langinfo_l(T_FMT, loc), ":");
    } catch (...) {
        freelocale(loc);
        throw;
    }
    freelocale(loc);
    return l;
}

// "YYYY-MM-DD hh:mm:ss" (or with a "T" between), checked.
DateTimeParts ParseNow(const std::string& text) {
    DateTimeParts t;
    char sep = 0;
    int used = 0;
    // %n stores how many characters were read and does not count towards the result, so a full
    // match gives 7. Comparing it with the text size refuses trailing characters: "2024-02-29
    // 10:00:00x" matches 19 of 20.
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &sep,
                              &t.hour, &t.minute, &t.second, &used);
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = t.year % 4 == 0 && (t.year % 100 != 0 || t.year % 400 == 0);
    // The order matters: the month range is tested before it indexes kDays. That table allows 29
    // days for February, and the leap test then narrows it, so 2024-02-29 passes while 2023-02-29
    // and 1900-02-29 are refused.
    const bool ok = n == 7 && static_cast<std::size_t>(used) == text.size() && (sep == ' ' || sep == 'T') &&
                    t.year >= 1 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
                    t.day <= kDays[t.month - 1] && (t.month != 2 || t.day <= 28 || leap) && t.hour >= 0 &&
                    t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
    if (!ok) throw UsageError("--now must be YYYY-MM-DD hh:mm:ss");
    return t;
}

DateTimeParts LocalNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    DateTimeParts t;
    // The C library counts years from 1900 and months from 0, while DateTimeParts holds the
    // calendar values that ParseNow also produces.
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    // Taken from the same clock reading as the seconds, so the two cannot disagree; 987654321 ns
    // gives 987.
    t.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
    return t;
}

int RunMacros(Context& ctx) {
    std::string picture = kDefaultPicture, nowText, localeName;
    if (ctx.TakeOption("--format", picture) && ctx.utf8) picture = FittingCp1251(picture);
    const bool pinned = ctx.TakeOption("--now", nowText);
    // --now is checked even when no macro uses the date, so a malformed value always fails.
    const DateTimeParts when = pinned ? ParseNow(nowText) : LocalNow();
    ctx.TakeOption("--locale", localeName);
    const std::string& macroFile = ctx.Arg(0, "MACROFILE");
    const std::vector<Macro> macros = ParseMacros(ctx.ReadText(macroFile));
    const std::string text = ctx.ReadText(ctx.OptionalFile(1));
    std::string now;
    // The locale is loaded only when a macro needs the date. Without $now, a --locale that does
    // not exist is therefore not reported.
    if (UsesNow(macros)) now = FormatDateTime(picture, when, LoadLocale(localeName));
    // An empty result means the size limit was passed; nothing has been written by then, so the
    // output is never a truncated template.
    const std::optional<std::string> filled = ApplyMacros(text, macros, now);
    if (!filled) throw UsageError("the filled-in template would pass 16 MiB; check the macro file");
    ctx.WriteText(*filled);
    return 0;
}

const Registrar kMacros({"macros", "macros MACROFILE [FILE] [--format PICTURE] [--now TIME] [--locale NAME]",
                         "fills a template in from name=value lines; $now is the date in PICTURE",
                         RunMacros});

} // namespace

} // namespace bq::cli
