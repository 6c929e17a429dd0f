/*
 * Carries out the line and character edits against the main editor. Most handlers only pass an id
 * to Run, which looks up the command, asks its dialogs, and then reads and writes the text in the
 * mode the table gives. N90Click and N94Click work outside Run: the first appends generated lines
 * under a size limit, the second writes doubled characters only if there are some. Questions come
 * before any write, so a cancelled dialog leaves the text untouched.
 */
#include "lineedits/LineEditCommands.h"

#include "app/CommandHost.h"
#include <QMainWindow>
#include "app/TextEditor.h"
#include "core/textops/IntegerParse.h"
#include "core/textops/LineEditTable.h"
#include "core/textops/LineEdits.h"
#include "lineedits/LineEditDialogs.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace bq {

namespace {

// Per-line write: every line from the first to the count taken now, all of them
// one undo step. Text that a line could not be read from is refused before the
// first line is written.
template <class F> void RewriteLines(TextEditor* e, F change) {
    e->RequireFits();
    const TextEditor::UndoStep step(e);
    // Declared after step and so destroyed before it: whatever the keeper does at the end still
    // falls inside the open undo step.
    TextEditor::CaretKeeper keep(e);
    const int count = e->LineCount();
    for (int i = 0; i < count; ++i)
        e->PutLine(i, change(e->GetLine(i)));
}

} // namespace

TextLineEditCommands::TextLineEditCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

TextEditor* TextLineEditCommands::editor() const {
    return host_.Editor();
}

bool TextLineEditCommands::AskParameters(const LineEditCommand& command, std::vector<std::string>& answers) {
    // On a cancel the list may hold the answers given so far, so callers must check the result
    // before using it. A command without dialogs succeeds with an empty list.
    answers.clear();
    for (const InputDialog& d : LineEditDialogs(command.id)) {
        QString value = QString::fromUtf8(d.initial);
        if (!dialogs().InputQuery(QString::fromUtf8(d.caption), QString::fromUtf8(d.prompt), value))
            return false;
        // Answers keep the order of the dialogs, and the command's function gets them by position:
        // for Frame, the left text is answers[0] and the right one answers[1].
        answers.push_back(FromQt(value));
    }
    return true;
}

