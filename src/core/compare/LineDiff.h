#pragma once
// The differences between two texts, line by line and, within a changed line,
// word by word: the shortest edit script of Myers' O(ND) algorithm in linear
// space, with the usual shortcuts for long texts (lines are hashed once, the
// common head and tail are skipped, lines found nowhere in the other text are
// changed without a search, and a search that grows too costly settles for a
// good split instead of the best one).
//
// Lines are byte strings: Windows-1251 or, with DiffOptions::utf8, UTF-8 (which
// only matters for letter case). Whatever ends a line (or nothing) is part of it
// as far as the comparison is concerned.
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace bq {

enum class DiffBlanks {
    Exact,        // blanks count like any other byte
    IgnoreAmount, // a run of blanks equals any other run; blanks at the end are ignored
    IgnoreAll,    // blanks are ignored altogether
};

struct DiffOptions {
    bool ignoreCase = false; // Latin and Cyrillic letters, Ё included
    DiffBlanks blanks = DiffBlanks::Exact;
    bool utf8 = false; // the bytes are UTF-8, not Windows-1251
};

// One run of differences: `aCount` items of A from `a` stand where `bCount`
// items of B from `b` stand (either count may be 0, not both). Runs come in
// order and never touch: between two runs at least one item is the same.
struct DiffRun {
    std::size_t a = 0, aCount = 0;
    std::size_t b = 0, bCount = 0;
};

// Asked every so often; false stops the search.
using DiffKeepGoing = std::function<bool()>;

// The runs that turn the lines of A into those of B; nothing when `keepGoing`
// asked to stop.
std::optional<std::vector<DiffRun>> DiffLines(const std::vector<std::string_view>& a,
                                              const std::vector<std::string_view>& b, const DiffOptions& options,
                                              const DiffKeepGoing& keepGoing);
std::vector<DiffRun> DiffLines(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                               const DiffOptions& options = {});

// Whether two lines are the same under the options.
bool SameLine(std::string_view a, std::string_view b, const DiffOptions& options);

// The changed parts of two versions of one line, in bytes from the line's
// start (DiffRun::a, aCount in `a`; b, bCount in `b`). The line is cut into the
// words of plain text (runs of characters from '!' up, as the word moves of the
// editor take them), runs of blanks and line-break characters; a run covers
// whole words, and the blanks between two changed words belong to the change.
std::vector<DiffRun> DiffWords(std::string_view a, std::string_view b, const DiffOptions& options = {});

// The lines of a text with what ends each one (LF, CR LF, CR LF's pieces as they
// stand): the last line holds no break when the text does not end with one. A
// text of no bytes has no lines. For comparing files as patch sees them.
std::vector<std::string_view> SplitLinesKeepingBreaks(std::string_view text);

// The lines of a text as a document holds them, without their breaks (CR LF,
// LF or CR end a line); a break at the very end starts no further line.
std::vector<std::string_view> SplitDocumentLines(std::string_view text);

// Totals of a comparison: runs, lines of B added and lines of A removed (a
// changed line counts once each way).
struct DiffTotals {
    std::size_t runs = 0, added = 0, removed = 0;
};
DiffTotals CountDiff(const std::vector<DiffRun>& runs);

} // namespace bq
