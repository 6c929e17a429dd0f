#pragma once
// What a script sees of a document: the editor interface, one operation for
// each of the editor's own (src/app/TextEditor.h), so the same script runs in
// the editor and in brisquill-tool. Two implementations: the editor pane
// (src/scripts/EditorScriptDocument.h) and a plain text buffer (TextBuffer.h).
//
// Texts are Windows-1251 bytes, lines joined by CR LF, as the program's text
// commands see them. Offsets count characters with every line break as ONE
// character, so an offset into text() of the script (where breaks are "\n") is
// an offset here too, whatever breaks the document keeps on disk.
#include <cstddef>
#include <string>

namespace bq {

class ScriptDocument {
public:
    virtual ~ScriptDocument() = default;

    // Every line followed by CR LF; empty when there are no lines.
    virtual std::string Text() const = 0;
    // The whole text replaced (CR LF, CR or LF between lines; a final break adds
    // no empty line).
    virtual void SetText(const std::string& text) = 0;
    virtual int LineCount() const = 0;
    // Line i without its break; an index out of range is a ScriptRangeError.
    virtual std::string Line(int i) const = 0;
    // Line i replaced by `text`; breaks in `text` make more lines.
    virtual void SetLine(int i, const std::string& text) = 0;
    // The selection, lines joined by CR LF; empty when nothing is selected.
    virtual std::string Selection() const = 0;
    // The selection replaced (at the caret when nothing is selected); the caret ends after it.
    virtual void ReplaceSelection(const std::string& text) = 0;
    // Caret as line and column, characters from 0.
    virtual void Caret(int& line, int& column) const = 0;
    virtual void SetCaret(int line, int column) = 0;
    // Inserted at the caret (a selection is replaced), caret after it.
    virtual void InsertAtCaret(const std::string& text) = 0;
    // Characters [from, to) replaced; false (nothing changed) when the range is
    // outside the text.
    virtual bool ReplaceRange(std::size_t from, std::size_t to, const std::string& text) = 0;
    // Selects [from, to).
    virtual void Select(std::size_t from, std::size_t to) = 0;
    // The offset of the first `sought` at or after `from`, case significant;
    // npos when there is none.
    virtual std::size_t Find(const std::string& sought, std::size_t from) const = 0;
};

// A line index or offset outside the document.
struct ScriptRangeError : std::exception {
    explicit ScriptRangeError(std::string m) : message(std::move(m)) {}
    const char* what() const noexcept override { return message.c_str(); }
    std::string message;
};

} // namespace bq
