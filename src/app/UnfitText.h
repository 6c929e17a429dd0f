#pragma once
// Text with characters that Windows-1251 has no byte for: the commands work on
// Windows-1251 bytes and refuse such text rather than change it behind the
// user's back; saving asks. This is the one error and the one description of it.
#include "core/codec/TextEncoding.h"

#include <QString>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bq {

// How many and which, for a message: "2 (é, ≠)". Up to ten characters are
// named; one that would not show (a control character, say) is named by its code.
QString DescribeUnfit(const UnfitChars& unfit);

// Raised by the editor operations when the text a command asked for holds such
// characters; the command guard shows it, and nothing has been changed yet.
struct UnfitTextError : std::runtime_error {
    explicit UnfitTextError(const UnfitChars& unfit);
};

// UTF-8 text as Windows-1251 bytes; throws UnfitTextError when a character does not
// fit. With `breaks` given every line break becomes `breaks`; `extra` is room for
// the bytes that adds (one per break at most) and for anything the caller appends.
std::string FittingCp1251(std::string_view utf8, std::string_view breaks = {}, std::size_t extra = 0);

} // namespace bq
