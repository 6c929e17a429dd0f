// libFuzzer target for the recovery copy as the next start reads it back: the copy's
// bytes and the encoding name beside it (the input's first line). Any bytes give a
// text the editor can take (valid UTF-8, breaks of one style), a copy written from
// that text reads back as the same text, and any name gives an encoding.
#include "FuzzSupport.h"
#include "core/codec/TextEncoding.h"
#include "core/formats/DocumentPieces.h"
#include "core/formats/RecoveryCopy.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lf = input.find('\n');
    const std::string_view name = input.substr(0, lf);
    const std::string_view copy = lf == std::string_view::npos ? std::string_view() : input.substr(lf + 1);

    const bq::TextEncoding e = bq::RecoveryCopyEncoding(name);
    FUZZ_CHECK(e == bq::TextEncoding::Cp1251 || bq::EncodingName(e) == name);

    const bq::EditorText text = bq::RecoveryCopyText(copy);
    FUZZ_CHECK(ValidUtf8(text.utf8));
    FUZZ_CHECK(text.utf8.find('\0') == std::string::npos);
    if (text.noLines) FUZZ_CHECK(text.utf8.empty());
    const std::string_view brk = bq::LineBreakChars(text.style);
    for (std::size_t i = 0; i < text.utf8.size(); ++i) {
        const char c = text.utf8[i];
        if (c != '\r' && c != '\n') continue;
        FUZZ_CHECK(text.utf8.compare(i, brk.size(), brk) == 0); // only the document's own break
        i += brk.size() - 1;
    }

    // The copy the keeper writes from this text reads back as the same text.
    if (!text.noLines) {
        bq::UnfitChars unfit;
        std::string written;
        bq::EncodeDocumentPiece(text.utf8, text.style, bq::TextEncoding::Utf8Bom, true, true, unfit, written);
        const bq::EditorText again = bq::RecoveryCopyText(written);
        FUZZ_CHECK(again.utf8 == text.utf8);
        FUZZ_CHECK(again.style == text.style || text.utf8.find_first_of("\r\n") == std::string::npos);
    }
    return 0;
}
