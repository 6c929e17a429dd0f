#include "core/compare/RunSimilarity.h"

#include <algorithm>
#include <stdexcept>

namespace bq {

namespace {

// Fills row i (0-based `i`, cur[0..L2], cur[L2] a zero sentinel) from row i+1
// (`next`, all zeros past the last row of S1).
void FillRow(std::string_view s1, std::string_view s2, std::size_t i, const std::uint32_t* next,
             std::uint32_t* cur) {
    const std::size_t l1 = s1.size(), l2 = s2.size();
    const bool lastRow = i + 1 == l1;
    const char c = s1[i];
    cur[l2] = 0;
    for (std::size_t j = l2; j-- > 0;) {
        if (c == s2[j]) {
            if (!lastRow && j + 1 < l2)
                cur[j] = 1 + next[j + 1];
            else
                cur[j] = 1 + std::max(next[j], cur[j + 1]); // the terms past an end are zero
        } else {
            cur[j] = std::max({next[j + 1], next[j], cur[j + 1]});
        }
    }
}

} // namespace

RunMatchTable::RunMatchTable(std::string_view s1, std::string_view s2) : l1_(s1.size()), l2_(s2.size()) {
    if (l1_ == 0 || l2_ == 0) return;
    const std::size_t width = l2_ + 1;
    cells_.assign((l1_ + 1) * width, 0); // one zero row past the end of S1
    for (std::size_t i = l1_; i-- > 0;)
        FillRow(s1, s2, i, &cells_[(i + 1) * width], &cells_[i * width]);
}

std::uint32_t RunMatchTable::MaxRunMatch(std::size_t i, std::size_t j) const {
    if (i < 1 || i > l1_ || j < 1 || j > l2_) throw std::out_of_range("position outside the texts");
    return cells_[(i - 1) * (l2_ + 1) + (j - 1)];
}

std::uint64_t MaxRunMatch(std::string_view s1, std::string_view s2) {
    return *MaxRunMatch(s1, s2, RunMatchProgress());
}

std::optional<std::uint64_t> MaxRunMatch(std::string_view s1, std::string_view s2,
                                         const RunMatchProgress& progress) {
    if (s1.empty() || s2.empty()) return 0;
    if (s1.size() + s2.size() >= UINT32_MAX) throw std::length_error("texts too long to compare");
    const std::uint64_t total = static_cast<std::uint64_t>(s1.size()) * s2.size();
    // Rows between two reports: a few milliseconds of work, at least one row.
    constexpr std::uint64_t kCellsPerReport = 1u << 22;
    const std::size_t rowsPerReport = static_cast<std::size_t>(std::max<std::uint64_t>(1, kCellsPerReport / s2.size()));
    std::vector<std::uint32_t> next(s2.size() + 1, 0), cur(s2.size() + 1, 0);
    std::size_t untilReport = rowsPerReport;
    for (std::size_t i = s1.size(); i-- > 0;) {
        FillRow(s1, s2, i, next.data(), cur.data());
        std::swap(next, cur);
        if (progress && --untilReport == 0 && i > 0) {
            untilReport = rowsPerReport;
            if (!progress(static_cast<std::uint64_t>(s1.size() - i) * s2.size(), total)) return std::nullopt;
        }
    }
    if (progress && !progress(total, total)) return std::nullopt;
    return next[0];
}

double RunSimilarity(std::string_view s1, std::string_view s2) {
    if (s1.empty() || s2.empty()) return 0;
    return 2.0 * static_cast<double>(MaxRunMatch(s1, s2)) / static_cast<double>(s1.size() + s2.size());
}

int RunSimilarityPercent(std::string_view s1, std::string_view s2) {
    return *RunSimilarityPercent(s1, s2, RunMatchProgress());
}

std::optional<int> RunSimilarityPercent(std::string_view s1, std::string_view s2, const RunMatchProgress& progress) {
    if (s1.empty() || s2.empty()) return 0;
    const std::optional<std::uint64_t> m = MaxRunMatch(s1, s2, progress);
    if (!m) return std::nullopt;
    return static_cast<int>(200 * *m / (s1.size() + s2.size()));
}

} // namespace bq
