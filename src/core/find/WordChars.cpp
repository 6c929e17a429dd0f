#include "core/find/WordChars.h"

#include "core/compare/CaseFold.h"

#include <array>

namespace bq {
namespace {

std::array<bool, 256> MakeLetters() {
    std::array<bool, 256> letters{};
    // Every letter of the code page has its other-case partner there: capitals fold
    // to a different byte, and that byte is the small letter.
    for (int b = 0; b < 256; ++b) {
        unsigned char folded = FoldCase(static_cast<unsigned char>(b));
        if (folded != b) letters[b] = letters[folded] = true;
    }
    letters[0xB5] = true; // µ, a letter without a capital here
    return letters;
}

const std::array<bool, 256>& Letters() {
    static const std::array<bool, 256> letters = MakeLetters();
    return letters;
}

} // namespace

bool IsLetter1251(unsigned char c) {
    return Letters()[c];
}

bool IsWordChar1251(unsigned char c) {
    return c == '_' || (c >= '0' && c <= '9') || Letters()[c];
}

bool IsNonBlank1251(unsigned char c) {
    return c > ' ' && c != 0x7F;
}

std::string_view WordAtCaret(std::string_view line, size_t caret, bool (*isWordChar)(unsigned char)) {
    if (caret > line.size()) caret = line.size();
    auto word = [&](size_t i) { return isWordChar(static_cast<unsigned char>(line[i])); };
    size_t start = caret, end = caret;
    while (start > 0 && word(start - 1))
        --start;
    while (end < line.size() && word(end))
        ++end;
    return line.substr(start, end - start);
}

} // namespace bq
