/*
 * Builds letter-to-byte tables for five Cyrillic pages at compile time and derives from them a
 * byte map for every ordered pair of pages. Pair numbers tie the parts together: SourceOf and
 * TargetOf decode a number, LetterPairNumber encodes it, and RecodeLetters uses it to pick a ready
 * map. Slot 0 holds the identity, which LetterPairMap falls back on.
 */
#include "core/codepages/LetterTables.h"

#include "core/codepages/KoiLetters.h"

namespace bq {

namespace {

constexpr LetterTable MakeAlt() {
    LetterTable t{};
    for (int k = 0; k < 32; ++k)
        t[k] = static_cast<unsigned char>(0x80 + k);
    for (int k = 0; k < 16; ++k)
        t[32 + k] = static_cast<unsigned char>(0xA0 + k);
    for (int k = 0; k < 16; ++k)
        t[48 + k] = static_cast<unsigned char>(0xE0 + k);
    return t;
}

constexpr LetterTable MakeIso() {
    LetterTable t{};
    for (int k = 0; k < 64; ++k)
        t[k] = static_cast<unsigned char>(0xB0 + k);
    return t;
}

constexpr LetterTable MakeKoi() {
    LetterTable t{};
    for (int k = 0; k < 32; ++k) {
        t[k] = KoiCapitalByte(k);
        t[32 + k] = KoiSmallByte(k);
    }
    return t;
}

constexpr LetterTable MakeMac() {
    LetterTable t{};
    for (int k = 0; k < 32; ++k)
        t[k] = static_cast<unsigned char>(0x80 + k);
    // Stops at ю (FE), since я stands apart at DF; a 32nd step would put it at FF.
    for (int k = 0; k < 31; ++k)
        t[32 + k] = static_cast<unsigned char>(0xE0 + k);
    t[63] = 0xDF; // я
    return t;
}

constexpr LetterTable MakeWin() {
    LetterTable t{};
    for (int k = 0; k < 64; ++k)
        t[k] = static_cast<unsigned char>(0xC0 + k);
    return t;
}

constexpr std::array<LetterTable, kLetterPageCount> kLetterTables = {MakeAlt(), MakeIso(), MakeKoi(),
                                                                     MakeMac(), MakeWin()};

constexpr int SourceOf(int pair) {
    return (pair - 1) / 4;
}
// Skips the source page among the targets. Pair 6 gives s = 5 / 4 = 1 and t = 5 % 4 = 1; t is not
// below s, so the target is 2: ISO to KOI.
constexpr int TargetOf(int pair) {
    const int s = SourceOf(pair), t = (pair - 1) % 4;
    return t < s ? t : t + 1;
}

constexpr std::array<ByteMap, kLetterPairCount + 1> MakePairMaps() {
    std::array<ByteMap, kLetterPairCount + 1> maps{};
    maps[0] = IdentityByteMap();
    for (int pair = 1; pair <= kLetterPairCount; ++pair) {
        ByteMap m = IdentityByteMap();
        const LetterTable& from = kLetterTables[SourceOf(pair)];
        const LetterTable& to = kLetterTables[TargetOf(pair)];
        // Reads the tables and not m, so a byte that is both a source and a target is moved once.
        for (int k = 0; k < 64; ++k)
            m[from[k]] = to[k];
        maps[pair] = m;
    }
    return maps;
}

constexpr auto kPairMaps = MakePairMaps();

} // namespace

const LetterTable& GetLetterTable(int page) {
    // at() throws std::out_of_range for a page outside 0..4, a negative one included.
    return kLetterTables.at(page);
}

const char* LetterPageName(int page) {
    static constexpr const char* names[kLetterPageCount] = {"ALT", "ISO", "KOI", "MAC", "WIN"};
    return page >= 0 && page < kLetterPageCount ? names[page] : "";
}

int LetterPairSource(int pair) {
    return SourceOf(pair);
}
int LetterPairTarget(int pair) {
    return TargetOf(pair);
}

int LetterPairNumber(int from, int to) {
    if (from == to) return 0;
    // Inverse of SourceOf and TargetOf: from 1 to 2 gives 4 * 1 + (2 - 1) + 1 = 6. The pages are
    // not range-checked.
    return 4 * from + (to < from ? to : to - 1) + 1;
}

const ByteMap& LetterPairMap(std::uint8_t pair) {
    return pair <= kLetterPairCount ? kPairMaps[pair] : kPairMaps[0];
}

std::string RecodeLetters(std::string text, std::uint8_t pair) {
    if (pair >= 1 && pair <= kLetterPairCount) ApplyByteMap(text, kPairMaps[pair]);
    return text;
}

} // namespace bq
