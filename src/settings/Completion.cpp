#include "settings/Completion.h"

#include "app/MainForm.h"
#include "app/TextEditor.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

namespace bq {

namespace {
constexpr int kListId = 1;
constexpr int kDotDelayMs = 500;
// Characters that end a word and complete with the selected entry.
constexpr const char* kEndOfWord = "()[]. ";

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}
} // namespace

TCompletionProposal::TCompletionProposal(QObject* parent) : QObject(parent) {
    setObjectName("AutoInsert");
    dotTimer_ = new QTimer(this);
    dotTimer_->setSingleShot(true);
    dotTimer_->setInterval(kDotDelayMs);
    connect(dotTimer_, &QTimer::timeout, this, [this] {
        if (editor_ && editor_->hasFocus()) Execute();
    });
}

QString TCompletionProposal::DisplayText(const QString& item) {
    static const QRegularExpression markup(QStringLiteral(R"(\\[A-Za-z]+\{[^}]*\})"));
    QString t = item;
    t.remove(markup);
    return t;
}

void TCompletionProposal::SetEditor(TextEditor* editor) {
    if (editor == editor_) return;
    if (editor_) {
        editor_->removeEventFilter(this);
        for (const auto& c : std::as_const(links_))
            disconnect(c);
        links_.clear();
        if (Active()) editor_->cancelList();
    }
    dotTimer_->stop();
    editor_ = editor;
    if (!editor_) return;
    editor_->installEventFilter(this);
    links_ << connect(editor_, &QsciScintillaBase::SCN_CHARADDED, this, &TCompletionProposal::OnCharAdded);
    links_ << connect(editor_, &QsciScintilla::userListActivated, this, &TCompletionProposal::OnChosen);
    links_ << connect(editor_, &QObject::destroyed, this, [this] { editor_ = nullptr; });
}

bool TCompletionProposal::Active() const {
    return editor_ && editor_->isListActive() && !shown_.empty();
}

QStringList TCompletionProposal::ShownItems() const {
    return Active() ? shownTexts_ : QStringList();
}

QString TCompletionProposal::WordBeforeCaret(long* start) const {
    const long pos = editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = editor_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos);
    const long lineStart = editor_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const char* p = reinterpret_cast<const char*>(editor_->SendScintilla(
        QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(lineStart), pos - lineStart));
    const QString before = QString::fromUtf8(p, pos - lineStart);
    qsizetype i = before.size();
    while (i > 0 && IsWordChar(before[i - 1]))
        --i;
    const QString word = before.mid(i);
    *start = pos - static_cast<long>(word.toUtf8().size());
    return word;
}

QString TCompletionProposal::InsertTextOf(int index) const {
    return index < InsertList.size() ? InsertList[index] : DisplayText(ItemList[index]);
}

bool TCompletionProposal::Execute() {
    if (!editor_) return false;
    const QString word = WordBeforeCaret(&wordStart_);
    shown_.clear();
    shownTexts_.clear();
    for (int i = 0; i < ItemList.size(); ++i) {
        if (!InsertTextOf(i).startsWith(word, Qt::CaseInsensitive)) continue;
        shown_.push_back(i);
        shownTexts_ << DisplayText(ItemList[i]);
    }
    if (shown_.empty()) {
        if (editor_->isListActive()) editor_->cancelList();
        return false;
    }
    // No entry may be read as an image marker or a separator.
    editor_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETTYPESEPARATOR, 1L);
    editor_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETIGNORECASE, 1L);
    editor_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETMAXHEIGHT, 8L);
    editor_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETFILLUPS, 0UL, kEndOfWord);
    editor_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETAUTOHIDE, 0L);
    editor_->showUserList(kListId, shownTexts_);
    return true;
}

void TCompletionProposal::OnChosen(int id, const QString& text) {
    if (id != kListId || !editor_) return;
    const qsizetype row = shownTexts_.indexOf(text);
    if (row < 0) return;
    const int index = shown_[static_cast<size_t>(row)];
    shown_.clear();
    const QByteArray utf8 = InsertTextOf(index).toUtf8();
    const long pos = editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long start = std::min(wordStart_, pos);
    editor_->beginUndoAction();
    editor_->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), pos);
    editor_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()),
                           utf8.constData());
    editor_->endUndoAction();
    editor_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, start + static_cast<long>(utf8.size()));
}

void TCompletionProposal::OnCharAdded(int ch) {
    if (ch == '.') {
        dotTimer_->start();
        return;
    }
    // While the popup is open it keeps to the entries matching what is typed.
    if (Active() && ch > 0 && ch < 0x10000 && IsWordChar(QChar(ch)))
        QTimer::singleShot(0, this, [this] {
            if (Active()) Execute();
        });
}

bool TCompletionProposal::eventFilter(QObject* watched, QEvent* e) {
    if (watched == editor_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Space && (k->modifiers() & Qt::ControlModifier)) {
            Execute();
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

TCompletionProposal* CompletionProposal() {
    return MainForm ? MainForm->findChild<TCompletionProposal*>(QStringLiteral("AutoInsert")) : nullptr;
}

} // namespace bq
