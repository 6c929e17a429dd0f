#pragma once
// Turning an HTML text into plain text: tags removed, three entities decoded,
// blanks collapsed. Texts are Windows-1251 bytes.
#include <string>
#include <string_view>

namespace bq {

// The text without anything from a "<" up to and including the next ">". Tags
// are not parsed: "a<b<c>d>e" gives "ad>e". A ">" with no "<" before it stays;
// a "<" with no ">" after it removes the rest of the text. Line breaks inside a
// tag go with it, joining the lines around it.
std::string StripTags(std::string_view text);

// Every non-overlapping occurrence of sought, left to right, replaced; inserted
// text is not scanned again. Without caseSensitive only A-Z fold onto a-z
// (Cyrillic letters are compared exactly). An empty sought changes nothing.
std::string ReplaceSubstrings(std::string_view text, std::string_view sought, std::string_view replacement,
                              bool caseSensitive);

// "&nbsp;" -> " ", "&reg" -> "(r)", "&copy" -> "(c)", in that order, ASCII case
// ignored. The last two are matched without a semicolon, so "&copy;" -> "(c);".
std::string ReplaceEntities(std::string_view text);

// "Убрать теги": StripTags, then ReplaceEntities, then the blank collapsing of
// "Удалить лишние пробелы" (blanks at the start and end of the text dropped,
// every other run of blanks made one).
std::string StripHtml(std::string_view text);

} // namespace bq
