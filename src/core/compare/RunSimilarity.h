#pragma once
// The run measure of how similar two texts are: the characters matched by an
// alignment that follows runs of equal bytes and, between runs, skips a
// character of either text or of both, whichever leads to the most matches.
// When a run reaches the last character of one text while the other goes on,
// that last character is matched again against the rest of the other text, so
// it can be counted more than once; the measure includes such counts.
//
// With S1, S2 the texts and L1, L2 their lengths, the count at 1-based
// positions (i, j) is
//   S1[i] == S2[j], i < L1 and j < L2:  1 + M(i+1, j+1)
//   S1[i] == S2[j] at the end of a text: 1 + max(M(i+1, j) if i < L1, M(i, j+1) if j < L2)
//   S1[i] != S2[j]:                      max(M(i+1, j+1), M(i+1, j), M(i, j+1)), each where it exists
// (absent terms count 0), computed as a table from the ends of the texts back,
// so every text length is defined, not only up to 255 characters. Time is
// L1 * L2 cells, counted 64 at a time; memory a bit per character of the
// shorter text for each distinct byte it holds, or the whole table on request.
// Texts are Windows-1251 bytes, compared byte for byte.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace bq {

// Every count M(i, j) of two texts (L1 * L2 entries of 4 bytes: meant for
// inspecting short texts).
class RunMatchTable {
public:
    RunMatchTable(std::string_view s1, std::string_view s2);
    // 1-based positions, 1 <= i <= L1, 1 <= j <= L2; throws std::out_of_range otherwise.
    std::uint32_t MaxRunMatch(std::size_t i, std::size_t j) const;

private:
    std::size_t l1_, l2_;
    std::vector<std::uint32_t> cells_; // row i-1 holds M(i, 1..L2)
};

// M(1, 1), the count over the whole texts; 0 when either is empty. Counted 64
// cells at a time (tens of billions of cells a second).
std::uint64_t MaxRunMatch(std::string_view s1, std::string_view s2);
// The same count from the table filled row by row, a cell at a time: the plain
// form the fast count is checked and measured against.
std::uint64_t RowByRowRunMatch(std::string_view s1, std::string_view s2);

// The count is L1 * L2 cells, so beyond this many the caller should show
// progress and offer to stop.
inline constexpr std::uint64_t kRunMatchQuietCells = 4'000'000'000;

// Told the table cells done so far and the total (L1 * L2) every few million
// cells and once at the end; returning false stops the count.
using RunMatchProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// MaxRunMatch reporting to `progress` (may be empty); nothing when it asked to stop.
std::optional<std::uint64_t> MaxRunMatch(std::string_view s1, std::string_view s2,
                                         const RunMatchProgress& progress);

// 2 * M(1, 1) / (L1 + L2): 1 for identical texts, above 1 possible through the
// double counting; 0 when either text is empty.
double RunSimilarity(std::string_view s1, std::string_view s2);

// RunSimilarity * 100 truncated, in exact integer arithmetic (a 29% result is
// never shown as 28 through rounding of the quotient).
int RunSimilarityPercent(std::string_view s1, std::string_view s2);
std::optional<int> RunSimilarityPercent(std::string_view s1, std::string_view s2, const RunMatchProgress& progress);

} // namespace bq
