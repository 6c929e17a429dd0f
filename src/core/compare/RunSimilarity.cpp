#include "core/compare/RunSimilarity.h"

#include <algorithm>
#include <bit>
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

std::uint64_t RowByRowRunMatch(std::string_view s1, std::string_view s2) {
    if (s1.empty() || s2.empty()) return 0;
    std::vector<std::uint32_t> next(s2.size() + 1, 0), cur(s2.size() + 1, 0);
    for (std::size_t i = s1.size(); i-- > 0;) {
        FillRow(s1, s2, i, next.data(), cur.data());
        std::swap(next, cur);
    }
    return next[0];
}

// The count 64 cells at a time. Away from the last row and column the
// recurrence is that of the longest common subsequence, so neighbouring counts
// differ by 0 or 1 and a column of the table is a bit vector of those steps
// (Allison and Dix; Hyyrö). The last row and column are edges the table starts
// from: the last row counts the last character of S1 in what is left of S2,
// the last column the last character of S2 in what is left of S1. Each step
// along the top edge enters a column as the carry into its first bit.
//
// Bit k of a column stands for S1[L1-2-k] (the text read backwards, the last
// character left out); a 1 says the count does not grow at that row. Columns
// are taken for S2[L2-2] down to S2[0]. The texts swap roles freely: the count
// is the same both ways.
std::optional<std::uint64_t> MaxRunMatch(std::string_view s1, std::string_view s2,
                                         const RunMatchProgress& progress) {
    if (s1.empty() || s2.empty()) return 0;
    if (s1.size() + s2.size() >= UINT32_MAX) throw std::length_error("texts too long to compare");
    if (s1.size() > s2.size()) std::swap(s1, s2); // the shorter text makes the bit vectors
    const std::size_t l1 = s1.size(), l2 = s2.size();
    const std::uint64_t total = static_cast<std::uint64_t>(l1) * l2;
    const auto c1 = static_cast<unsigned char>(s1[l1 - 1]), c2 = static_cast<unsigned char>(s2[l2 - 1]);
    const std::size_t m = l1 - 1, words = (m + 63) / 64;

    // One match mask per byte S1 holds; bytes it lacks share a mask of zeros.
    std::vector<std::uint32_t> maskOf(256, 0);
    std::size_t masks = 1;
    for (std::size_t k = 0; k < m; ++k) {
        auto& slot = maskOf[static_cast<unsigned char>(s1[m - 1 - k])];
        if (slot == 0) slot = static_cast<std::uint32_t>(masks++);
    }
    std::vector<std::uint64_t> match(masks * words, 0);
    for (std::size_t k = 0; k < m; ++k)
        match[maskOf[static_cast<unsigned char>(s1[m - 1 - k])] * words + k / 64] |= std::uint64_t(1) << (k % 64);

    // The last column: the count grows at every row that holds c2.
    std::vector<std::uint64_t> column(words, 0);
    const std::uint64_t* const c2Mask = &match[maskOf[c2] * words];
    for (std::size_t w = 0; w < words; ++w)
        column[w] = ~c2Mask[w];
    // The top edge: its steps, one per column, and its count.
    std::uint64_t top = c2 == c1;
    std::vector<unsigned char> carries(l2 - 1);
    for (std::size_t q = 0; q + 1 < l2; ++q) {
        carries[q] = static_cast<unsigned char>(s2[l2 - 2 - q]) == c1;
        top += carries[q];
    }

    // Strips of the column small enough to stay in the nearest cache, each run
    // across every column, handing its carries on to the strip below.
    constexpr std::size_t kStrip = 256;
    constexpr std::uint64_t kCellsPerReport = std::uint64_t(1) << 22;
    std::uint64_t done = 0;
    for (std::size_t from = 0; from < words; from += kStrip) {
        const std::size_t to = std::min(words, from + kStrip);
        // The last character of S1 is a row of its own, counted with the strip.
        const std::uint64_t rows = std::min<std::uint64_t>((to - from) * 64, m - from * 64) + (to == words);
        const std::size_t columnsPerReport = static_cast<std::size_t>(std::max<std::uint64_t>(1, kCellsPerReport / rows));
        std::size_t untilReport = columnsPerReport;
        std::uint64_t* const v = column.data();
        for (std::size_t q = 0; q + 1 < l2; ++q) {
            const std::uint64_t* const pm = &match[maskOf[static_cast<unsigned char>(s2[l2 - 2 - q])] * words];
            std::uint64_t carry = carries[q];
            for (std::size_t w = from; w < to; ++w) {
                const std::uint64_t x = v[w], u = x & pm[w];
                const std::uint64_t sum = x + u;
                const std::uint64_t out = sum + carry;
                carry = (sum < x) | (out < sum);
                v[w] = out | (x & ~pm[w]);
            }
            carries[q] = static_cast<unsigned char>(carry);
            if (progress && --untilReport == 0) {
                untilReport = columnsPerReport;
                if (!progress(done + rows * (q + 1), total)) return std::nullopt;
            }
        }
        done += rows * l2;
    }
    if (progress && !progress(total, total)) return std::nullopt;
    std::uint64_t flat = 0; // rows where the count does not grow
    for (std::size_t w = 0; w < words; ++w) {
        const std::uint64_t bits = w + 1 < words || m % 64 == 0 ? column[w] : column[w] & ((std::uint64_t(1) << (m % 64)) - 1);
        flat += static_cast<std::uint64_t>(std::popcount(bits));
    }
    return top + (m - flat);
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
