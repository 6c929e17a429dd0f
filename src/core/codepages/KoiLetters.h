#pragma once
// Where KOI8-R puts the Russian letters. KOI8-R orders its letters after the
// Latin alphabet (а at C1 over "a", б at C2 over "b", ...), not alphabetically;
// capitals are the small letters plus 20.
namespace bq {

// KOI8-R position p (byte C0+p for small, E0+p for capital letters) holds the
// letter with alphabetical index kKoiOrder[p] (0 = а/А ... 31 = я/Я).
inline constexpr int kKoiOrder[32] = {30, 0,  1,  22, 4,  5,  20, 3, 21, 8,  9, 10, 11, 12, 13, 14,
                                      15, 31, 16, 17, 18, 19, 6,  2, 28, 27, 7, 24, 29, 25, 23, 26};

// KOI8-R position of the letter with alphabetical index k.
constexpr int KoiPosition(int k) {
    for (int p = 0; p < 32; ++p)
        if (kKoiOrder[p] == k) return p;
    return -1;
}

constexpr unsigned char KoiSmallByte(int k) {
    return static_cast<unsigned char>(0xC0 + KoiPosition(k));
}
constexpr unsigned char KoiCapitalByte(int k) {
    return static_cast<unsigned char>(0xE0 + KoiPosition(k));
}

// The Windows-1251 byte of the letter at KOI8-R byte b (C0-FF).
constexpr unsigned char KoiLetterToWin(unsigned b) {
    return static_cast<unsigned char>((b >= 0xE0 ? 0xC0 : 0xE0) + kKoiOrder[b & 0x1F]);
}
// The KOI8-R byte of the letter at Windows-1251 byte b (C0-FF).
constexpr unsigned char WinLetterToKoi(unsigned b) {
    return b >= 0xE0 ? KoiSmallByte(int(b - 0xE0)) : KoiCapitalByte(int(b - 0xC0));
}

} // namespace bq
