#include "app/EditorWidget.h"

#include "app/TextEditorMirror.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QTimer>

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
constexpr long kAfterEditBits = Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT |
                                Sci::SC_PERFORMED_USER | Sci::SC_PERFORMED_UNDO |
                                Sci::SC_PERFORMED_REDO | Sci::SC_MULTISTEPUNDOREDO |
                                Sci::SC_LASTSTEPINUNDOREDO |
                                Sci::SC_MULTILINEUNDOREDO | Sci::SC_STARTACTION;
// Undo and redo are the exception: the widget tells an undone or redone
// insertion's text only once it is in, and the panes read it then.
constexpr long kBeforeEditNotices =
    (Sci::SC_MODEVENTMASKALL & ~kAfterEditBits) | Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO;

// The widget's accessibility interface also counts characters from the start of
// the text on every caret move. Without an assistive technology running, the
// panes get a plain editable-text interface instead; with one, the widget's own.
QAccessibleInterface* PlainPaneAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("bq::EditorWidget") || QAccessible::isActive() || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}
} // namespace

TextEditor::TextEditor(QWidget* parent) : QFrame(parent), w_(new EditorWidget(this)) {
    // Installed after the widget's own factory, so asked first.
    static const bool plainAccessible = [] {
        QAccessible::installFactory(PlainPaneAccessible);
        return true;
    }();
    (void)plainAccessible;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(w_);
    setFocusProxy(w_);
    setFrameShape(QFrame::NoFrame);
    w_->setFrameShape(QFrame::NoFrame);
    SetUpWidget();
    SetUpKeys();
    SetUpMarks();
    connect(w_, &Sci::SCN_MODIFIED, this, &TextEditor::OnModified);
    // Scrolling alone moves neither the caret nor the text.
    connect(w_, &Sci::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & (Sci::SC_UPDATE_CONTENT | Sci::SC_UPDATE_SELECTION)) emit StatusChanged();
        if (pieceGutter_) UpdatePieceGutter();
    });
    connect(w_, &Sci::SCN_CHARADDED, this, &TextEditor::CharacterTyped);
    connect(w_, &QsciScintilla::userListActivated, this, &TextEditor::ChoiceMade);
    connect(this, &TextEditor::LinesChanged, this, &TextEditor::UpdateGutterWidth);
}

TextEditor::~TextEditor() {
    if (mirror_) {
        mirror_->Other(this)->mirror_ = nullptr;
        delete mirror_;
    }
}

void TextEditor::SetUpWidget() {
    Send(Sci::SCI_SETMODEVENTMASK, kBeforeEditNotices);
    ApplyDocumentSettings();
    // 13 pixels at 96 dpi; QScintilla takes sizes in points.
    QFont f(QStringLiteral("Courier New"), 10);
    f.setStyleHint(QFont::TypeWriter);
    font_ = f;
    paper_ = kCream;
    SetSyntax(0);

    // Gutter: a silver strip without line numbers until the settings ask for them.
    w_->setMarginType(0, QsciScintilla::NumberMargin);
    w_->setMarginWidth(0, 0);
    w_->setMarginLineNumbers(0, false);
    w_->setMarginType(1, QsciScintilla::SymbolMargin);
    w_->setMarginWidth(1, 30);
    w_->setMarginsBackgroundColor(QColor(192, 192, 192));
    w_->setMarginsFont(QFont(QStringLiteral("Arial"), 8));
    w_->setMarginSensitivity(1, false);

    w_->setAutoIndent(true);
    Send(Sci::SCI_SETSCROLLWIDTH, 1);
    Send(Sci::SCI_SETSCROLLWIDTHTRACKING, 1); // horizontal bar only when needed
    Send(Sci::SCI_SETENDATLASTLINE, 0);       // scroll past the end
    w_->setWrapMode(QsciScintilla::WrapNone);
    // Keep the layout of every line on screen, not only the caret's: moving the
    // caret along a very long line then measures it once, not at every step.
    Send(Sci::SCI_SETLAYOUTCACHE, Sci::SC_CACHE_PAGE);

    for (int n = 0; n < 10; ++n) {
        bookmarkMarker_[n] = w_->markerDefine(static_cast<char>('0' + n), n);
        w_->setMarkerBackgroundColor(QColor(0, 0, 128), bookmarkMarker_[n]);
        w_->setMarkerForegroundColor(Qt::white, bookmarkMarker_[n]);
        bookmarkHandle_[n] = -1;
    }
}

