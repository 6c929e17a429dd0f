#pragma once
// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF, no sequence cut off at the end). Fast enough to run over a
// whole file on open: whole ASCII words are skipped, and the rest goes through
// a small state machine whose next state is one shift of a table row.
#include <string_view>

namespace bq {

bool IsValidUtf8(std::string_view bytes);

} // namespace bq
