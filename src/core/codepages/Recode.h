#pragma once
// Conversion between two code pages as the coding window offers it: one or two
// of the menu's converters for each ordered pair of pages.
#include "core/codepages/Converters.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

// In the order of the coding window's lists.
enum class CodePage : std::uint8_t { Win1251, Dos866, Koi8R, Alt, Iso, Mac };
inline constexpr int kCodePageCount = 6;

// "WIN1251", "DOS866", "KOI8-R", "ALT", "ISO", "MAC".
const char* CodePageName(CodePage page);

// Accepts the names the program shows and their aliases, in any letter case:
// WIN1251, WIN, Windows 1251, ANSI; DOS866, Dos 866, IBM; ALT; KOI8-R, KOI;
// ISO; MAC.
std::optional<CodePage> ParseCodePage(std::string_view name);

// The converters run, in order, to convert a text from one page to another.
// Empty when the pages are the same, and for DOS866 to ALT, which keep their
// letters at the same bytes.
std::vector<Converter> RecodeSteps(CodePage from, CodePage to);

// Converts a text from one page to another through RecodeSteps.
std::string RecodePage(std::string text, CodePage from, CodePage to);

} // namespace bq
