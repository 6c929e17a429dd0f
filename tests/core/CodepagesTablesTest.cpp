// The converter tables against the published code pages (glibc iconv) and,
// where the editor departs from them, against its own rows.
#include "CodepagesTestSupport.h"

#include "core/codepages/AnsiConverters.h"
#include "core/codepages/LetterTables.h"
#include "core/codepages/UpperHalf.h"

#include <array>
#include <functional>
#include <map>

using namespace bq;
using namespace cptest;

namespace {

using Fn = std::function<std::string(std::string)>;

// The published page behind each letter table (ALT keeps its letters where CP866 has them).
constexpr const char* kLetterPageIconv[5] = {kDos, kIso, kKoi, kMac, kWin};

// Maps a letter table index to Unicode: 0-31 are А-Я and 32-63 are а-я, so 48 gives р and 63 gives
// я. Ё and ё lie outside both runs and have no index.
char32_t LetterChar(int k) {
    return k < 32 ? U'А' + k : U'а' + (k - 32);
}

// Gives two hex digits, E1 for 225. The value must be below 256, because its upper part indexes
// the sixteen digits directly.
std::string Hex(unsigned b) {
    static const char* d = "0123456789ABCDEF";
    return std::string{d[b >> 4], d[b & 15]};
}

// Runs `fn` over all 256 bytes at once and compares with `expected(b)`.
void ExpectByteTable(const char* name, const Fn& fn, const std::function<unsigned char(unsigned)>& expected) {
    // In the input each position equals its byte value, so out[b] is what the converter made of
    // byte b.
    const std::string out = fn(AllBytes());
    // A fatal check, since the loop below reads out at every index up to 255.
    ASSERT_EQ(out.size(), 256u) << name;
    for (unsigned b = 0; b < 256; ++b)
        EXPECT_EQ(Hex(static_cast<unsigned char>(out[b])), Hex(expected(b))) << name << " of byte " << Hex(b);
}

} // namespace

TEST(CodepagesLetterTables, EqualThePublishedPages) {
    // The page number indexes both the program's tables and kLetterPageIconv, so the two must list
    // the pages in the same order. Comparing decoded characters lets one expected alphabet serve
    // every page.
    for (int page = 0; page < kLetterPageCount; ++page) {
        const LetterTable& t = GetLetterTable(page);
        for (int k = 0; k < 64; ++k)
            EXPECT_EQ(Decode(t[k], kLetterPageIconv[page]), LetterChar(k))
                << LetterPageName(page) << " entry " << k << " byte " << Hex(t[k]);
    }
    // The rows as the program documents them.
    EXPECT_EQ(GetLetterTable(kLetterAlt)[48], 0xE0); // р
    // The Mac page runs а-ю through E0-FE but puts я at DF, so the last two entries are not
    // neighbouring bytes. A table filled by counting upwards would fail here.
    EXPECT_EQ(GetLetterTable(kLetterMac)[62], 0xFE); // ю
    EXPECT_EQ(GetLetterTable(kLetterMac)[63], 0xDF); // я
    EXPECT_EQ(GetLetterTable(kLetterKoi)[0], 0xE1);  // А
}

TEST(CodepagesRecodeLetters, EveryPairMovesTheSixtyFourLettersOnly) {
    // Pair numbers in the program's numbering: source, target.
    struct Pair {
        int number;
        int from, to;
    };
    constexpr int A = kLetterAlt, I = kLetterIso, K = kLetterKoi, M = kLetterMac, W = kLetterWin;
    // Sources come in blocks of four, and within a block the targets follow the order A, I, K, M,
    // W with the source itself left out. K is the third block, 9 to 12, so K to M is 11. The list
    // is written out so that the three lookup functions are not checked against their own formula.
    const Pair pairs[] = {{1, A, I},  {2, A, K},  {3, A, M},  {4, A, W},  {5, I, A},  {6, I, K},  {7, I, M},
                          {8, I, W},  {9, K, A},  {10, K, I}, {11, K, M}, {12, K, W}, {13, M, A}, {14, M, I},
                          {15, M, K}, {16, M, W}, {17, W, A}, {18, W, I}, {19, W, K}, {20, W, M}};
    for (const Pair& p : pairs) {
        EXPECT_EQ(LetterPairSource(p.number), p.from);
        EXPECT_EQ(LetterPairTarget(p.number), p.to);
        EXPECT_EQ(LetterPairNumber(p.from, p.to), p.number);
        const char* from = kLetterPageIconv[p.from];
        const char* to = kLetterPageIconv[p.to];
        const std::string name = "RecodeLetters " + std::to_string(p.number);
        ExpectByteTable(
            name.c_str(),
            [&](std::string s) { return RecodeLetters(std::move(s), static_cast<std::uint8_t>(p.number)); },
            [&](unsigned b) -> unsigned char {
                // Only А-Я, а-я move (never Ё, ё); ALT's letters are CP866's.
                if (!IsLetter64(Decode(static_cast<unsigned char>(b), from)))
                    return static_cast<unsigned char>(b);
                // The new byte comes from iconv, not from the program's tables. For pair 17,
                // Windows-1251 to ALT, C0 (А) must become 80 and FF (я) must become EF.
                return MustIconvByte(b, from, to);
            });
    }
    // Numbers outside 1 to 20 name no pair and must return the text unchanged; 0 and 21 are the
    // nearest on either side.
    for (int n : {0, 21, 22, 100, 255})
        EXPECT_EQ(RecodeLetters(AllBytes(), static_cast<std::uint8_t>(n)), AllBytes()) << "pair " << n;
}

