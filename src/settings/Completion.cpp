/*
 * Offers completions for the word before the caret in the editor's choice list, opened by
 * Ctrl+Space or half a second after a dot. Execute filters the entries by the typed prefix and
 * remembers which ones it showed; OnChosen maps the chosen text back to its entry and replaces the
 * word. While the list is open, further word characters run Execute again. SetEditor moves the key
 * watch and the signal connections from one editor to the next.
 */
#include "settings/Completion.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"

#include <QMainWindow>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

namespace bq {

namespace {
// Passed with the list and checked in OnChosen, so choices made in a list with another id are
// ignored.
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
        // Checked when the timer fires, since the editor may have lost the focus or gone away
        // during the delay.
        if (editor_ && editor_->hasFocus()) Execute();
    });
}

QString TCompletionProposal::DisplayText(const QString& item) {
    // Removes markup of the form \name{...}, so "\color{red}begin" is shown as "begin".
    static const QRegularExpression markup(QStringLiteral(R"(\\[A-Za-z]+\{[^}]*\})"));
    QString t = item;
    t.remove(markup);
    return t;
}

void TCompletionProposal::SetEditor(TextEditor* editor) {
    if (editor == editor_) return;
    if (editor_) {
        editor_->UnwatchKeys(this);
        for (const auto& c : std::as_const(links_))
            disconnect(c);
        links_.clear();
        // Done while `editor_` is still the old editor, because both the test and the call go
        // through it.
        if (Active()) editor_->HideChoiceList();
    }
    // A dot typed in the old editor must not open a list in the new one.
    dotTimer_->stop();
    editor_ = editor;
    if (!editor_) return;
    editor_->WatchKeys(this);
    links_ << connect(editor_, &TextEditor::CharacterTyped, this, &TCompletionProposal::OnCharAdded);
    links_ << connect(editor_, &TextEditor::ChoiceMade, this, &TCompletionProposal::OnChosen);
    // Clears the pointer when the editor is destroyed first, so the null checks in the other
    // methods hold.
    links_ << connect(editor_, &QObject::destroyed, this, [this] { editor_ = nullptr; });
}

bool TCompletionProposal::Active() const {
    return editor_ && editor_->ChoiceListShown() && !shown_.empty();
}

QStringList TCompletionProposal::ShownItems() const {
    return Active() ? shownTexts_ : QStringList();
}

QString TCompletionProposal::WordBeforeCaret() const {
    const QString before = editor_->LineBeforeCaret();
    qsizetype i = before.size();
    // Stops at once after a dot or a blank; the empty word then matches every entry in Execute.
    while (i > 0 && IsWordChar(before[i - 1]))
        --i;
    return before.mid(i);
}

QString TCompletionProposal::InsertTextOf(int index) const {
    // InsertList may be shorter than ItemList; entries beyond its end insert their own text
    // without markup. The index must be valid in ItemList.
    return index < InsertList.size() ? InsertList[index] : DisplayText(ItemList[index]);
}

bool TCompletionProposal::Execute() {
    if (!editor_) return false;
    const QString word = WordBeforeCaret();
    shown_.clear();
    shownTexts_.clear();
    for (int i = 0; i < ItemList.size(); ++i) {
        // The prefix is compared with the text to be inserted, which may differ from the text
        // shown.
        if (!InsertTextOf(i).startsWith(word, Qt::CaseInsensitive)) continue;
        // `shown_` and `shownTexts_` grow together: a row in the list is a position in both, and
        // `shown_` holds the entry's index in ItemList. With entries 2 and 5 matching, row 1 means
        // entry 5.
        shown_.push_back(i);
        shownTexts_ << DisplayText(ItemList[i]);
    }
    if (shown_.empty()) {
        if (editor_->ChoiceListShown()) editor_->HideChoiceList();
        return false;
    }
    editor_->ShowChoiceList(kListId, shownTexts_, kEndOfWord);
    return true;
}

void TCompletionProposal::OnChosen(int id, const QString& text) {
    if (id != kListId || !editor_) return;
    const qsizetype row = shownTexts_.indexOf(text);
    if (row < 0) return;
    const int index = shown_[static_cast<size_t>(row)];
    // Emptied before the text changes, so Active is already false if the replacement causes
    // further signals.
    shown_.clear();
    // The word as it stands now: the list filters while the user goes on typing.
    editor_->ReplaceBeforeCaret(WordBeforeCaret(), InsertTextOf(index));
}

void TCompletionProposal::OnCharAdded(int ch) {
    if (ch == '.') {
        // A second dot within the delay starts the wait again. Letters typed meanwhile do not stop
        // it; they narrow the list when it opens.
        dotTimer_->start();
        return;
    }
    // While the popup is open it keeps to the entries matching what is typed.
    if (Active() && ch > 0 && ch < 0x10000 && IsWordChar(QChar(ch)))
        QTimer::singleShot(0, this, [this] {
            // Runs from the event loop after the current typing is handled, by which time the list
            // may have closed; without this check it would open again.
            if (Active()) Execute();
        });
}

bool TCompletionProposal::eventFilter(QObject* watched, QEvent* e) {
    if (editor_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Space && (k->modifiers() & Qt::ControlModifier)) {
            Execute();
            // The key is consumed even when nothing matches, so Ctrl+Space never reaches the
            // editor.
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

TCompletionProposal* CompletionProposal() {
    return HasHost() ? Host().Window()->findChild<TCompletionProposal*>(QStringLiteral("AutoInsert")) : nullptr;
}

} // namespace bq
