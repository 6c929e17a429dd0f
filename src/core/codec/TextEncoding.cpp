/*
 * Turns file bytes into UTF-8 and back, and picks the encoding a file opens in. Opening goes from
 * the byte-order mark to a full trial decode, and only unmarked text with bytes above 7F is tested
 * as UTF-8. The UTF-16 decoder refuses input it cannot represent exactly, while the encoder
 * substitutes U+FFFD for malformed bytes and carries on. Conversions to Windows-1251 run through
 * the shared loop in Cp1251.h, and this code adds the tally of characters that did not fit.
 */
#include "core/codec/TextEncoding.h"

#include "core/codec/Cp1251.h"
#include "core/codepages/Utf8Check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace bq {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Eight bytes at once while they are all ASCII: most text is.
std::size_t SkipAscii(std::string_view s, std::size_t i) {
    const std::size_t n = s.size();
    while (i + 8 <= n) {
        // The copy through memcpy allows a read at an unaligned address. The mask tests the top
        // bit of all eight bytes, so byte order does not matter, and after a break the byte loop
        // finds the exact position.
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        if (w & 0x8080808080808080ULL) break;
        i += 8;
    }
    while (i < n && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

// Surrogates are not checked here; DecodeUtf16 rejects lone ones and joins pairs first. U+0416
// gives D0 (C0 | 10) and 96 (80 | 16).
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& utf8) {
    // An even length also keeps the read of bytes[k + 1] in `unit` within bounds.
    if (bytes.size() % 2) return false;
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t k) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[k]), b = static_cast<unsigned char>(bytes[k + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (std::size_t k = 0; k < bytes.size(); k += 2) {
        const char32_t u = unit(k);
        // Pairs are consumed whole below, so a low surrogate met here has no high one before it.
        if (u >= 0xDC00 && u <= 0xDFFF) return false;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (k + 2 >= bytes.size()) return false;
            const char32_t low = unit(k + 2);
            if (low < 0xDC00 || low > 0xDFFF) return false;
            // D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600, all in hex.
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            k += 2;
        } else {
            AppendUtf8(out, u);
        }
    }
    // Assigned only on success, so a failed decode leaves the caller's string as it was.
    utf8 = std::move(out);
    return true;
}

// Writes one 16-bit unit; a code point above FFFF must be split into surrogates by the caller.
void AppendUtf16(std::string& out, char32_t u, bool bigEndian) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    if (bigEndian) {
        out += hi;
        out += lo;
    } else {
        out += lo;
        out += hi;
    }
}

void NoteUnfit(UnfitChars& unfit, char32_t cp) {
    ++unfit.count;
    // The size test comes first, so a full list is no longer searched and the linear search stays
    // short.
    if (unfit.distinct.size() < kMostDistinctUnfit &&
        std::find(unfit.distinct.begin(), unfit.distinct.end(), cp) == unfit.distinct.end())
        unfit.distinct.push_back(cp);
}

} // namespace

long DecodeUtf8Strict(std::string_view s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t n = s.size();
    // The bounds test precedes the read, and `at` is used only for positions `cont` has accepted.
    // The caller must pass i < s.size().
    auto cont = [&](std::size_t k) { return i + k < n && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]) & 0x3F; };
    if (c < 0x80) {
        ++i;
        return c;
    }
    // C0 and C1 could start only overlong forms; leaving them out makes a minimum check needless
    // here.
    if (c >= 0xC2 && c <= 0xDF) {
        if (!cont(1)) return -1;
        const long cp = ((c & 0x1F) << 6) | at(1);
        i += 2;
        return cp;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return -1;
        const long cp = ((c & 0x0F) << 12) | (at(1) << 6) | at(2);
        // E0 80 8A would decode to 0A, so values below 800 are refused as overlong, along with
        // encoded surrogates.
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
        i += 3;
        return cp;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return -1;
        const long cp = ((c & 0x07) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
        // The upper limit matters for lead F4: F4 90 80 80 would give 110000.
        if (cp < 0x10000 || cp > 0x10FFFF) return -1;
        i += 4;
        return cp;
    }
    return -1;
}

std::string_view EncodingName(TextEncoding e) {
    switch (e) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf8Bom: return "UTF-8 BOM";
    case TextEncoding::Utf16LeBom: return "UTF-16LE BOM";
    case TextEncoding::Utf16BeBom: return "UTF-16BE BOM";
    case TextEncoding::Cp1251: break;
    }
    return "Windows-1251";
}

