// The text operations: the selection, lines and the whole text as Windows-1251
// bytes, converted to the widget's UTF-8 and back here and nowhere else.
#include "app/EditorWidget.h"

#include "app/UnfitText.h"
#include "core/codec/Cp1251.h"
#include "core/formats/DocumentPieces.h"
#include "core/formats/TextLines.h"

#include <algorithm>

namespace bq {

// ---------------------------------------------------------------- conversions

std::string TextEditor::ToEditor(const std::string& bytes) const {
    // Commands hand over CR LF text; the widget keeps the document's own break.
    return CommandTextToEditor(bytes, lineBreak_);
}

// A real line's widget range runs from the start of its first piece to the end of its last.
int TextEditor::LineStart(int line) const {
    return static_cast<int>(SendScintilla(Sci::SCI_POSITIONFROMLINE, FirstShownLine(line)));
}

int TextEditor::LineEndPos(int line) const {
    const long last = HasPieces() ? FirstShownLine(line + 1) - 1 : line;
    return static_cast<int>(SendScintilla(Sci::SCI_GETLINEENDPOSITION, last));
}

// ---------------------------------------------------------------- editor operations

std::string TextEditor::SelectedText() const {
    std::string_view utf8;
    std::string column;
    if (ColumnSelection()) {
        if (SendScintilla(Sci::SCI_GETSELECTIONEMPTY)) return {};
        column = ColumnSelectedUtf8();
        utf8 = column;
    } else {
        // A stream selection: read in place, no copy by the widget.
        const long start = SendScintilla(Sci::SCI_GETSELECTIONSTART), end = SendScintilla(Sci::SCI_GETSELECTIONEND);
        if (end <= start) return {};
        utf8 = Range(start, end - start);
        utf8 = utf8.substr(0, utf8.find('\0'));
    }
    // Lines of the selection are joined by CR LF whatever the document's break.
    return FittingCp1251(utf8, "\r\n", CrLfGrowth(utf8));
}

void TextEditor::ReplaceSelection(const std::string& text) {
    const EditBracket edit(this);
    if (ColumnSelection() && SendScintilla(Sci::SCI_GETSELECTIONEMPTY) == 0) {
        ReplaceColumnSelection(text);
        return;
    }
    const long length = Send(Sci::SCI_GETLENGTH);
    if (length > 0 && Send(Sci::SCI_GETSELECTIONS) == 1 && Send(Sci::SCI_GETSELECTIONSTART) == 0 &&
        Send(Sci::SCI_GETSELECTIONEND) == length && CanHoldReplacedText()) {
        // All of the text (Select All, then a command), as a step of its own: the
        // pane holds the old text for undo, and the widget takes the new one in
        // one go without copying either into its history.
        HeldText held{0, std::string(Contents()), noLines_};
        RewriteFrom(0, CommandTextEditorSize(text, lineBreak_),
                    [&](const std::function<void(std::string_view)>& append) { ForEachEditorPiece(text, append); });
        HoldReplacedText(std::move(held));
        MirrorWholeText(0); // an edit of the user's, unlike a whole-text write
        Send(Sci::SCI_GOTOPOS, Send(Sci::SCI_GETLENGTH));
        noLines_ = false;
        SetModified(true);
        return;
    }
    BeginUndoGroup();
    if (SendScintilla(Sci::SCI_GETSELECTIONS) > 1) {
        SendScintilla(Sci::SCI_REPLACESEL, 0UL, "");
        ForEachEditorPiece(text, [&](std::string_view utf8) {
            SendScintilla(Sci::SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
        });
    } else {
        // Piece by piece, as one undo step: each new piece takes the place of as
        // many old bytes. No whole converted copy of a long text is made, and the
        // widget's buffer is not emptied (which would free it) and grown again
        // a piece at a time.
        long pos = SendScintilla(Sci::SCI_GETSELECTIONSTART);
        long oldLeft = SendScintilla(Sci::SCI_GETSELECTIONEND) - pos;
        if (pos == 0 && oldLeft == length) {
            // All of the text inside an open undo group: the widget deletes
            // everything in one step, where piece by piece it would look at every
            // character for line ends. Its freed buffer is sized once for the new text.
            Send(Sci::SCI_DELETERANGE, 0, oldLeft);
            oldLeft = 0;
            SendScintilla(Sci::SCI_ALLOCATE, static_cast<unsigned long>(CommandTextEditorSize(text, lineBreak_)) + 65536);
        }
        ForEachEditorPiece(text, [&](std::string_view utf8) {
            const long n = static_cast<long>(utf8.size());
            const long gone = std::min(oldLeft, n);
            if (gone) Send(Sci::SCI_DELETERANGE, pos, gone);
            oldLeft -= gone;
            Send(Sci::SCI_SETTARGETRANGE, pos, pos);
            SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(n), utf8.data());
            pos += n;
        });
        if (oldLeft) Send(Sci::SCI_DELETERANGE, pos, oldLeft);
        SendScintilla(Sci::SCI_GOTOPOS, pos);
    }
    EndUndoGroup();
    // A selection in column mode would leave the mode active; the caret simply follows the text.
    SendScintilla(Sci::SCI_SETEMPTYSELECTION, SendScintilla(Sci::SCI_GETCURRENTPOS));
    if (!text.empty()) noLines_ = false;
    SetModified(true);
}

void TextEditor::InsertAtCaret(const std::string& text) {
    const EditBracket edit(this);
    // Like pasting: a selection is replaced.
    if (SendScintilla(Sci::SCI_GETSELECTIONEMPTY) == 0) {
        ReplaceSelection(text);
        return;
    }
    const std::string utf8 = ToEditor(text);
    const long pos = SendScintilla(Sci::SCI_GETCURRENTPOS);
    BeginUndoGroup();
    SendScintilla(Sci::SCI_INSERTTEXT, pos, utf8.c_str());
    EndUndoGroup();
    SendScintilla(Sci::SCI_GOTOPOS, pos + static_cast<long>(utf8.size()));
    if (!utf8.empty()) noLines_ = false;
    SetModified(true);
}

int TextEditor::LineCount() const {
    return noLines_ ? 0 : static_cast<int>(SendScintilla(Sci::SCI_GETLINECOUNT)) - static_cast<int>(soft_.size());
}

std::string TextEditor::GetLine(int i) const {
    if (i < 0 || i >= LineCount()) return {};
    const int start = LineStart(i), end = LineEndPos(i);
    if (end <= start) return {};
    return FittingCp1251(Range(start, end - start));
}

void TextEditor::PutLine(int i, const std::string& text) {
    if (i < 0 || i >= LineCount()) return;
    // A line holds no breaks; anything after one is cut off as the line store would keep it.
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    const std::string utf8 = Cp1251ToUtf8(line);
    Silently([&] {
        SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(LineStart(i)), static_cast<long>(LineEndPos(i)));
        SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.c_str());
    });
    // Old undo steps no longer match the text.
    EmptyUndo();
}

