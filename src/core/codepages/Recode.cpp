/*
 * Turns a pair of code pages into a short list of converters and applies them to a text.
 * RecodeSteps makes the choice: DOS866 and the Windows-1251/KOI8-R pair use whole-page converters,
 * the remaining pairs a letter-table converter. RecodePage merges the steps into one byte map
 * before it touches the text. Page names are matched separately, without regard to case.
 */
#include "core/codepages/Recode.h"

#include "core/codepages/LetterTables.h"

#include <cctype>

namespace bq {

namespace {

using K = ConverterKind;

Converter Letters(int pair) {
    return {K::RecodeLetters, static_cast<std::uint8_t>(pair)};
}
Converter Use(K kind) {
    return {kind, 0};
}

// The letter-table page of ALT, ISO, KOI8-R, MAC and WIN1251.
int LetterPageOf(CodePage p) {
    switch (p) {
    case CodePage::Alt:
        return kLetterAlt;
    case CodePage::Iso:
        return kLetterIso;
    case CodePage::Koi8R:
        return kLetterKoi;
    case CodePage::Mac:
        return kLetterMac;
    case CodePage::Win1251:
        return kLetterWin;
    // DOS866 has no letter table here. RecodeSteps must deal with it first, because -1 would give
    // a meaningless pair number.
    default:
        return -1;
    }
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // toupper needs a value in the unsigned char range, hence the casts; a negative char would be
    // undefined behaviour.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

const char* CodePageName(CodePage page) {
    // Indexed by the enum value, so the order must follow CodePage.
    static constexpr const char* names[kCodePageCount] = {"WIN1251", "DOS866", "KOI8-R", "ALT", "ISO", "MAC"};
    return names[static_cast<int>(page)];
}

std::optional<CodePage> ParseCodePage(std::string_view name) {
    struct Alias {
        const char* name;
        CodePage page;
    };
    static constexpr Alias aliases[] = {
        {"WIN1251", CodePage::Win1251}, {"WIN", CodePage::Win1251},   {"Windows 1251", CodePage::Win1251},
        {"ANSI", CodePage::Win1251},    {"DOS866", CodePage::Dos866}, {"Dos 866", CodePage::Dos866},
        {"IBM", CodePage::Dos866},      {"ALT", CodePage::Alt},       {"KOI8-R", CodePage::Koi8R},
        {"KOI", CodePage::Koi8R},       {"ISO", CodePage::Iso},       {"MAC", CodePage::Mac},
    };
    // The whole name must match, without trimming; an empty or unknown name gives nullopt.
    for (const auto& a : aliases)
        if (SameName(name, a.name)) return a.page;
    return std::nullopt;
}

std::vector<Converter> RecodeSteps(CodePage from, CodePage to) {
    if (from == to) return {};
    if (from == CodePage::Dos866) {
        switch (to) {
        case CodePage::Win1251:
            return {Use(K::Cp866ToWin)};
        case CodePage::Koi8R:
            return {Use(K::Cp866ToKoi)};
        case CodePage::Iso:
            return {Use(K::Cp866ToIso)};
        case CodePage::Mac:
            // Passes through Windows-1251, so the order of the two steps matters.
            return {Use(K::Cp866ToWin), Use(K::AnsiToMac)};
        default:
            return {}; // ALT: the letters already stand where ALT has them
        }
    }
    if (to == CodePage::Dos866) {
        switch (from) {
        case CodePage::Win1251:
            return {Use(K::WinToCp866)};
        case CodePage::Koi8R:
            return {Use(K::KoiToCp866)};
        default:
            // ALT, ISO and MAC first move their letters to the Windows-1251 places, which
            // WinToCp866 takes as input. For ISO the pair is 4 * 1 + 3 + 1 = 8.
            return {Letters(LetterPairNumber(LetterPageOf(from), kLetterWin)), Use(K::WinToCp866)};
        }
    }
    if (from == CodePage::Win1251 && to == CodePage::Koi8R) return {Use(K::WinToKoi)};
    if (from == CodePage::Koi8R && to == CodePage::Win1251) return {Use(K::KoiToWin)};
    // DOS866 and equal pages have returned by now, so both page numbers are in 0..4 and differ,
    // which keeps the pair in 1..20.
    return {Letters(LetterPairNumber(LetterPageOf(from), LetterPageOf(to)))};
}

std::string RecodePage(std::string text, CodePage from, CodePage to) {
    const std::vector<Converter> steps = RecodeSteps(from, to);
    // Must come before steps[0] is read, as the list may be empty.
    if (steps.empty()) return text;
    ByteMap map = ConverterMap(steps[0]);
    // Folding later steps into one map means the text is walked once, however many steps there
    // are.
    for (std::size_t i = 1; i < steps.size(); ++i)
        map = ComposeByteMaps(map, ConverterMap(steps[i]));
    ApplyByteMap(text, map);
    return text;
}

} // namespace bq
