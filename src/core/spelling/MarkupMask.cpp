/*
 * Walks the line once from left to right, blanking each stretch of markup and copying other bytes
 * unchanged; the result matches the input in UTF-16 units but not in bytes, since a two-byte
 * Cyrillic letter inside a tag becomes one space.
 */
#include "core/spelling/MarkupMask.h"

#include "core/codec/Cp1251.h"

namespace bq {

namespace {

bool EntityChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#';
}

// Blanks for the characters of s[from, to).
void Blank(std::string_view s, std::size_t from, std::size_t to, std::string& out) {
    for (std::size_t i = from; i < to;)
        out.append(NextUtf8(s, i) > 0xFFFF ? 2 : 1, ' ');
}

} // namespace

std::string MaskMarkup(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    // With no '<' in the line firstOpen is npos, the largest value, so a lone '>' still ends a tag
    // begun earlier.
    const std::size_t firstOpen = s.find('<'), firstClose = s.find('>');
    if (firstClose != std::string_view::npos && firstClose < firstOpen) {
        Blank(s, 0, firstClose + 1, out);
        i = firstClose + 1;
    }
    while (i < s.size()) {
        if (s[i] == '<') {
            const std::size_t close = s.find('>', i);
            const std::size_t end = close == std::string_view::npos ? s.size() : close + 1;
            Blank(s, i, end, out);
            i = end;
        } else if (s[i] == '&') {
            std::size_t j = i + 1;
            while (j < s.size() && EntityChar(s[j]))
                ++j;
            // The ';' is taken only after a name: "&nbsp;" gives six blanks, "AT&T" loses "&T",
            // and "&;" loses just the "&".
            if (j > i + 1 && j < s.size() && s[j] == ';') ++j;
            Blank(s, i, j, out);
            i = j;
        } else {
            out += s[i++];
        }
    }
    return out;
}

} // namespace bq