long TextEditor::Send(unsigned int msg, long w, long l) const {
    return w_->SendScintilla(msg, static_cast<unsigned long>(w), l);
}

// ---------------------------------------------------------------- change tracking

TextEditor::EditBracket::EditBracket(TextEditor* e) : e_(e) {
    if (e_->mirror_) e_->mirror_->EditStarting();
}

TextEditor::EditBracket::~EditBracket() {
    e_->RecutPieces(); // before the text is painted
    if (e_->mirror_) e_->mirror_->EditDone();
}

void TextEditor::OnModified(int pos, int type, const char* text, int length, int, int, int, int, int token, int) {
    const bool undoRedo = (type & (Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO)) != 0;
    if (type & Sci::SC_MOD_CONTAINER) {
        // A held text's marker, undone or redone: the text is swapped once the
        // widget's undo call is over (it takes no edits while it runs).
        if (undoRedo) swapsDue_.push_back(token);
        return;
    }
    // The user's own edit ends what could be redone, held texts among it.
    if (!held_.empty() && !undoRedo && (type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) &&
        Send(Sci::SCI_GETUNDOCOLLECTION) != 0)
        DropUndoneHeldTexts();
    std::string filtered;
    long stored = 0, pieceBreaks = 0;
    bool insert = false;
    if (type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) {
        insert = (type & Sci::SC_MOD_BEFOREINSERT) != 0;
        strippedAt_ = ~0ULL;
        if (pos < columnLineStart_ || (!insert && pos == columnLineStart_)) columnLineStart_ = -1;
        // Everyone outside the widget hears of the change in the document's own
        // terms: positions and text without piece breaks.
        stored = StoredPos(pos);
        if (insert && undoRedo) {
            // An undone or redone insertion may bring piece breaks back: it is
            // looked at, and told, once it is in.
            TrackInsert(pos, nullptr, length, filtered);
            return;
        }
        pieceBreaks = insert ? TrackInsert(pos, text, length, filtered) : TrackDelete(pos, length);
    } else if ((type & Sci::SC_MOD_INSERTTEXT) && undoRedo) {
        const std::string inserted(RawRange(pos, length));
        stored = StoredPos(pos);
        // soft_ moved past it before; the piece breaks inside it are found now.
        pieceBreaks = TrackInserted(pos, inserted, filtered);
        return ReportChange(type, stored, true, pieceBreaks ? filtered.c_str() : inserted.c_str(), length - pieceBreaks,
                            true);
    } else {
        return;
    }
    const long real = length - pieceBreaks;
    // Undo and redo bring back texts that were cut as they should be.
    if (!recutting_ && !undoRedo) NotePieceChange(pos, insert ? pos + length : pos);
    // The widget tells an insertion's text only once it is in (the readers take it then).
    ReportChange(type, stored, insert, pieceBreaks ? filtered.c_str() : text, real, false);
}

void TextEditor::ReportChange(int type, long stored, bool insert, const char* text, long real, bool made) {
    if (real > 0) ++realChanges_;
    if (silent_ || real == 0) return;
    ++changeCount_;
    emit StoredTextChanging(stored, insert, insert ? text : nullptr, real);
    noLines_ = false;
    SetModified(true);
    if (mirror_ && IsRecordedEdit(type)) mirror_->Edited(this, stored, insert, real, made);
    emit TextChanged();
    // The line count is known once the change is made.
    if (!linesCheckQueued_) {
        linesCheckQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            linesCheckQueued_ = false;
            emit LinesChanged();
        });
    }
}

bool TextEditor::IsRecordedEdit(int type) const {
    if (!(type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE | Sci::SC_MOD_INSERTTEXT))) return false;
    return Send(Sci::SCI_GETUNDOCOLLECTION) != 0;
}

