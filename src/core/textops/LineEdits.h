#pragma once
// The line and character edits of the "&Текст" menu ("Добавление", "Замена",
// "Удаление", "Сортировка") as pure functions. The command handlers read the
// editor, ask their parameters with InputQuery, call one of these and write the
// result back in the command's mode; LineEditCommands.h lists the commands with
// their dialogs, modes and functions.
//
//   N62  "Добавить символы справа"        AddRight             per line, repaint lock, modified set
//   N63  "Добавить символы слева"         AddLeft              per line, repaint lock, modified set
//   N76  "Обрамить текст"                 Frame                selection if any, else per line;
//                                                              repaint lock, modified set
//   N90  "Добавить последовательность"    MakeNumberedLines    AddLine at the end, repaint lock,
//                                                              modified not set
//   N94  "Удвоить каждый символ в тексте" DoubleChars          selection only (nothing without one),
//                                                              repaint lock, modified set by the write
//   N80  "Заменить все символы в тексте"  ReplaceCharsIgnoreCase  selection if any, else whole text;
//                                                              repaint lock, modified set
//   N83  "Удалить символы в тексте"       DeleteCharsIgnoreCase   selection if any, else whole text;
//                                                              repaint lock, modified set
//   N29  "Удалить строку в тексте"        DeleteStringRepeated selection if any, else whole text;
//                                                              modified set only by the selection write
//   DelSpaceEx "Удалить лишние пробелы"   CollapseSpaces       whole text, modified not set
//   DelSpace   "Удалить пробелы"          DeleteSpaces         whole text, repaint lock, modified not set
//   SortMnu  "Сортировать" (Ctrl+Alt+S)   SortLine             per line, modified not set
//   SortEx1  "Обратная сортировка"        SortLineDescending   per line, modified not set
//   ReversMnu "Реверс"                    ReverseLine          per line, modified not set
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

// N62, N63: the entered string after / before the line.
std::string AddRight(std::string_view line, std::string_view s);
std::string AddLeft(std::string_view line, std::string_view s);
// N76: left + text + right, once around the whole selection or around one line.
std::string Frame(std::string_view text, std::string_view left, std::string_view right);

// N90: one numbered line: the template, then "00" when k < 10, "0" when
// 10 <= k < 100, then k in decimal (k = 7 -> "file007", k = -3 -> "file00-3").
std::string NumberedLine(std::string_view tpl, int32_t k);
// How many lines start..end gives (0 when end < start).
int64_t NumberedLineCount(int32_t start, int32_t end);
// The lines for every k from start to end inclusive.
std::vector<std::string> NumberedLines(std::string_view tpl, int32_t start, int32_t end);

// N90 after its three dialogs: converts the start and then the end value; when
// one is not an integer, `error` holds "'<value>' is not a valid integer value"
// and `lines` is empty, and nothing may be added.
struct NumberedLinesResult {
    std::vector<std::string> lines;
    std::string error;
};
NumberedLinesResult MakeNumberedLines(std::string_view tpl, std::string_view startText,
                                      std::string_view endText);

// N94: the final text that writing the character pairs one after another gives:
// at each position p, two blanks advance p by two; otherwise the one or two
// characters at p are written and p advances by one. "abc" -> "abbcc".
// Linear time; write the result once, there is no need to replay the pieces.
std::string DoubleChars(std::string_view text);
// The pieces themselves, in writing order, for a caller that wants one
// undoable step per piece. Their concatenation is DoubleChars(text).
std::vector<std::string> DoubleCharPieces(std::string_view text);

// N80: every occurrence of `sought`, compared through the system upper case,
// replaced by `replacement` as typed; one pass; an empty `sought` changes nothing.
std::string ReplaceCharsIgnoreCase(std::string_view text, std::string_view sought,
                                   std::string_view replacement);
// N83: every occurrence of `sought`, compared the same way, deleted.
std::string DeleteCharsIgnoreCase(std::string_view text, std::string_view sought);
// N29: occurrences of s (case significant) deleted until none is left
// ("ab" from "xaabby" leaves "xy").
std::string DeleteStringRepeated(std::string_view text, std::string_view s);

// DelSpaceEx: blanks at the start and at the end dropped, every run of blanks made one.
std::string CollapseSpaces(std::string_view text);
// DelSpace: every blank (code 32) removed; tabs stay.
std::string DeleteSpaces(std::string_view text);

// SortMnu, SortEx1, ReversMnu: the characters of one line by ascending or
// descending byte value, or reversed.
std::string SortLine(std::string_view line);
std::string SortLineDescending(std::string_view line);
std::string ReverseLine(std::string_view line);

} // namespace bq
