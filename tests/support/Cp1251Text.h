#pragma once
// Test shorthands between the UTF-8 of the test sources and the Windows-1251
// bytes the program works on.
#include "core/codec/Cp1251.h"

#include <string>
#include <string_view>

namespace bqtest {

// Windows-1251 bytes of a UTF-8 literal.
inline std::string W(std::string_view utf8) { return bq::Utf8ToCp1251(utf8); }
// UTF-8 of Windows-1251 bytes, for readable comparisons.
inline std::string U(std::string_view cp1251) { return bq::Cp1251ToUtf8(cp1251); }

} // namespace bqtest
