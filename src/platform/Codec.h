#pragma once
// Windows-1251 bytes <-> QString at the boundary between the core and the widgets.
// All 256 bytes map one-to-one (0x98 to U+0098), so bytes survive the round trip.
#include <QString>
#include <string>

namespace bq {

QString ToQt(const std::string& cp1251);
// Characters Windows-1251 has no byte for become '?'.
std::string FromQt(const QString& text);

} // namespace bq
