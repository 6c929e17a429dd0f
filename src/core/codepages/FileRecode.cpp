#include "core/codepages/FileRecode.h"

#include "core/codec/AppendWritten.h"
#include "core/codec/Cp1251.h"
#include "core/codec/TextEncoding.h"
#include "core/codec/Utf8Blocks.h"
#include "core/codepages/PageChars.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <vector>

namespace bq {

namespace {

bool IsUtf8(DetectedPage p) { return p == DetectedPage::Utf8; }

CodePage PageOf(DetectedPage p) { return static_cast<CodePage>(p); }

// 8-bit to 8-bit: the byte of the same character where the target has one, the
// coding window's conversion of that byte otherwise.
ByteMap PageToPageMap(CodePage from, CodePage to) {
    ByteMap m = IdentityByteMap();
    const PageCharTable& src = PageChars(from);
    const PageCharTable& dst = PageChars(to);
    for (int b = 0x80; b < 256; ++b) {
        const auto* at = std::find(dst.begin() + 0x80, dst.end(), src[b]);
        if (at != dst.end()) {
            m[b] = static_cast<unsigned char>(at - dst.begin());
        } else {
            const std::string one = RecodePage(std::string(1, static_cast<char>(b)), from, to);
            m[b] = static_cast<unsigned char>(one[0]);
        }
    }
    return m;
}

const ByteMap& CachedPageToPageMap(CodePage from, CodePage to) {
    static const auto maps = [] {
        std::array<std::array<ByteMap, kCodePageCount>, kCodePageCount> all{};
        for (int f = 0; f < kCodePageCount; ++f)
            for (int t = 0; t < kCodePageCount; ++t)
                all[f][t] = PageToPageMap(CodePage(f), CodePage(t));
        return all;
    }();
    return maps[int(from)][int(to)];
}

Utf8Bytes EncodeOne(char32_t c) {
    Utf8Bytes u{};
    if (c < 0x80) {
        u.len = 1;
        u.bytes[0] = static_cast<char>(c);
    } else if (c < 0x800) {
        u.len = 2;
        u.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        u.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        u.len = 3;
        u.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        u.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        u.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    }
    return u;
}

using Utf8Table = std::array<Utf8Bytes, 256>;

const Utf8Table& PageUtf8Table(CodePage page) {
    static const auto tables = [] {
        std::array<Utf8Table, kCodePageCount> all{};
        for (int p = 0; p < kCodePageCount; ++p)
            for (int b = 0; b < 256; ++b)
                all[p][b] = EncodeOne(PageChars(CodePage(p))[b]);
        return all;
    }();
    return tables[int(page)];
}

// Unicode to a page's byte: a direct table below U+0800 (every two-byte UTF-8
// character), a short sorted list above it.
struct ReverseTable {
    std::array<std::int16_t, 0x800> low;
    std::vector<std::pair<char32_t, unsigned char>> high;
    int Byte(char32_t c) const {
        if (c < 0x800) return low[c];
        const auto it = std::lower_bound(high.begin(), high.end(), std::make_pair(c, static_cast<unsigned char>(0)));
        return it != high.end() && it->first == c ? it->second : -1;
    }
};

const ReverseTable& PageReverse(CodePage page) {
    static const auto tables = [] {
        std::array<ReverseTable, kCodePageCount> all{};
        for (int p = 0; p < kCodePageCount; ++p) {
            ReverseTable& t = all[p];
            t.low.fill(-1);
            for (int b = 255; b >= 0; --b) { // the lowest byte wins where two share a character
                const char32_t c = PageChars(CodePage(p))[b];
                if (c < 0x800) t.low[c] = static_cast<std::int16_t>(b);
                else t.high.emplace_back(c, static_cast<unsigned char>(b));
            }
            std::sort(t.high.begin(), t.high.end());
            t.high.erase(std::unique(t.high.begin(), t.high.end(),
                                     [](const auto& a, const auto& b) { return a.first == b.first; }),
                         t.high.end());
        }
        return all;
    }();
    return tables[int(page)];
}

// The wide loops' tables of every page; `wide` is false for a page whose 00-7F
// are not ASCII (the loops copy ASCII as it is).
struct PageBlocks {
    bool wide = true;
    WideningTable widening{};
    NarrowingTable narrowing{};
};

const PageBlocks& PageBlockTables(CodePage page) {
    static const auto tables = [] {
        std::array<PageBlocks, kCodePageCount> all{};
        for (int p = 0; p < kCodePageCount; ++p) {
            PageBlocks& t = all[p];
            const PageCharTable& chars = PageChars(CodePage(p));
            for (int b = 0; b < 0x80; ++b)
                if (chars[b] != char32_t(b)) t.wide = false;
            const Utf8Table& utf8 = PageUtf8Table(CodePage(p));
            for (int k = 0; k < 128; ++k) {
                const Utf8Bytes& u = utf8[0x80 + k];
                t.widening.lead[k] = u.len == 2 ? static_cast<unsigned char>(u.bytes[0]) : 0;
                t.widening.trail[k] = u.len == 2 ? static_cast<unsigned char>(u.bytes[1]) : 0;
                const int b = PageReverse(CodePage(p)).low[0x400 + k];
                t.narrowing.byteOf[k] = b > 0 ? static_cast<unsigned char>(b) : 0;
            }
        }
        return all;
    }();
    return tables[int(page)];
}

BlockSimd WideLoops(CodePage page) { return PageBlockTables(page).wide ? BestBlockSimd() : BlockSimd::None; }

// Copies the ASCII bytes from p[i] on, eight at a time, while a whole eight
// before `end` are ASCII; i and o move past what was copied.
inline void CopyAscii(const unsigned char* p, std::size_t& i, std::size_t end, char*& o) {
    while (i + 8 <= end) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ULL) return;
        std::memcpy(o, &w, 8);
        o += 8;
        i += 8;
    }
}

