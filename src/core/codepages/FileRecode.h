#pragma once
// Converting whole files between the six Cyrillic pages and UTF-8, piece by
// piece, for the command line. UTF-8 is read and written by character, each
// page by the Unicode character of every byte (PageChars), so a repaired file
// holds exactly the text the page meant. Between two 8-bit pages a character
// the target lacks goes as the coding window would convert it.
#include "core/codepages/DetectCodePage.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bq {

// A page name as the command line takes it: every name ParseCodePage takes, and
// "UTF-8" (or "UTF8"), in any letter case. UTF-16 is not a name it takes.
std::optional<DetectedPage> ParseFilePage(std::string_view name);

// Converts a stream of bytes from one encoding to another (only the six pages
// and UTF-8). Pieces may cut a UTF-8 character anywhere.
class PageConverter {
public:
    PageConverter(DetectedPage from, DetectedPage to);

    // Appends the conversion of `piece` to `out`.
    void Convert(std::string_view piece, std::string& out);
    // After the last piece; false when something could not be converted (then
    // `out` must not be used as the file's new text).
    bool Finish(std::string& out);

    // Characters of a UTF-8 source that the target page has no byte for.
    std::size_t Unfit() const { return unfit_; }
    char32_t FirstUnfit() const { return firstUnfit_; }
    // Bytes of a UTF-8 source that are not well-formed UTF-8.
    std::size_t Malformed() const { return malformed_; }

private:
    DetectedPage from_, to_;
    std::string carry_; // a UTF-8 character cut at the end of the previous piece
    bool first_ = true; // a UTF-8 byte-order mark is dropped from the start
    std::size_t unfit_ = 0, malformed_ = 0;
    char32_t firstUnfit_ = 0;
};

// The whole conversion at once (tests, small texts). nullopt when something
// could not be converted.
std::optional<std::string> ConvertPage(std::string_view bytes, DetectedPage from, DetectedPage to);

} // namespace bq
