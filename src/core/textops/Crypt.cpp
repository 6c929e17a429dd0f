/*
 * Turns each byte into two hexadecimal digits after an XOR with the key, and back. Both directions
 * walk the key with a wrapping index that restarts at 0 on every call, so a text has to be
 * decrypted from its beginning for the bytes to meet the same key bytes again.
 */
#include "core/textops/Crypt.h"

namespace bq {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string EncryptText(std::string_view key, std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(text.size() * 2, '\0');
    std::size_t k = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (!key.empty()) {
            // With the key "K" (4B) the text "A" (41) gives 0A, written as "0a".
            c ^= static_cast<unsigned char>(key[k]);
            if (++k == key.size()) k = 0;
        }
        out[2 * i] = kDigits[c >> 4];
        out[2 * i + 1] = kDigits[c & 15];
    }
    return out;
}

std::string DecryptText(std::string_view key, std::string_view text) {
    if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") text.remove_suffix(2);
    const std::size_t n = text.size() / 2;
    std::string out(n, '\0');
    std::size_t k = 0;
    for (std::size_t p = 0; p < n; ++p) {
        const int hi = HexDigit(text[2 * p]);
        const int lo = HexDigit(text[2 * p + 1]);
        // The 32 stands in before the XOR, so it comes out as a space only when the key is empty.
        // The key index still moves on for such a pair, which keeps the pairs after it aligned.
        int value = hi < 0 || lo < 0 ? 32 : hi * 16 + lo;
        if (!key.empty()) {
            value ^= static_cast<unsigned char>(key[k]);
            if (++k == key.size()) k = 0;
        }
        out[p] = static_cast<char>(value & 0xFF);
    }
    return out;
}

} // namespace bq
