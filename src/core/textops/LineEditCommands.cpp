/*
 * Describes each edit command as one constant row and offers the rows as a list or by object name.
 * Nothing is edited or shown here: the code that runs a command shows the row's dialogs, collects
 * the answers in order, reads the text as the mode says and passes both to the row's function. The
 * small Apply functions give the edits of LineEdits.h, whose parameters differ, the one signature
 * that a row can store. Answers are matched to parameters by position alone, so the dialogs of a
 * row and its Apply function must change together.
 */
#include "core/textops/LineEditCommands.h"

#include "core/textops/LineEdits.h"

namespace bq {

namespace {

using Answers = std::span<const std::string>;

// clang-format off
std::string ApplyAddRight(std::string_view t, Answers a)        { return AddRight(t, a[0]); }
// Reads a[0] directly, so the caller must supply at least the number of answers given by the row's
// dialog count, here one.
std::string ApplyAddLeft(std::string_view t, Answers a)         { return AddLeft(t, a[0]); }
// The first dialog asks for the left part and the second for the right; swapping the dialogs in
// the row would swap the two ends of the frame.
std::string ApplyFrame(std::string_view t, Answers a)           { return Frame(t, a[0], a[1]); }
// Takes the answers only to fit the signature and ignores them, so an empty span is enough.
std::string ApplyDoubleChars(std::string_view t, Answers)       { return DoubleChars(t); }
// a[0] is the sought text and a[1] its replacement, in the order of the row's two dialogs. An
// empty second answer is passed on as an empty replacement.
std::string ApplyReplace(std::string_view t, Answers a)         { return ReplaceCharsIgnoreCase(t, a[0], a[1]); }
std::string ApplyDelete(std::string_view t, Answers a)          { return DeleteCharsIgnoreCase(t, a[0]); }
std::string ApplyDeleteString(std::string_view t, Answers a)    { return DeleteStringRepeated(t, a[0]); }
// Its row uses the whole-text mode, so t holds all lines together and a selection plays no part.
std::string ApplyCollapseSpaces(std::string_view t, Answers)    { return CollapseSpaces(t); }
std::string ApplyDeleteSpaces(std::string_view t, Answers)      { return DeleteSpaces(t); }
// Its row works line by line, so each call sees a single line; the order of the lines themselves
// doesn't change.
std::string ApplySort(std::string_view t, Answers)              { return SortLine(t); }
std::string ApplySortDescending(std::string_view t, Answers)    { return SortLineDescending(t); }
std::string ApplyReverse(std::string_view t, Answers)           { return ReverseLine(t); }

constexpr const char* kAddPrompt = "Введите символы для добавления...";
// Caption shared by the three dialogs of one command. Their initial answers "file", "0" and "10",
// accepted unchanged, make eleven lines from file000 to file010.
constexpr const char* kSequence = "Добавление последовательности";
// Fills the unused dialog places. Its three pointers are null, so a reader of a row must stop at
// the dialog count and not walk the whole array.
constexpr InputDialog kNone{};
constexpr std::array<InputDialog, 3> kNoDialogs{kNone, kNone, kNone};

using M = TextWriteMode;
using E = ModifiedEffect;

// submenu, caption, object, handler, shortcut,
// mode, repaint lock, empty selection is a no-op, modified, dialogs, dialog count, function, function name
const LineEditCommand kCommands[] = {
    {"Добавление", "Добавить символы справа", "N62", "N62Click", "",
     M::PerLine, true, false, E::Set,
     {{{"Добавление справа", kAddPrompt, ""}, kNone, kNone}}, 1,
     ApplyAddRight, "AddRight"},
    {"Добавление", "Добавить символы слева", "N63", "N63Click", "",
     M::PerLine, true, false, E::Set,
     {{{"Добавление слева", kAddPrompt, ""}, kNone, kNone}}, 1,
     ApplyAddLeft, "AddLeft"},
    {"Добавление", "Обрамить текст", "N76", "N76Click", "",
     M::SelectionElsePerLine, true, false, E::Set,
     {{{"Обрамление текста", "Введите символы для обрамления слева", ""},
       {"Обрамление текста", "Введите символы для обрамления справа", ""},
       kNone}}, 2,
     ApplyFrame, "Frame"},
    {"Добавление", "Добавить последовательность", "N90", "N90Click", "",
     M::AppendLines, true, false, E::NotSet,
     {{{kSequence, "Введите шаблон...", "file"},
       {kSequence, "Введите начальное значение...", "0"},
       {kSequence, "Введите конечное значение...", "10"}}}, 3,
     nullptr, "MakeNumberedLines"},
    {"Добавление", "Удвоить каждый символ в тексте", "N94", "N94Click", "",
     M::Selection, true, true, E::ByWrite,
     kNoDialogs, 0,
     ApplyDoubleChars, "DoubleChars"},
    {"Замена", "Заменить все символы в тексте", "N80", "N80Click", "",
     M::SelectionElseWholeText, true, false, E::Set,
     {{{"Замена символов", "Введите символы, которые заменяем...", ""},
       {"Замена символов", "Введите символы, на которые заменяем...", ""},
       kNone}}, 2,
     ApplyReplace, "ReplaceCharsIgnoreCase"},
    {"Удаление", "Удалить символы в тексте", "N83", "N83Click", "",
     M::SelectionElseWholeText, true, false, E::Set,
     {{{"Удаление символов", "Введите символы, которые удаляем...", ""}, kNone, kNone}}, 1,
     ApplyDelete, "DeleteCharsIgnoreCase"},
    {"Удаление", "Удалить строку в тексте", "N29", "N29Click", "",
     M::SelectionElseWholeText, false, false, E::ByWrite,
     {{{"Удаление строки", "Введите удаляемую строку...", ""}, kNone, kNone}}, 1,
     ApplyDeleteString, "DeleteStringRepeated"},
    {"Удаление", "Удалить лишние пробелы", "DelSpaceEx", "DelSpaceExClick", "",
     M::WholeText, false, false, E::NotSet,
     kNoDialogs, 0,
     ApplyCollapseSpaces, "CollapseSpaces"},
    {"Удаление", "Удалить пробелы", "DelSpace", "DelSpaceClick", "",
     M::WholeText, true, false, E::NotSet,
     kNoDialogs, 0,
     ApplyDeleteSpaces, "DeleteSpaces"},
    {"Сортировка", "Сортировать", "SortMnu", "SortMnuClick", "Ctrl+Alt+S",
     M::PerLine, false, false, E::NotSet,
     kNoDialogs, 0,
     ApplySort, "SortLine"},
    {"Сортировка", "Обратная сортировка", "SortEx1", "SortEx1Click", "",
     M::PerLine, false, false, E::NotSet,
     kNoDialogs, 0,
     ApplySortDescending, "SortLineDescending"},
    {"Сортировка", "Реверс", "ReversMnu", "ReversMnuClick", "",
     M::PerLine, false, false, E::NotSet,
     kNoDialogs, 0,
     ApplyReverse, "ReverseLine"},
};
// clang-format on

} // namespace

// The span covers a static array, so it stays valid for the whole run and takes its length from
// the table: a new row needs no count to be updated.
std::span<const LineEditCommand> LineEditCommands() {
    return kCommands;
}

// Compares the full name, case included, from the first row on, so "n62" doesn't find "N62". Were
// a name entered twice, the earlier row would win. The pointer leads into the static table and
// must not be freed.
const LineEditCommand* FindLineEditCommand(std::string_view objectName) {
    for (const auto& c : kCommands)
        if (objectName == c.objectName) return &c;
    return nullptr;
}

} // namespace bq
