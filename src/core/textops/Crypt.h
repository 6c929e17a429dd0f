#pragma once
// Repeating-key XOR encryption of the text into lower-case hexadecimal digits.
//
// "&Зашифровать текст" (key window TCodeForm): whole-text mode, then SetModified(true).
// "&Расшифровать текст" (key window TDecodeForm): whole-text mode, modified flag left alone.
//
// The key is a secret: these functions never keep, log or return it.
#include <string>
#include <string_view>

namespace bq {

// Two hexadecimal digits for every byte of the text, each byte XORed with the key
// byte at the same position modulo the key length. An empty key gives a plain
// hexadecimal dump.
std::string EncryptText(std::string_view key, std::string_view text);

// The inverse of EncryptText. A trailing CR LF (the editor's last line break) is
// dropped first, a last single digit is ignored, and a pair that is not two
// hexadecimal digits counts as 32. Never fails; a wrong key gives other bytes.
std::string DecryptText(std::string_view key, std::string_view text);

} // namespace bq
