#pragma once
// The differences between two files written out: the unified format that
// `patch` applies, and a word-by-word form for reading on a terminal.
#include "core/compare/LineDiff.h"

#include <string>
#include <string_view>
#include <vector>

namespace bq {

struct DiffHeader {
    std::string oldName, newName; // what follows "--- " and "+++ " (name, a tab, the time)
};

// The unified format with `context` unchanged lines around each change. Lines
// hold their breaks (SplitLinesKeepingBreaks); a last line without one is
// followed by "\ No newline at end of file". Empty when there are no runs.
std::string UnifiedDiff(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                        const std::vector<DiffRun>& runs, std::size_t context, const DiffHeader& header);

// How the word form marks what went and what came.
struct WordMarks {
    std::string delOpen, delClose, insOpen, insClose;
    std::string hunkOpen, hunkClose; // around "@@ ... @@" lines
    std::string headOpen, headClose; // around the "---" and "+++" lines
};
// "[-gone-]" and "{+new+}".
WordMarks PlainWordMarks();
// Red and green for terminals, no brackets.
WordMarks ColourWordMarks();

// Each hunk as the new text with the changed words of changed lines marked
// inside it; lines with no counterpart are marked whole.
std::string WordDiff(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                     const std::vector<DiffRun>& runs, std::size_t context, const DiffHeader& header,
                     const DiffOptions& options, const WordMarks& marks);

} // namespace bq
