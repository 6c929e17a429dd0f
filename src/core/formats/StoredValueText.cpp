/*
 * Converts settings values between their stored forms and typed ones, giving nullopt for input
 * outside the accepted form or range. Point sizes and pixel heights are converted by a pair of
 * integer formulas that must stay in step, as must the parser and writer of font styles.
 */
#include "core/formats/StoredValueText.h"

#include <algorithm>

namespace bq {

namespace {

// Folds ASCII letters only, so the result does not depend on the locale.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

std::string_view Trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<bool> StoredBool(std::string_view text) {
    if (SameLetters(text, "True")) return true;
    if (SameLetters(text, "False")) return false;
    return std::nullopt;
}

std::optional<int> StoredInt(const IniFile& ini, std::string_view section, std::string_view key) {
    if (!ini.ValueExists(section, key)) return std::nullopt;
    // Two different defaults tell a number from junk.
    const int a = ini.ReadInteger(section, key, 0);
    const int b = ini.ReadInteger(section, key, 1);
    // Junk comes back as 0 and then as 1, while a stored 5 comes back as 5 both times.
    if (a != b) return std::nullopt;
    return a;
}

std::optional<std::uint32_t> StoredColor(int value) {
    if (value < 0 || value > 0xFFFFFF) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// A usable size wins over the height. Adding 48, half of 96, rounds to the nearest point: height
// -13 gives (936 + 48) / 96 = 10, and StoredHeight(10) gives -13 again. The lower bound on the
// height also keeps the negation and the product from overflowing.
std::optional<int> StoredPointSize(std::optional<int> size, std::optional<int> height) {
    if (size && *size > 0 && *size < 1000) return *size;
    // Every size that may be stored has its height read back (999 points are 1332 pixels).
    if (height && *height < 0 && *height >= StoredHeight(999)) return std::max(1, (-*height * 72 + 48) / 96);
    return std::nullopt;
}

// Adding 36, half of 72, rounds to the nearest pixel: 10 points give 996 / 72 = 13, stored as -13.
int StoredHeight(int pointSize) { return -((pointSize * 96 + 36) / 72); }

std::optional<StoredFontStyle> ParseStoredFontStyle(std::string_view text) {
    // The size test keeps a lone bracket from serving as both ends. "[]" passes and gives a style
    // with nothing set.
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
    text = text.substr(1, text.size() - 2);
    StoredFontStyle style;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view name = Trimmed(text.substr(0, comma));
        if (SameLetters(name, "fsBold")) style.bold = true;
        else if (SameLetters(name, "fsItalic")) style.italic = true;
        else if (SameLetters(name, "fsUnderline")) style.underline = true;
        else if (SameLetters(name, "fsStrikeOut")) style.strikeOut = true;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return style;
}

std::string StoredFontStyleText(const StoredFontStyle& style) {
    std::string out = "[";
    auto add = [&](bool on, const char* name) {
        if (!on) return;
        // `out` starts as "[", so a size above 1 means a name is already there and needs a comma
        // after it.
        if (out.size() > 1) out += ',';
        out += name;
    };
    add(style.bold, "fsBold");
    add(style.italic, "fsItalic");
    add(style.underline, "fsUnderline");
    add(style.strikeOut, "fsStrikeOut");
    return out + "]";
}

} // namespace bq
