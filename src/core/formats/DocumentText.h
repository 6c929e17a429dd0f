#pragma once
// How a document's bytes on disk become the editor's text and back.
//
// On disk a document is Windows-1251 bytes split into lines at CR LF, LF or CR;
// a NUL byte also ends a line and is dropped. The editor holds UTF-8 with every
// line break in the document's remembered style and no break after the last line.
// "No lines" (an empty file, or after New) and "one empty line" are different
// documents: the first is written as an empty file, the second as one line break.
#include <string>
#include <string_view>

namespace bq {

enum class LineBreak { CRLF, LF, CR };

std::string_view LineBreakChars(LineBreak style);

// CR alone if the bytes hold CR and no LF, LF alone if LF and no CR, else CR LF.
LineBreak DetectLineBreak(std::string_view bytes);

struct EditorText {
    std::string utf8;      // lines joined by the style's break, no final break
    bool noLines = false;  // the document holds no lines at all
    LineBreak style = LineBreak::CRLF;
};

// File bytes -> editor text, in one pass.
EditorText DocumentToEditor(std::string_view bytes);

// Command text (Windows-1251, lines broken by CR LF, LF or CR) -> editor text:
// UTF-8 with every break, a final one too, in `style`.
std::string CommandTextToEditor(std::string_view bytes, LineBreak style);
// The same appended to `out`; and the size it comes to, without making it.
void AppendCommandTextToEditor(std::string_view bytes, LineBreak style, std::string& out);
std::size_t CommandTextEditorSize(std::string_view bytes, LineBreak style);
// Where a piece of command text starting at `start` should end, about `size`
// bytes on: never between CR and LF, so the pieces convert as the whole does.
std::size_t CommandPieceEnd(std::string_view bytes, std::size_t start, std::size_t size);

// Editor text (any of the three breaks) -> file bytes: every line, the last one
// too, followed by `style`; "no lines" gives the empty string.
std::string EditorToDocument(std::string_view utf8, LineBreak style, bool noLines);

// The text the editor operations hand to commands: lines of the editor text joined
// and ended by CR LF (empty for no lines). Text is already Windows-1251 bytes.
std::string JoinLinesCrLf(std::string_view bytes, bool noLines);

// File bytes split as a document is read (CR LF, LF, CR or NUL ends a line),
// every line followed by CR LF: the text a command would hand to the editor.
std::string DocumentLinesCrLf(std::string_view bytes);

} // namespace bq
