// libFuzzer target for reading a document's bytes into the editor's text and writing
// it back. The input is the file. Whatever the bytes, the editor gets valid UTF-8, the
// three line splitters agree on the lines, and saving gives the same bytes with every
// line break in the detected style and one after the last line; reading the saved file
// gives the same editor text again.
#include "FuzzSupport.h"
#include "core/codec/Cp1251.h"
#include "core/formats/DocumentText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace bq;

bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

std::string ReplaceCrLf(std::string_view crlf, std::string_view brk) {
    std::string out;
    for (std::size_t i = 0; i < crlf.size();) {
        if (crlf.compare(i, 2, "\r\n") == 0) {
            out += brk;
            i += 2;
        } else {
            out += crlf[i++];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Every Windows-1251 byte, 0x98 too, survives the trip through Unicode.
    const std::string utf8 = Cp1251ToUtf8(bytes);
    FUZZ_CHECK(IsValidUtf8(utf8));
    FUZZ_CHECK(Utf8ToCp1251(utf8) == bytes);

    const EditorText t = DocumentToEditor(bytes);
    FUZZ_CHECK(t.noLines == bytes.empty());
    FUZZ_CHECK(t.style == DetectLineBreak(bytes));
    FUZZ_CHECK(IsValidUtf8(t.utf8));
    FUZZ_CHECK(t.utf8.find('\0') == std::string::npos);

    // The lines as a command sees them, split by the document reader's own rule...
    const std::string lines = DocumentLinesCrLf(bytes);
    // ...are the lines of the editor text.
    FUZZ_CHECK(JoinLinesCrLf(Utf8ToCp1251(t.utf8), t.noLines) == lines);

    // Saving writes those lines, each ended by the detected style.
    const std::string saved = EditorToDocument(t.utf8, t.style, t.noLines);
    FUZZ_CHECK(saved == ReplaceCrLf(lines, LineBreakChars(t.style)));

    // Reading the saved file gives the same document.
    const EditorText again = DocumentToEditor(saved);
    FUZZ_CHECK(again.utf8 == t.utf8);
    FUZZ_CHECK(again.noLines == t.noLines);
    FUZZ_CHECK(again.style == t.style);

    // The input taken as editor text (any UTF-8, valid or not): one document line per
    // editor line, each ended by the style's break.
    for (const LineBreak style : {LineBreak::CRLF, LineBreak::LF, LineBreak::CR}) {
        const std::string doc = EditorToDocument(bytes, style, false);
        const std::string_view brk = LineBreakChars(style);
        FUZZ_CHECK(doc.size() >= brk.size() && doc.compare(doc.size() - brk.size(), brk.size(), brk) == 0);
        std::size_t editorLines = 1, docBreaks = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
                ++editorLines;
        for (std::size_t i = doc.find(brk); i != std::string::npos; i = doc.find(brk, i + brk.size()))
            ++docBreaks;
        FUZZ_CHECK(docBreaks == editorLines);
    }
    FUZZ_CHECK(EditorToDocument(bytes, LineBreak::CRLF, true).empty());
    return 0;
}
