/*
 * Applies replacement entries in two ways: over a whole text, or to the word before the caret as a
 * key that ends a word is pressed. Both split entries in the same way and fit the replacement to
 * the case of the matched text. The component watches its editor's keys and changes the text
 * before the key itself is handled. Load and Save keep the list in an ini file, and a failed Load
 * is remembered so that a later Save does not overwrite that file.
 */
#include "settings/AutoCorrect.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"
#include "core/formats/ListFile.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "settings/ConfigFiles.h"

#include <QMainWindow>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>

namespace bq {

namespace {

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

// Keys after which the word before the caret is corrected.
bool EndsWord(const QKeyEvent* k) {
    // These keys count whatever modifiers are held, because they are accepted before the modifier
    // test below.
    switch (k->key()) {
    case Qt::Key_Space:
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        break;
    }
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = k->text();
    // Only a key that types one punctuation mark or symbol counts; letters, digits and keys
    // without text do not.
    return t.size() == 1 && (t[0].isPunct() || t[0].isSymbol());
}

} // namespace

ReplaceEntry SplitReplaceEntry(const QString& entry) {
    // The searched part may contain commas: "a,b,c" splits into "a,b" and "c". Without a comma the
    // whole entry is the searched part and the replacement is empty.
    const qsizetype comma = entry.lastIndexOf(',');
    if (comma < 0) return {entry, QString()};
    return {entry.left(comma), entry.mid(comma + 1)};
}

QString JoinReplaceEntry(const QString& what, const QString& with) {
    // SplitReplaceEntry returns the same pair only while `with` contains no comma.
    return what + ',' + with;
}

QString MatchCasePattern(const QString& word, const QString& replacement) {
    bool anyLetter = false, allUpper = true, allLower = true, restLower = true;
    bool firstLetterUpper = false, seenFirst = false;
    for (QChar c : word) {
        // Digits and signs have no case and do not affect the pattern, so "A1" counts as all
        // capitals.
        if (!c.isLetter()) continue;
        anyLetter = true;
        if (!c.isUpper()) allUpper = false;
        if (!c.isLower()) allLower = false;
        if (!seenFirst) {
            firstLetterUpper = c.isUpper();
            seenFirst = true;
        } else if (!c.isLower()) {
            restLower = false;
        }
    }
    if (!anyLetter) return replacement;
    // Tested before the first-letter case, so a word with a single capital letter, such as "I",
    // gets the whole replacement in capitals.
    if (allUpper) return replacement.toUpper();
    if (allLower) return replacement.toLower();
    // For example, "Teh" with the replacement "the" gives "The", while "tEh" fits no pattern and
    // gets the replacement as written.
    if (firstLetterUpper && restLower) {
        QString out = replacement.toLower();
        // The first letter is raised even when digits or signs stand before it.
        for (QChar& c : out) {
            if (c.isLetter()) {
                c = c.toUpper();
                break;
            }
        }
        return out;
    }
    return replacement;
}

QString ReplaceWholeWords(const QString& text, const ReplaceEntry& entry) {
    const QString& what = entry.what;
    // An empty searched part would match without moving the search forward, and front() and back()
    // below need at least one character.
    if (what.isEmpty()) return text;
    QString out;
    qsizetype copied = 0, from = 0;
    const qsizetype n = what.size();
    for (;;) {
        const qsizetype at = text.indexOf(what, from, Qt::CaseInsensitive);
        if (at < 0) break;
        // A match may not cut a word in two.
        const bool startOk = at == 0 || !IsWordChar(text[at - 1]) || !IsWordChar(what.front());
        // A side is refused only when word characters meet across it: "cat" is refused inside
        // "concat", but an entry ending in a full stop may be followed directly by a letter.
        const bool endOk = at + n >= text.size() || !IsWordChar(text[at + n]) || !IsWordChar(what.back());
        if (!startOk || !endOk) {
            // Moves on by one character, not the match's length, since a good match may overlap a
            // refused one: for "a a" in "xa a a", position 1 is refused and position 3 is taken.
            from = at + 1;
            continue;
        }
        out += QStringView(text).mid(copied, at - copied);
        out += MatchCasePattern(text.mid(at, n), entry.with);
        // The search goes on in the source text after the match, so an entry is never applied to
        // its own replacement.
        copied = from = at + n;
    }
    // The searched part is not empty, so any replacement would have moved `copied` past 0; here
    // nothing was replaced.
    if (copied == 0) return text;
    out += QStringView(text).mid(copied);
    return out;
}

QString ApplyReplaceList(const QString& text, const QStringList& items) {
    QString t = text;
    // Order matters: "a,b" followed by "b,c" turns "a" into "c", while the reverse order gives
    // "b".
    for (const QString& item : items)
        t = ReplaceWholeWords(t, SplitReplaceEntry(item));
    return t;
}

// ---------------------------------------------------------------- the component

TAutoCorrect::TAutoCorrect(const char* name, const char* storedEntry, QObject* parent)
    : QObject(parent), storedEntry_(storedEntry) {
    setObjectName(QString::fromLatin1(name));
}

void TAutoCorrect::SetEditor(TextEditor* editor) {
    // The old editor is released first, so only one editor at a time sends its keys here.
    if (editor_) editor_->UnwatchKeys(this);
    editor_ = editor;
    if (editor_) editor_->WatchKeys(this);
}

bool TAutoCorrect::eventFilter(QObject* watched, QEvent* e) {
    if (editor_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Keys that go to an open list, or replace a selection, correct nothing.
        if (EndsWord(k) && !editor_->ChoiceListShown() && !editor_->HasSelection() && !editor_->ReadOnly())
            CorrectBeforeCaret();
    }
    // The key is passed on after a correction, so the space or sign still reaches the editor and
    // lands after the new word.
    return QObject::eventFilter(watched, e);
}

bool TAutoCorrect::CorrectBeforeCaret() {
    if (!editor_ || ReplaceItems.isEmpty()) return false;
    const QString before = editor_->LineBeforeCaret();
    if (before.isEmpty()) return false;
    // The word runs from the last blank before the caret.
    qsizetype blank = -1;
    // Only a space or tab bounds the word here, unlike in ReplaceWholeWords. For "(teh" the word
    // includes the bracket, so an entry for "teh" does not match it.
    for (qsizetype i = before.size() - 1; i >= 0; --i) {
        if (before[i] == ' ' || before[i] == '\t') {
            blank = i;
            break;
        }
    }
    const QString word = before.mid(blank + 1);
    if (word.isEmpty()) return false;
    for (const QString& item : std::as_const(ReplaceItems)) {
        const ReplaceEntry entry = SplitReplaceEntry(item);
        if (entry.what.isEmpty() || word.compare(entry.what, Qt::CaseInsensitive) != 0) continue;
        const QString replacement = MatchCasePattern(word, entry.with);
        // The first matching entry decides even when it changes nothing, as with "ok,OK" and the
        // word "OK"; later entries are not tried, and there is no beep.
        if (replacement == word) return false;
        editor_->ReplaceBeforeCaret(word, replacement);
        ++beeps_;
        QApplication::beep();
        return true;
    }
    return false;
}

void TAutoCorrect::Load() {
    const IniFile ini(LocalFileName(StoreFile), IniQuoting::Preserve);
    unread_ = QString::fromLocal8Bit(ini.LoadError().c_str());
    if (!unread_.isEmpty()) {
        // Save compares against this copy to tell whether the list was edited after the failed
        // read.
        itemsWhenUnread_ = ReplaceItems;
        dialogs().Warning(QStringLiteral("Не удалось прочитать список \"%1\": %2. Файл не будет перезаписан, "
                                         "чтобы его записи не потерялись.")
                              .arg(DisplayFileName(StoreFile), unread_));
        return;
    }
    const auto items = ReadFormStorageList(ini, lists::kReplaceStoreSection, storedEntry_);
    // The list is cleared only once stored items are in hand, so a file without this entry keeps
    // the current ones.
    if (!items) return;
    ReplaceItems.clear();
    for (const std::string& s : *items)
        ReplaceItems << ToQt(s);
}

bool TAutoCorrect::Save(QString* error) {
    if (!unread_.isEmpty()) {
        if (ReplaceItems == itemsWhenUnread_) return true; // nothing of ours to keep: the file stays
        if (error)
            *error = QStringLiteral("Список \"%1\" не сохранён: при запуске его не удалось прочитать (%2), и "
                                    "запись стёрла бы его записи.")
                         .arg(DisplayFileName(StoreFile), unread_);
        return false;
    }
    std::vector<std::string> items;
    for (const QString& s : std::as_const(ReplaceItems))
        items.push_back(FromQt(s));
    // Uses the same quoting mode as Load, so entries are written under the rules they are read by.
    IniFile ini(LocalFileName(StoreFile), IniQuoting::Preserve);
    if (!WriteFormStorageList(ini, lists::kReplaceStoreSection, storedEntry_, items)) {
        if (error) *error = CreateErrorText(StoreFile, QString::fromStdString(ini.LastError()));
        return false;
    }
    // WriteFormStorageList and UpdateFile can each fail, and each failure is reported on its own;
    // `error` may be null, and then only the result tells.
    const IoResult r = ini.UpdateFile();
    if (!r && error) *error = CreateErrorText(StoreFile, QString::fromLocal8Bit(r.error.c_str()));
    return r.ok;
}

TAutoCorrect* AutoCorrectList() {
    return HasHost() ? Host().Window()->findChild<TAutoCorrect*>(QStringLiteral("sacAutoCorrect")) : nullptr;
}

TAutoCorrect* AutoReplaceList() {
    return HasHost() ? Host().Window()->findChild<TAutoCorrect*>(QStringLiteral("AutoRep")) : nullptr;
}

} // namespace bq
