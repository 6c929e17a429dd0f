// libFuzzer target for the date picture formatter, the locale format converter,
// tag stripping and the macro file. Any input must give an answer, never a
// crash or a runaway.
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/text_tools_fuzz.cpp \
//       src/core/insertions/DatePicture.cpp src/core/html/HtmlText.cpp src/core/templates/Macros.cpp \
//       src/core/formats/TextLines.cpp src/core/textops/*.cpp src/core/codepages/*.cpp \
//       src/core/codec/*.cpp -o text_tools_fuzz
#include "core/html/HtmlText.h"
#include "core/insertions/DatePicture.h"
#include "core/templates/Macros.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    bq::DateTimeLocale locale = bq::EnglishDateTimeLocale();
    // The input as the locale's own pictures too, so that they may name each other.
    // Every expanding letter of the picture copies a whole locale picture, so these
    // are kept to a locale's length (64 bytes each): with pictures as long as half
    // the input, the output grew with the square of the input and a few inputs cost
    // a hundred times the rest.
    constexpr std::size_t kLocalePicture = 64;
    locale.shortDatePicture = std::string(text.substr(0, std::min(size / 2, kLocalePicture)));
    locale.longTimePicture = bq::PictureFromLocaleFormat(text.substr(size / 2, kLocalePicture));
    const bq::DateTimeParts when{2004, 2, 29, 23, 59, 58, 999};
    const std::string formatted = bq::FormatDateTime(text, when, locale);
    // Every picture character gives a bounded piece, locale pictures at most two levels deep.
    if (formatted.size() > 64 * (size + 1) * (size + 1)) std::abort();

    const std::string plain = bq::StripHtml(text);
    if (plain.size() > text.size() || plain.find('<') != std::string::npos) std::abort();

    // A ceiling far below the editor's keeps each input cheap (a result near it is
    // rebuilt once per macro) while inputs still reach it and are refused.
    constexpr std::size_t kMacroCeiling = 1 << 16;
    const auto filled = bq::ApplyMacros(text, bq::ParseMacros(text), "NOW", kMacroCeiling);
    if (filled && filled->size() > kMacroCeiling) std::abort();
    return 0;
}
