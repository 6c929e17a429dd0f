#include "app/TextEditor.h"

#include "app/Highlighters.h"
#include "app/UnfitText.h"
#include "core/codec/Cp1251.h"
#include "core/formats/DocumentPieces.h"
#include "core/formats/TextLines.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDragEnterEvent>
#include <QTimer>
#include <QDropEvent>
#include <QMimeData>
#include <Qsci/qscilexer.h>
#include <algorithm>
#include <cstring>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <QKeyEvent>

namespace bq {

namespace {
// 0x00BBGGRR 15728639: a light cream.
const QColor kCream(255, 255, 239);

// The bits of the widget's change notices sent after an insertion or deletion.
// The widget's own accessibility layer answers each of these by counting the
// characters from the start of the text to the change, which makes every
// keystroke cost time in proportion to where the caret is in the document. The
// panes listen to the notices sent before a change instead (same place, same
// length); a second view reads an insertion's text once the edit is done.
constexpr long kAfterEditBits = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT |
                                QsciScintillaBase::SC_PERFORMED_USER | QsciScintillaBase::SC_PERFORMED_UNDO |
                                QsciScintillaBase::SC_PERFORMED_REDO | QsciScintillaBase::SC_MULTISTEPUNDOREDO |
                                QsciScintillaBase::SC_LASTSTEPINUNDOREDO |
                                QsciScintillaBase::SC_MULTILINEUNDOREDO | QsciScintillaBase::SC_STARTACTION;
constexpr long kBeforeEditNotices = QsciScintillaBase::SC_MODEVENTMASKALL & ~kAfterEditBits;

// The widget's accessibility interface also counts characters from the start of
// the text on every caret move. Without an assistive technology running, the
// panes get a plain editable-text interface instead; with one, the widget's own.
QAccessibleInterface* PlainPaneAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("bq::TextEditor") || QAccessible::isActive() || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}
} // namespace

TextEditor::TextEditor(QWidget* parent) : QsciScintilla(parent) {
    // Installed after the widget's own factory, so asked first.
    static const bool plainAccessible = [] {
        QAccessible::installFactory(PlainPaneAccessible);
        return true;
    }();
    (void)plainAccessible;
    SendScintilla(SCI_SETMODEVENTMASK, kBeforeEditNotices);
    ApplyDocumentSettings();
    // 13 pixels at 96 dpi; QScintilla takes sizes in points.
    QFont f(QStringLiteral("Courier New"), 10);
    f.setStyleHint(QFont::TypeWriter);
    font_ = f;
    paper_ = kCream;
    SetSyntax(0);
    setFrameShape(QFrame::NoFrame);

    // Gutter: a silver strip without line numbers until the settings ask for them.
    setMarginType(0, QsciScintilla::NumberMargin);
    setMarginWidth(0, 0);
    setMarginLineNumbers(0, false);
    setMarginType(1, QsciScintilla::SymbolMargin);
    setMarginWidth(1, 30);
    setMarginsBackgroundColor(QColor(192, 192, 192));
    setMarginsFont(QFont(QStringLiteral("Arial"), 8));
    setMarginSensitivity(1, false);
    connect(this, &QsciScintilla::linesChanged, this, &TextEditor::UpdateGutterWidth);

    setAutoIndent(true);
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1); // horizontal bar only when needed
    SendScintilla(SCI_SETENDATLASTLINE, 0);       // scroll past the end
    setWrapMode(QsciScintilla::WrapNone);
    // Keep the layout of every line on screen, not only the caret's: moving the
    // caret along a very long line then measures it once, not at every step.
    SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);

    for (int n = 0; n < 10; ++n) {
        bookmarkMarker_[n] = markerDefine(static_cast<char>('0' + n), n);
        setMarkerBackgroundColor(QColor(0, 0, 128), bookmarkMarker_[n]);
        setMarkerForegroundColor(Qt::white, bookmarkMarker_[n]);
        bookmarkHandle_[n] = -1;
    }

    // The editor's own keys that differ from QScintilla's defaults.
    QsciCommandSet* cmds = standardCommands();
    auto bind = [&](QsciCommand::Command c, QKeyCombination combo) {
        const int key = combo.toCombined();
        if (QsciCommand* other = cmds->boundTo(key)) {
            if (other->key() == key) other->setKey(0);
            if (other->alternateKey() == key) other->setAlternateKey(0);
        }
        if (QsciCommand* cmd = cmds->find(c)) {
            if (cmd->key() == 0) cmd->setKey(key);
            else cmd->setAlternateKey(key);
        }
    };
    bind(QsciCommand::LineDelete, Qt::CTRL | Qt::Key_Y);
    bind(QsciCommand::DeleteLineRight, Qt::CTRL | Qt::SHIFT | Qt::Key_Y);
    bind(QsciCommand::DeleteWordRight, Qt::CTRL | Qt::Key_T);
    bind(QsciCommand::Newline, Qt::CTRL | Qt::Key_M);
    bind(QsciCommand::Redo, Qt::SHIFT | Qt::ALT | Qt::Key_Backspace);
    bind(QsciCommand::Redo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    bind(QsciCommand::Undo, Qt::ALT | Qt::Key_Backspace);
    bind(QsciCommand::EditToggleOvertype, Qt::Key_Insert);

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &TextEditor::OnModified);
    // Scrolling alone moves neither the caret nor the text.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & (SC_UPDATE_CONTENT | SC_UPDATE_SELECTION)) emit StatusChanged();
    });
    SetUpMarks();
}

