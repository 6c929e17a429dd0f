#include "core/formats/EncodedDocument.h"

#include "core/formats/DocumentPieces.h"
#include "core/formats/TextLines.h"

#include <algorithm>

namespace bq {

namespace {

// UTF-8 text with its lines split as a document is read and joined by `style`.
std::string JoinLines(std::string_view text, LineBreak style) {
    const std::string_view brk = LineBreakChars(style);
    std::string out;
    out.reserve(text.size() + 2);
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k) out += brk;
        out += lines[k];
    }
    return out;
}

} // namespace

std::optional<EditorText> DocumentToEditor(std::string_view bytes, TextEncoding e, std::size_t* nulChars) {
    auto countNuls = [&](std::string_view text) {
        if (nulChars) *nulChars = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\0'));
    };
    if (e == TextEncoding::Cp1251) {
        countNuls(bytes);
        return DocumentToEditor(bytes);
    }
    std::string utf8;
    if (!DecodeToUtf8(bytes, e, utf8)) return std::nullopt;
    countNuls(utf8);
    // Line breaks and NUL are single ASCII bytes in UTF-8 and never part of a
    // longer sequence, so the lines split exactly as in Windows-1251 text.
    EditorText t;
    t.style = DetectLineBreak(utf8);
    t.noLines = utf8.empty();
    t.utf8 = JoinLines(utf8, t.style);
    return t;
}

std::string EditorToDocument(std::string_view utf8, LineBreak style, bool noLines, TextEncoding e,
                             UnfitChars& unfit) {
    if (noLines) return std::string(ByteOrderMark(e));
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 2 + 2);
    EncodeDocumentPiece(utf8, style, e, true, true, unfit, out);
    return out;
}

} // namespace bq
