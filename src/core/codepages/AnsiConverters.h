#pragma once
// The ANSI converters: Windows-1251 ("ANSI") to and from KOI8-R, CP866 ("IBM"),
// Mac Cyrillic and ISO 8859-5. They move exactly the 66 Russian letters
// (А-Я, а-я, Ё, ё) and leave every other byte as it is.
#include "core/codepages/ByteMap.h"

#include <string>

namespace bq {

std::string AnsiToKoi(std::string text);
std::string KoiToAnsi(std::string text);
std::string AnsiToIbm(std::string text);
std::string IbmToAnsi(std::string text);
std::string AnsiToMac(std::string text);
std::string MacToAnsi(std::string text);
std::string AnsiToIso(std::string text);
std::string IsoToAnsi(std::string text);

// The byte maps behind them, in the order above (0 = AnsiToKoi ... 7 = IsoToAnsi).
const ByteMap& AnsiConverterMap(int index);

} // namespace bq