// ---------------------------------------------------------------- look

void TextEditor::ApplyLook() {
    if (QsciLexer* l = lexer()) {
        l->setDefaultFont(font_);
        l->setFont(font_, -1);
        l->setDefaultPaper(paper_);
        l->setPaper(paper_, -1);
        l->setDefaultColor(textColor_);
        l->setColor(textColor_, 0);
        recolor();
    } else {
        setFont(font_);
        setColor(textColor_);
        setPaper(paper_);
    }
    SendScintilla(SCI_SETCARETFORE, textColor_);
}

void TextEditor::SetSyntax(int index) {
    if (index < 0 || index >= static_cast<int>(Syntaxes().size())) index = 0;
    if (index != 0 && !HasStyleStorage()) {
        // Highlighting needs the per-byte style storage that a large plain text
        // was loaded without: the text moves to a document that has it.
        syntax_ = index;
        MoveToStyledDocument();
        return;
    }
    QsciLexer* old = lexer();
    QsciLexer* fresh = CreateLexer(index, this);
    setLexer(fresh);
    delete old;
    syntax_ = index;
    if (!fresh) {
        // Plain text: a word is any run of characters from "!" up.
        std::string chars;
        for (int c = 33; c < 128; ++c) chars += static_cast<char>(c);
        SendScintilla(SCI_SETWORDCHARS, 0UL, chars.c_str());
    }
    ApplyLook();
}

void TextEditor::SetTextFont(const QFont& font) {
    font_ = font;
    ApplyLook();
}

void TextEditor::SetTextColor(const QColor& color) {
    textColor_ = color;
    ApplyLook();
}

void TextEditor::SetBackground(const QColor& color) {
    paper_ = color;
    ApplyLook();
}

void TextEditor::SetGutter(const GutterLook& look) {
    gutter_ = look;
    setMarginsBackgroundColor(look.color);
    UpdateGutterWidth();
}

void TextEditor::UpdateGutterWidth() {
    const bool numbers = gutter_.visible && gutter_.lineNumbers;
    int width = 0;
    if (numbers) {
        // The digit count is a minimum: the strip grows with the number of lines.
        const int needed = static_cast<int>(QString::number(std::max(1, lines())).size());
        const int digits = std::clamp(std::max(gutter_.digits, needed), 1, 12);
        const std::string sample(static_cast<size_t>(digits), '9');
        const int text = static_cast<int>(SendScintilla(SCI_TEXTWIDTH, STYLE_LINENUMBER, sample.c_str()));
        width = std::clamp(gutter_.leftOffset, 0, 1000) + text + std::clamp(gutter_.rightOffset, 0, 1000);
    }
    setMarginLineNumbers(0, numbers);
    if (marginWidth(0) != width) setMarginWidth(0, width);
    setMarginWidth(1, gutter_.visible ? 30 : 0);
}

// ---------------------------------------------------------------- keys

void TextEditor::ReleaseKey(int qtKey) {
    for (QsciCommand* c : standardCommands()->commands()) {
        if (c->key() == qtKey) c->setKey(0);
        if (c->alternateKey() == qtKey) c->setAlternateKey(0);
    }
}