void TextEditor::ReplaceLine(int i, const std::vector<std::string>& lines) {
    if (i < 0 || i >= LineCount() || lines.empty()) return;
    const std::string_view brk = LineBreakChars(lineBreak_);
    std::string utf8;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k) utf8 += brk;
        const std::string& line = lines[k];
        AppendCp1251ToUtf8(utf8, std::string_view(line).substr(0, line.find_first_of("\r\n")));
    }
    Silently([&] {
        SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(LineStart(i)), static_cast<long>(LineEndPos(i)));
        SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.c_str());
    });
    EmptyUndo();
}

void TextEditor::AddLine(const std::string& text) {
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    std::string utf8 = Cp1251ToUtf8(line);
    if (!noLines_) utf8.insert(0, std::string(LineBreakChars(lineBreak_)));
    Silently([&] {
        SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.c_str());
    });
    noLines_ = false;
    EmptyUndo();
}

std::string TextEditor::WholeText() const {
    if (noLines_) return {};
    const std::string_view utf8 = Contents();
    // Every line, the last one too, followed by CR LF.
    std::string text = FittingCp1251(utf8, "\r\n", CrLfGrowth(utf8) + 2);
    text += "\r\n";
    return text;
}

std::size_t TextEditor::CrLfGrowth(std::string_view utf8) const {
    // The pane writes its text with the document's break, so CR LF text gains
    // nothing (a stray break only costs a reallocation); otherwise at most a byte
    // for each break.
    if (lineBreak_ == LineBreak::CRLF) return 0;
    return static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '\n') +
                                    std::count(utf8.begin(), utf8.end(), '\r'));
}

} // namespace bq
