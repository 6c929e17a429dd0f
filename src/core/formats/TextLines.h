#pragma once
// Line breaks, found one way everywhere: CR LF, LF alone or CR alone ends a
// line (and, where a document is read, NUL too). The document reader, the
// editor bridge, the selection and the list files all walk lines with these.
#include <cstddef>
#include <string_view>
#include <vector>

namespace bq {

// Where the line starting at `i` ends: the first CR or LF (or NUL when
// `nulEnds`) at or after `i`, or the size.
inline std::size_t FindLineEnd(std::string_view s, std::size_t i, bool nulEnds = false) {
    const std::size_t n = s.size();
    while (i < n && s[i] != '\r' && s[i] != '\n' && !(nulEnds && s[i] == '\0'))
        ++i;
    return i;
}

// Where the next line starts after the break at `end` (CR LF is one break).
inline std::size_t SkipLineBreak(std::string_view s, std::size_t end) {
    return (s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n') ? end + 2 : end + 1;
}

// The lines of the bytes as a document is read: NUL ends a line too and is not
// part of it; a break at the very end adds no empty line, so "" has no lines and
// "a\r\n" one. The views point into `bytes`.
std::vector<std::string_view> SplitLines(std::string_view bytes);

} // namespace bq