void TextEditor::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) return e->ignore();
    QsciScintilla::dragEnterEvent(e);
}
void TextEditor::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData()->hasUrls()) return e->ignore();
    QsciScintilla::dragMoveEvent(e);
}
void TextEditor::dropEvent(QDropEvent* e) {
    if (e->mimeData()->hasUrls()) return e->ignore();
    const EditBracket edit(this);
    QsciScintilla::dropEvent(e);
}

void TextEditor::inputMethodEvent(QInputMethodEvent* e) {
    const EditBracket edit(this);
    QsciScintilla::inputMethodEvent(e);
}

void TextEditor::undo() {
    const EditBracket edit(this);
    QsciScintilla::undo();
}

void TextEditor::redo() {
    const EditBracket edit(this);
    QsciScintilla::redo();
}

void TextEditor::cut() {
    const EditBracket edit(this);
    QsciScintilla::cut();
}

void TextEditor::paste() {
    const EditBracket edit(this);
    QsciScintilla::paste();
}

void TextEditor::removeSelectedText() {
    const EditBracket edit(this);
    QsciScintilla::removeSelectedText();
}

void TextEditor::insert(const QString& text) {
    const EditBracket edit(this);
    QsciScintilla::insert(text);
}

void TextEditor::keyPressEvent(QKeyEvent* e) {
    const EditBracket edit(this);
    const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int key = e->key();
    // Digits arrive as their shifted symbols with Shift held on most layouts; use the scan position.
    int digit = -1;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) digit = key - Qt::Key_0;
    else if (mods & Qt::ShiftModifier) {
        // The shifted symbols of the digit row on the US and the Russian layouts.
        static const char16_t us[] = u")!@#$%^&*(";
        static const char16_t ru[] = u")!\"\u2116;%:?*(";
        for (int d = 0; d < 10; ++d)
            if (key == us[d] || key == ru[d]) digit = d;
        // Any other layout: the key's place in the digit row (X keycodes 10..19 are 1..9, 0).
        const quint32 code = e->nativeScanCode();
        if (digit < 0 && code >= 10 && code <= 19) digit = static_cast<int>((code - 9) % 10);
    }
    if (digit >= 0 && mods == Qt::ControlModifier) {
        GotoBookmark(digit);
        return;
    }
    if (digit >= 0 && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        SetBookmark(digit);
        return;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        switch (key) {
        case Qt::Key_I: BlockIndent(true); return;
        case Qt::Key_U: BlockIndent(false); return;
        case Qt::Key_N: SendScintilla(SCI_SETSELECTIONMODE, SC_SEL_STREAM); emit StatusChanged(); return;
        case Qt::Key_C: SendScintilla(SCI_SETSELECTIONMODE, SC_SEL_RECTANGLE); emit StatusChanged(); return;
        case Qt::Key_L: SendScintilla(SCI_SETSELECTIONMODE, SC_SEL_LINES); emit StatusChanged(); return;
        case Qt::Key_B: moveToMatchingBrace(); return;
        default: break;
        }
    }
    if (PlainWordKey(e)) return;
    QsciScintilla::keyPressEvent(e);
}

void TextEditor::BlockIndent(bool indent) {
    int lineFrom, indexFrom, lineTo, indexTo;
    getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    if (lineFrom < 0) {
        getCursorPosition(&lineFrom, &indexFrom);
        lineTo = lineFrom;
    } else if (indexTo == 0 && lineTo > lineFrom) {
        --lineTo;
    }
    beginUndoAction();
    for (int l = lineFrom; l <= lineTo; ++l) indent ? this->indent(l) : unindent(l);
    endUndoAction();
}

void TextEditor::SetBookmark(int n) {
    if (n < 0 || n > 9) return;
    int line, index;
    getCursorPosition(&line, &index);
    if (bookmarkHandle_[n] >= 0) {
        int old = markerLine(bookmarkHandle_[n]);
        markerDeleteHandle(bookmarkHandle_[n]);
        bookmarkHandle_[n] = -1;
        if (old == line) return; // setting it again on the same line removes it
    }
    bookmarkHandle_[n] = markerAdd(line, bookmarkMarker_[n]);
}

void TextEditor::GotoBookmark(int n) {
    if (n < 0 || n > 9 || bookmarkHandle_[n] < 0) return;
    int line = markerLine(bookmarkHandle_[n]);
    if (line < 0) return;
    setCursorPosition(line, 0);
    ensureLineVisible(line);
}

// ---------------------------------------------------------------- change tracking

