#pragma once
// Windows-1251 bytes <-> QString at the boundary between the core and the widgets.
// All 256 bytes map one-to-one (0x98 to U+0098), so bytes survive the round trip.
#include <QLocale>
#include <QString>
#include <string>

namespace bq {

QString ToQt(const std::string& cp1251);
// The user's decimal separator (from the locale's settings) as Windows-1251 text.
std::string RegionalDecimalSeparator(const QLocale& locale = QLocale());
// Characters Windows-1251 has no byte for become '?'.
std::string FromQt(const QString& text);
// An error's text for a message box. The windows write theirs in UTF-8; the core's
// are Windows-1251 bytes (quoting the user's text), which in practice are never
// valid UTF-8 unless they are plain ASCII, where both readings agree.
QString ErrorText(const char* what);

} // namespace bq
