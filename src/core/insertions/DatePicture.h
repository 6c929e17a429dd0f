#pragma once
// Date and time pictures in the letters the option [FORMAT] Param is written in
// ("hh:mm dd mmm yyyy  ddd"). Letters are case-insensitive:
//
//   d dd           day, 1-31 / 01-31        ddd dddd   weekday name, short / long
//   ddddd          the short date picture   dddddd     the long date picture
//   m mm           month, 1-12 / 01-12      mmm mmmm   month name, short / long
//                  (m and mm right after an h, even across separators and
//                  quoted text as in "hh:mm", are the minutes)
//   yy yyyy        year, 2 / 4 digits       e ee / eee era year, 1-2 / 4 digits
//   g              era name
//   h hh           hour, 0-23 / 00-23; 1-12 when am/pm follows before the next h
//   n nn           minutes                  s ss       seconds
//   z zzz          milliseconds, 0-999 / 000-999
//   t tt           the short / long time picture
//   c              short date, and the long time unless it is midnight
//   am/pm a/p      "am"/"pm", "a"/"p" in the case written; 12-hour clock
//   ampm           the locale's morning / afternoon text; 12-hour clock
//   aaa aaaa       weekday name, short / long
//   /  :           the locale's date / time separator
//   "..." '...'    copied as written (an unclosed quote runs to the end)
//
// Any other character is copied. An empty picture means "c".
//
// The formatter takes the locale's names as parameters, already in
// Windows-1251, so that the core needs no locale of its own.
#include <array>
#include <string>
#include <string_view>

namespace bq {

struct DateTimeParts {
    int year = 1900; // 1-9999
    int month = 1;   // 1-12
    int day = 1;     // 1-31
    int hour = 0;    // 0-23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

struct DateTimeLocale {
    std::array<std::string, 12> shortMonths; // January first
    std::array<std::string, 12> longMonths;
    std::array<std::string, 7> shortDays; // Sunday first
    std::array<std::string, 7> longDays;
    std::string amText = "AM";
    std::string pmText = "PM";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string eraName;
    // Pictures in the letters above (see PictureFromLocaleFormat).
    std::string shortDatePicture = "dd/mm/yyyy";
    std::string longDatePicture = "d mmmm yyyy";
    std::string shortTimePicture = "hh:nn";
    std::string longTimePicture = "hh:nn:ss";
};

// English names and the pictures above: a locale-free default.
DateTimeLocale EnglishDateTimeLocale();

// 0 for Sunday to 6 for Saturday, in the Gregorian calendar.
int DayOfWeek(int year, int month, int day);

std::string FormatDateTime(std::string_view picture, const DateTimeParts& when, const DateTimeLocale& locale);

// A locale's own date or time format in the common letters (d, dd, ddd, dddd,
// M, MM, MMM, MMMM, yy, yyyy, h, hh, H, HH, m, mm, s, ss, z, zzz, AP, ap, A, a,
// t for the time zone; text in single quotes, '' for a quote) rewritten as a
// picture of the letters above that gives the same text: "HH:mm" ->
// hh":"nn, "h:mm AP" -> h":"nn AMPM. Separators and other text are quoted, so
// they come out as the format has them; the time zone is dropped.
std::string PictureFromLocaleFormat(std::string_view format);

// The first run of non-letters between two fields of such a format, e.g. "."
// for "dd.MM.yyyy"; `fallback` when there is none.
std::string FieldSeparator(std::string_view format, std::string_view fallback);

} // namespace bq
