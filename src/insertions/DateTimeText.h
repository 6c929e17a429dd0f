#pragma once
// The current date and time as the date insertion and the "$now" macro write it:
// the picture of the option [FORMAT] Param, the names of the user's locale.
#include "core/insertions/DatePicture.h"

#include <QDateTime>
#include <QLocale>
#include <functional>
#include <string>

namespace bq {

// The locale's month and weekday names, separators and pictures, in Windows-1251.
DateTimeLocale DateTimeLocaleOf(const QLocale& locale);

// Now, formatted with Options::DateFormat() and the default locale (the
// user's, unless the program pinned another with QLocale::setDefault).
std::string NowText();

// Where "now" comes from; tests fix the clock. An empty function restores the real one.
void SetClock(std::function<QDateTime()> clock);

} // namespace bq
