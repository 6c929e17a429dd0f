#pragma once
// What the compare split marks in its two panes: the lines only one text has,
// the lines that changed (paired in order within a run of differences) and,
// inside each changed pair, the words that differ.
#include "core/compare/LineDiff.h"

#include <optional>
#include <vector>

namespace bq {

struct LineSpan {
    std::size_t first = 0, count = 0;
};
// Bytes [start, start + length) of line `line`.
struct TextSpan {
    std::size_t line = 0, start = 0, length = 0;
};

struct PaneMarks {
    std::vector<LineSpan> alone;   // lines the other text lacks: removed in A, added in B
    std::vector<LineSpan> changed; // lines paired with a different line of the other text
    std::vector<TextSpan> parts;   // the changed words of changed lines
};

struct DiffPlan {
    std::vector<DiffRun> runs;
    PaneMarks a, b;
    DiffTotals totals;
};

// Past this many changed words in all the plan gives the changed lines only:
// a screen of marks is read, a million of them is not.
inline constexpr std::size_t kMaxMarkedParts = 50000;

// Nothing when `keepGoing` asked to stop.
std::optional<DiffPlan> PlanDiff(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                                 const DiffOptions& options, const DiffKeepGoing& keepGoing = {},
                                 std::size_t maxParts = kMaxMarkedParts);

} // namespace bq
