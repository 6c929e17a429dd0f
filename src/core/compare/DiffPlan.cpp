/*
 * Turns a line diff of two texts into the ranges needed to mark them up. DiffLines finds the
 * differing runs; each run is split into lines paired by position and lines left over on one side,
 * and DiffWords then compares the paired lines. A stop request gives nullopt, not a partial plan.
 */
#include "core/compare/DiffPlan.h"

#include <algorithm>

namespace bq {

std::optional<DiffPlan> PlanDiff(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                                 const DiffOptions& options, const DiffKeepGoing& keepGoing, std::size_t maxParts) {
    std::optional<std::vector<DiffRun>> runs = DiffLines(a, b, options, keepGoing);
    if (!runs) return std::nullopt;
    DiffPlan plan;
    plan.runs = std::move(*runs);
    plan.totals = CountDiff(plan.runs);
    std::size_t parts = 0;
    bool tooMany = false;
    for (const DiffRun& r : plan.runs) {
        // With 5 lines in a and 3 in b, the first 3 pair up as changed and the last 2 of a go to
        // alone.
        const std::size_t pairs = std::min(r.aCount, r.bCount);
        if (pairs) {
            plan.a.changed.push_back({r.a, pairs});
            plan.b.changed.push_back({r.b, pairs});
        }
        if (r.aCount > pairs) plan.a.alone.push_back({r.a + pairs, r.aCount - pairs});
        if (r.bCount > pairs) plan.b.alone.push_back({r.b + pairs, r.bCount - pairs});
        for (std::size_t k = 0; k < pairs && !tooMany; ++k) {
            // Polled at k = 255, 511 and so on; k restarts with each run.
            if (keepGoing && k % 256 == 255 && !keepGoing()) return std::nullopt;
            for (const DiffRun& w : DiffWords(a[r.a + k], b[r.b + k], options)) {
                if (w.aCount) plan.a.parts.push_back({r.a + k, w.a, w.aCount});
                if (w.bCount) plan.b.parts.push_back({r.b + k, w.b, w.bCount});
                // Counts word runs, so one with words on both sides adds two parts but counts
                // once.
                ++parts;
            }
            tooMany = parts > maxParts;
        }
    }
    // Past the limit, word detail is dropped on both sides for the whole plan; line ranges and
    // totals stay complete, since the outer loop keeps going.
    if (tooMany) {
        plan.a.parts.clear();
        plan.b.parts.clear();
    }
    return plan;
}

} // namespace bq
