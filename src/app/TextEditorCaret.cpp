// The editor operations around the caret: where it is, keeping it and the
// selection through line rewrites, and the small edits the typing helpers make.
#include "app/EditorWidget.h"

#include <algorithm>
#include <string>

namespace bq {

// Lines and columns of the document: a place in a continuation piece counts
// from the start of the real line, piece breaks not counted.
TextEditor::CaretPlace TextEditor::PlaceOf(long pos) const {
    CaretPlace p;
    const long shown = Send(Sci::SCI_LINEFROMPOSITION, pos);
    p.line = RealLineOf(shown);
    if (!HasPieces()) {
        p.column = static_cast<int>(RealChars(LineStart(p.line), pos));
        return p;
    }
    // In a long line only the caret's piece is counted each time (the status
    // bar asks at every keystroke); what comes before it is counted once.
    const long pieceStart = Send(Sci::SCI_POSITIONFROMLINE, shown);
    if (columnLineStart_ != pieceStart) {
        columnCharsBefore_ = RealChars(LineStart(p.line), pieceStart);
        columnLineStart_ = pieceStart;
    }
    p.column = static_cast<int>(columnCharsBefore_ + RealChars(pieceStart, pos));
    return p;
}

long TextEditor::PositionOf(CaretPlace p) const {
    const long last = std::max(0L, Send(Sci::SCI_GETLINECOUNT) - 1 - static_cast<long>(soft_.size()));
    const int line = static_cast<int>(std::clamp(static_cast<long>(p.line), 0L, last));
    const auto column = static_cast<std::size_t>(std::max(0, p.column));
    // In the caret's line, counting starts at its piece: forward, or back where
    // that is shorter than from the line's start (marks near the caret).
    if (HasPieces() && columnLineStart_ >= 0 && RealLineOf(Send(Sci::SCI_LINEFROMPOSITION, columnLineStart_)) == line) {
        if (column >= columnCharsBefore_)
            return AdvanceReal(columnLineStart_, LineEndPos(line), column - columnCharsBefore_);
        if (columnCharsBefore_ - column < column)
            return RetreatReal(columnLineStart_, LineStart(line), columnCharsBefore_ - column);
    }
    return AdvanceReal(LineStart(line), LineEndPos(line), column);
}

TextEditor::CaretPlace TextEditor::Caret() const { return PlaceOf(Send(Sci::SCI_GETCURRENTPOS)); }

void TextEditor::PutCaret(CaretPlace p) { Send(Sci::SCI_GOTOPOS, PositionOf(p)); }

TextEditor::SelectionState TextEditor::SaveSelection() const {
    SelectionState s;
    s.rectangular = Send(Sci::SCI_SELECTIONISRECTANGLE) != 0;
    s.anchor = PlaceOf(Send(s.rectangular ? Sci::SCI_GETRECTANGULARSELECTIONANCHOR : Sci::SCI_GETANCHOR));
    s.caret = PlaceOf(Send(s.rectangular ? Sci::SCI_GETRECTANGULARSELECTIONCARET : Sci::SCI_GETCURRENTPOS));
    s.firstVisibleLine = static_cast<int>(Send(Sci::SCI_GETFIRSTVISIBLELINE));
    s.xOffset = static_cast<int>(Send(Sci::SCI_GETXOFFSET));
    return s;
}

void TextEditor::RestoreSelection(const SelectionState& s) {
    if (s.rectangular) {
        Send(Sci::SCI_SETRECTANGULARSELECTIONANCHOR, PositionOf(s.anchor));
        Send(Sci::SCI_SETRECTANGULARSELECTIONCARET, PositionOf(s.caret));
    } else {
        Send(Sci::SCI_SETSEL, PositionOf(s.anchor), PositionOf(s.caret));
    }
    Send(Sci::SCI_SETFIRSTVISIBLELINE, s.firstVisibleLine);
    Send(Sci::SCI_SETXOFFSET, s.xOffset);
}

QString TextEditor::LineBeforeCaret() const {
    const long pos = Send(Sci::SCI_GETCURRENTPOS);
    const long lineStart = Send(Sci::SCI_POSITIONFROMLINE, Send(Sci::SCI_LINEFROMPOSITION, pos));
    if (pos <= lineStart) return QString();
    const char* p = reinterpret_cast<const char*>(
        SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(lineStart), pos - lineStart));
    return QString::fromUtf8(p, pos - lineStart);
}

void TextEditor::ReplaceBeforeCaret(const QString& typed, const QString& text) {
    const EditBracket edit(this);
    const long pos = Send(Sci::SCI_GETCURRENTPOS);
    const long start = std::max(0L, pos - static_cast<long>(typed.toUtf8().size()));
    const QByteArray utf8 = text.toUtf8();
    BeginUndoGroup();
    Send(Sci::SCI_SETTARGETRANGE, start, pos);
    SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
    EndUndoGroup();
    Send(Sci::SCI_GOTOPOS, start + static_cast<long>(utf8.size()));
}

void TextEditor::ShowChoiceList(int id, const QStringList& items, const char* fillUps) {
    // No entry may be read as an image marker or a separator.
    Send(Sci::SCI_AUTOCSETTYPESEPARATOR, 1);
    Send(Sci::SCI_AUTOCSETIGNORECASE, 1);
    Send(Sci::SCI_AUTOCSETMAXHEIGHT, 8);
    SendScintilla(Sci::SCI_AUTOCSETFILLUPS, 0UL, fillUps);
    Send(Sci::SCI_AUTOCSETAUTOHIDE, 0);
    w_->showUserList(id, items);
}

void TextEditor::ScrollToCaret() { w_->ensureCursorVisible(); }

void TextEditor::Select(CaretPlace anchor, CaretPlace caret) {
    Send(Sci::SCI_SETSEL, PositionOf(anchor), PositionOf(caret));
    emit StatusChanged();
}

void TextEditor::SelectColumn(CaretPlace anchor, CaretPlace caret) {
    // Columns on the screen: a tab or a wide character counts as the columns it fills.
    Send(Sci::SCI_SETRECTANGULARSELECTIONANCHOR, Send(Sci::SCI_FINDCOLUMN, FirstShownLine(anchor.line), anchor.column));
    Send(Sci::SCI_SETRECTANGULARSELECTIONCARET, Send(Sci::SCI_FINDCOLUMN, FirstShownLine(caret.line), caret.column));
    emit StatusChanged();
}

QWidget* TextEditor::View() const { return w_->viewport(); }

QPoint TextEditor::PointOf(CaretPlace p) const {
    const long pos = PositionOf(p);
    return {static_cast<int>(Send(Sci::SCI_POINTXFROMPOSITION, 0, pos)),
            static_cast<int>(Send(Sci::SCI_POINTYFROMPOSITION, 0, pos))};
}

bool TextEditor::ChoiceListShown() const { return w_->isListActive(); }

void TextEditor::HideChoiceList() { w_->cancelList(); }

void TextEditor::WatchKeys(QObject* filter) { w_->installEventFilter(filter); }

void TextEditor::UnwatchKeys(QObject* filter) { w_->removeEventFilter(filter); }

TextEditor::SelectionMode TextEditor::CurrentSelectionMode() const {
    switch (Send(Sci::SCI_GETSELECTIONMODE)) {
    case Sci::SC_SEL_RECTANGLE:
    case Sci::SC_SEL_THIN: return SelectionMode::Column;
    case Sci::SC_SEL_LINES: return SelectionMode::Lines;
    default: return SelectionMode::Stream;
    }
}

bool TextEditor::Overwrite() const { return w_->overwriteMode(); }

} // namespace bq
