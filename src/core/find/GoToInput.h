#pragma once
// The number typed into "На строку" and "На символ".
#include <optional>
#include <string_view>

namespace bq {

// The typed text read as a whole number (as StrToInt reads it: leading spaces, a sign,
// decimal or "$"/"0x" hexadecimal, within 32 bits) and brought within [lowest, highest]
// the way the editor brings a caret position within the text. Nothing when the text is
// not such a number ("Неверный номер!" / "Неверная позиция!"). A `highest` below
// `lowest` counts as `lowest`.
std::optional<int> GoToTarget(std::string_view typed, int lowest, int highest);

} // namespace bq