void PageToUtf8(std::string_view in, CodePage page, std::string& out) {
    const Utf8Table& table = PageUtf8Table(page);
    const PageBlocks& blocks = PageBlockTables(page);
    const BlockSimd simd = WideLoops(page);
    AppendWrittenPieces(out, in, 3, [&](std::string_view piece, char* start) {
        char* o = start;
        const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
        const std::size_t n = piece.size();
        std::size_t i = 0;
        while (i < n) {
            if (simd != BlockSimd::None) {
                const BlockProgress done = WidenBlocks(p + i, n - i, o, blocks.widening, simd);
                i += done.read;
                o += done.written;
            }
            // The block the wide loop stopped at (all of the text without one),
            // ASCII eight bytes at a time: copied as they are.
            const std::size_t blockEnd = simd == BlockSimd::None ? n : std::min(n, i + 64);
            while (i < blockEnd) {
                CopyAscii(p, i, blockEnd, o);
                const std::size_t end = std::min(blockEnd, i + 16);
                for (; i < end; ++i)
                    o = PutUtf8(o, table[p[i]]);
            }
        }
        return static_cast<std::size_t>(o - start);
    });
}

// What a UTF-8 source held that the target page cannot take.
struct Trouble {
    std::size_t& unfit;
    std::size_t& malformed;
    char32_t& firstUnfit;
    void Unfit(char32_t c) {
        if (unfit++ == 0) firstUnfit = c;
    }
};

// UTF-8 in[i, end) to the page, written at o; returns the end of what it wrote,
// and i where it stopped: at `end`, or past it when a character starting before
// `end` goes on (`in` may go on past `end`).
char* Utf8ToPage(std::string_view in, std::size_t& i, std::size_t end, char* o, const ReverseTable& rev,
                 const NarrowingTable* narrowing, BlockSimd simd, Trouble trouble) {
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t n = in.size();
    while (i < end) {
        if (simd != BlockSimd::None) {
            const BlockProgress done = NarrowBlocks(p + i, end - i, o, *narrowing, simd);
            i += done.read;
            o += done.written;
            if (i >= end) break;
        }
        // The block the wide loop stopped at (all of the text without one), a
        // character at a time; it ends at the first character boundary past it.
        const std::size_t blockEnd = simd == BlockSimd::None ? end : std::min(end, i + 64);
        while (i < blockEnd) {
            CopyAscii(p, i, blockEnd, o);
            if (i >= blockEnd) break;
            if (p[i] < 0x80) {
                *o++ = static_cast<char>(p[i++]);
                continue;
            }
            // Two-byte characters (all of Cyrillic) straight through the table.
            if ((p[i] & 0xE0) == 0xC0 && p[i] >= 0xC2 && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
                const char32_t c = (char32_t(p[i] & 0x1F) << 6) | (p[i + 1] & 0x3F);
                const int b = rev.low[c];
                if (b >= 0) *o++ = static_cast<char>(b);
                else trouble.Unfit(c);
                i += 2;
                continue;
            }
            const long c = DecodeUtf8Strict(in, i);
            if (c < 0) {
                ++trouble.malformed;
                ++i;
                continue;
            }
            const int b = rev.Byte(static_cast<char32_t>(c));
            if (b >= 0) *o++ = static_cast<char>(b);
            else trouble.Unfit(static_cast<char32_t>(c));
        }
    }
    return o;
}