std::string_view ByteOrderMark(TextEncoding e) {
    switch (e) {
    case TextEncoding::Utf8Bom: return kUtf8Mark;
    case TextEncoding::Utf16LeBom: return kUtf16LeMark;
    case TextEncoding::Utf16BeBom: return kUtf16BeMark;
    default: return {};
    }
}

TextEncoding EncodingOfMark(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) return TextEncoding::Utf8Bom;
    if (bytes.starts_with(kUtf16LeMark)) return TextEncoding::Utf16LeBom;
    if (bytes.starts_with(kUtf16BeMark)) return TextEncoding::Utf16BeBom;
    // Cp1251 doubles as "no mark found", which EncodingOnOpen relies on.
    return TextEncoding::Cp1251;
}

TextEncoding EncodingOnOpen(std::string_view bytes) {
    const TextEncoding marked = EncodingOfMark(bytes);
    if (marked != TextEncoding::Cp1251) {
        // The decoded text is thrown away; only the verdict counts.
        std::string ignored;
        // A mark followed by something that is not that text: read it as bytes.
        return DecodeToUtf8(bytes, marked, ignored) ? marked : TextEncoding::Cp1251;
    }
    // Must precede the UTF-8 test, since plain ASCII is valid UTF-8 too and would be reported as
    // such.
    if (SkipAscii(bytes, 0) == bytes.size()) return TextEncoding::Cp1251; // both readings agree
    return IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp1251;
}

bool DecodeToUtf8(std::string_view bytes, TextEncoding e, std::string& utf8) {
    const std::string_view mark = ByteOrderMark(e);
    // For Cp1251 and Utf8 the mark is empty, so this test passes and nothing is removed.
    if (!bytes.starts_with(mark)) return false;
    bytes.remove_prefix(mark.size());
    switch (e) {
    case TextEncoding::Cp1251: utf8 = Cp1251ToUtf8(bytes); return true;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        if (!IsValidUtf8(bytes)) return false;
        utf8.assign(bytes);
        return true;
    case TextEncoding::Utf16LeBom: return DecodeUtf16(bytes, false, utf8);
    case TextEncoding::Utf16BeBom: return DecodeUtf16(bytes, true, utf8);
    }
    return false;
}

std::string EncodeFromUtf8(std::string_view utf8, TextEncoding e) {
    std::string out(ByteOrderMark(e));
    if (e == TextEncoding::Utf8 || e == TextEncoding::Utf8Bom) {
        out.append(utf8);
        return out;
    }
    const bool big = e == TextEncoding::Utf16BeBom;
    // Two bytes out per byte in is the most needed: ASCII doubles, and a four-byte sequence
    // becomes four bytes.
    out.reserve(out.size() + utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        long cp = DecodeUtf8Strict(utf8, i);
        if (cp < 0) {
            cp = 0xFFFD; // the editor never holds broken UTF-8; keep the length honest if it did
            // DecodeUtf8Strict leaves i in place on failure, so without this step the loop would
            // never end.
            ++i;
        }
        if (cp >= 0x10000) {
            // For U+1F600, v is F600: v >> 10 = 3D gives D83D, and v & 3FF = 200 gives DE00.
            const char32_t v = static_cast<char32_t>(cp) - 0x10000;
            AppendUtf16(out, 0xD800 + (v >> 10), big);
            AppendUtf16(out, 0xDC00 + (v & 0x3FF), big);
        } else {
            AppendUtf16(out, static_cast<char32_t>(cp), big);
        }
    }
    return out;
}

void AppendUtf8ToCp1251(std::string& out, std::string_view in, UnfitChars& unfit, char replacement,
                        std::string_view breaks) {
    AppendUtf8ToCp1251With(out, in, replacement, [&](char32_t cp) { NoteUnfit(unfit, cp); }, breaks);
}

UnfitChars FindUnfit(std::string_view in) {
    UnfitChars unfit;
    std::size_t i = 0;
    for (;;) {
        i = SkipAscii(in, i);
        // This exit also guarantees NextUtf8 a byte to read; it always advances, so the loop ends.
        if (i == in.size()) return unfit;
        const char32_t cp = NextUtf8(in, i);
        if (UnicodeToCp1251(cp) < 0) NoteUnfit(unfit, cp);
    }
}

} // namespace bq
