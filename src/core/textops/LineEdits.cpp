/*
 * Computes the new text for each line and character edit as a pure function: views go in, a new
 * string comes out and the source is never changed. Adding, framing, numbering, pair writing and
 * the removal of spaces are done here, while replacing, collapsing, sorting and reversing are
 * handed to TStringCollection. Numbering runs in stages: MakeNumberedLines parses the two bounds,
 * NumberedLines walks the range and NumberedLine formats each entry.
 */
#include "core/textops/LineEdits.h"

#include "core/textops/IntegerParse.h"
#include "core/textops/StringCollection.h"

#include <algorithm>

namespace bq {

std::string AddRight(std::string_view line, std::string_view s) {
    std::string out;
    out.reserve(line.size() + s.size());
    out.append(line).append(s);
    return out;
}

std::string AddLeft(std::string_view line, std::string_view s) {
    std::string out;
    out.reserve(line.size() + s.size());
    out.append(s).append(line);
    return out;
}

// The parts are added once around whatever is passed in: a selection of several lines gets one
// frame, while a caller going line by line frames each line.
std::string Frame(std::string_view text, std::string_view left, std::string_view right) {
    std::string out;
    out.reserve(left.size() + text.size() + right.size());
    out.append(left).append(text).append(right);
    return out;
}

// Pads to three digits by hand: 7 gives "007", 42 gives "042", and numbers from 100 on are written
// as they are, so 1000 takes four.
std::string NumberedLine(std::string_view tpl, int32_t k) {
    std::string out(tpl);
    if (k < 10)
        out += "00";
    else if (k < 100)
        out += "0";
    out += std::to_string(k);
    return out;
}

int64_t NumberedLineCount(int32_t start, int32_t end) {
    // Widened before the subtraction, because the full 32-bit range holds 2^32 numbers. A reversed
    // range counts as empty, and both ends are included: 0 to 10 gives 11.
    return end < start ? 0 : int64_t{end} - int64_t{start} + 1;
}

std::vector<std::string> NumberedLines(std::string_view tpl, int32_t start, int32_t end) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(NumberedLineCount(start, end)));
    // 64-bit counter: an end value of INT32_MAX must not wrap around.
    for (int64_t k = start; k <= end; ++k)
        lines.push_back(NumberedLine(tpl, static_cast<int32_t>(k)));
    return lines;
}

NumberedLinesResult MakeNumberedLines(std::string_view tpl, std::string_view startText,
                                      std::string_view endText) {
    NumberedLinesResult r;
    // The start is parsed first and a failure returns at once, so with two bad bounds the error
    // names the start.
    const auto start = StrToInt(startText, r.error);
    if (!start) return r;
    const auto end = StrToInt(endText, r.error);
    if (!end) return r;
    r.lines = NumberedLines(tpl, *start, *end);
    return r;
}

namespace {

// Calls piece(s) for every piece the pair-writing walk writes.
template <typename F> void ForEachPairPiece(std::string_view text, F piece) {
    // The pieces overlap, as the walk moves on by one character after writing two: "abc" gives
    // "ab", "bc", "c". Two spaces at the current place are skipped together and write nothing, so
    // "a  b" gives "a " and "b".
    std::size_t p = 0;
    while (p < text.size()) {
        if (p + 1 < text.size() && text[p] == ' ' && text[p + 1] == ' ') {
            p += 2;
            continue;
        }
        // The last character has no successor, so its piece is cut to one character.
        piece(text.substr(p, std::min<std::size_t>(2, text.size() - p)));
        ++p;
    }
}

} // namespace

std::string DoubleChars(std::string_view text) {
    std::string out;
    // Each position adds at most two characters, so this is an upper limit and the string never
    // has to grow.
    out.reserve(text.size() * 2);
    ForEachPairPiece(text, [&](std::string_view s) { out.append(s); });
    return out;
}

// Uses the same walk as DoubleChars, so the pieces joined in order equal its result.
std::vector<std::string> DoubleCharPieces(std::string_view text) {
    std::vector<std::string> pieces;
    pieces.reserve(text.size());
    ForEachPairPiece(text, [&](std::string_view s) { pieces.emplace_back(s); });
    return pieces;
}

std::string ReplaceCharsIgnoreCase(std::string_view text, std::string_view sought,
                                   std::string_view replacement) {
    return TStringCollection::ReplaceAll(text, sought, replacement, CaseRule::IgnoreSystem);
}

std::string DeleteCharsIgnoreCase(std::string_view text, std::string_view sought) {
    // Deletion is a replacement by nothing, so it matches by the same case rule as
    // ReplaceCharsIgnoreCase.
    return TStringCollection::ReplaceAll(text, sought, {}, CaseRule::IgnoreSystem);
}

std::string DeleteStringRepeated(std::string_view text, std::string_view s) {
    return TStringCollection::DeleteRepeated(text, s);
}

std::string CollapseSpaces(std::string_view text) {
    return TStringCollection::CollapseChar(text, ' ');
}

// Drops the space character alone; tabs and line breaks stay, so the lines of a whole text aren't
// joined.
std::string DeleteSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string SortLine(std::string_view line) {
    return TStringCollection::SortChars(line);
}
std::string SortLineDescending(std::string_view line) {
    return TStringCollection::SortCharsDescending(line);
}
std::string ReverseLine(std::string_view line) {
    return TStringCollection::ReverseChars(line);
}

} // namespace bq