// How many bytes at the end of `s` begin a UTF-8 character the next piece completes.
std::size_t CutUtf8Tail(std::string_view s) {
    const std::size_t n = s.size();
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(s[n - back]);
        if ((c & 0xC0) == 0x80) continue;
        if (c < 0xC0) return 0;
        const std::size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

std::optional<DetectedPage> ParseFilePage(std::string_view name) {
    if (const auto page = ParseCodePage(name)) return static_cast<DetectedPage>(*page);
    std::string upper(name);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "UTF-8" || upper == "UTF8") return DetectedPage::Utf8;
    return std::nullopt;
}

PageConverter::PageConverter(DetectedPage from, DetectedPage to) : from_(from), to_(to) {}

void PageConverter::Convert(std::string_view piece, std::string& out) {
    if (from_ == to_) {
        out.append(piece);
        return;
    }
    if (!IsUtf8(from_) && !IsUtf8(to_)) {
        const std::size_t at = out.size();
        out.append(piece);
        ApplyByteMap(reinterpret_cast<unsigned char*>(out.data() + at), piece.size(),
                     CachedPageToPageMap(PageOf(from_), PageOf(to_)));
        return;
    }
    if (IsUtf8(to_)) {
        PageToUtf8(piece, PageOf(from_), out);
        return;
    }
    // From UTF-8: a character cut by the piece's end waits for the next piece.
    const ReverseTable& rev = PageReverse(PageOf(to_));
    const PageBlocks& blocks = PageBlockTables(PageOf(to_));
    const BlockSimd simd = WideLoops(PageOf(to_));
    Trouble trouble{unfit_, malformed_, firstUnfit_};
    const auto convert = [&](std::string_view in, std::size_t from, std::size_t to) {
        AppendWritten(out, to - std::min(from, to), [&](char* o) {
            std::size_t i = from;
            return static_cast<std::size_t>(Utf8ToPage(in, i, to, o, rev, &blocks.narrowing, simd, trouble) - o);
        });
    };
    if (!carry_.empty() && (first_ || piece.size() < 8)) {
        // A short piece (or a byte-order mark still to come): joined to the carry.
        const std::string joined = carry_ + std::string(piece);
        const std::size_t cut = CutUtf8Tail(joined);
        carry_.assign(joined, joined.size() - cut, cut);
        const std::size_t n = joined.size() - cut;
        const std::size_t from = first_ && joined.compare(0, 3, "\xEF\xBB\xBF") == 0 && n >= 3 ? 3 : 0;
        if (n) first_ = false;
        convert(std::string_view(joined).substr(0, n), from, n);
        return;
    }
    std::size_t from = 0;
    if (!carry_.empty()) {
        // The character the previous piece cut, completed by at most three bytes
        // of this one; the piece goes on after it.
        const std::string head = carry_ + std::string(piece.substr(0, 3));
        const std::size_t carried = carry_.size();
        carry_.clear();
        std::size_t h = 0;
        AppendWritten(out, head.size(), [&](char* o) {
            return static_cast<std::size_t>(Utf8ToPage(head, h, carried, o, rev, nullptr, BlockSimd::None, trouble) -
                                            o);
        });
        from = h - carried;
    }
    const std::size_t cut = CutUtf8Tail(piece);
    carry_.assign(piece.substr(piece.size() - cut));
    const std::size_t n = piece.size() - cut;
    if (first_ && from == 0 && piece.substr(0, 3) == "\xEF\xBB\xBF" && n >= 3) from = 3;
    if (n) first_ = false;
    convert(piece.substr(0, n), from, n);
}

bool PageConverter::Finish(std::string& out) {
    (void)out;
    if (!carry_.empty()) {
        malformed_ += carry_.size();
        carry_.clear();
    }
    return unfit_ == 0 && malformed_ == 0;
}

std::optional<std::string> ConvertPage(std::string_view bytes, DetectedPage from, DetectedPage to) {
    PageConverter c(from, to);
    std::string out;
    c.Convert(bytes, out);
    if (!c.Finish(out)) return std::nullopt;
    return out;
}

} // namespace bq
