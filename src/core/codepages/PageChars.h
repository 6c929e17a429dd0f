#pragma once
// The Unicode character of every byte in each of the six Cyrillic pages, and the
// whole-page conversion to Windows-1251 built on them. The letter tables and the
// converters move bytes; these say what a byte means, for the detector that has
// to compare readings, and for the conversion that follows its verdict.
#include "core/codepages/ByteMap.h"
#include "core/codepages/Recode.h"

#include <array>

namespace bq {

using PageCharTable = std::array<char32_t, 256>;

// The characters of a page, bytes 00-7F being ASCII in all of them. ALT reads as
// CP866: the two keep their letters (Ё and ё too) at the same bytes.
const PageCharTable& PageChars(CodePage page);

// Converts a page to Windows-1251 by character: every byte whose character
// Windows-1251 has goes to that byte. The rest follow the existing whole-page
// converters where there is one (box drawing of CP866 and KOI8-R becomes
// "+", "-", "¦"), and stay as they are otherwise.
const ByteMap& ToWin1251Map(CodePage page);
std::string RecodeToWin1251(std::string text, CodePage page);

} // namespace bq
