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

} // namespace bq
