/*
 * Holds one constant row for each LineEdit value and hands the rows out as a list or by id. A row
 * joins the way the text is read and written with an Apply function, which unpacks the answers for
 * the matching edit in LineEdits.h. The id serves directly as the array index, so the rows must
 * stand in the order of the enumeration; a value inserted in one place needs its row at the same
 * place in the other.
 */
#include "core/textops/LineEditTable.h"

#include "core/textops/LineEdits.h"

namespace bq {

namespace {

using Answers = std::span<const std::string>;

// clang-format off
std::string ApplyAddRight(std::string_view t, Answers a)        { return AddRight(t, a[0]); }
// Reads its answer by position without checking the span, so the caller has to pass as many
// answers as the row states.
std::string ApplyAddLeft(std::string_view t, Answers a)         { return AddLeft(t, a[0]); }
// Answer 0 goes to the left of the text, answer 1 to the right.
std::string ApplyFrame(std::string_view t, Answers a)           { return Frame(t, a[0], a[1]); }
// The row asks for no answers; the unnamed parameter only keeps the common signature.
std::string ApplyDoubleChars(std::string_view t, Answers)       { return DoubleChars(t); }
std::string ApplyReplace(std::string_view t, Answers a)         { return ReplaceCharsIgnoreCase(t, a[0], a[1]); }
std::string ApplyDelete(std::string_view t, Answers a)          { return DeleteCharsIgnoreCase(t, a[0]); }
std::string ApplyDeleteString(std::string_view t, Answers a)    { return DeleteStringRepeated(t, a[0]); }
std::string ApplyCollapseSpaces(std::string_view t, Answers)    { return CollapseSpaces(t); }
std::string ApplyDeleteSpaces(std::string_view t, Answers)      { return DeleteSpaces(t); }
std::string ApplySort(std::string_view t, Answers)              { return SortLine(t); }
std::string ApplySortDescending(std::string_view t, Answers)    { return SortLineDescending(t); }
std::string ApplyReverse(std::string_view t, Answers)           { return ReverseLine(t); }

using M = TextWriteMode;
using E = ModifiedEffect;

using L = LineEdit;

// id, mode, repaint lock, empty selection is a no-op, modified, answers, function
const LineEditCommand kCommands[] = {
    {L::AddRight, M::PerLine, true, false, E::Set, 1, ApplyAddRight},
    {L::AddLeft, M::PerLine, true, false, E::Set, 1, ApplyAddLeft},
    {L::Frame, M::SelectionElsePerLine, true, false, E::Set, 2, ApplyFrame},
    {L::NumberedLines, M::AppendLines, true, false, E::NotSet, 3, nullptr},
    {L::DoubleChars, M::Selection, true, true, E::ByWrite, 0, ApplyDoubleChars},
    {L::ReplaceChars, M::SelectionElseWholeText, true, false, E::Set, 2, ApplyReplace},
    {L::DeleteChars, M::SelectionElseWholeText, true, false, E::Set, 1, ApplyDelete},
    {L::DeleteString, M::SelectionElseWholeText, false, false, E::ByWrite, 1, ApplyDeleteString},
    {L::CollapseSpaces, M::WholeText, false, false, E::NotSet, 0, ApplyCollapseSpaces},
    {L::DeleteSpaces, M::WholeText, true, false, E::NotSet, 0, ApplyDeleteSpaces},
    {L::Sort, M::PerLine, false, false, E::NotSet, 0, ApplySort},
    {L::SortDescending, M::PerLine, false, false, E::NotSet, 0, ApplySortDescending},
    {L::Reverse, M::PerLine, false, false, E::NotSet, 0, ApplyReverse},
};
// clang-format on

} // namespace

// The rows live as long as the program, so callers may keep the span or references into it.
std::span<const LineEditCommand> LineEditCommands() {
    return kCommands;
}

// LineEdit::Sort has the value 10 and finds its row at index 10. The id stored in the row isn't
// compared, and a value outside the enumeration would read past the table.
const LineEditCommand& LineEditCommandOf(LineEdit id) {
    return kCommands[static_cast<std::size_t>(id)];
}

} // namespace bq
