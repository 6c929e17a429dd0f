/*
 * Carries out text commands described by table entries: the entry found by name says which
 * questions to ask, which part of the document to rewrite and which function makes the new text.
 * Run does this for most handlers, while N90 and N94 have bodies of their own because one appends
 * lines and the other must skip an empty result. Questions are asked before the repaint lock is
 * taken and before anything is written, so a cancelled dialog leaves the document as it was.
 * Line-by-line rewriting goes through RewriteLines, which restores caret and view afterwards.
 */
#include "textops/TextCommandsLineEdits.h"

#include "app/MainForm.h"
#include "core/textops/IntegerParse.h"
#include "core/textops/LineEditCommands.h"
#include "core/textops/LineEdits.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "textops/TextCommands.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace bq {

namespace {

// Keeps the caret, the selection and the view of the editor where they are (as
// line and column) while the lines are rewritten one by one. The widget counts
// positions in bytes and would otherwise shift the caret with every change made
// before it on its line.
class CaretKeeper {
public:
    explicit CaretKeeper(TextEditor* e) : e_(e) {
        // A rectangular selection has its own anchor and caret messages. The kind is remembered so
        // the destructor restores it with the matching pair; SCI_SETSEL would turn it into an
        // ordinary selection.
        rectangular_ = Send(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0;
        anchor_ = At(Send(rectangular_ ? QsciScintillaBase::SCI_GETRECTANGULARSELECTIONANCHOR
                                       : QsciScintillaBase::SCI_GETANCHOR));
        caret_ = At(Send(rectangular_ ? QsciScintillaBase::SCI_GETRECTANGULARSELECTIONCARET
                                      : QsciScintillaBase::SCI_GETCURRENTPOS));
        firstLine_ = Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
        xOffset_ = Send(QsciScintillaBase::SCI_GETXOFFSET);
    }
    // The selection goes first because setting it can scroll the view; the saved first line and
    // horizontal offset then undo that scrolling.
    ~CaretKeeper() {
        if (rectangular_) {
            Send(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, Pos(anchor_));
            Send(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET, Pos(caret_));
        } else {
            Send(QsciScintillaBase::SCI_SETSEL, Pos(anchor_), Pos(caret_));
        }
        Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, firstLine_);
        Send(QsciScintillaBase::SCI_SETXOFFSET, xOffset_);
    }
    CaretKeeper(const CaretKeeper&) = delete;
    CaretKeeper& operator=(const CaretKeeper&) = delete;

private:
    struct Point {
        long line = 0, column = 0; // column in characters
    };
    long Send(unsigned int msg, long w = 0, long l = 0) const {
        return e_->SendScintilla(msg, static_cast<unsigned long>(w), l);
    }
    // Columns are counted in characters, so the place survives when the text before it changes its
    // byte length. In UTF-8, a caret after six Cyrillic letters is column 6, though it is 12 bytes
    // into the line.
    Point At(long pos) const {
        Point p;
        p.line = Send(QsciScintillaBase::SCI_LINEFROMPOSITION, pos);
        p.column = Send(QsciScintillaBase::SCI_COUNTCHARACTERS,
                        Send(QsciScintillaBase::SCI_POSITIONFROMLINE, p.line), pos);
        return p;
    }
    // The inverse of At, limited to what is left of the text: a line past the end becomes the last
    // line, and column 8 on a line now 5 characters long becomes column 5. SCI_POSITIONRELATIVE
    // steps by whole characters, so the result never falls inside a multibyte one.
    long Pos(const Point& p) const {
        const long last = std::max(0L, Send(QsciScintillaBase::SCI_GETLINECOUNT) - 1);
        const long line = std::min(p.line, last);
        const long start = Send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        const long chars = Send(QsciScintillaBase::SCI_COUNTCHARACTERS, start,
                                Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line));
        return Send(QsciScintillaBase::SCI_POSITIONRELATIVE, start, std::min(p.column, chars));
    }

    TextEditor* e_;
    bool rectangular_ = false;
    Point anchor_, caret_;
    long firstLine_ = 0, xOffset_ = 0;
};

// Per-line write: every line from the first to the count taken now.
template <class F> void RewriteLines(TextEditor* e, F change) {
    // Must exist before the first PutLine, as it records the caret now and puts it back when this
    // function ends, by an exception as well.
    CaretKeeper keep(e);
    const int count = e->LineCount();
    for (int i = 0; i < count; ++i)
        e->PutLine(i, change(e->GetLine(i)));
}

// Callers use the reference without a check, so a name with no table entry throws here.
const LineEditCommand& Command(const char* objectName) {
    const LineEditCommand* c = FindLineEditCommand(objectName);
    if (!c) throw std::logic_error(std::string("no line edit command ") + objectName);
    return *c;
}

} // namespace

TextLineEditCommands::TextLineEditCommands(TMainForm* form) : QObject(form), form_(form) {}

TextEditor* TextLineEditCommands::editor() const {
    return form_->RichEdit1;
}

// Answers come back in the order of the entry's dialogs. After a false return the list may be
// partly filled and must not be used.
bool TextLineEditCommands::AskParameters(const LineEditCommand& command, std::vector<std::string>& answers) {
    answers.clear();
    for (std::size_t i = 0; i < command.dialogCount; ++i) {
        const InputDialog& d = command.dialogs[i];
        // Carries the initial text into the dialog and the user's answer out of it.
        QString value = QString::fromUtf8(d.initial);
        if (!dialogs().InputQuery(QString::fromUtf8(d.caption), QString::fromUtf8(d.prompt), value))
            return false;
        answers.push_back(FromQt(value));
    }
    return true;
}

