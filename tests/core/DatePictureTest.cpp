#include "core/insertions/DatePicture.h"
#include "core/codec/Cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include "support/Cp1251Text.h"

using namespace bq;

namespace {
using bqtest::U;
using bqtest::W;

// A pinned Russian locale, its names in Windows-1251 as the GUI passes them.
DateTimeLocale Russian() {
    DateTimeLocale l;
    const char* shortMonths[] = {"янв", "фев", "мар", "апр", "май", "июн",
                                 "июл", "авг", "сен", "окт", "ноя", "дек"};
    const char* longMonths[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    const char* shortDays[] = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};
    const char* longDays[] = {"воскресенье", "понедельник", "вторник", "среда",
                              "четверг",     "пятница",     "суббота"};
    for (int i = 0; i < 12; ++i) {
        l.shortMonths[i] = W(shortMonths[i]);
        l.longMonths[i] = W(longMonths[i]);
    }
    for (int i = 0; i < 7; ++i) {
        l.shortDays[i] = W(shortDays[i]);
        l.longDays[i] = W(longDays[i]);
    }
    l.amText = W("ДП");
    l.pmText = W("ПП");
    l.dateSeparator = ".";
    l.timeSeparator = ":";
    l.eraName = W("н.э.");
    l.shortDatePicture = "dd/MM/yyyy";
    l.longDatePicture = W("d MMMM yyyy 'г.'");
    l.shortTimePicture = "h:nn";
    l.longTimePicture = "h:nn:ss";
    return l;
}

// Friday, 5 March 2004, 09:07:03.045.
const DateTimeParts kMorning{2004, 3, 5, 9, 7, 3, 45};
// Sunday, 21 November 2004, 21:45:30.500.
const DateTimeParts kEvening{2004, 11, 21, 21, 45, 30, 500};

struct Case {
    const char* picture; // UTF-8
    const DateTimeParts* when;
    const char* out; // UTF-8
};

template <std::size_t N> void CheckAll(const Case (&cases)[N], const DateTimeLocale& locale) {
    for (const auto& c : cases)
        EXPECT_EQ(Cp1251ToUtf8(FormatDateTime(W(c.picture), *c.when, locale)), c.out) << c.picture;
}

TEST(DatePicture, DefaultPictureAndNumbers) {
    const Case cases[] = {
        {"hh:mm dd mmm yyyy  ddd", &kMorning, "09:07 05 мар 2004  Пт"},
        {"hh:mm dd mmm yyyy  ddd", &kEvening, "21:45 21 ноя 2004  Вс"},
        {"h:m d.m", &kMorning, "9:7 5.3"},
        {"HH:MM", &kMorning, "09:07"}, // letters are case-insensitive
        {"hh:nn:ss", &kMorning, "09:07:03"},
        {"hhh nnn sss", &kMorning, "09 07 03"}, // two digits at most
        {"s.z zz zzz zzzz", &kMorning, "3.45 45 045 045"},
        {"yy y yyy yyyy yyyyy", &kMorning, "04 04 2004 2004 2004"},
        {"e ee eee g", &kMorning, "4 04 2004 н.э."},
        {"mm/dd/yy", &kMorning, "03.05.04"}, // "/" is the locale's date separator
    };
    CheckAll(cases, Russian());

    // Early years and small parts are padded with zeros to the field's width, never cut.
    const DateTimeParts early{7, 1, 2, 0, 4, 5, 6};
    const Case padded[] = {
        {"yyyy yy y e ee eee", &early, "0007 07 07 7 07 0007"},
        {"z zz zzz hh:nn:ss d.m", &early, "6 06 006 00:04:05 2.1"},
        {"yyyy", &kEvening, "2004"},
    };
    CheckAll(padded, Russian());
}

TEST(DatePicture, MinutesAfterAnHour) {
    const Case cases[] = {
        {"hh mm", &kMorning, "09 07"},
        {"hh:mm", &kMorning, "09:07"},
        {"hh 'ч' mm", &kMorning, "09 ч 07"},               // quoted text between: still minutes
        {"h часов m минут", &kMorning, "9 часов 7 минут"}, // Cyrillic is not a picture letter
        {"hh dd mm", &kMorning, "09 05 03"},               // another letter between: the month
        {"hh x mm", &kMorning, "09 x 03"},                 // any Latin letter counts
        {"mm hh", &kMorning, "03 09"},
        {"hh:mm:mm", &kMorning, "09:07:03"}, // only the first m after h
        {"hh:mmmm", &kMorning, "09:07"},     // minutes take no name
    };
    CheckAll(cases, Russian());
}

TEST(DatePicture, NamesAndLocalePictures) {
    const Case cases[] = {
        {"mmm mmmm mmmmm", &kMorning, "мар Март Март"},
        {"ddd dddd", &kMorning, "Пт пятница"},
        {"aaa aaaa", &kEvening, "Вс воскресенье"},
        {"ddddd", &kMorning, "05.03.2004"},
        {"dddddd", &kMorning, "5 Март 2004 г."},
        {"t | tt", &kMorning, "9:07 | 9:07:03"},
        {"c", &kMorning, "05.03.2004 9:07:03"},
        {"", &kMorning, "05.03.2004 9:07:03"}, // an empty picture is "c"
    };
    CheckAll(cases, Russian());
    const DateTimeParts midnight{2004, 3, 5, 0, 0, 0, 0};
    EXPECT_EQ(FormatDateTime("c", midnight, Russian()), "05.03.2004"); // no time at midnight
}

TEST(DatePicture, TwelveHourClock) {
    const DateTimeParts midnight{2004, 3, 5, 0, 30, 0, 0};
    const DateTimeParts noon{2004, 3, 5, 12, 15, 0, 0};
    const Case cases[] = {
        {"hh:nn am/pm", &kEvening, "09:45 pm"},
        {"hh:nn AM/PM", &kMorning, "09:07 AM"},
        {"h Am/pM", &kEvening, "9 pM"}, // the marker is copied in the case written
        {"h a/p", &kEvening, "9 p"},
        {"h ampm", &kEvening, "9 ПП"},
        {"h ampm", &kMorning, "9 ДП"},
        {"h am/pm", &midnight, "12 am"},
        {"h am/pm", &noon, "12 pm"},
        {"hh", &kEvening, "21"},
        {"hh hh am/pm", &kEvening, "21 09 pm"}, // only the hour the marker follows
        {"h 'am/pm'", &kEvening, "21 am/pm"},   // a quoted marker is text
        {"h a am/pm", &kEvening, "21 a pm"},    // another "a" comes first: 24 hours
        {"h a", &kMorning, "9 a"},              // a lone "a" is copied
    };
    CheckAll(cases, Russian());
}

TEST(DatePicture, QuotedTextAndOtherCharacters) {
    const Case cases[] = {
        {"\"hh\" hh", &kMorning, "hh 09"},
        {"'d' d", &kMorning, "d 5"},
        {"'it\"s' d", &kMorning, "it\"s 5"},
        {"yyyy 'open", &kMorning, "2004 open"}, // an unclosed quote runs to the end
        {"''d", &kMorning, "5"},
        {"[dd] #1 -_-", &kMorning, "[05] #1 -_-"},
        {"Время: hh:nn", &kMorning, "Время: 09:07"},
    };
    CheckAll(cases, Russian());
}

TEST(DatePicture, LocalePicturesNamingThemselvesStop) {
    DateTimeLocale l = Russian();
    l.shortDatePicture = "ddddd|c";
    l.longTimePicture = "tt";
    EXPECT_EQ(FormatDateTime("ddddd", kMorning, l), "| ");
    EXPECT_EQ(FormatDateTime("c", kMorning, l), "|  ");
}

TEST(DatePicture, DayOfWeek) {
    struct D {
        int y, m, d, weekday;
    };
    const D cases[] = {
        {2000, 1, 1, 6},   {2004, 2, 29, 0},  {2004, 3, 5, 5}, {1900, 1, 1, 1},
        {2024, 12, 31, 2}, {1999, 12, 31, 5}, {1, 1, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayOfWeek(c.y, c.m, c.d), c.weekday) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(DayOfWeek(2004, 13, 1), -1);
    // A month out of range gives no name rather than reading past the table.
    EXPECT_EQ(FormatDateTime("mmm|ddd|mm", DateTimeParts{2004, 13, 1, 0, 0, 0, 0}, Russian()), "||13");
}

TEST(DatePicture, EnglishDefaultLocale) {
    EXPECT_EQ(FormatDateTime("dddd d mmmm yyyy, hh:nn am/pm ampm", kEvening, EnglishDateTimeLocale()),
              "Sunday 21 November 2004, 09:45 pm PM");
    EXPECT_EQ(FormatDateTime("c", kMorning, EnglishDateTimeLocale()), "05/03/2004 09:07:03");
}

TEST(DatePicture, PictureFromLocaleFormat) {
    struct F {
        const char* format; // UTF-8, in the locale format letters
        const DateTimeParts* when;
        const char* out;
    };
    const F cases[] = {
        {"dd.MM.yyyy", &kMorning, "05.03.2004"},
        {"HH:mm:ss", &kMorning, "09:07:03"},
        {"mm:ss", &kMorning, "07:03"}, // minutes even without an hour before them
        {"h:mm AP", &kEvening, "9:45 ПП"},
        {"h:mm ap", &kMorning, "9:07 ДП"},
        {"d MMMM yyyy 'г'.", &kMorning, "5 Март 2004 г."},
        {"dddd, d MMM yy", &kEvening, "воскресенье, 21 ноя 04"},
        {"HH:mm:ss t", &kMorning, "09:07:03 "}, // no time zone
        {"'o''clock' h", &kMorning, "o'clock 9"},
        {"'quoted \"text\"' d", &kMorning, "quoted \"text\" 5"},
        {"M/d/yy", &kMorning, "3/5/04"}, // the format's own separator, not the locale's "."
        {"'c' d", &kMorning, "c 5"},
        {"x d", &kMorning, "x 5"}, // a letter with no meaning stays a letter
        {"zzz", &kMorning, "045"},
    };
    for (const auto& c : cases) {
        const std::string picture = PictureFromLocaleFormat(W(c.format));
        EXPECT_EQ(Cp1251ToUtf8(FormatDateTime(picture, *c.when, Russian())), c.out)
            << c.format << " -> " << Cp1251ToUtf8(picture);
    }
}

TEST(DatePicture, FieldSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"dd.MM.yyyy", "."},  {"HH:mm:ss", ":"}, {"M/d/yy", "/"}, {"yyyy-MM-dd", "-"},
        {"d MMMM yyyy", " "}, {"yyyy", "?"},     {"", "?"},       {"d 'de' MMMM", "?"},
    };
    for (const auto& [format, sep] : cases)
        EXPECT_EQ(FieldSeparator(format, "?"), sep) << format;
}

} // namespace
