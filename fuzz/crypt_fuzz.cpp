// libFuzzer target for decrypting the hexadecimal cipher text, which arrives as the
// editor's text and can be anything. The input is split into a key and a text.
#include "FuzzSupport.h"
#include "core/textops/Crypt.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool AllHex(std::string_view s) {
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string key = in.ConsumeRandomLengthString(64);
    const std::string text = in.ConsumeRemainingBytesAsString();

    // Any text decrypts to one byte per pair of characters, the editor's final CR LF
    // not counting.
    std::string_view body = text;
    if (body.size() >= 2 && body.substr(body.size() - 2) == "\r\n") body.remove_suffix(2);
    const std::string plain = bq::DecryptText(key, text);
    FUZZ_CHECK(plain.size() == body.size() / 2);

    // Each byte is the key-less byte XORed with the key, the key repeating.
    const std::string bare = bq::DecryptText("", text);
    FUZZ_CHECK(bare.size() == plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        FUZZ_CHECK(plain[i] == static_cast<char>(bare[i] ^ (key.empty() ? 0 : key[i % key.size()])));

    // Whole hexadecimal pairs are canonical: encrypting the result gives them back
    // (in lower case).
    if (body.size() % 2 == 0 && AllHex(body)) {
        std::string lower(body);
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        FUZZ_CHECK(bq::EncryptText(key, plain) == lower);
    }

    // Any text, encrypted with any key, decrypts to itself, with or without the
    // editor's final line break after the cipher text.
    const std::string cipher = bq::EncryptText(key, text);
    FUZZ_CHECK(cipher.size() == 2 * text.size());
    FUZZ_CHECK(cipher.find_first_not_of("0123456789abcdef") == std::string::npos);
    FUZZ_CHECK(bq::DecryptText(key, cipher) == text);
    FUZZ_CHECK(bq::DecryptText(key, cipher + "\r\n") == text);
    return 0;
}
