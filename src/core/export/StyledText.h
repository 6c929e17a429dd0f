#pragma once
// The editor's highlighted text as the HTML and RTF writers take it: the text, a
// style number for each of its bytes (as the editor keeps them), and what each
// style looks like.
#include "core/codec/Cp1251.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

struct ExportStyle {
    std::uint32_t foreground = 0x000000;     // 0xRRGGBB
    std::optional<std::uint32_t> background; // none: the page's background shows through
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const ExportStyle&) const = default;
};

struct StyledText {
    // UTF-8, the editor's own form, so that a character with no Windows-1251 byte
    // still reaches the page (as a character reference). Lines end in CR LF, LF or CR.
    std::string text;
    std::vector<std::uint8_t> styles;    // style number of each byte of `text`; missing ones are 0
    std::vector<ExportStyle> styleTable; // indexed by style number; numbers past its end use defaultStyle
    ExportStyle defaultStyle;            // the font's own colour
    std::string fontName = "Courier New";
    int fontSize = 10;                   // points
    std::string title;                   // UTF-8; see ExportTitle
    std::uint32_t background = 0xFFFFFF; // the page, as the editor's background
};

// The title an export carries: the document's file name, "Untitled" for an untitled one.
std::string ExportTitle(std::string_view docFileName);

const ExportStyle& StyleOf(const StyledText& doc, std::uint8_t number);

// Calls f(style number, code point) for each character; every line break (CR LF,
// LF or CR) comes as a single '\n'. A character takes the style of its first byte.
template <class F> void ForEachCharacter(const StyledText& doc, F&& f) {
    const std::string_view s = doc.text;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::uint8_t style = i < doc.styles.size() ? doc.styles[i] : 0;
        if (s[i] == '\r' || s[i] == '\n') {
            i += (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
            f(style, U'\n');
            continue;
        }
        f(style, NextUtf8(s, i));
    }
}

} // namespace bq
