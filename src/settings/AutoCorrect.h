#pragma once
// The two replacement lists of the main window: auto-correct (`sacAutoCorrect`,
// which also corrects while the user types) and auto-replace (`AutoRep`).
//
// An entry is what + "," + with, split at its last comma. A searched part matches
// a whole word compared without regard to case; the replacement takes the case
// pattern of the matched word (all capitals, all small, or only the first letter
// capital; any other word gets the replacement as written).
#include <QObject>
#include <QString>
#include <QStringList>

namespace bq {

class TextEditor;
class CommandHost;

struct ReplaceEntry {
    QString what, with;
};
ReplaceEntry SplitReplaceEntry(const QString& entry);
QString JoinReplaceEntry(const QString& what, const QString& with);
// The replacement in the case pattern of `word`.
QString MatchCasePattern(const QString& word, const QString& replacement);
// Every whole-word occurrence of the entry's searched part replaced, left to right.
QString ReplaceWholeWords(const QString& text, const ReplaceEntry& entry);
// Every entry of the list in order, each on the result of the ones before.
QString ApplyReplaceList(const QString& text, const QStringList& items);

class TAutoCorrect : public QObject {
    Q_OBJECT
public:
    // `storeFile` is the list file (Autocorrect.lst / Autoreplace.lst), `storedEntry`
    // the entry naming the list in it ("sacAutoCorrect.ReplaceItems").
    TAutoCorrect(const char* name, const char* storedEntry, QObject* parent);

    QStringList ReplaceItems;
    QString StoreFile;

    // Corrects while the user types in `editor` (nullptr stops it).
    void SetEditor(TextEditor* editor);
    TextEditor* Editor() const { return editor_; }
    // The word before the caret replaced by the first matching entry, as one undo
    // step, with a beep. False when nothing matched.
    bool CorrectBeforeCaret();
    int Beeps() const { return beeps_; }

    // The list file: reading leaves the list unchanged when the file holds none. A file
    // that exists but cannot be read whole (unreadable, not a regular file, too large)
    // is reported, and Save then leaves it as it is rather than replace it with a
    // list that lacks its entries; a list changed since is refused with a message.
    void Load();
    bool Save(QString* error);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TextEditor* editor_ = nullptr;
    const char* storedEntry_;
    int beeps_ = 0;
    QString unread_;              // why the file could not be read; empty when it was
    QStringList itemsWhenUnread_; // the list as it stood then
};

// The components on the main window, found by name (nullptr before they exist).
TAutoCorrect* AutoCorrectList(); // sacAutoCorrect
TAutoCorrect* AutoReplaceList(); // AutoRep

} // namespace bq