TEST(CodepagesUpperHalf, LettersArePublishedAndTheRestFollowTheEditorsRows) {
    using Row = std::array<unsigned, 16>;
    // Rows where the converters approximate what the target page lacks.
    std::map<std::string, std::map<unsigned, Row>> rows;
    // The outer key is the byte's high half and the position its low half. B2 (І) is thus row B0,
    // column 2, giving 49, the Latin capital I. Bytes from C0 up have no row because they are
    // letters, which are checked against iconv.
    rows["WinToKoi"] = {
        {0x80,
         {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x3C, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F}},
        {0x90,
         {0x90, 0x91, 0x92, 0x93, 0x94, 0xA9, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x3E, 0xB0, 0x9D, 0xB7, 0x9F}},
        {0xA0,
         {0xA0, 0xF6, 0xF7, 0x4A, 0xA4, 0xE7, 0xA6, 0xA7, 0xB3, 0xA9, 0xB4, 0x3C, 0xAC, 0xAD, 0xAE, 0xB7}},
        {0xB0,
         {0x9C, 0xB1, 0x49, 0x69, 0xC7, 0xB5, 0xB6, 0x9E, 0xA3, 0xBF, 0xA4, 0x3E, 0x6A, 0xBD, 0xBE, 0xA7}}};
    // Row 90 turns 9A into DA, undoing what WinToKoi does to Ъ. Columns 3 of rows A0 and B0 bring
    // ё and Ё back to B8 and A8.
    rows["KoiToWin"] = {
        {0x80,
         {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F}},
        {0x90,
         {0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0xDA, 0x9B, 0xB0, 0x9D, 0xB7, 0x9F}},
        {0xA0,
         {0xA0, 0xA1, 0xA2, 0xB8, 0xBA, 0xA5, 0xA6, 0xBF, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF}},
        {0xB0,
         {0x9C, 0xB1, 0xB2, 0xA8, 0xAA, 0xB5, 0xB6, 0xAF, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xB9}}};
    // Box-drawing bytes collapse to a few plain signs: B3 becomes A6, C4 a hyphen, DA a plus, DB
    // an underscore. Rows 80, 90, A0 and E0 are absent since CP866 keeps its letters there.
    rows["Cp866ToWin"] = {
        {0xB0,
         {0x20, 0x20, 0x20, 0xA6, 0xA6, 0xA6, 0xA6, 0x2B, 0x2B, 0xA6, 0xA6, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B}},
        {0xC0,
         {0x2B, 0x2D, 0x2D, 0x2B, 0x2D, 0x2B, 0xA6, 0xA6, 0x2B, 0x2B, 0x2D, 0x2D, 0xA6, 0x2D, 0x2B, 0x2D}},
        {0xD0,
         {0x2D, 0x2D, 0x2D, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F}},
        {0xF0,
         {0xA8, 0xB8, 0xAA, 0xBA, 0xAF, 0xBF, 0xA1, 0xA2, 0xB0, 0xB7, 0xB7, 0x5F, 0xB9, 0xA4, 0x5F, 0x5F}}};
    Row winToCp866Row{};
    for (unsigned i = 0; i < 16; ++i)
        winToCp866Row[i] = 0x80 + i;
    // These rows first map every byte to itself, so A8 stays A8. The single cells that differ are
    // set afterwards, because this loop writes whole rows and would overwrite them.
    for (unsigned r = 0x80; r <= 0xB0; r += 0x10) {
        for (unsigned i = 0; i < 16; ++i)
            winToCp866Row[i] = r + i;
        rows["WinToCp866"][r] = winToCp866Row;
    }
    // Row A0 plus column B is byte AB, which becomes the straight quote 22.
    rows["WinToCp866"][0xA0][0xB] = 0x22; // «
    rows["WinToCp866"][0xB0][0xB] = 0x22; // »
    rows["WinToCp866"][0xB0][0x9] = 0xFC; // №

    struct Case {
        const char* name;
        Fn fn;
        const char* from;
        const char* to;
    };
    const Case cases[] = {{"WinToKoi", WinToKoi, kWin, kKoi},
                          {"KoiToWin", KoiToWin, kKoi, kWin},
                          {"WinToCp866", WinToCp866, kWin, kDos},
                          {"Cp866ToWin", Cp866ToWin, kDos, kWin}};
    for (const Case& c : cases) {
        ExpectByteTable(c.name, c.fn, [&](unsigned b) -> unsigned char {
            if (b < 0x80) return static_cast<unsigned char>(b);
            // The name must match a key of rows exactly. An unknown name would yield an empty map,
            // and the non-letters would then fail the letter check below.
            auto& r = rows[c.name];
            // The row is looked for with count first, because operator[] on a missing key would
            // insert a row of zeros and hide that the byte is a letter.
            if (r.count(b & 0xF0)) return static_cast<unsigned char>(r[b & 0xF0][b & 15]);
            if (std::string(c.name) == "WinToKoi" && b == 0xDA) return 0x9A; // Ъ, brought back by KoiToWin
            // Everything else is a letter А-Я, а-я in the published pages.
            EXPECT_TRUE(IsLetter64(Decode(static_cast<unsigned char>(b), c.from))) << c.name << " " << Hex(b);
            return MustIconvByte(b, c.from, c.to);
        });
    }
}