void TextEditor::OnModified(int, int type, const char*, int, int, int, int, int, int, int) {
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))) return;
    ++changeCount_;
    if (silent_) return;
    noLines_ = false;
    SetModified(true);
    emit textChanged();
    // The line count is known once the change is made.
    if (!linesCheckQueued_) {
        linesCheckQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            linesCheckQueued_ = false;
            emit linesChanged();
        });
    }
}

void TextEditor::SetModified(bool flag) {
    if (modified_ == flag) return;
    modified_ = flag;
    emit ModifiedChanged(flag);
}

template <class F> void TextEditor::Silently(F&& change) {
    const bool wasSilent = silent_;
    silent_ = true;
    const bool collecting = SendScintilla(SCI_GETUNDOCOLLECTION) != 0;
    const bool recorded = undoStep_ > 0; // an open UndoStep keeps the change for undo
    if (!recorded) SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    // Without change notifications a programmatic write costs time in proportion to
    // what it changes, not to the document's length; listeners hear once, below.
    const long mask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0L);
    ++changeCount_;
    change();
    SendScintilla(SCI_SETMODEVENTMASK, mask);
    if (collecting && !recorded) SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
    silent_ = wasSilent;
    emit linesChanged();
    emit textChanged();
}

void TextEditor::RunSilently(const std::function<void()>& change) { Silently(change); }

void TextEditor::EmptyUndo() {
    if (undoStep_ == 0) SendScintilla(SCI_EMPTYUNDOBUFFER); // inside a step the changes are recorded
}

// ---------------------------------------------------------------- conversions

template <class F> void TextEditor::ForEachEditorPiece(std::string_view bytes, F&& take) const {
    std::string utf8;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = CommandPieceEnd(bytes, at, kDocumentPiece);
        utf8.clear();
        AppendCommandTextToEditor(bytes.substr(at, end - at), lineBreak_, utf8);
        take(std::string_view(utf8));
        at = end;
    }
}

std::string TextEditor::ToEditor(const std::string& bytes) const {
    // Commands hand over CR LF text; the widget keeps the document's own break.
    return CommandTextToEditor(bytes, lineBreak_);
}

int TextEditor::LineStart(int line) const {
    return static_cast<int>(SendScintilla(SCI_POSITIONFROMLINE, line));
}

int TextEditor::LineEndPos(int line) const {
    return static_cast<int>(SendScintilla(SCI_GETLINEENDPOSITION, line));
}

// ---------------------------------------------------------------- editor operations

std::string TextEditor::SelectedText() const {
    std::string_view utf8;
    std::string column;
    if (ColumnSelection()) {
        if (SendScintilla(SCI_GETSELECTIONEMPTY)) return {};
        column = ColumnSelectedUtf8();
        utf8 = column;
    } else {
        // A stream selection: read in place, no copy by the widget.
        const long start = SendScintilla(SCI_GETSELECTIONSTART), end = SendScintilla(SCI_GETSELECTIONEND);
        if (end <= start) return {};
        const char* p = reinterpret_cast<const char*>(
            SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
        utf8 = std::string_view(p, static_cast<std::size_t>(end - start));
        utf8 = utf8.substr(0, utf8.find('\0'));
    }
    // Lines of the selection are joined by CR LF whatever the document's break.
    return FittingCp1251(utf8, "\r\n", CrLfGrowth(utf8));
}

void TextEditor::ReplaceSelection(const std::string& text) {
    const EditBracket edit(this);
    if (ColumnSelection() && SendScintilla(SCI_GETSELECTIONEMPTY) == 0) {
        ReplaceColumnSelection(text);
        return;
    }
    beginUndoAction();
    if (SendScintilla(SCI_GETSELECTIONS) > 1) {
        SendScintilla(SCI_REPLACESEL, 0UL, "");
        ForEachEditorPiece(text, [&](std::string_view utf8) {
            SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
        });
    } else {
        // Piece by piece, as one undo step: each new piece takes the place of as
        // many old bytes. No whole converted copy of a long text is made, and the
        // widget's buffer is never emptied (which would free it) and grown again.
        long pos = SendScintilla(SCI_GETSELECTIONSTART);
        long oldLeft = SendScintilla(SCI_GETSELECTIONEND) - pos;
        ForEachEditorPiece(text, [&](std::string_view utf8) {
            const long n = static_cast<long>(utf8.size());
            const long gone = std::min(oldLeft, n);
            if (gone) Send(SCI_DELETERANGE, pos, gone);
            oldLeft -= gone;
            Send(SCI_SETTARGETRANGE, pos, pos);
            SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(n), utf8.data());
            pos += n;
        });
        if (oldLeft) Send(SCI_DELETERANGE, pos, oldLeft);
        SendScintilla(SCI_GOTOPOS, pos);
    }
    endUndoAction();
    // A selection in column mode would leave the mode active; the caret simply follows the text.
    SendScintilla(SCI_SETEMPTYSELECTION, SendScintilla(SCI_GETCURRENTPOS));
    if (!text.empty()) noLines_ = false;
    SetModified(true);
}

