#include "spelling/PaneSpelling.h"

#include "app/CommandHost.h"
#include "app/Highlighters.h"
#include "core/spelling/MarkupMask.h"
#include "spelling/SpellService.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <algorithm>

namespace bq {

namespace {

// A line longer than this is checked only around the caret (or from its start).
constexpr int kLongLine = 20000;
// While typing, only the words this near the caret are checked again: nothing
// farther changed, and a line may be megabytes long. The rest of the lines in
// view are checked once the typing pauses.
constexpr int kNearCaret = 500;
// Quiet time after the last change before the lines in view are checked again.
constexpr int kSettleMs = 400;
// Suggestions offered in the context menu.
constexpr std::size_t kMenuSuggestions = 6;

bool IsMarkup(int syntax) {
    if (syntax <= 0 || syntax >= static_cast<int>(Syntaxes().size())) return false;
    const QString c = QString::fromLatin1(Syntaxes()[syntax].component);
    return c == "HtmlH" || c == "XMLH";
}

} // namespace

bool SyntaxIsChecked(int syntax) { return syntax == 0 || IsMarkup(syntax); }

std::vector<SpellWord> MisspeltInLine(const TextEditor& ed, Speller& speller, int i, std::string& utf8) {
    utf8 = ed.LineText(i).toStdString();
    if (IsMarkup(ed.Syntax())) utf8 = MaskMarkup(utf8);
    return speller.Misspelt(utf8);
}

void SelectWord(TextEditor& ed, int line, int column, int length) {
    ed.PutCaret({line, column + length}); // scrolls it into view
    TextEditor::SelectionState s = ed.SaveSelection();
    s.rectangular = false;
    s.anchor = {line, column};
    s.caret = {line, column + length};
    ed.RestoreSelection(s);
}

void ReplaceWord(TextEditor& ed, int line, int column, int length, const QString& word, const QString& text) {
    ed.PutCaret({line, column + length});
    ed.ReplaceBeforeCaret(word, text);
}

PaneSpelling::PaneSpelling(TextEditor* editor, SpellService& service, QObject* parent)
    : QObject(parent), ed_(editor), service_(service) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { Guard([this] { Run(); }); });
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        checkedFirst_ = checkedEnd_ = 0;
        Schedule();
    });
    connect(ed_, &TextEditor::TextChanged, this, &PaneSpelling::OnTextChanged);
    connect(ed_, &TextEditor::ViewMoved, this, &PaneSpelling::Schedule);
    connect(ed_, &TextEditor::StatusChanged, this, &PaneSpelling::OnCaretMoved);
    connect(ed_, &TextEditor::ContextMenuOpening, this, &PaneSpelling::OnContextMenu);
    connect(&service_, &SpellService::Changed, this, &PaneSpelling::CheckAnew);
    Schedule();
}

void PaneSpelling::Schedule() {
    if (!timer_.isActive()) timer_.start();
}

void PaneSpelling::CheckAnew() {
    checkedFirst_ = checkedEnd_ = 0;
    lineCount_ = -1;
    sparedLine_ = -1;
    Schedule();
}

void PaneSpelling::OnTextChanged() {
    // A change of the line count moves the lines: everything in view is checked
    // again. Otherwise only the caret's line changed (typing, a word replaced).
    const int line = ed_->Caret().line;
    if (std::find(dirty_.begin(), dirty_.end(), line) == dirty_.end()) dirty_.push_back(line);
    typed_ = true;
    Schedule();
    settle_.start();
}

void PaneSpelling::OnCaretMoved() {
    if (sparedLine_ < 0) return;
    const TextEditor::CaretPlace c = ed_->Caret();
    if (c.line == sparedLine_ && c.column >= sparedFrom_ && c.column <= sparedEnd_) return;
    // The caret left the word being typed: it is judged now.
    dirty_.push_back(sparedLine_);
    sparedLine_ = -1;
    Schedule();
}

void PaneSpelling::Run() {
    const bool typed = typed_;
    typed_ = false;
    Speller* speller = service_.AsYouType() && SyntaxIsChecked(ed_->Syntax()) ? service_.Get() : nullptr;
    if (!speller) {
        if (marked_) ed_->ClearMarks(TextEditor::Mark::Misspelt);
        marked_ = false;
        dirty_.clear();
        checkedFirst_ = checkedEnd_ = 0;
        lineCount_ = -1;
        return;
    }
    const int lines = ed_->LineCount();
    if (lines != lineCount_) {
        lineCount_ = lines;
        checkedFirst_ = checkedEnd_ = 0;
    }
    const int caretLine = ed_->Caret().line;
    // The change was announced before it was made: the caret's line now is the
    // edited line too (a word replaced away from where the caret was).
    if (typed && std::find(dirty_.begin(), dirty_.end(), caretLine) == dirty_.end()) dirty_.push_back(caretLine);
    for (int line : dirty_)
        if (line >= 0 && line < lines) CheckLine(*speller, line, typed && line == caretLine);
    dirty_.clear();

    const int visible = std::max(1, ed_->VisibleLineCount());
    const int first = std::max(0, ed_->FirstVisibleLine() - visible);
    const int end = std::min(lines, ed_->FirstVisibleLine() + 2 * visible + 1);
    for (int line = first; line < end; ++line)
        if (line < checkedFirst_ || line >= checkedEnd_) CheckLine(*speller, line, line == sparedLine_);
    checkedFirst_ = first;
    checkedEnd_ = end;
}

