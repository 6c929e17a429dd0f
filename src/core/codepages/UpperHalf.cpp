/*
 * Computes the whole-page conversion tables at compile time and applies them to strings. Four base
 * tables link Windows-1251 with KOI8-R and CP866 in both directions; the tables between KOI8-R and
 * CP866 are composed from these by way of Windows-1251, while CP866 to ISO is written out
 * directly. MapOf widens a 128-entry table to a 256-entry map, and the public string functions run
 * those maps through Apply.
 */
#include "core/codepages/UpperHalf.h"

#include "core/codepages/KoiLetters.h"

#include <utility>

namespace bq {

namespace {

using Row = std::array<unsigned char, 16>;

// rowStart is the input byte of the row's first cell and must be 0x80 or more: 0x90 fills entries
// 16 to 31.
constexpr void PutRow(UpperHalfTable& t, unsigned rowStart, const Row& row) {
    for (unsigned i = 0; i < 16; ++i)
        t[rowStart - 0x80 + i] = row[i];
}

constexpr UpperHalfTable MakeWinToKoi() {
    UpperHalfTable t{};
    PutRow(t, 0x80,
           {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x3C, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F});
    PutRow(t, 0x90,
           {0x90, 0x91, 0x92, 0x93, 0x94, 0xA9, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x3E, 0xB0, 0x9D, 0xB7, 0x9F});
    // Signs without a KOI8-R place get an ASCII look-alike: « (AB) becomes "<" (3C), and in the
    // next row І (B2) becomes "I" (49). These do not come back through KoiToWin.
    PutRow(t, 0xA0,
           {0xA0, 0xF6, 0xF7, 0x4A, 0xA4, 0xE7, 0xA6, 0xA7, 0xB3, 0xA9, 0xB4, 0x3C, 0xAC, 0xAD, 0xAE, 0xB7});
    // Ё and ё lie outside the letter range C0-FF, so the rows carry them: A8 goes to B3 and B8 to
    // A3, and MakeKoiToWin holds the reverse.
    PutRow(t, 0xB0,
           {0x9C, 0xB1, 0x49, 0x69, 0xC7, 0xB5, 0xB6, 0x9E, 0xA3, 0xBF, 0xA4, 0x3E, 0x6A, 0xBD, 0xBE, 0xA7});
    for (unsigned b = 0xC0; b <= 0xFF; ++b)
        t[b - 0x80] = WinLetterToKoi(b);
    // Must follow the loop, which writes this entry too.
    t[0xDA - 0x80] = 0x9A; // Ъ goes where KoiToWin brings it back from
    return t;
}

constexpr UpperHalfTable MakeKoiToWin() {
    UpperHalfTable t{};
    PutRow(t, 0x80,
           {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F});
    PutRow(t, 0x90,
           {0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0xDA, 0x9B, 0xB0, 0x9D, 0xB7, 0x9F});
    PutRow(t, 0xA0,
           {0xA0, 0xA1, 0xA2, 0xB8, 0xBA, 0xA5, 0xA6, 0xBF, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF});
    // Several inputs may share an output: both B9 and BF give № (B9), so this table cannot be
    // inverted byte by byte.
    PutRow(t, 0xB0,
           {0x9C, 0xB1, 0xB2, 0xA8, 0xAA, 0xB5, 0xB6, 0xAF, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xB9});
    for (unsigned b = 0xC0; b <= 0xFF; ++b)
        t[b - 0x80] = KoiLetterToWin(b);
    return t;
}

constexpr UpperHalfTable MakeWinToCp866() {
    UpperHalfTable t{};
    for (unsigned b = 0x80; b <= 0xBF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b);
    // These three override the identity copy made just above, so they must stay after it.
    t[0xAB - 0x80] = 0x22; // «
    t[0xBB - 0x80] = 0x22; // »
    t[0xB9 - 0x80] = 0xFC; // №
    // А..Я and а..п are one block in CP866, 80-AF.
    for (unsigned b = 0xC0; b <= 0xEF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b - 0x40);
    // р..я sit apart from the other letters in CP866, at E0-EF, hence a different shift: р goes
    // from F0 to E0, not to B0.
    for (unsigned b = 0xF0; b <= 0xFF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b - 0x10);
    return t;
}

constexpr UpperHalfTable MakeCp866ToWin() {
    UpperHalfTable t{};
    for (unsigned b = 0x80; b <= 0xAF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b + 0x40);
    // Box drawing: shades to spaces, vertical lines to "¦", corners and
    // crossings to "+", horizontal lines to "-", blocks to "_".
    PutRow(t, 0xB0,
           {0x20, 0x20, 0x20, 0xA6, 0xA6, 0xA6, 0xA6, 0x2B, 0x2B, 0xA6, 0xA6, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B});
    PutRow(t, 0xC0,
           {0x2B, 0x2D, 0x2D, 0x2B, 0x2D, 0x2B, 0xA6, 0xA6, 0x2B, 0x2B, 0x2D, 0x2D, 0xA6, 0x2D, 0x2B, 0x2D});
    PutRow(t, 0xD0,
           {0x2D, 0x2D, 0x2D, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F});
    // The second letter block, р..я: E0 + 10 = F0, undoing the shift in MakeWinToCp866.
    for (unsigned b = 0xE0; b <= 0xEF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b + 0x10);
    // Ё and ё come first (A8, B8). Both dots, F9 and FA, become B7, and the root sign FB becomes
    // "_".
    PutRow(t, 0xF0,
           {0xA8, 0xB8, 0xAA, 0xBA, 0xAF, 0xBF, 0xA1, 0xA2, 0xB0, 0xB7, 0xB7, 0x5F, 0xB9, 0xA4, 0x5F, 0x5F});
    return t;
}

// Lets tables be chained. The first may yield ASCII, such as 2B for a box corner, and b - 0x80
// would then index outside the second table.
constexpr unsigned char Lookup(const UpperHalfTable& t, unsigned b) {
    return b < 0x80 ? static_cast<unsigned char>(b) : t[b - 0x80];
}

// The base tables must be defined before the composing functions below, which read them during
// constant evaluation.
constexpr UpperHalfTable kWinToKoi = MakeWinToKoi();
constexpr UpperHalfTable kKoiToWin = MakeKoiToWin();
constexpr UpperHalfTable kWinToCp866 = MakeWinToCp866();
constexpr UpperHalfTable kCp866ToWin = MakeCp866ToWin();

constexpr UpperHalfTable MakeKoiToCp866() {
    UpperHalfTable t{};
    // Goes by way of Windows-1251: № is BF, then B9, then FC.
    for (unsigned b = 0x80; b <= 0xFF; ++b)
        t[b - 0x80] = Lookup(kWinToCp866, Lookup(kKoiToWin, b));
    return t;
}

constexpr UpperHalfTable MakeCp866ToKoi() {
    UpperHalfTable t{};
    // Approximations made in the first step carry through: the horizontal line C4 becomes "-" (2D)
    // in Windows-1251, and Lookup passes that on as it is.
    for (unsigned b = 0x80; b <= 0xFF; ++b)
        t[b - 0x80] = Lookup(kWinToKoi, Lookup(kCp866ToWin, b));
    return t;
}

constexpr UpperHalfTable MakeCp866ToIso() {
    UpperHalfTable t{};
    // Letters 80-AF move up to B0-DF, so А goes from 80 to B0; р..я already stand at E0-EF in both
    // pages.
    for (unsigned b = 0x80; b <= 0xAF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b + 0x30);
    for (unsigned b = 0xB0; b <= 0xDF; ++b)
        t[b - 0x80] = 0x3F;
    for (unsigned b = 0xE0; b <= 0xEF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b);
    // The letters of row F0 keep their identity here, as Ё (F0) to A1, and № (FC) goes to F0.
    PutRow(t, 0xF0,
           {0xA1, 0xF1, 0xA4, 0xF4, 0xA7, 0xF7, 0xAE, 0xFE, 0x3F, 0x3F, 0x3F, 0x3F, 0xF0, 0x3F, 0x3F, 0x3F});
    return t;
}

// Starting from the identity is what leaves 00-7F unchanged.
constexpr ByteMap MapOf(const UpperHalfTable& t) {
    ByteMap m = IdentityByteMap();
    for (unsigned i = 0; i < 128; ++i)
        m[0x80 + i] = t[i];
    return m;
}

constexpr UpperHalfTable kKoiToCp866 = MakeKoiToCp866();
constexpr UpperHalfTable kCp866ToKoi = MakeCp866ToKoi();
constexpr UpperHalfTable kCp866ToIso = MakeCp866ToIso();

constexpr ByteMap kWinToKoiMap = MapOf(kWinToKoi);
constexpr ByteMap kKoiToWinMap = MapOf(kKoiToWin);
constexpr ByteMap kWinToCp866Map = MapOf(kWinToCp866);
constexpr ByteMap kCp866ToWinMap = MapOf(kCp866ToWin);
constexpr ByteMap kKoiToCp866Map = MapOf(kKoiToCp866);
constexpr ByteMap kCp866ToKoiMap = MapOf(kCp866ToKoi);
constexpr ByteMap kCp866ToIsoMap = MapOf(kCp866ToIso);

// Takes the text by value and edits it in place, so callers that move it in avoid a copy. One byte
// gives one byte, and the length stays the same.
std::string Apply(std::string text, const ByteMap& map) {
    ApplyByteMap(text, map);
    return text;
}

} // namespace

// The extern declarations in the header give these constants external linkage; without them a
// namespace-scope const would be local to this file.
const UpperHalfTable kWinToKoiTable = kWinToKoi;
const UpperHalfTable kKoiToWinTable = kKoiToWin;
const UpperHalfTable kWinToCp866Table = kWinToCp866;
const UpperHalfTable kCp866ToWinTable = kCp866ToWin;
const UpperHalfTable kKoiToCp866Table = kKoiToCp866;
const UpperHalfTable kCp866ToKoiTable = kCp866ToKoi;
const UpperHalfTable kCp866ToIsoTable = kCp866ToIso;

ByteMap UpperHalfMap(const UpperHalfTable& table) {
    return MapOf(table);
}

std::string WinToKoi(std::string text) {
    return Apply(std::move(text), kWinToKoiMap);
}
std::string KoiToWin(std::string text) {
    return Apply(std::move(text), kKoiToWinMap);
}
std::string WinToCp866(std::string text) {
    return Apply(std::move(text), kWinToCp866Map);
}
std::string Cp866ToWin(std::string text) {
    return Apply(std::move(text), kCp866ToWinMap);
}
std::string KoiToCp866(std::string text) {
    return Apply(std::move(text), kKoiToCp866Map);
}
std::string Cp866ToKoi(std::string text) {
    return Apply(std::move(text), kCp866ToKoiMap);
}
std::string Cp866ToIso(std::string text) {
    return Apply(std::move(text), kCp866ToIsoMap);
}

} // namespace bq
