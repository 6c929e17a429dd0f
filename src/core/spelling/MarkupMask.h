#pragma once
// HTML markup hidden from the spelling check: tags (with their attributes) and
// entities become blanks, so only the text between them is checked and every
// word keeps its place in the line (one blank per UTF-16 unit, as the editor
// counts columns).
#include <string>
#include <string_view>

namespace bq {

// A line that starts inside a tag begun on an earlier line ("...>text") is
// masked up to its first '>' that no '<' precedes.
std::string MaskMarkup(std::string_view utf8Line);

} // namespace bq
