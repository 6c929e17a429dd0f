#pragma once
// The ready-made texts of the Insert menu: special characters and smileys.
#include <array>
#include <string_view>

namespace bq {

enum class SpecialChar { Copyright, Registered, TradeMark, PlusMinus, PerMille, Numero, Section, Pilcrow };

// The character as its one Windows-1251 byte ("©" is A9), never an entity.
std::string_view SpecialCharText(SpecialChar c);

// The smileys in menu order; each item inserts exactly its caption.
inline constexpr std::array<std::string_view, 11> kSmileys = {
    ":)", ":)))", ":(", ":(((", ":-)", ":-(", ":-\\", ";o)", ";oD", ">;-}", ">;-{",
};

} // namespace bq
