#pragma once
// The third code page detector: reads the text in each of the six pages (and as
// UTF-8 when it is valid UTF-8) and weighs each reading with a model of Russian
// text trained at build time: which character classes follow which, and where
// capitals stand. It says how sure it is and what else the text could be.
// Unlike the two older detectors it changes nothing itself.
#include "core/codepages/Recode.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

// What the detector can answer: the six pages in CodePage order, then UTF-8 and
// UTF-16 (the latter only with a byte-order mark).
enum class DetectedPage : std::uint8_t { Win1251, Dos866, Koi8R, Alt, Iso, Mac, Utf8, Utf16Le, Utf16Be };
inline constexpr int kDetectedPageCount = 9;

// The decision reads at most this much of the start of the text; the UTF-8
// check covers all of it.
inline constexpr std::size_t kDetectSampleLength = 64 * 1024;

// With this much confidence, opening a file trusts the verdict.
inline constexpr double kConfidentDetection = 0.95;

struct PageReading {
    DetectedPage page = DetectedPage::Win1251;
    double confidence = 0; // 0..1
    bool sameText = false; // reads the text exactly as the verdict does
};

struct CodePageDetection {
    DetectedPage page = DetectedPage::Win1251;
    // How likely reading the text in `page` gives the right text, 0..1. Pages that
    // read the text identically count together: their choice does not matter.
    double confidence = 1;
    // Every other page the detector weighed, most likely first. A page with
    // sameText set carries the verdict's confidence.
    std::vector<PageReading> alternatives;
    // Windows-1251 and Mac read the text identically (only а-ю and ASCII, say); the
    // verdict is Windows-1251 then.
    bool sameText = false;
    bool bom = false; // the text starts with a UTF-8 or UTF-16 byte-order mark
};

CodePageDetection DetectCodePage(std::string_view bytes);

// What the whole of a file says, gathered while reading it piece by piece.
struct WholeFileFacts {
    std::uint64_t size = 0;
    bool validUtf8 = false; // well-formed UTF-8 from start to end
    bool nonAscii = false;  // holds a byte 80-FF
};
// DetectCodePage of a file that is not held whole: `sample` is its start, at
// least kDetectSampleLength bytes of it (all of it when shorter). Gives what
// DetectCodePage gives for the whole file.
CodePageDetection DetectCodePageOfSample(std::string_view sample, const WholeFileFacts& facts);

// The six pages' own names ("WIN1251", "DOS866", ... as CodePageName), then
// "UTF-8", "UTF-16LE", "UTF-16BE".
const char* DetectedPageName(DetectedPage page);
// The same, with "UTF-8-BOM" for UTF-8 that starts with a byte-order mark.
std::string DetectionName(const CodePageDetection& d);

// The code page of a verdict, nullopt for UTF-8 and UTF-16.
std::optional<CodePage> AsCodePage(DetectedPage page);

// The text of a UTF-8 or UTF-16 verdict in Windows-1251 (byte-order mark dropped).
// nullopt when some character has no Windows-1251 byte or the bytes are not
// well-formed; `unfit` then counts the characters that do not fit.
std::optional<std::string> UnicodeToWin1251(std::string_view bytes, DetectedPage page, std::size_t& unfit);

} // namespace bq
