#pragma once
// Integer input typed by the user, read the way the classic StrToInt reads it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bq {

// Accepts leading blanks (spaces only), an optional "+" or "-", then either
// decimal digits within the 32-bit signed range, or a hexadecimal number
// introduced by "$", "x", "X", "0x" or "0X" (up to eight digits, taken as a
// 32-bit two's complement value: "$FFFFFFFF" is -1). Nothing may follow the
// digits, not even a blank. Returns nothing for anything else.
std::optional<int32_t> TryStrToInt(std::string_view text);

// "'<text>' is not a valid integer value", the message for a failed TryStrToInt.
std::string StrToIntErrorMessage(std::string_view text);

// The value, or the message above in `error` (and nothing returned).
std::optional<int32_t> StrToInt(std::string_view text, std::string& error);

} // namespace bq