TEST(CodepagesUpperHalf, ChainedConvertersGoThroughWindows1251) {
    ExpectByteTable("KoiToCp866", KoiToCp866, [](unsigned b) -> unsigned char {
        // Runs the two single converters one after the other on a one-byte string. KOI8-R bytes 9A
        // and FF both become DA here and so both end at 9A.
        const unsigned char x = static_cast<unsigned char>(KoiToWin(std::string(1, char(b)))[0]);
        // No high KOI byte may turn into ASCII on the way, so the second step still receives a
        // high byte.
        EXPECT_TRUE(b < 0x80 || x >= 0x80) << Hex(b);
        return static_cast<unsigned char>(WinToCp866(std::string(1, char(x)))[0]);
    });
    ExpectByteTable("Cp866ToKoi", Cp866ToKoi, [](unsigned b) -> unsigned char {
        const unsigned char x = static_cast<unsigned char>(Cp866ToWin(std::string(1, char(b)))[0]);
        // Here the first step can produce ASCII, which is final: C4 becomes a hyphen and stays
        // one.
        return x >= 0x80 ? static_cast<unsigned char>(WinToKoi(std::string(1, char(x)))[0]) : x;
    });
    // The letters come out as the published pages have them.
    for (unsigned b = 0xC0; b <= 0xFF; ++b)
        EXPECT_EQ(static_cast<unsigned char>(KoiToCp866(std::string(1, char(b)))[0]),
                  MustIconvByte(b, kKoi, kDos));
    // Except Ъ, which goes through WinToKoi to 9A.
    for (unsigned b = 0x80; b <= 0xEF; b = b == 0xAF ? 0xE0 : b + 1)
        EXPECT_EQ(static_cast<unsigned char>(Cp866ToKoi(std::string(1, char(b)))[0]),
                  b == 0x9A ? 0x9A : MustIconvByte(b, kDos, kKoi))
            << Hex(b);
}

TEST(CodepagesAnsi, EachMovesExactlyTheSixtySixLetters) {
    struct Case {
        const char* name;
        Fn fn;
        const char* from;
        const char* to;
    };
    const Case cases[] = {{"AnsiToKoi", AnsiToKoi, kWin, kKoi}, {"KoiToAnsi", KoiToAnsi, kKoi, kWin},
                          {"AnsiToIbm", AnsiToIbm, kWin, kDos}, {"IbmToAnsi", IbmToAnsi, kDos, kWin},
                          {"AnsiToMac", AnsiToMac, kWin, kMac}, {"MacToAnsi", MacToAnsi, kMac, kWin},
                          {"AnsiToIso", AnsiToIso, kWin, kIso}, {"IsoToAnsi", IsoToAnsi, kIso, kWin}};
    for (const Case& c : cases) {
        int moved = 0;
        ExpectByteTable(c.name, c.fn, [&](unsigned b) -> unsigned char {
            // Unlike RecodeLetters, these converters also move Ё and ё, hence the test for 66
            // letters.
            if (!IsLetter66(Decode(static_cast<unsigned char>(b), c.from)))
                return static_cast<unsigned char>(b);
            // Counting inside the callback works because ExpectByteTable asks for each byte's
            // expectation exactly once.
            ++moved;
            return MustIconvByte(b, c.from, c.to);
        });
        // Counts letters found in the source page, not bytes that changed: under AnsiToMac, а
        // keeps E0 and still counts.
        EXPECT_EQ(moved, 66) << c.name;
    }
}

