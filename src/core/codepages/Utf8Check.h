#pragma once
// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF, no sequence cut off at the end). Fast enough to run over a
// whole file on open: whole ASCII words are skipped, and the rest goes through
// a small state machine whose next state is one shift of a table row.
#include <string_view>

namespace bq {

bool IsValidUtf8(std::string_view bytes);

// The same check over bytes that come piece by piece (a file read in parts): a
// sequence may be cut between two pieces. Also notes whether any byte was not ASCII.
class Utf8Validator {
public:
    void Feed(std::string_view piece);
    // Well-formed so far, and nothing left cut off at the end.
    bool Valid() const { return state_ == 0; }
    // Already broken: no further piece can mend it.
    bool Broken() const;
    bool SawNonAscii() const { return nonAscii_; }

private:
    unsigned long long state_ = 0;
    bool nonAscii_ = false;
};

} // namespace bq
