#pragma once
// A text file's lines, split as a document is read.
#include <string_view>
#include <vector>

namespace bq {

// The lines of the bytes: CR LF, LF, CR or NUL ends a line and is not part of
// it; a break at the very end adds no empty line, so "" has no lines and
// "a\r\n" one. The views point into `bytes`.
std::vector<std::string_view> SplitLines(std::string_view bytes);

} // namespace bq
