#pragma once
// Base64 with the standard alphabet and "=" padding.
//
// Commands "Кодировать в Base64" / "Кодировать из Base64" (and the coding
// window's two Base64 buttons) use whole-text mode and leave the modified flag
// alone.
#include <string>
#include <string_view>

namespace bq {

// One line, no breaks at any length; a final group of one or two bytes is padded.
std::string EncodeBase64(std::string_view bytes);

// Lenient: bytes outside the alphabet and "=" are skipped, decoding stops at the
// first group whose third or fourth symbol is "=", and an incomplete final
// group is dropped. Never fails.
std::string DecodeBase64(std::string_view text);

// DecodeBase64 over text that arrives in pieces: the pieces' results joined are
// DecodeBase64 of the pieces joined, whatever the cuts.
class Base64Decoder {
public:
    std::string Feed(std::string_view text);
    bool Finished() const { return finished_; } // a padded group ended the data

private:
    int s_[4] = {};
    int n_ = 0;
    bool finished_ = false;
};

} // namespace bq
