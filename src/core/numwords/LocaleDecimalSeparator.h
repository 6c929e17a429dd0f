#pragma once
// The decimal separator of a locale name ("ru_RU", "de_CH.UTF-8", "sr_RS@latin"),
// from a table of the common locale data rather than from the locales the system
// happens to have generated, so a name means the same on every machine.
#include <optional>
#include <string>
#include <string_view>

namespace bq {

// The separator as UTF-8 text; "." for C and POSIX (with or without a code set);
// nullopt for a name that is not a locale name or whose language is not known.
std::optional<std::string> LocaleDecimalSeparator(std::string_view name);

// The locale name that decides numbers in an environment, from the values of
// LC_ALL, LC_NUMERIC and LANG in that order of precedence (the first not empty);
// "C" when all are empty.
std::string NumericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang);

} // namespace bq
