#pragma once
// The two code page detectors: a quick guess from the first 40 bytes, and a
// whole-text detector that compares letter frequencies with Russian text.
#include "core/codepages/ByteMap.h"
#include "core/codepages/UpperHalf.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bq {

// ---------------------------------------------------------------- sample guess

inline constexpr std::size_t kGuessSampleLength = 40;
inline constexpr std::size_t kGuessMinimumLength = 5;
inline constexpr int kRecodeRowCount = 4; // 0 as is, 1 KOI8-R, 2 CP866, 3 ISO 8859-5

// Expected count of each byte 80-FF per 10,000 bytes of Russian Windows-1251 text.
extern const std::array<std::int32_t, 128> kReferenceHistogram;

// The table of a reading row 1..3 (entry i is the output for byte 80+i);
// row 0, reading the text as it is, is the identity.
const UpperHalfTable& RecodeRow(int row);

// Converts a text by a reading row (0..3; any other row leaves it as it is).
std::string RecodeByRow(std::string text, int row);

// How far the distribution of bytes 80-FF in `s` lies from kReferenceHistogram.
double HistogramDistance(std::string_view s);

// The reading row whose conversion of the first 40 bytes lies closest to
// Russian text; 0 for texts shorter than 5 bytes. Earlier rows win ties.
int GuessRow(std::string_view text);

// The text converted by GuessRow's row.
std::string GuessAndRecode(std::string text);

// ---------------------------------------------------------------- letter frequency

// Expected share of each Windows-1251 letter C0-FF among all bytes of a text.
extern const std::array<float, 64> kLetterFrequency;

// A detector alphabet: 64 bytes in the order А, а, Б, б, ... Я, я.
struct DetectorAlphabet {
    const char* name; // "win", "koi", "iso", "dos"
    std::array<unsigned char, 64> bytes;
};
inline constexpr int kDetectorAlphabetCount = 4;
const DetectorAlphabet& GetDetectorAlphabet(int index);

// The letter-frequency verdict: the text is translated from alphabet `source`
// to alphabet `target`. Both 0 ("win" to "win") when nothing beat the text as it is.
struct FrequencyVerdict {
    int target = 0;
    int source = 0;
    bool Changes() const { return target != source; }
    friend bool operator==(const FrequencyVerdict&, const FrequencyVerdict&) = default;
};

// Identity, then map[source byte s] = target byte s for s = 0..63.
ByteMap DetectorAlphabetMap(int target, int source);

// Occurrences of each byte value.
using ByteCounts = std::array<std::uint64_t, 256>;
ByteCounts CountBytes(std::string_view text);

// The score of a text from its byte counts and length n > 0: the sum over the
// 64 letters of (count / n - expected share) squared, summed in single precision.
float LetterFrequencyScore(const ByteCounts& counts, std::size_t n);

// Picks the candidate (target outer, source inner, 0..3 each, twelve in all)
// that scores strictly lowest, earlier candidates winning ties. Reads the text
// once. An empty text gives "win" to "win".
FrequencyVerdict ChooseByLetterFrequency(std::string_view text);

// "SRC->DST", e.g. "win->koi".
std::string FrequencyVerdictText(FrequencyVerdict v);

// The main window's caption after a run: "Brisquill QV 1.34 - win ->koi".
std::string FrequencyCaption(FrequencyVerdict v);

struct LetterFrequencyResult {
    std::string text; // the whole text to write back (unchanged when the verdict changes nothing)
    FrequencyVerdict verdict;
    std::string caption; // FrequencyCaption(verdict)
};

// The letter-frequency detector over a whole text. nullopt for an empty text:
// then nothing changes, not even the caption.
std::optional<LetterFrequencyResult> DetectByLetterFrequency(std::string text);

} // namespace bq
