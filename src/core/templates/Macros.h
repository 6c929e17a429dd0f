#pragma once
// The macro file (Macros/local.mcf) and filling a template in from it.
//
// One macro a line, "name=value", split at the first "=" and taken exactly (no
// blanks trimmed; the value may hold more "="). A line without "=" is not a
// macro. The value "$now" stands for the current date and time.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

struct Macro {
    std::string name;
    std::string value;
    bool operator==(const Macro&) const = default;
};

inline constexpr std::string_view kNowMacroValue = "$now";

// The macros of the file's bytes (CR LF, LF or CR lines), in file order.
std::vector<Macro> ParseMacros(std::string_view fileBytes);

// Applies the macros in order, each to the result of the ones before it: every
// occurrence of the name, case significant, left to right and not overlapping,
// becomes the value, and the inserted value is not scanned again by the same
// macro (X=XX turns X into XX). A value of exactly "$now" inserts `now`, the
// date and time already formatted with the date picture. An empty name changes
// nothing.
//
// Macros whose values hold their names can double the text line after line;
// when the result would pass maxSize bytes nothing is returned, so that such a
// file is refused instead of exhausting memory.
inline constexpr std::size_t kMaxMacroResult = std::size_t{16} << 20;
std::optional<std::string> ApplyMacros(std::string_view text, const std::vector<Macro>& macros,
                                       std::string_view now, std::size_t maxSize = kMaxMacroResult);

// What the user is told when ApplyMacros refuses (UTF-8).
inline constexpr std::string_view kMacroResultTooLarge =
    "Шаблон с подставленными макросами получается слишком большим. Проверьте файл макросов.";

// Whether any macro's value is "$now", so the caller formats the time only when needed.
bool UsesNow(const std::vector<Macro>& macros);

} // namespace bq
