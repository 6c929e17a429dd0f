#pragma once
// Letter case folding of Windows-1251 text, for comparisons that ignore case.
// Latin, Russian (with Ё) and the other Cyrillic letters of the code page
// (Ukrainian, Belarusian, Serbian, Macedonian) fold to lower case; every other
// byte stays as it is.
#include <string>
#include <string_view>

namespace bq {

unsigned char FoldCase(unsigned char byte);
std::string FoldCase(std::string_view text);

} // namespace bq