void TextEditor::InsertAtCaret(const std::string& text) {
    const EditBracket edit(this);
    // Like pasting: a selection is replaced.
    if (SendScintilla(SCI_GETSELECTIONEMPTY) == 0) {
        ReplaceSelection(text);
        return;
    }
    const std::string utf8 = ToEditor(text);
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    beginUndoAction();
    SendScintilla(SCI_INSERTTEXT, pos, utf8.c_str());
    endUndoAction();
    SendScintilla(SCI_GOTOPOS, pos + static_cast<long>(utf8.size()));
    if (!utf8.empty()) noLines_ = false;
    SetModified(true);
}

int TextEditor::LineCount() const {
    return noLines_ ? 0 : static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
}

std::string TextEditor::GetLine(int i) const {
    if (i < 0 || i >= LineCount()) return {};
    const int start = LineStart(i), end = LineEndPos(i);
    if (end <= start) return {};
    const char* p = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), static_cast<long>(end - start)));
    return FittingCp1251(std::string_view(p, static_cast<std::size_t>(end - start)));
}

void TextEditor::PutLine(int i, const std::string& text) {
    if (i < 0 || i >= LineCount()) return;
    // A line holds no breaks; anything after one is cut off as the line store would keep it.
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    const std::string utf8 = Cp1251ToUtf8(line);
    Silently([&] {
        SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(LineStart(i)), static_cast<long>(LineEndPos(i)));
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.c_str());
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
        SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(LineStart(i)), static_cast<long>(LineEndPos(i)));
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.c_str());
    });
    EmptyUndo();
}

// Keeps a second view in step one edit at a time, so typing there costs the
// same however long the document is.
void TextEditor::RepeatEdit(int pos, int type, const char* text, int length, bool noLines) {
    Silently([&] {
        if (type & SC_MOD_INSERTTEXT) {
            Send(SCI_SETTARGETRANGE, pos, pos);
            SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(length), text);
        } else if (type & SC_MOD_DELETETEXT) {
            Send(SCI_DELETERANGE, pos, length);
        }
    });
    noLines_ = noLines;
    EmptyUndo();
}

void TextEditor::AddLine(const std::string& text) {
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    std::string utf8 = Cp1251ToUtf8(line);
    if (!noLines_) utf8.insert(0, std::string(LineBreakChars(lineBreak_)));
    Silently([&] {
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.c_str());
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

void TextEditor::AppendPiecesSilently(const PieceSource& next) {
    Silently([&] {
        while (const std::optional<std::string_view> piece = next())
            SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(piece->size()), piece->data());
    });
}

void TextEditor::BeginUpdate() {
    if (updateLock_++ == 0) viewport()->setUpdatesEnabled(false);
}

void TextEditor::EndUpdate() {
    if (updateLock_ == 0) return;
    if (--updateLock_ == 0) {
        viewport()->setUpdatesEnabled(true);
        viewport()->update();
    }
}

// ---------------------------------------------------------------- document level

void TextEditor::LoadDocument(const EditorText& doc) {
    LoadDocumentPieces(doc.style, doc.noLines, doc.utf8.size(), OnePiece(doc.utf8));
}

std::string TextEditor::DocumentBytes() const { return EditorToDocument(Contents(), lineBreak_, noLines_); }

std::string_view TextEditor::Contents() const {
    const char* p = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return {p, static_cast<std::size_t>(length())};
}

void TextEditor::SetDocumentLineBreak(LineBreak style) {
    lineBreak_ = style;
    setEolMode(style == LineBreak::LF ? EolUnix : style == LineBreak::CR ? EolMac : EolWindows);
}

void TextEditor::ClearAll() {
    Silently([&] { SendScintilla(SCI_CLEARALL); });
    markerDeleteAll();
    for (int& h : bookmarkHandle_) h = -1;
    noLines_ = true;
    EmptyUndo();
}

} // namespace bq
