// libFuzzer target for Base64 decoding of any text (the decoder is lenient and never
// fails) and for the encode/decode round trip of any bytes.
#include "FuzzSupport.h"
#include "core/textops/Base64.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool InAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // Encoding: one line of whole padded groups that decodes to the bytes.
    const std::string encoded = bq::EncodeBase64(input);
    FUZZ_CHECK(encoded.size() == (size + 2) / 3 * 4);
    const std::size_t pads = size % 3 == 0 ? 0 : 3 - size % 3;
    for (std::size_t i = 0; i < encoded.size(); ++i)
        FUZZ_CHECK(i >= encoded.size() - pads ? encoded[i] == '=' : InAlphabet(encoded[i]));
    FUZZ_CHECK(bq::DecodeBase64(encoded) == input);

    // Decoding any text: at most three bytes per four symbols; symbols outside the
    // alphabet are skipped, so line breaks and blanks inside change nothing.
    const std::string decoded = bq::DecodeBase64(input);
    std::string symbols;
    for (char c : input)
        if (InAlphabet(c) || c == '=') symbols += c;
    FUZZ_CHECK(decoded.size() <= symbols.size() / 4 * 3);
    FUZZ_CHECK(bq::DecodeBase64(symbols) == decoded);
    std::string wrapped;
    for (std::size_t i = 0; i < symbols.size(); ++i)
        (wrapped += symbols[i]) += (i % 76 == 75 ? "\r\n" : "");
    FUZZ_CHECK(bq::DecodeBase64(wrapped) == decoded);

    // Text made only of whole unpadded groups is canonical: it encodes back to itself.
    if (symbols.size() % 4 == 0 && symbols.find('=') == std::string::npos) {
        FUZZ_CHECK(decoded.size() == symbols.size() / 4 * 3);
        FUZZ_CHECK(bq::EncodeBase64(decoded) == symbols);
    }
    return 0;
}
