#pragma once
// Windows-1251 <-> Unicode, one-to-one over all 256 bytes.
// Byte 0x98 has no character in Windows-1251; it maps to U+0098 so that every
// byte survives a trip through the (Unicode) editor and back.
#include <string>
#include <string_view>

namespace bq {

char32_t Cp1251ToUnicode(unsigned char byte);
// The byte for a code point, or -1 when Windows-1251 has none.
int UnicodeToCp1251(char32_t cp);

// The UTF-8 bytes of one Windows-1251 byte (1 to 3 of them), from a table.
struct Utf8Bytes {
    unsigned char len;
    char bytes[3];
};
// The table of all 256, indexed by byte (for loops over long texts).
const Utf8Bytes* Cp1251Utf8Table();

// Whole-text conversions used at the editor and terminal boundaries.
std::string Cp1251ToUtf8(std::string_view bytes);
// Characters with no Windows-1251 byte become `replacement`; malformed UTF-8
// bytes are taken as one replacement each.
std::string Utf8ToCp1251(std::string_view utf8, char replacement = '?');

// The same, appending to `out` (no temporary string per call).
void AppendCp1251ToUtf8(std::string& out, std::string_view bytes);
void AppendUtf8ToCp1251(std::string& out, std::string_view utf8, char replacement = '?');

} // namespace bq
