/*
 * Converts between Windows-1251 bytes and the UTF-8 text the editor holds, bringing line breaks to
 * one style on the way. Loading measures the bytes first and then decodes them in pieces, while
 * saving encodes the text in one go and ends it with a break. Command text takes a separate path
 * on which a final break is kept and NUL is an ordinary character. The two CR LF joiners change
 * only the breaks and leave the encoding alone.
 */
#include "core/formats/DocumentText.h"

#include "core/codec/Cp1251.h"
#include "core/formats/DocumentPieces.h"
#include "core/formats/TextLines.h"

#include <algorithm>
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
    if (bytes.empty()) return LineBreak::CRLF; // an empty view may hold no pointer for memchr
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
    DocumentCensus census;
    census.Add(bytes);
    // The census gives the exact final size, so appending the pieces never has to move the text.
    t.utf8.reserve(census.EditorSize());
    // One decoder serves the whole loop because it carries state between pieces: a CR LF may be
    // cut in two at a piece's end.
    Cp1251DocumentDecoder decoder(t.style);
    std::string buffer;
    for (std::size_t at = 0; at < bytes.size(); at += kDocumentPiece)
        t.utf8 += decoder.Decode(bytes.substr(at, kDocumentPiece), buffer);
    return t;
}

// Has to count just what AppendCommandTextToEditor writes, so a change to one belongs in the
// other. For example "a\nb" in CR LF style comes to 1 + 2 + 1 = 4 bytes.
std::size_t CommandTextEditorSize(std::string_view bytes, LineBreak style) {
    const std::size_t brk = LineBreakChars(style).size();
    const Utf8Bytes* utf8 = Cp1251Utf8Table();
    const std::size_t n = bytes.size();
    std::size_t size = 0;
    if (style == LineBreak::CRLF && HoldsOnlyCrLfBreaks(bytes)) {
        // Every byte, breaks too, as its UTF-8 length: no branch in the loop.
        for (unsigned char c : bytes)
            size += utf8[c].len;
        return size;
    }
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' || c == '\n') {
            i = SkipLineBreak(bytes, i);
            size += brk;
        } else {
            size += utf8[c].len;
            ++i;
        }
    }
    return size;
}

void AppendCommandTextToEditor(std::string_view bytes, LineBreak style, std::string& out) {
    // CR LF text for a CR LF document has no break to rewrite: the block loops take it.
    if (style == LineBreak::CRLF && HoldsOnlyCrLfBreaks(bytes)) {
        AppendCp1251ToUtf8(out, bytes);
        return;
    }
    const std::string_view brk = LineBreakChars(style);
    const Utf8Bytes* utf8 = Cp1251Utf8Table();
    const std::size_t n = bytes.size();
    const std::size_t at = out.size();
    // At most three bytes for a character, two for a break.
    out.resize(at + 3 * n + 1);
    // Taken after the resize, which may move the string's storage.
    char* const begin = out.data() + at;
    char* o = begin;
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' || c == '\n') {
            i = SkipLineBreak(bytes, i);
            for (char b : brk) *o++ = b;
            continue;
        }
        o = PutUtf8(o, utf8[c]);
        ++i;
    }
    // Cuts the worst-case room back to what was written; the text already in the string stays in
    // front.
    out.resize(at + static_cast<std::size_t>(o - begin));
}

std::string CommandTextToEditor(std::string_view bytes, LineBreak style) {
    std::string out;
    // The same worst case the append resizes to, so that resize allocates nothing more.
    out.reserve(3 * bytes.size() + 1);
    AppendCommandTextToEditor(bytes, style, out);
    return out;
}

std::size_t CommandPieceEnd(std::string_view bytes, std::size_t start, std::size_t size) {
    const std::size_t n = bytes.size();
    if (start >= n || n - start <= size) return n;
    // A size of zero still takes one byte, so a loop over pieces moves on.
    std::size_t end = start + std::max<std::size_t>(size, 1);
    // For "ab\r\ncd" from 0 with size 3, the end at 3 would split the break and becomes 4.
    if (bytes[end - 1] == '\r' && bytes[end] == '\n') ++end;
    return end;
}

std::string EditorToDocument(std::string_view utf8, LineBreak style, bool noLines) {
    if (noLines) return {};
    const std::string_view brk = LineBreakChars(style);
    // Never longer than the UTF-8 text plus one extra byte per break.
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 2 + 2);
    // The empty callback drops the report of characters that became '?'; the EditorToDocument
    // overload that takes an encoding hands it to the caller.
    AppendUtf8ToCp1251With(out, utf8, '?', [](char32_t) {}, brk);
    out += brk; // the last line ends with a break too
    return out;
}

// A break at the very end counts as being followed by an empty line, as in editor text: "a\n"
// gives "a\r\n\r\n". Empty text with lines gives a single CR LF.
std::string JoinLinesCrLf(std::string_view bytes, bool noLines) {
    if (noLines) return {};
    std::string out;
    out.reserve(bytes.size() + 2);
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    for (;;) {
        const std::size_t j = FindLineEnd(bytes, i);
        out.append(bytes.substr(i, j - i));
        out += "\r\n";
        if (j == n) break;
        i = SkipLineBreak(bytes, j);
    }
    return out;
}

std::string DocumentLinesCrLf(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    for (std::string_view line : SplitLines(bytes)) {
        out.append(line);
        out += "\r\n";
    }
    return out;
}

} // namespace bq
