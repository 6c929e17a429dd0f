#pragma once
// Windows-1251 <-> Unicode, one-to-one over all 256 bytes.
// Byte 0x98 has no character in Windows-1251; it maps to U+0098 so that every
// byte survives a trip through the (Unicode) editor and back.
#include "core/codec/Utf8Blocks.h"

#include <string>
#include <string_view>

namespace bq {

char32_t Cp1251ToUnicode(unsigned char byte);
// The byte for a code point, or -1 when Windows-1251 has none.
int UnicodeToCp1251(char32_t cp);

// The UTF-8 bytes of one Windows-1251 byte (1 to 3 of them), from a table.
struct Utf8Bytes {
    unsigned char len;
    char bytes[3];
};
// The table of all 256, indexed by byte (for loops over long texts).
const Utf8Bytes* Cp1251Utf8Table();
// Writes the UTF-8 form `u` at `o`, which has room for three bytes, and returns
// the end of what it wrote.
inline char* PutUtf8(char* o, const Utf8Bytes& u) {
    o[0] = u.bytes[0];
    o[1] = u.bytes[1];
    o[2] = u.bytes[2];
    return o + u.len;
}

// Whole-text conversions used at the editor and terminal boundaries.
std::string Cp1251ToUtf8(std::string_view bytes);
// Characters with no Windows-1251 byte become `replacement`; malformed UTF-8
// bytes are taken as one replacement each.
std::string Utf8ToCp1251(std::string_view utf8, char replacement = '?');

// The code point of the UTF-8 sequence at s[i], moving i past it. A byte that does
// not start a complete sequence is taken alone and gives U+FFFD.
inline char32_t NextUtf8(std::string_view s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    char32_t cp;
    std::size_t extra;
    if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F;
        extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F;
        extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07;
        extra = 3;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (s.size() - i <= extra) {
        ++i;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    // An overlong form (C0 8A for LF) is malformed too: decoded, it would slip a
    // line break or a NUL past code that looks for them in the UTF-8.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra]) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return cp;
}

// The same, appending to `out` (no temporary string per call).
void AppendCp1251ToUtf8(std::string& out, std::string_view bytes);
void AppendUtf8ToCp1251(std::string& out, std::string_view utf8, char replacement = '?');

// The Windows-1251 bytes of U+0000..U+04FF (-1 where there is none), for the
// conversion loop below.
const short* Cp1251OfLowCodePoints();
// Windows-1251 for the block loops (Utf8Blocks.h).
const NarrowingTable& Cp1251Narrowing();

// Whether every CR in `s` is followed by LF and every LF follows a CR.
bool HoldsOnlyCrLfBreaks(std::string_view s);

// The loop behind every UTF-8 -> Windows-1251 conversion: a character with no byte
// (or a malformed byte, as U+FFFD) is written as `replacement` and handed to
// `onUnfit(code point)`. With `breaks` given, every line break (CR LF, LF or CR)
// is written as `breaks`; otherwise CR and LF pass as they are.
template <class OnUnfit>
void AppendUtf8ToCp1251With(std::string& out, std::string_view in, char replacement, OnUnfit&& onUnfit,
                            std::string_view breaks = {}) {
    // Text already broken by CR LF alone comes out as it is: the block loops can take
    // it whole, breaks and all.
    if (breaks == "\r\n" && HoldsOnlyCrLfBreaks(in)) breaks = {};
    const short* low = Cp1251OfLowCodePoints();
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t size = in.size();
    // Every character takes at least one byte in and gives one out; only a break
    // can give two for one. The output grows a block at a time, so that memory
    // reserved by the caller is touched only as far as it is written.
    constexpr std::size_t kBlock = std::size_t(1) << 16;
    const std::size_t most = breaks.size() > 1 ? 2 : 1;
    std::size_t n = out.size();
    // Without line breaks to rewrite, the block loops take the ASCII and Cyrillic.
    const BlockSimd simd = breaks.empty() ? BestBlockSimd() : BlockSimd::None;
    for (std::size_t i = 0; i < size;) {
        const std::size_t blockEnd = size - i > kBlock ? i + kBlock : size;
        out.resize(n + most * (blockEnd - i) + 4);
        char* o = out.data();
        while (i < blockEnd) {
            if (simd != BlockSimd::None) {
                const BlockProgress done = NarrowBlocks(s + i, blockEnd - i, o + n, Cp1251Narrowing(), simd);
                i += done.read;
                n += done.written;
            }
            // The block the block loop stopped at (or all of it), a character at a time.
            const std::size_t stop = simd == BlockSimd::None ? blockEnd : (blockEnd - i > 64 ? i + 64 : blockEnd);
            while (i < stop) {
                const unsigned char c = s[i];
                if (c < 0x80) {
                    if (c > '\r' || breaks.empty() || (c != '\r' && c != '\n')) {
                        o[n++] = static_cast<char>(c);
                        ++i;
                        continue;
                    }
                    i += (c == '\r' && i + 1 < size && s[i + 1] == '\n') ? 2 : 1;
                    for (char b : breaks) o[n++] = b;
                    continue;
                }
                // Cyrillic and the other two-byte forms, straight from the table.
                if ((c & 0xE0) == 0xC0 && i + 1 < size && (s[i + 1] & 0xC0) == 0x80) {
                    const unsigned cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
                    if (cp >= 0x80 && cp < 0x500 && low[cp] >= 0) {
                        o[n++] = static_cast<char>(low[cp]);
                        i += 2;
                        continue;
                    }
                }
                const char32_t cp = NextUtf8(in, i);
                const int b = UnicodeToCp1251(cp);
                if (b < 0) {
                    onUnfit(cp);
                    o[n++] = replacement;
                } else {
                    o[n++] = static_cast<char>(b);
                }
            }
        }
        out.resize(n);
    }
}

} // namespace bq
