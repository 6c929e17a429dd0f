// The editor operations around the caret: where it is, keeping it and the
// selection through line rewrites, and the small edits the typing helpers make.
#include "app/TextEditor.h"

#include <algorithm>
#include <string>

namespace bq {

namespace {
QColor FromBgr(long v) { return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff)); }
} // namespace

long TextEditor::Send(unsigned int msg, long w, long l) const {
    return SendScintilla(msg, static_cast<unsigned long>(w), l);
}

TextEditor::CaretPlace TextEditor::PlaceOf(long pos) const {
    CaretPlace p;
    const long line = Send(SCI_LINEFROMPOSITION, pos);
    p.line = static_cast<int>(line);
    p.column = static_cast<int>(Send(SCI_COUNTCHARACTERS, Send(SCI_POSITIONFROMLINE, line), pos));
    return p;
}

long TextEditor::PositionOf(CaretPlace p) const {
    const long last = std::max(0L, Send(SCI_GETLINECOUNT) - 1);
    const long line = std::clamp(static_cast<long>(p.line), 0L, last);
    const long start = Send(SCI_POSITIONFROMLINE, line);
    const long chars = Send(SCI_COUNTCHARACTERS, start, Send(SCI_GETLINEENDPOSITION, line));
    return Send(SCI_POSITIONRELATIVE, start, std::clamp(static_cast<long>(p.column), 0L, chars));
}

TextEditor::CaretPlace TextEditor::Caret() const { return PlaceOf(Send(SCI_GETCURRENTPOS)); }

void TextEditor::PutCaret(CaretPlace p) { Send(SCI_GOTOPOS, PositionOf(p)); }

TextEditor::SelectionState TextEditor::SaveSelection() const {
    SelectionState s;
    s.rectangular = Send(SCI_SELECTIONISRECTANGLE) != 0;
    s.anchor = PlaceOf(Send(s.rectangular ? SCI_GETRECTANGULARSELECTIONANCHOR : SCI_GETANCHOR));
    s.caret = PlaceOf(Send(s.rectangular ? SCI_GETRECTANGULARSELECTIONCARET : SCI_GETCURRENTPOS));
    s.firstVisibleLine = static_cast<int>(Send(SCI_GETFIRSTVISIBLELINE));
    s.xOffset = static_cast<int>(Send(SCI_GETXOFFSET));
    return s;
}

void TextEditor::RestoreSelection(const SelectionState& s) {
    if (s.rectangular) {
        Send(SCI_SETRECTANGULARSELECTIONANCHOR, PositionOf(s.anchor));
        Send(SCI_SETRECTANGULARSELECTIONCARET, PositionOf(s.caret));
    } else {
        Send(SCI_SETSEL, PositionOf(s.anchor), PositionOf(s.caret));
    }
    Send(SCI_SETFIRSTVISIBLELINE, s.firstVisibleLine);
    Send(SCI_SETXOFFSET, s.xOffset);
}

QString TextEditor::LineBeforeCaret() const {
    const long pos = Send(SCI_GETCURRENTPOS);
    const long lineStart = Send(SCI_POSITIONFROMLINE, Send(SCI_LINEFROMPOSITION, pos));
    if (pos <= lineStart) return QString();
    const char* p = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(lineStart), pos - lineStart));
    return QString::fromUtf8(p, pos - lineStart);
}

void TextEditor::ReplaceBeforeCaret(const QString& typed, const QString& text) {
    const EditBracket edit(this);
    const long pos = Send(SCI_GETCURRENTPOS);
    const long start = std::max(0L, pos - static_cast<long>(typed.toUtf8().size()));
    const QByteArray utf8 = text.toUtf8();
    beginUndoAction();
    Send(SCI_SETTARGETRANGE, start, pos);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
    endUndoAction();
    Send(SCI_GOTOPOS, start + static_cast<long>(utf8.size()));
}

void TextEditor::ShowChoiceList(int id, const QStringList& items, const char* fillUps) {
    // No entry may be read as an image marker or a separator.
    Send(SCI_AUTOCSETTYPESEPARATOR, 1);
    Send(SCI_AUTOCSETIGNORECASE, 1);
    Send(SCI_AUTOCSETMAXHEIGHT, 8);
    SendScintilla(SCI_AUTOCSETFILLUPS, 0UL, fillUps);
    Send(SCI_AUTOCSETAUTOHIDE, 0);
    showUserList(id, items);
}

bool TextEditor::IsRecordedEdit(int type) const {
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))) return false;
    return Send(SCI_GETUNDOCOLLECTION) != 0;
}

void TextEditor::TakeGutterLookFrom(const TextEditor& main) {
    // The font and colour of the numbers first, as the gutter's width follows the
    // font, then its settings (colour, offsets, digits, line numbers).
    const unsigned long gutter = STYLE_LINENUMBER;
    const long faceLength = main.SendScintilla(SCI_STYLEGETFONT, gutter, static_cast<const char*>(nullptr));
    if (faceLength > 0) {
        std::string face(static_cast<std::size_t>(faceLength) + 1, '\0');
        main.SendScintilla(SCI_STYLEGETFONT, gutter, face.data());
        face.resize(static_cast<std::size_t>(faceLength));
        const long size = main.SendScintilla(SCI_STYLEGETSIZE, gutter);
        QFont f(QString::fromStdString(face), size > 0 ? static_cast<int>(size) : 8);
        f.setBold(main.SendScintilla(SCI_STYLEGETBOLD, gutter) != 0);
        f.setItalic(main.SendScintilla(SCI_STYLEGETITALIC, gutter) != 0);
        setMarginsFont(f);
    }
    setMarginsForegroundColor(FromBgr(main.SendScintilla(SCI_STYLEGETFORE, gutter)));
    SetGutter(main.Gutter());
}

} // namespace bq
