/*
 * Builds eight 256-entry byte maps at compile time, moving the Russian letters between
 * Windows-1251 and four other pages, and runs them over texts. Each builder starts from the
 * identity map and overwrites the letters' entries, so other bytes pass through. A round trip
 * restores the letters but not always other bytes: 80 stays 80 on the way to CP866 and comes back
 * as C0.
 */
#include "core/codepages/AnsiConverters.h"

#include "core/codepages/KoiLetters.h"

#include <array>
#include <utility>

namespace bq {

namespace {

// KOI8-R does not keep the letters in alphabetical order, so no fixed offset works and each one is
// looked up. Ё and ё lie outside C0-FF in both pages and are set apart from the loop.
constexpr ByteMap MakeAnsiToKoi() {
    ByteMap m = IdentityByteMap();
    for (unsigned b = 0xC0; b <= 0xFF; ++b)
        m[b] = WinLetterToKoi(b);
    m[0xA8] = 0xB3; // Ё
    m[0xB8] = 0xA3; // ё
    return m;
}

constexpr ByteMap MakeKoiToAnsi() {
    ByteMap m = IdentityByteMap();
    for (unsigned b = 0xC0; b <= 0xFF; ++b)
        m[b] = KoiLetterToWin(b);
    m[0xB3] = 0xA8;
    m[0xA3] = 0xB8;
    return m;
}

// CP866 splits the small letters around its box drawing at B0-DF, hence two offsets: п (EF) goes
// to AF, but р (F0) goes to E0.
constexpr ByteMap MakeAnsiToIbm() {
    ByteMap m = IdentityByteMap();
    for (unsigned b = 0xC0; b <= 0xEF; ++b)
        m[b] = static_cast<unsigned char>(b - 0x40);
    for (unsigned b = 0xF0; b <= 0xFF; ++b)
        m[b] = static_cast<unsigned char>(b - 0x10);
    m[0xA8] = 0xF0;
    m[0xB8] = 0xF1;
    return m;
}

constexpr ByteMap MakeIbmToAnsi() {
    ByteMap m = IdentityByteMap();
    for (unsigned b = 0x80; b <= 0xAF; ++b)
        m[b] = static_cast<unsigned char>(b + 0x40);
    for (unsigned b = 0xE0; b <= 0xEF; ++b)
        m[b] = static_cast<unsigned char>(b + 0x10);
    m[0xF0] = 0xA8;
    m[0xF1] = 0xB8;
    return m;
}

constexpr ByteMap MakeAnsiToMac() {
    ByteMap m = IdentityByteMap();
    for (unsigned b = 0xC0; b <= 0xDF; ++b)
        m[b] = static_cast<unsigned char>(b - 0x40);
    m[0xFF] = 0xDF; // я; а-ю share their bytes in both pages
    m[0xA8] = 0xDD;
    m[0xB8] = 0xDE;
    return m;
}

constexpr ByteMap MakeMacToAnsi() {
    ByteMap m = IdentityByteMap();
    for (unsigned b = 0x80; b <= 0x9F; ++b)
        m[b] = static_cast<unsigned char>(b + 0x40);
    m[0xDF] = 0xFF;
    m[0xDD] = 0xA8;
    m[0xDE] = 0xB8;
    return m;
}

constexpr ByteMap MakeAnsiToIso() {
    ByteMap m = IdentityByteMap();
    for (unsigned b = 0xC0; b <= 0xFF; ++b)
        m[b] = static_cast<unsigned char>(b - 0x10);
    // The loop fills B0-EF, which leaves F1 free for ё; input F1 (с) has already gone to E1.
    m[0xA8] = 0xA1;
    m[0xB8] = 0xF1;
    return m;
}

constexpr ByteMap MakeIsoToAnsi() {
    ByteMap m = IdentityByteMap();
    for (unsigned b = 0xB0; b <= 0xEF; ++b)
        m[b] = static_cast<unsigned char>(b + 0x10);
    m[0xA1] = 0xA8;
    m[0xF1] = 0xB8;
    return m;
}

// The order is a contract: the wrappers below and ConverterMap pick maps by position, so a new map
// belongs at the end.
constexpr std::array<ByteMap, 8> kAnsiMaps = {MakeAnsiToKoi(), MakeKoiToAnsi(), MakeAnsiToIbm(),
                                              MakeIbmToAnsi(), MakeAnsiToMac(), MakeMacToAnsi(),
                                              MakeAnsiToIso(), MakeIsoToAnsi()};

// The index is not checked here; the wrappers pass constants 0 to 7.
std::string Apply(std::string text, int index) {
    ApplyByteMap(text, kAnsiMaps[index]);
    return text;
}

} // namespace

// Throws std::out_of_range outside 0..7, negative numbers included. The reference stays valid for
// the whole run.
const ByteMap& AnsiConverterMap(int index) {
    return kAnsiMaps.at(index);
}

std::string AnsiToKoi(std::string text) {
    return Apply(std::move(text), 0);
}
std::string KoiToAnsi(std::string text) {
    return Apply(std::move(text), 1);
}
std::string AnsiToIbm(std::string text) {
    return Apply(std::move(text), 2);
}
std::string IbmToAnsi(std::string text) {
    return Apply(std::move(text), 3);
}
std::string AnsiToMac(std::string text) {
    return Apply(std::move(text), 4);
}
std::string MacToAnsi(std::string text) {
    return Apply(std::move(text), 5);
}
std::string AnsiToIso(std::string text) {
    return Apply(std::move(text), 6);
}
std::string IsoToAnsi(std::string text) {
    return Apply(std::move(text), 7);
}

} // namespace bq
