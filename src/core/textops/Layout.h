#pragma once
// Keyboard layout repair and transliteration between the Latin and the Russian
// alphabet. All four functions work byte by byte, without looking at the
// neighbouring bytes; bytes outside their tables are copied.
//
// Commands, all in selection mode (written even when the selection is empty):
//   "Клавиатура", "&Eng - Rus" (Ctrl+Alt+E)  -> SwapLayoutToRussian
//   "Клавиатура", "&Rus - Eng" (Ctrl+Alt+R)  -> SwapLayoutToLatin
//   "Транслитерация", "В латиницу"           -> TranslitToLatin
//   "Транслитерация", "В кириллицу"          -> TranslitToCyrillic
#include <string>
#include <string_view>

namespace bq {

// Latin-layout key characters (letters and " ' , . : ; < > [ ] ` { } ~) become
// the Russian letters of the same keys; everything else, Cyrillic included, is
// copied. Same length.
std::string SwapLayoutToRussian(std::string_view text);
// The reverse: Russian letters become the Latin key characters; everything
// else, Latin letters and punctuation included, is copied. Same length.
std::string SwapLayoutToLatin(std::string_view text);

// Russian letters (Ё/ё included) become Latin strings (щ -> shch, ь/ъ -> ').
std::string TranslitToLatin(std::string_view text);
// Latin letters become Russian strings (g/j -> дж, q -> ку, x -> кс).
std::string TranslitToCyrillic(std::string_view text);

} // namespace bq