void TextEditor::SetModified(bool flag) {
    if (modified_ == flag) return;
    modified_ = flag;
    emit ModifiedChanged(flag);
}

void TextEditor::EmptyUndo() {
    if (undoStep_ > 0) return; // inside an UndoStep the changes are recorded
    Send(Sci::SCI_EMPTYUNDOBUFFER);
    held_.clear();
}

void TextEditor::RunSilently(const std::function<void()>& change) { Silently(change); }

void TextEditor::BeginUndoGroup() {
    ++undoGroups_;
    w_->beginUndoAction();
}
void TextEditor::EndUndoGroup() {
    --undoGroups_;
    w_->endUndoAction();
}

// ---------------------------------------------------------------- the repaint lock

void TextEditor::BeginUpdate() {
    if (updateLock_++ == 0) w_->viewport()->setUpdatesEnabled(false);
}

void TextEditor::EndUpdate() {
    if (updateLock_ == 0) return;
    if (--updateLock_ == 0) {
        w_->viewport()->setUpdatesEnabled(true);
        w_->viewport()->update();
    }
}

bool TextEditor::Repaints() const { return w_->viewport()->updatesEnabled(); }

// ---------------------------------------------------------------- the Edit menu

void TextEditor::Undo() { w_->undo(); }
void TextEditor::Redo() { w_->redo(); }
bool TextEditor::CanUndo() const { return w_->isUndoAvailable(); }
bool TextEditor::CanRedo() const { return w_->isRedoAvailable(); }
void TextEditor::Cut() { w_->cut(); }
void TextEditor::Copy() { w_->copy(); }
void TextEditor::Paste() { w_->paste(); }
void TextEditor::DeleteSelection() { w_->removeSelectedText(); }
void TextEditor::SelectAll() { w_->selectAll(); }
bool TextEditor::HasSelection() const { return w_->hasSelectedText(); }
bool TextEditor::ReadOnly() const { return w_->isReadOnly(); }
void TextEditor::SetReadOnly(bool on) { w_->setReadOnly(on); }

// Without the breaks of the pieces long lines are shown in.
QString TextEditor::ShownText() const {
    const std::string_view t = Contents();
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}
QString TextEditor::ShownSelection() const {
    if (Send(Sci::SCI_GETSELECTIONS) > 1) return w_->selectedText(); // a rectangle, piece by piece
    const long from = Send(Sci::SCI_GETSELECTIONSTART), to = Send(Sci::SCI_GETSELECTIONEND);
    const std::string_view t = Range(from, to - from);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

void TextEditor::TypeText(const QString& text) {
    const EditBracket edit(this);
    // Breaks of any kind become the document's own, as pasting makes them.
    QString typed = text;
    if (typed.contains(QLatin1Char('\r')) || typed.contains(QLatin1Char('\n'))) {
        const QString brk = QString::fromLatin1(LineBreakChars(lineBreak_).data(),
                                                static_cast<qsizetype>(LineBreakChars(lineBreak_).size()));
        typed.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (brk != QStringLiteral("\n")) typed.replace(QLatin1Char('\n'), brk);
    }
    const QByteArray utf8 = typed.toUtf8();
    SendScintilla(Sci::SCI_REPLACESEL, 0UL, utf8.constData());
}

bool TextEditor::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod: {
        // A key the widget leaves goes on to the widget's parent, this pane: from
        // there it travels on to the window, not back to the widget.
        static bool forwarding = false;
        if (forwarding) return QFrame::event(e);
        forwarding = true;
        const bool taken = QCoreApplication::sendEvent(w_, e);
        forwarding = false;
        return taken;
    }
    default: return QFrame::event(e);
    }
}

void TextEditor::focusOutEvent(QFocusEvent* e) {
    // The widget takes the focus in the pane's place; a focus loss sent to the
    // pane itself counts the same.
    caretAtFocusLoss_ = Caret();
    QFrame::focusOutEvent(e);
}

} // namespace bq
