#pragma once
// The line and character edits of the "&Текст" menu as plain data, so that a
// command handler can be wired from one table entry: the menu item, the input
// dialogs to show in order, how the text is read and written back, and the
// function that computes the new text.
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
    // PutLine out; not recorded for undo, caret unchanged.
    PerLine,
    // WholeText() in, SetWholeText out: undo and redo cleared, caret to the start.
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

struct InputDialog {
    const char* caption;
    const char* prompt;
    const char* initial;
};

// The new text from the input (the selection, one line or the whole text) and
// the answers of the command's dialogs in order.
using LineEditFunction = std::string (*)(std::string_view text, std::span<const std::string> answers);

struct LineEditCommand {
    const char* submenu; // "Добавление", "Замена", "Удаление", "Сортировка"
    const char* caption; // the menu item's text
    const char* objectName; // the QAction's object name
    const char* handler;    // the TMainForm slot
    const char* shortcut;   // "" when none
    TextWriteMode mode;
    bool repaintLock;          // BeginUpdate before the first write, EndUpdate exactly once on every path
    bool emptySelectionIsNoop; // Selection mode: with nothing selected the command does nothing
    ModifiedEffect modified;
    std::array<InputDialog, 3> dialogs;
    std::size_t dialogCount;  // Cancel on any of them ends the command with no change
    LineEditFunction apply;   // nullptr for N90: use MakeNumberedLines(answers[0], answers[1], answers[2])
    const char* coreFunction; // the function of LineEdits.h that does the work
};

// Every command, in menu order.
std::span<const LineEditCommand> LineEditCommands();
// The entry for an object name ("N62", "SortMnu"), or nullptr.
const LineEditCommand* FindLineEditCommand(std::string_view objectName);

} // namespace bq
