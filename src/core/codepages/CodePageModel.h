#pragma once
// The language model behind DetectCodePage, shared with the program that trains it
// at build time (tools/codepage-model). A text is seen as a chain of character
// classes: the 33 Russian letters with their case set aside, and a few classes for
// everything else. Russian text has typical class pairs ("ст", "о ", ", ") and a
// typical case pattern (capitals start words); a text read in the wrong page has
// neither. Header only, so the trainer needs nothing of the core library.
#include <cstdint>

namespace bq::cpmodel {

enum Class : std::uint8_t {
    // 0..31 are а..я, 32 is ё.
    kYo = 32,
    kLatin,      // A-Z, a-z
    kSpace,      // space, tab, line breaks
    kDigit,      // 0-9
    kAsciiMark,  // the other printable ASCII characters
    kTypeMark,   // « » — – … “ ” „ ‘ ’ № and the like, common in Russian typesetting
    kOtherCyril, // Cyrillic letters of other languages: і ї є ў ђ ...
    kOther,      // box drawing, symbols, control characters, other scripts, and the
                 // no-break space, which Mac puts where Windows-1251 has К
    kClassCount
};

inline constexpr int kLetterClasses = 33;

struct CharClass {
    std::uint8_t cls = kOther;
    bool upper = false; // a Russian capital letter
};

constexpr CharClass Classify(char32_t c) {
    if (c >= 0x0430 && c <= 0x044F) return {static_cast<std::uint8_t>(c - 0x0430), false};
    if (c >= 0x0410 && c <= 0x042F) return {static_cast<std::uint8_t>(c - 0x0410), true};
    if (c == 0x0451) return {kYo, false};
    if (c == 0x0401) return {kYo, true};
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return {kLatin, false};
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return {kSpace, false};
    if (c >= '0' && c <= '9') return {kDigit, false};
    if (c > 0x20 && c < 0x7F) return {kAsciiMark, false};
    switch (c) {
    case 0xAB: // «
    case 0xBB: // »
    case 0x2013:
    case 0x2014:
    case 0x2026:
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2018:
    case 0x2019:
    case 0x2116: // №
        return {kTypeMark, false};
    default:
        break;
    }
    if (c >= 0x0400 && c <= 0x045F) return {kOtherCyril, false};
    return {kOther, false};
}

// The case of the previous character as the case model sees it.
enum CaseState : std::uint8_t { kNotLetter, kLower, kUpper, kCaseStates };

constexpr CaseState CaseOf(CharClass c) {
    if (c.cls >= kLetterClasses) return kNotLetter;
    return c.upper ? kUpper : kLower;
}

// The trained tables, natural logarithms:
//   kPairLogP[a * kClassCount + b]   log P(class b follows class a)
//   kCaseLogP[s * 2 + u]             log P(a Russian letter is a capital (u = 1) or not
//                                    (u = 0) | the case state s of the character before it)
extern const float kPairLogP[kClassCount * kClassCount];
extern const float kCaseLogP[kCaseStates * 2];

} // namespace bq::cpmodel
