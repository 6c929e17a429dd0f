#pragma once
// Documents in any of the encodings a document may have on disk: file bytes to
// the editor's text and back, lines handled as for Windows-1251 documents (CR
// LF, LF, CR or NUL ends a line; the style is remembered; every line, the last
// too, is written with it).
#include "core/codec/TextEncoding.h"
#include "core/formats/DocumentText.h"

#include <optional>
#include <string>
#include <string_view>

namespace bq {

// File bytes -> editor text; nothing when the bytes are not text in `e` (see
// DecodeToUtf8). A file holding only a byte-order mark has no lines. `nulChars`,
// when given, receives the number of NUL characters (each ends a line and is dropped).
std::optional<EditorText> DocumentToEditor(std::string_view bytes, TextEncoding e, std::size_t* nulChars = nullptr);

// Editor text -> file bytes in `e`, the byte-order mark in front (also when there
// are no lines). For Windows-1251 the characters it has no byte for become '?'
// and are reported in `unfit`.
std::string EditorToDocument(std::string_view utf8, LineBreak style, bool noLines, TextEncoding e,
                             UnfitChars& unfit);

} // namespace bq