TEST(CodepagesCp866ToIso, PublishedWhereIsoHasTheCharacterElseQuestionMark) {
    ExpectByteTable("Cp866ToIso", Cp866ToIso, [](unsigned b) -> unsigned char {
        if (b < 0x80) return static_cast<unsigned char>(b);
        // Must come before the iconv lookup, which would find the no-break space at A0.
        if (b == 0xFF) return '?'; // the no-break space, although ISO 8859-5 has one
        // Characters ISO 8859-5 has are looked up, as Ё at F0 becoming A1; the shade at B0 has no
        // place there and becomes a question mark.
        return IconvByte(static_cast<unsigned char>(b), kDos, kIso).value_or('?');
    });
}

TEST(CodepagesConverters, EdgeCases) {
    struct Case {
        const char* what;
        Fn fn;
        // Held as std::string so that the NUL row keeps its length; a plain C string would end at
        // the first zero byte.
        std::string in, out;
    };
    // Several rows set two converters for the same pages side by side, since they disagree on
    // purpose: WinToKoi puts Ъ at 9A where AnsiToKoi uses the published FF, and only AnsiToIbm
    // moves Ё and ё. Swapping one for the other changes the output.
    const Case cases[] = {
        {"Ъ under WinToKoi", WinToKoi, "\xDA", "\x9A"},
        {"Ъ under AnsiToKoi", AnsiToKoi, "\xDA", "\xFF"},
        {"KoiToWin brings both back", KoiToWin, "\x9A\xFF", "\xDA\xDA"},
        {"WinToCp866 keeps Ё ё", WinToCp866, "\xA8\xB8", "\xA8\xB8"},
        {"AnsiToIbm moves Ё ё", AnsiToIbm, "\xA8\xB8", "\xF0\xF1"},
        {"vertical line, full block", Cp866ToWin, "\xB3\xDB", "\xA6_"},
        {"shade to space", Cp866ToKoi, "\xB0", " "},
        {"а-ю and Latin stay", AnsiToMac, "\xE0\xE1\xFE Latin", "\xE0\xE1\xFE Latin"},
        {"я moves", AnsiToMac, "\xFF", "\xDF"},
        {"no Cyrillic", AnsiToKoi, "plain text 123 \xAB\xBB\x96", "plain text 123 \xAB\xBB\x96"},
        {"no-break space", Cp866ToIso, "\xFF", "?"},
        {"Ё ё stay under letters 17", [](std::string s) { return RecodeLetters(std::move(s), 17); },
         "\xA8\xB8\xC0\xFF", "\xA8\xB8\x80\xEF"},
        {"NUL survives", WinToKoi, std::string("\0\xC0", 2), std::string("\0\xE1", 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(c.in), c.out) << c.what;

    const Fn all[] = {WinToKoi,   KoiToWin,  WinToCp866, Cp866ToWin, KoiToCp866,
                      Cp866ToKoi, AnsiToKoi, KoiToAnsi,  AnsiToIbm,  IbmToAnsi,
                      AnsiToMac,  MacToAnsi, AnsiToIso,  IsoToAnsi,  Cp866ToIso};
    for (const Fn& f : all)
        EXPECT_EQ(f(""), "");
    // The counter is an int because a std::uint8_t wraps from 255 to 0 and the loop would not end.
    for (int n = 0; n < 256; ++n)
        EXPECT_EQ(RecodeLetters("", static_cast<std::uint8_t>(n)), "");
}

TEST(CodepagesConverters, LongTextsMatchBytewiseConversion) {
    // The converters work eight bytes at a time; lengths around that step and
    // a long prose text must come out as byte-by-byte conversion does.
    const std::string prose = Prose();
    // 7, 8 and 9 fall just short of, on and just past one step, 15 to 17 do the same for two, and
    // 255 leaves a remainder of seven.
    for (std::size_t len : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 255u}) {
        const std::string s = prose.substr(0, len);
        std::string expected;
        // One byte per call cannot fill a step of eight, so this gives the bytewise result to
        // compare with.
        for (char c : s)
            expected += AnsiToIso(std::string(1, c));
        EXPECT_EQ(AnsiToIso(s), expected) << len;
    }
    // The way back uses iconv instead of KoiToAnsi, so matching mistakes in the two converters
    // cannot cancel out.
    EXPECT_EQ(*Iconv(AnsiToKoi(prose), kKoi, kWin), prose);
    EXPECT_EQ(AnsiToKoi(prose), ProseIn(kKoi));
    // Equality with the whole published text holds because Ё and ё move too; WinToCp866 would
    // leave them at A8 and B8.
    EXPECT_EQ(AnsiToIbm(prose), ProseIn(kDos));
    EXPECT_EQ(AnsiToMac(prose), ProseIn(kMac));
    EXPECT_EQ(AnsiToIso(prose), ProseIn(kIso));
}
