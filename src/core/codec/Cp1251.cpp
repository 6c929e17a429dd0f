/*
 * Converts between Windows-1251 and Unicode or UTF-8 with one set of tables built on first use.
 * The constructor asks Cp1251ToUnicode for each byte and derives from it the UTF-8 forms, the
 * reverse lookups and the tables for block conversion, so the directions cannot disagree.
 * Cp1251ToUnicode must therefore never call tables(), which would re-enter the initialisation of
 * the static. Text to UTF-8 goes through block loops with a bytewise fallback; the other way is
 * left to AppendUtf8ToCp1251With.
 */
#include "core/codec/Cp1251.h"

#include "core/codec/AppendWritten.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace bq {
namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr char16_t kUpper[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};


// For example, byte 0x88 is U+20AC: its UTF-8 form is E2 82 AC and punctuation[0xAC] holds 0x88.
// Byte 0xC0 is U+0410: its form is D0 90 and low[0x410] holds 0xC0.
struct Tables {
    std::array<Utf8Bytes, 256> toUtf8{};
    // Reverse lookup for U+0000..U+04FF, and for U+2000..U+213F, where the remaining
    // few (dashes, quotes, the euro sign, numero, trade mark) are.
    std::array<int16_t, 0x500> low{};
    std::array<int16_t, 0x140> punctuation{};
    WideningTable widening{};
    NarrowingTable narrowing{};
    Tables() {
        // -1 stands for no such byte; 0 would not do, since it is the byte of U+0000.
        low.fill(-1);
        punctuation.fill(-1);
        for (int b = 0; b < 256; ++b) {
            char32_t cp = Cp1251ToUnicode(static_cast<unsigned char>(b));
            Utf8Bytes& s = toUtf8[b];
            if (cp < 0x80) {
                s.len = 1;
                s.bytes[0] = static_cast<char>(cp);
            } else if (cp < 0x800) {
                s.len = 2;
                s.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
                s.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                s.len = 3;
                s.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
                s.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                s.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
            }
            // A code point from kUpper must lie in one of the two ranges; at() throws for one that
            // fits neither.
            if (cp < low.size()) low[cp] = static_cast<int16_t>(b);
            else punctuation.at(cp - 0x2000) = static_cast<int16_t>(b);
        }
        // The block tables cover bytes 0x80..0xFF and code points U+0400..U+047F. A zero entry
        // means the block code has no pair or byte to use, as for 0x88 with its three bytes.
        for (int k = 0; k < 128; ++k) {
            const Utf8Bytes& s = toUtf8[0x80 + k];
            widening.lead[k] = s.len == 2 ? static_cast<unsigned char>(s.bytes[0]) : 0;
            widening.trail[k] = s.len == 2 ? static_cast<unsigned char>(s.bytes[1]) : 0;
            narrowing.byteOf[k] = low[0x400 + k] > 0 ? static_cast<unsigned char>(low[0x400 + k]) : 0;
        }
    }
};

const Tables& tables() {
    // Built once, on the first call, and initialised safely even when several threads call at the
    // same time.
    static const Tables t;
    return t;
}

} // namespace

const Utf8Bytes* Cp1251Utf8Table() { return tables().toUtf8.data(); }

// The array has 0x500 entries, so callers must check the code point first; an entry is negative
// when there is no byte.
const short* Cp1251OfLowCodePoints() { return tables().low.data(); }

const NarrowingTable& Cp1251Narrowing() { return tables().narrowing; }

char32_t Cp1251ToUnicode(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
    return kUpper[byte - 0x80];
}

// Returns -1 for a code point without a byte, including those outside both lookup ranges.
int UnicodeToCp1251(char32_t cp) {
    const Tables& t = tables();
    if (cp < t.low.size()) return t.low[cp];
    if (cp >= 0x2000 && cp - 0x2000 < t.punctuation.size()) return t.punctuation[cp - 0x2000];
    return -1;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    AppendCp1251ToUtf8(out, bytes);
    return out;
}

void AppendCp1251ToUtf8(std::string& out, std::string_view bytes) {
    const Tables& all = tables();
    const auto& t = all.toUtf8;
    const BlockSimd simd = BestBlockSimd();
    // At most three bytes for one.
    AppendWrittenPieces(out, bytes, 3, [&](std::string_view piece, char* start) {
        const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
        const std::size_t size = piece.size();
        char* o = start;
        for (std::size_t i = 0; i < size;) {
            if (simd != BlockSimd::None) {
                const BlockProgress done = WidenBlocks(p + i, size - i, o, all.widening, simd);
                i += done.read;
                o += done.written;
            }
            // The block the block loops stopped at (or all of it), a byte at a time.
            const std::size_t end = simd == BlockSimd::None ? size : std::min(size, i + 64);
            // Converts up to 64 bytes singly before the block loop is tried again. This also
            // guarantees progress when WidenBlocks reads nothing, so the outer loop always ends.
            for (; i < end; ++i) {
                const unsigned char c = p[i];
                if (c < 0x80) *o++ = static_cast<char>(c);
                else o = PutUtf8(o, t[c]);
            }
        }
        return static_cast<std::size_t>(o - start);
    });
}

std::string Utf8ToCp1251(std::string_view in, char replacement) {
    std::string out;
    out.reserve(in.size());
    AppendUtf8ToCp1251(out, in, replacement);
    return out;
}

// The first pass requires a line feed after each carriage return, the second a carriage return
// before each line feed. An empty text or one without breaks passes; "a\r\r\n" fails in the first
// pass and a lone "\n" in the second.
bool HoldsOnlyCrLfBreaks(std::string_view s) {
    for (std::size_t at = s.find('\r'); at != std::string_view::npos; at = s.find('\r', at + 2))
        if (at + 1 == s.size() || s[at + 1] != '\n') return false;
    for (std::size_t at = s.find('\n'); at != std::string_view::npos; at = s.find('\n', at + 1))
        if (at == 0 || s[at - 1] != '\r') return false;
    return true;
}

void AppendUtf8ToCp1251(std::string& out, std::string_view in, char replacement) {
    // The callback does nothing, for callers that need only the converted text.
    AppendUtf8ToCp1251With(out, in, replacement, [](char32_t) {});
}

} // namespace bq
