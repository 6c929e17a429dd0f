/*
 * Formats the current moment with the date picture from the options and the names of a Qt locale.
 * NowText takes the moment from the replaceable clock, or from the system when none is set, splits
 * it into parts and passes them to FormatDateTime. The locale table is built anew on each call, so
 * a changed default locale shows in the next text.
 */
#include "insertions/DateTimeText.h"

#include "platform/Codec.h"
#include "settings/Options.h"

namespace bq {

namespace {

// The static is created on first use and starts empty, which NowText takes to mean the system
// clock.
std::function<QDateTime()>& Clock() {
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

DateTimeLocale DateTimeLocaleOf(const QLocale& locale) {
    // Starting from the English table leaves a usable value in any field that is not overwritten
    // below.
    DateTimeLocale l = EnglishDateTimeLocale();
    for (int i = 0; i < 12; ++i) {
        l.shortMonths[i] = FromQt(locale.monthName(i + 1, QLocale::ShortFormat));
        l.longMonths[i] = FromQt(locale.monthName(i + 1, QLocale::LongFormat));
    }
    // Qt counts weekdays from Monday (1) to Sunday (7); the pictures from Sunday.
    for (int i = 0; i < 7; ++i) {
        // For example, i = 0 asks Qt for day 7 (Sunday), i = 1 for day 1 (Monday) and i = 6 for
        // day 6 (Saturday).
        const int qtDay = i == 0 ? 7 : i;
        l.shortDays[i] = FromQt(locale.dayName(qtDay, QLocale::ShortFormat));
        l.longDays[i] = FromQt(locale.dayName(qtDay, QLocale::LongFormat));
    }
    l.amText = FromQt(locale.amText());
    l.pmText = FromQt(locale.pmText());
    const std::string shortDate = FromQt(locale.dateFormat(QLocale::ShortFormat));
    const std::string longDate = FromQt(locale.dateFormat(QLocale::LongFormat));
    const std::string shortTime = FromQt(locale.timeFormat(QLocale::ShortFormat));
    const std::string longTime = FromQt(locale.timeFormat(QLocale::LongFormat));
    l.dateSeparator = FieldSeparator(shortDate, "/");
    l.timeSeparator = FieldSeparator(shortTime, ":");
    l.shortDatePicture = PictureFromLocaleFormat(shortDate);
    l.longDatePicture = PictureFromLocaleFormat(longDate);
    l.shortTimePicture = PictureFromLocaleFormat(shortTime);
    l.longTimePicture = PictureFromLocaleFormat(longTime);
    return l;
}

std::string NowText() {
    // The clock is read once for both date and time; two readings around midnight could pair the
    // old date with the new time.
    const QDateTime now = Clock() ? Clock()() : QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    const DateTimeParts parts{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
    return FormatDateTime(FromQt(Options::DateFormat()), parts, DateTimeLocaleOf(QLocale()));
}

void SetClock(std::function<QDateTime()> clock) {
    Clock() = std::move(clock);
}

} // namespace bq
