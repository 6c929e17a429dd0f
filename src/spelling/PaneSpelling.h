#pragma once
// Checking as you type in one editor pane: misspelt words get the editor's
// "misspelt" mark. Only the lines on screen and a screen's worth of lines above
// and below are checked, when they come into view or change, so the cost of a
// keystroke does not grow with the document. The word being typed is left alone
// until the caret leaves it. The context menu of a marked word offers the
// dictionary's suggestions, "Пропустить" and "Добавить в словарь".
#include "app/TextEditor.h"
#include "core/spelling/SpellWords.h"

#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

class QMenu;

namespace bq {

class SpellService;
class Speller;

// A pane's syntax decides what is checked: plain text, and the text between the
// tags of HTML and XML; program code is not.
bool SyntaxIsChecked(int syntax);
// The misspelt words of line `i` of the pane (its markup masked), and the line's text.
std::vector<SpellWord> MisspeltInLine(const TextEditor& ed, Speller& speller, int i, std::string& utf8);
// A word found at (line, column), `length` characters, its text `word`: selected
// and scrolled into view, or replaced by `text` as one undoable step.
void SelectWord(TextEditor& ed, int line, int column, int length);
void ReplaceWord(TextEditor& ed, int line, int column, int length, const QString& word, const QString& text);

class PaneSpelling : public QObject {
    Q_OBJECT
public:
    PaneSpelling(TextEditor* editor, SpellService& service, QObject* parent = nullptr);

    TextEditor* Editor() const { return ed_; }
    // Forgets what was checked and checks the lines in view again.
    void CheckAnew();
    // Checks what is due now instead of at the next turn of the event loop (tests, benchmarks).
    void RunNow() { Run(); }

private:
    void Schedule();
    void Run();
    void CheckLine(Speller& speller, int line, bool spareCaretWord);
    void OnTextChanged();
    void OnCaretMoved();
    void OnContextMenu(QMenu* menu, int line, int column);

    TextEditor* ed_;
    SpellService& service_;
    QTimer timer_;
    // A while after the last change the lines in view are checked again: an edit
    // away from the caret (a replace-all, a command over the whole text) may have
    // changed them without changing the number of lines.
    QTimer settle_;
    bool marked_ = false;   // marks may be on the pane
    int checkedFirst_ = 0, checkedEnd_ = 0; // lines checked since the last change of the line count
    int lineCount_ = -1;
    std::vector<int> dirty_; // lines changed since the last run
    bool typed_ = false;     // the last change was an edit at the caret
    // The word at the caret left unmarked while it is typed: line, first and end column.
    int sparedLine_ = -1, sparedFrom_ = 0, sparedEnd_ = 0;
};

} // namespace bq
