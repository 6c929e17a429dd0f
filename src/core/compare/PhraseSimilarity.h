#pragma once
// The phrase measure of how similar two texts are: the share of short phrases
// (runs of n characters, spaces, punctuation and line breaks included) of each
// text that occur anywhere in the other, ignoring letter case.
// Texts are Windows-1251 bytes.
#include "core/compare/RunSimilarity.h"

#include <optional>
#include <cstdint>
#include <string_view>

namespace bq {

// Defaults of the options "Длина фразы сравнения" (1..15) and the relevance
// threshold in percent (1..100).
inline constexpr int kDefaultRelevLen = 3;
inline constexpr int kDefaultRelevCompare = 40;

struct PhraseCounts {
    // Exact counts. They equal the 16-bit counters the measure was first written
    // with as long as those stay within 65535; larger texts do not wrap.
    std::uint64_t found = 0;
    std::uint64_t tried = 0;
};

// The phrases of length n of `a` (one per start position, none when `a` is
// shorter than n or n < 1), and how many of them occur in `b`.
PhraseCounts PhraseMatchCount(std::string_view a, std::string_view b, int n);

// For n = 1..maxLength the phrases of `a` looked up in `b` and those of `b` in
// `a`: found * 100 / tried, truncated. 0 when maxLength < 1, a text is empty or
// nothing was tried. Runs in time linear in the texts for each length (hash
// sets of the other text's phrases), not in the product of their lengths.
int PhraseSimilarity(int maxLength, std::string_view a, std::string_view b);
// The same reporting as it goes (a unit per character handled); nothing when
// `progress` asks to stop.
std::optional<int> PhraseSimilarity(int maxLength, std::string_view a, std::string_view b,
                                    const RunMatchProgress& progress);

} // namespace bq