void TextLineEditCommands::Run(const char* objectName) {
    const LineEditCommand& c = Command(objectName);
    std::vector<std::string> answers;
    if (!AskParameters(c, answers)) return;

    TextEditor* e = editor();
    // Optional because only some entries ask for the lock. It is declared outside the switch so
    // that it lasts until the modified flag has been set.
    std::optional<EditorUpdateLock> lock;
    if (c.repaintLock) lock.emplace(e);
    const auto apply = [&](std::string_view text) { return c.apply(text, answers); };

    switch (c.mode) {
    case TextWriteMode::Selection: {
        const std::string selection = e->SelectedText();
        // Leaves before the write and before the modified flag. An entry without this setting
        // applies its function to the empty text and inserts the result at the caret.
        if (selection.empty() && c.emptySelectionIsNoop) return;
        e->ReplaceSelection(apply(selection));
        break;
    }
    case TextWriteMode::PerLine:
        RewriteLines(e, apply);
        break;
    case TextWriteMode::WholeText:
        e->SetWholeText(apply(e->WholeText()));
        break;
    // The same function gets the whole selection as one piece, line breaks included, or, with
    // nothing selected, one line at a time.
    case TextWriteMode::SelectionElsePerLine: {
        const std::string selection = e->SelectedText();
        if (!selection.empty())
            e->ReplaceSelection(apply(selection));
        else
            RewriteLines(e, apply);
        break;
    }
    case TextWriteMode::SelectionElseWholeText: {
        const std::string selection = e->SelectedText();
        if (!selection.empty())
            e->ReplaceSelection(apply(selection));
        else
            e->SetWholeText(apply(e->WholeText()));
        break;
    }
    case TextWriteMode::AppendLines:
        throw std::logic_error("appending commands have their own handler");
    }
    // Reached only after the write has finished; an early return or an exception leaves the flag
    // alone.
    if (c.modified == ModifiedEffect::Set) e->SetModified(true);
}

// ---------------------------------------------------------------- "Добавление"

void TextLineEditCommands::N62Click() {
    // The name is the only thing this handler supplies; changing it means changing the table
    // entry's name too.
    Run("N62");
}
void TextLineEditCommands::N63Click() {
    Run("N63");
}
void TextLineEditCommands::N76Click() {
    Run("N76");
}

void TextLineEditCommands::N90Click() {
    const LineEditCommand& c = Command("N90");
    std::vector<std::string> answers;
    if (!AskParameters(c, answers)) return;
    // The entry must have three dialogs in this order: template, first number, last number.
    const std::string& tpl = answers[0];

    TextEditor* e = editor();
    EditorUpdateLock lock(e);
    std::string error;
    const auto start = StrToInt(answers[1], error);
    // The throw unwinds through the lock, so the update is closed, and no line has been added yet.
    if (!start) throw std::runtime_error(error);
    const auto end = StrToInt(answers[2], error);
    if (!end) throw std::runtime_error(error);

    // Refuse a range that would freeze the program and exhaust memory before
    // anything is added. A line costs the template, the padding, a sign, up to
    // ten digits and its line break.
    const long long count = NumberedLineCount(*start, *end);
    // A 5-byte template counts as 20 bytes a line.
    const long long lineBytes = static_cast<long long>(tpl.size()) + 15;
    // The tighter of the line limit and the byte limit applies. The inner maximum keeps one line
    // allowed when a single line is larger than the whole byte budget.
    const long long limit = std::min(kMaxSequenceLines, std::max(1LL, kMaxSequenceBytes / lineBytes));
    if (count > limit)
        throw std::runtime_error(QStringLiteral("Слишком длинная последовательность: %1 строк. "
                                                "За один раз можно добавить не больше %2 строк.")
                                     .arg(count)
                                     .arg(limit)
                                     .toStdString());

    // The counter is wider than the numbers, so a range ending at 2147483647 still ends; a 32-bit
    // counter would overflow on the last step. A start above the end adds nothing.
    for (long long k = *start; k <= *end; ++k)
        e->AddLine(NumberedLine(tpl, static_cast<int32_t>(k)));
}

void TextLineEditCommands::N94Click() {
    const LineEditCommand& c = Command("N94");
    TextEditor* e = editor();
    const std::string selection = e->SelectedText();
    if (selection.empty()) return;
    EditorUpdateLock lock(e);
    // The pairs are written as one piece: the same text and caret as writing them
    // one after another, in one undo step instead of one per character.
    const std::string doubled = c.apply(selection, {});
    // A selection of nothing but pairs of blanks gives no piece at all: nothing is written.
    if (doubled.empty()) return;
    e->ReplaceSelection(doubled);
}

// ---------------------------------------------------------------- "Замена", "Удаление"

void TextLineEditCommands::N80Click() {
    Run("N80");
}
void TextLineEditCommands::N83Click() {
    Run("N83");
}
void TextLineEditCommands::N29Click() {
    Run("N29");
}
void TextLineEditCommands::DelSpaceExClick() {
    Run("DelSpaceEx");
}
void TextLineEditCommands::DelSpaceClick() {
    Run("DelSpace");
}

// ---------------------------------------------------------------- "Сортировка"

void TextLineEditCommands::SortMnuClick() {
    Run("SortMnu");
}
void TextLineEditCommands::SortEx1Click() {
    Run("SortEx1");
}
void TextLineEditCommands::ReversMnuClick() {
    Run("ReversMnu");
}

} // namespace bq