void TextLineEditCommands::Run(LineEdit id) {
    const LineEditCommand& c = LineEditCommandOf(id);
    std::vector<std::string> answers;
    if (!AskParameters(c, answers)) return;

    TextEditor* e = editor();
    // The lock is optional because only some commands ask for it. It is taken after the dialogs,
    // so the editor can repaint while they are open, and once taken it lasts until Run returns.
    std::optional<TextEditor::UpdateLock> lock;
    if (c.repaintLock) lock.emplace(e);
    const auto apply = [&](std::string_view text) { return c.apply(text, answers); };

    switch (c.mode) {
    case TextWriteMode::Selection: {
        const std::string selection = e->SelectedText();
        // Without this return, an empty selection would still go through the command's function
        // and its result would be written at the caret. Returning here also skips the modified
        // flag below.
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
    // A selection is converted as one text, line breaks included; without one, the function gets
    // each line separately.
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
        // Commands in this mode must not be passed to Run; N90Click shows the pattern for
        // appending.
        throw std::logic_error("appending commands have their own handler");
    }
    // Reached only after a write, as a cancelled dialog and an ignored empty selection return
    // earlier.
    if (c.modified == ModifiedEffect::Set) e->SetModified(true);
}

// ---------------------------------------------------------------- "Добавление"

void TextLineEditCommands::N62Click() {
    Run(LineEdit::AddRight);
}
void TextLineEditCommands::N63Click() {
    Run(LineEdit::AddLeft);
}
void TextLineEditCommands::N76Click() {
    Run(LineEdit::Frame);
}

void TextLineEditCommands::N90Click() {
    const LineEditCommand& c = LineEditCommandOf(LineEdit::NumberedLines);
    std::vector<std::string> answers;
    if (!AskParameters(c, answers)) return;
    // The indexes 0, 1 and 2 follow the three kNumberedLines dialogs: template, first number, last
    // number.
    const std::string& tpl = answers[0];

    TextEditor* e = editor();
    TextEditor::UpdateLock lock(e);
    std::string error;
    // Both numbers are parsed before any line is added, so a bad one ends the command with
    // StrToInt's message and an unchanged text.
    const auto start = StrToInt(answers[1], error);
    if (!start) throw std::runtime_error(error);
    const auto end = StrToInt(answers[2], error);
    if (!end) throw std::runtime_error(error);

    // Refuse a range that would freeze the program and exhaust memory before
    // anything is added. A line costs the template, the padding, a sign, up to
    // ten digits and its line break.
    const long long count = NumberedLineCount(*start, *end);
    // With the template "file" a line counts as 4 + 15 = 19 bytes, so the byte limit allows
    // 3532045 lines and the cap of 1000000 applies. A template of 1000 bytes counts as 1015 and
    // lowers the limit to 66117. The max with 1 still permits a single line for a huge template.
    const long long lineBytes = static_cast<long long>(tpl.size()) + 15;
    const long long limit = std::min(kMaxSequenceLines, std::max(1LL, kMaxSequenceBytes / lineBytes));
    if (count > limit)
        throw std::runtime_error(QStringLiteral("Слишком длинная последовательность: %1 строк. "
                                                "За один раз можно добавить не больше %2 строк.")
                                     .arg(count)
                                     .arg(limit)
                                     .toStdString());

    const TextEditor::UndoStep step(e); // the whole sequence is taken back at once
    // The 64-bit counter can step past an end of 2147483647, where a 32-bit one would overflow
    // instead of stopping. Both ends are included, so 0 to 10 adds eleven lines, and a start above
    // the end adds none.
    for (long long k = *start; k <= *end; ++k)
        e->AddLine(NumberedLine(tpl, static_cast<int32_t>(k)));
}

void TextLineEditCommands::N94Click() {
    const LineEditCommand& c = LineEditCommandOf(LineEdit::DoubleChars);
    TextEditor* e = editor();
    const std::string selection = e->SelectedText();
    if (selection.empty()) return;
    TextEditor::UpdateLock lock(e);
    // The pairs are written as one piece: the same text and caret as writing them
    // one after another, in one undo step instead of one per character.
    const std::string doubled = c.apply(selection, {});
    // A selection of nothing but pairs of blanks gives no piece at all: nothing is written.
    if (doubled.empty()) return;
    // Writing an empty string here would delete the selection, hence the return above.
    e->ReplaceSelection(doubled);
}

// ---------------------------------------------------------------- "Замена", "Удаление"

void TextLineEditCommands::N80Click() {
    Run(LineEdit::ReplaceChars);
}
void TextLineEditCommands::N83Click() {
    Run(LineEdit::DeleteChars);
}
void TextLineEditCommands::N29Click() {
    Run(LineEdit::DeleteString);
}
void TextLineEditCommands::DelSpaceExClick() {
    // LineEditDialogs has no entry for this id, so no question is asked and the edit starts at
    // once; the same goes for DeleteSpaces and the sorting commands.
    Run(LineEdit::CollapseSpaces);
}
void TextLineEditCommands::DelSpaceClick() {
    Run(LineEdit::DeleteSpaces);
}

// ---------------------------------------------------------------- "Сортировка"

void TextLineEditCommands::SortMnuClick() {
    Run(LineEdit::Sort);
}
void TextLineEditCommands::SortEx1Click() {
    Run(LineEdit::SortDescending);
}
void TextLineEditCommands::ReversMnuClick() {
    Run(LineEdit::Reverse);
}

// ---------------------------------------------------------------- wiring

void InstallLineEditCommands(CommandHost& host) {
    using L = TextLineEditCommands;
    // Owned by the host's window through the constructor, so nothing here deletes it.
    auto* lines = new L(host);
    host.Connect("N62", lines, &L::N62Click);
    host.Connect("N63", lines, &L::N63Click);
    host.Connect("N76", lines, &L::N76Click);
    host.Connect("N90", lines, &L::N90Click);
    host.Connect("N94", lines, &L::N94Click);
    host.Connect("N80", lines, &L::N80Click);
    host.Connect("N83", lines, &L::N83Click);
    host.Connect("N29", lines, &L::N29Click);
    host.Connect("DelSpaceEx", lines, &L::DelSpaceExClick);
    host.Connect("DelSpace", lines, &L::DelSpaceClick);
    host.Connect("SortMnu", lines, &L::SortMnuClick);
    host.Connect("SortEx1", lines, &L::SortEx1Click);
    host.Connect("ReversMnu", lines, &L::ReversMnuClick);
}

} // namespace bq
