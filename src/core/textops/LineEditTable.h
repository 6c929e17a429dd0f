#pragma once
// The line and character edits as plain data, so that a command handler can be
// run from one table entry: how many answers its dialogs ask for, how the text
// is read and written back, and the function that computes the new text. Entries
// are keyed by LineEdit; which menu item runs which entry is the GUI's business.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace bq {

// How a command takes its input and writes its result.
enum class TextWriteMode {
    // SelectedText() in, ReplaceSelection out: one undoable step that sets the modified flag.
    Selection,
    // Every line from 0 to the line count taken at the start, GetLine in and
    // PutLine out; one undoable step, caret unchanged.
    PerLine,
    // WholeText() in, SetWholeText out: one undoable step, caret to the start.
    WholeText,
    // Selection when it is not empty, otherwise PerLine.
    SelectionElsePerLine,
    // Selection when it is not empty, otherwise WholeText.
    SelectionElseWholeText,
    // Lines appended with AddLine at the end of the text (nothing read).
    AppendLines,
};

// What the command does to the modified flag beyond what the write itself does.
enum class ModifiedEffect {
    Set,    // SetModified(true) when the command completes, also when no text changed
    NotSet, // left as it was (a Selection write still sets it by itself)
    ByWrite // only a Selection write sets it; a WholeText write leaves it alone
};

// The new text from the input (the selection, one line or the whole text) and
// the answers of the command's dialogs in order.
using LineEditFunction = std::string (*)(std::string_view text, std::span<const std::string> answers);

enum class LineEdit {
    AddRight,
    AddLeft,
    Frame,
    NumberedLines,
    DoubleChars,
    ReplaceChars,
    DeleteChars,
    DeleteString,
    CollapseSpaces,
    DeleteSpaces,
    Sort,
    SortDescending,
    Reverse,
};

struct LineEditCommand {
    LineEdit id;
    TextWriteMode mode;
    bool repaintLock;          // BeginUpdate before the first write, EndUpdate exactly once on every path
    bool emptySelectionIsNoop; // Selection mode: with nothing selected the command does nothing
    ModifiedEffect modified;
    // The answers the function takes, asked in order by the command's dialogs
    // (lineedits/LineEditDialogs.h); Cancel on any of them ends the command with no change.
    std::size_t answerCount;
    LineEditFunction apply;   // nullptr for NumberedLines: use MakeNumberedLines(answers[0], answers[1], answers[2])
};

// Every command, in the order of LineEdit.
std::span<const LineEditCommand> LineEditCommands();
const LineEditCommand& LineEditCommandOf(LineEdit id);

} // namespace bq
