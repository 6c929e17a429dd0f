#pragma once
// The mailto: address that hands the document to the user's mail program.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bq {

// Longest address handed over. The address travels as one command-line argument
// to the mail program, which Linux caps at 128 KiB; half of that leaves room for
// the programs in between. A Cyrillic letter takes six characters (%D0%B0), so this
// carries about 10,000 Russian letters.
constexpr std::size_t kMailtoMaxLength = 64 * 1024;

// "mailto:?subject=...&body=..." with `text` (Windows-1251 bytes) as the body,
// percent-encoded UTF-8, every line break sent as %0D%0A; the subject only when
// given, and "mailto:" alone when both are empty. nullopt when the address would
// be longer than maxLength: the text is never cut short.
std::optional<std::string> MailtoUrl(std::string_view text, std::string_view subject = {},
                                     std::size_t maxLength = kMailtoMaxLength);

} // namespace bq
