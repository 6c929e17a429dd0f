#pragma once
// The text forms in which the settings stores keep control properties, read
// without Qt: booleans as "True"/"False", numbers as decimal, colours as the
// decimal of 0x00BBGGRR, font sizes as points or as a negative pixel height at
// 96 dpi, font styles as a bracketed list ("[fsBold,fsItalic]").
#include "core/formats/IniFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bq {

// "True" or "False" in any letter case; anything else is no boolean.
std::optional<bool> StoredBool(std::string_view text);
// The key's value as a number, whatever the default would be; nothing when the key
// is missing or its value is not a number.
std::optional<int> StoredInt(const IniFile& ini, std::string_view section, std::string_view key);
// A 0x00BBGGRR value within 24 bits; system colours (negative) and larger values are not colours.
std::optional<std::uint32_t> StoredColor(int value);
// A font's point size from its stored size (1 to 999 points) or, without one, from its
// height (-1 to -1332 pixels at 96 dpi, the heights of those sizes).
std::optional<int> StoredPointSize(std::optional<int> size, std::optional<int> height);
int StoredHeight(int pointSize); // the height a point size is stored as

struct StoredFontStyle {
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool operator==(const StoredFontStyle&) const = default;
};
// "[fsBold, fsItalic]": the names between the brackets, any letter case, blanks
// around them ignored, unknown ones skipped; nothing without the brackets.
std::optional<StoredFontStyle> ParseStoredFontStyle(std::string_view text);
std::string StoredFontStyleText(const StoredFontStyle& style);

} // namespace bq
