#pragma once
// Character classes of Windows-1251 text for word searches.
#include <string_view>

namespace bq {

// Latin and Cyrillic letters of the code page (with Ё/ё, Ukrainian, Belarusian,
// Serbian and Macedonian letters) and µ. Signs such as « » — № are not letters.
bool IsLetter1251(unsigned char c);
// Letters, the digits 0-9 and the underscore.
bool IsWordChar1251(unsigned char c);
// Every byte above the space and other than DEL; the words of plain text.
bool IsNonBlank1251(unsigned char c);

// The run of characters of the class `isWordChar` that contains the position `caret`
// of `line` (touching it on either side); empty when the caret is on no such run.
std::string_view WordAtCaret(std::string_view line, size_t caret, bool (*isWordChar)(unsigned char));

} // namespace bq
