#include "core/formats/DocumentText.h"

#include "core/codec/Cp1251.h"

#include <cstring>

namespace bq {

std::string_view LineBreakChars(LineBreak style) {
    switch (style) {
    case LineBreak::LF: return "\n";
    case LineBreak::CR: return "\r";
    default: return "\r\n";
    }
}

LineBreak DetectLineBreak(std::string_view bytes) {
    bool cr = std::memchr(bytes.data(), '\r', bytes.size()) != nullptr;
    bool lf = std::memchr(bytes.data(), '\n', bytes.size()) != nullptr;
    if (cr && !lf) return LineBreak::CR;
    if (lf && !cr) return LineBreak::LF;
    return LineBreak::CRLF;
}

EditorText DocumentToEditor(std::string_view bytes) {
    EditorText t;
    t.style = DetectLineBreak(bytes);
    t.noLines = bytes.empty();
    if (t.noLines) return t;
    const std::string_view brk = LineBreakChars(t.style);
    std::string body;
    body.reserve(bytes.size() + bytes.size() / 4);
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        std::size_t j = i;
        while (j < n) {
            char c = bytes[j];
            if (c == '\r' || c == '\n' || c == '\0') break;
            ++j;
        }
        AppendCp1251ToUtf8(body, bytes.substr(i, j - i));
        if (j == n) break; // last line had no break
        // A line ends here: CR LF, CR, LF, or a NUL (dropped).
        if (bytes[j] == '\r' && j + 1 < n && bytes[j + 1] == '\n') j += 2;
        else j += 1;
        if (j < n) body += brk; // a final break adds no empty line
        i = j;
    }
    t.utf8 = std::move(body);
    return t;
}

std::string EditorToDocument(std::string_view utf8, LineBreak style, bool noLines) {
    if (noLines) return {};
    const std::string_view brk = LineBreakChars(style);
    std::string out;
    out.reserve(utf8.size() + 2);
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    for (;;) {
        std::size_t j = i;
        while (j < n && utf8[j] != '\r' && utf8[j] != '\n') ++j;
        AppendUtf8ToCp1251(out, utf8.substr(i, j - i));
        out += brk;
        if (j == n) break;
        j += (utf8[j] == '\r' && j + 1 < n && utf8[j + 1] == '\n') ? 2 : 1;
        i = j;
    }
    return out;
}

std::string JoinLinesCrLf(std::string_view bytes, bool noLines) {
    if (noLines) return {};
    std::string out;
    out.reserve(bytes.size() + 2);
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    for (;;) {
        std::size_t j = i;
        while (j < n && bytes[j] != '\r' && bytes[j] != '\n') ++j;
        out.append(bytes.substr(i, j - i));
        out += "\r\n";
        if (j == n) break;
        j += (bytes[j] == '\r' && j + 1 < n && bytes[j + 1] == '\n') ? 2 : 1;
        i = j;
    }
    return out;
}

std::string DocumentLinesCrLf(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        std::size_t j = i;
        while (j < n && bytes[j] != '\r' && bytes[j] != '\n' && bytes[j] != '\0') ++j;
        out.append(bytes.substr(i, j - i));
        out += "\r\n";
        if (j == n) break;
        j += (bytes[j] == '\r' && j + 1 < n && bytes[j + 1] == '\n') ? 2 : 1;
        i = j;
    }
    return out;
}

} // namespace bq