void PaneSpelling::CheckLine(Speller& speller, int line, bool spareCaretWord) {
    const TextEditor::CaretPlace caret = ed_->Caret();
    const bool near = spareCaretWord && caret.line == line; // the typing goes on here
    int from = 0, to = kLongLine;
    if (near) {
        from = std::max(0, caret.column - kNearCaret);
        to = caret.column + kNearCaret;
    } else if (caret.line == line && caret.column > kLongLine / 2) {
        from = caret.column - kLongLine / 2;
        to = caret.column + kLongLine / 2;
    }
    // Only the part of the line that is checked is read, with a margin so that
    // the words at its ends are whole: a line may be megabytes long.
    constexpr int kMargin = 100;
    const int sliceStart = std::max(0, from - kMargin);
    std::string utf8 = ed_->LineText(line, sliceStart, to + kMargin - sliceStart).toStdString();
    if (IsMarkup(ed_->Syntax())) utf8 = MaskMarkup(utf8);
    std::vector<SpellWord> bad;
    if (near) {
        // Marks are taken off only near the caret; a word reaching into that part
        // from before it is judged again, so that it keeps its mark. The slice's
        // first characters may be the end of a word and are not judged alone.
        const int judgedFrom = from == sliceStart ? 0 : from - sliceStart - kMargin / 2;
        bad = speller.Misspelt(utf8, judgedFrom, to - sliceStart);
        ed_->ClearMarkedText(TextEditor::Mark::Misspelt, line, from, to - from);
    } else {
        bad = speller.Misspelt(utf8, from - sliceStart, to - sliceStart);
        ed_->ClearMarks(TextEditor::Mark::Misspelt, line, 1);
    }
    for (SpellWord& w : bad) w.column += sliceStart;
    if (sparedLine_ == line) sparedLine_ = -1;
    for (const SpellWord& w : bad) {
        if (spareCaretWord && caret.line == line && caret.column >= w.column && caret.column <= w.column + w.length) {
            sparedLine_ = line;
            sparedFrom_ = w.column;
            sparedEnd_ = w.column + w.length;
            continue;
        }
        ed_->MarkText(TextEditor::Mark::Misspelt, line, w.column, w.length);
        marked_ = true;
    }
}

void PaneSpelling::OnContextMenu(QMenu* menu, int line, int column) {
    if (!menu || !service_.AsYouType() || !SyntaxIsChecked(ed_->Syntax())) return;
    Speller* speller = service_.Get();
    if (!speller || line < 0 || line >= ed_->LineCount()) return;
    std::string utf8;
    const std::vector<SpellWord> bad = MisspeltInLine(*ed_, *speller, line, utf8);
    const auto hit = std::find_if(bad.begin(), bad.end(), [&](const SpellWord& w) {
        return column >= w.column && column <= w.column + w.length;
    });
    if (hit == bad.end()) return;
    const SpellWord w = *hit;
    const QString word = QString::fromStdString(utf8.substr(w.byteStart, w.byteLength));
    QAction* before = menu->actions().value(0);
    auto add = [&](const QString& caption, const char* name) {
        auto* a = new QAction(caption, menu);
        a->setObjectName(name);
        menu->insertAction(before, a);
        return a;
    };
    const std::vector<std::string> suggestions = speller->Suggest(word.toStdString(), kMenuSuggestions);
    for (const std::string& s : suggestions) {
        const QString text = QString::fromStdString(s);
        QAction* a = add(text, "SpellSuggestion");
        QFont bold = a->font();
        bold.setBold(true);
        a->setFont(bold);
        TextEditor* ed = ed_;
        connect(a, &QAction::triggered, ed, [ed, line, w, word, text] {
            Guard([&] { ReplaceWord(*ed, line, w.column, w.length, word, text); });
        });
    }
    if (suggestions.empty()) add(QStringLiteral("(нет вариантов)"), "SpellNoSuggestion")->setEnabled(false);
    menu->insertSeparator(before);
    SpellService* service = &service_;
    connect(add(QStringLiteral("Пропустить"), "SpellSkip"), &QAction::triggered, service,
            [service, word] { Guard([&] { service->Ignore(word); }); });
    connect(add(QStringLiteral("Добавить в словарь"), "SpellAdd"), &QAction::triggered, service,
            [service, word] { Guard([&] { service->AddToDictionary(word); }); });
}

} // namespace bq
