#include "core/codec/Utf8Blocks.h"

#include <array>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BQ_UTF8BLOCKS_X86 1
#endif

namespace bq {

#ifdef BQ_UTF8BLOCKS_X86

namespace {

// ---------------------------------------------------------------- AVX-512

#define BQ_AVX512_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt,bmi2")))

// Interleaving the lead bytes (first table) with the trail bytes (second) of
// the first and of the second 32 characters: lead k, trail k, lead k+1, ...
constexpr std::array<unsigned char, 64> InterleaveIndex(int from) {
    std::array<unsigned char, 64> idx{};
    for (int k = 0; k < 32; ++k) {
        idx[2 * k] = static_cast<unsigned char>(from + k);
        idx[2 * k + 1] = static_cast<unsigned char>(64 + from + k);
    }
    return idx;
}
alignas(64) constexpr auto kInterleaveLow = InterleaveIndex(0);
alignas(64) constexpr auto kInterleaveHigh = InterleaveIndex(32);

// Each byte's left neighbour; byte 0's is the last byte of the block before
// (entry 127: byte 63 of the second table).
constexpr std::array<unsigned char, 64> PreviousIndex() {
    std::array<unsigned char, 64> idx{};
    idx[0] = 127;
    for (int k = 1; k < 64; ++k)
        idx[k] = static_cast<unsigned char>(k - 1);
    return idx;
}
alignas(64) constexpr auto kPrevious = PreviousIndex();

constexpr std::uint64_t kEvenBits = 0x5555555555555555ULL;
constexpr std::uint64_t kOddBits = 0xAAAAAAAAAAAAAAAAULL;

BQ_AVX512_TARGET BlockProgress WidenAvx512(const unsigned char* in, std::size_t n, char* out,
                                           const WideningTable& t) {
    const __m512i leadLo = _mm512_loadu_si512(t.lead);
    const __m512i leadHi = _mm512_loadu_si512(t.lead + 64);
    const __m512i trailLo = _mm512_loadu_si512(t.trail);
    const __m512i trailHi = _mm512_loadu_si512(t.trail + 64);
    const __m512i interleaveLo = _mm512_load_si512(kInterleaveLow.data());
    const __m512i interleaveHi = _mm512_load_si512(kInterleaveHigh.data());
    std::size_t r = 0, w = 0;
    for (; r + 64 <= n; r += 64) {
        const __m512i x = _mm512_loadu_si512(in + r);
        const __mmask64 upper = _mm512_movepi8_mask(x);
        if (!upper) {
            _mm512_storeu_si512(out + w, x);
            w += 64;
            continue;
        }
        // The permutes read the low seven bits of each byte: 80-FF find their entry.
        __m512i lead = _mm512_permutex2var_epi8(leadLo, x, leadHi);
        if (_mm512_mask_cmpeq_epi8_mask(upper, lead, _mm512_setzero_si512())) break;
        lead = _mm512_mask_blend_epi8(upper, x, lead);
        const __m512i trail = _mm512_permutex2var_epi8(trailLo, x, trailHi);
        // Every character as lead and trail, then the trails of ASCII dropped.
        const __m512i a = _mm512_permutex2var_epi8(lead, interleaveLo, trail);
        const __m512i b = _mm512_permutex2var_epi8(lead, interleaveHi, trail);
        const std::uint64_t keepA = kEvenBits | _pdep_u64(upper & 0xFFFFFFFFu, kOddBits);
        const std::uint64_t keepB = kEvenBits | _pdep_u64(upper >> 32, kOddBits);
        _mm512_storeu_si512(out + w, _mm512_maskz_compress_epi8(keepA, a));
        w += static_cast<std::size_t>(_mm_popcnt_u64(keepA));
        _mm512_storeu_si512(out + w, _mm512_maskz_compress_epi8(keepB, b));
        w += static_cast<std::size_t>(_mm_popcnt_u64(keepB));
    }
    return {r, w};
}

BQ_AVX512_TARGET BlockProgress NarrowAvx512(const unsigned char* in, std::size_t n, char* out,
                                            const NarrowingTable& t) {
    const __m512i tableLo = _mm512_loadu_si512(t.byteOf);
    const __m512i tableHi = _mm512_loadu_si512(t.byteOf + 64);
    const __m512i previous = _mm512_load_si512(kPrevious.data());
    const __m512i leadBits = _mm512_set1_epi8(static_cast<char>(0xFE));
    const __m512i leadD0 = _mm512_set1_epi8(static_cast<char>(0xD0));
    const __m512i trailBits = _mm512_set1_epi8(static_cast<char>(0xC0));
    const __m512i trail80 = _mm512_set1_epi8(static_cast<char>(0x80));
    const __m512i bit6 = _mm512_set1_epi8(0x40);
    std::size_t r = 0, w = 0;
    // A character cut by a block's end: its lead is in `last`, and `carried` says
    // that the block now starts with its trail.
    __m512i last = _mm512_setzero_si512();
    std::uint64_t carried = 0;
    for (; r + 64 <= n; r += 64) {
        const __m512i x = _mm512_loadu_si512(in + r);
        const __mmask64 high = _mm512_movepi8_mask(x);
        if (!high && !carried) {
            _mm512_storeu_si512(out + w, x);
            w += 64;
            continue;
        }
        const __mmask64 lead = _mm512_cmpeq_epi8_mask(_mm512_and_si512(x, leadBits), leadD0);
        const __mmask64 trail = _mm512_cmpeq_epi8_mask(_mm512_and_si512(x, trailBits), trail80);
        // Every byte above 7F a lead or a trail, every trail right after a lead
        // and every lead right before a trail.
        if (high != (lead | trail) || trail != ((lead << 1) | carried)) break;
        // Index of U+0400..U+047F: the lead's low bit, then the trail's six.
        const __m512i prev = _mm512_permutex2var_epi8(x, previous, last);
        const __m512i index = _mm512_ternarylogic_epi32(bit6, _mm512_slli_epi16(prev, 6), x, 0xCA);
        const __m512i bytes = _mm512_permutex2var_epi8(tableLo, index, tableHi);
        if (_mm512_mask_cmpeq_epi8_mask(trail, bytes, _mm512_setzero_si512())) break;
        const __mmask64 keep = ~lead;
        _mm512_storeu_si512(out + w, _mm512_maskz_compress_epi8(keep, _mm512_mask_blend_epi8(trail, x, bytes)));
        w += static_cast<std::size_t>(_mm_popcnt_u64(keep));
        carried = lead >> 63;
        last = x;
    }
    // A lead whose trail was not taken goes back to the caller.
    return {r - carried, w};
}

// ---------------------------------------------------------------- AVX2

// pshufb controls that pack eight characters, given as 16 interleaved lead and
// trail bytes, dropping the trail of each ASCII byte (bit clear in the index).
struct WidenPack {
    alignas(16) unsigned char control[256][16];
    unsigned char length[256];
};
constexpr WidenPack MakeWidenPack() {
    WidenPack p{};
    for (int m = 0; m < 256; ++m) {
        int o = 0;
        for (int j = 0; j < 8; ++j) {
            p.control[m][o++] = static_cast<unsigned char>(2 * j);
            if (m >> j & 1) p.control[m][o++] = static_cast<unsigned char>(2 * j + 1);
        }
        p.length[m] = static_cast<unsigned char>(o);
        while (o < 16)
            p.control[m][o++] = 0x80;
    }
    return p;
}
constexpr WidenPack kWidenPack = MakeWidenPack();

// pshufb controls that keep the bytes of eight whose bit is set, in order.
struct NarrowPack {
    alignas(8) unsigned char control[256][8];
};
constexpr NarrowPack MakeNarrowPack() {
    NarrowPack p{};
    for (int m = 0; m < 256; ++m) {
        int o = 0;
        for (int j = 0; j < 8; ++j)
            if (m >> j & 1) p.control[m][o++] = static_cast<unsigned char>(j);
        while (o < 8)
            p.control[m][o++] = 0x80;
    }
    return p;
}
constexpr NarrowPack kNarrowPack = MakeNarrowPack();

// A 128-entry table as eight 16-entry pshufb tables.
struct Avx2Table {
    __m256i part[8];
};

__attribute__((target("avx2"))) inline Avx2Table LoadAvx2Table(const unsigned char* t) {
    Avx2Table r;
    for (int k = 0; k < 8; ++k)
        r.part[k] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 16 * k)));
    return r;
}

// Which of the eight tables each byte's bits 4-6 pick, as blend masks (bit 7 of
// each byte): bit 4, bit 5 and bit 6 of the index.
struct Avx2Pick {
    __m256i bit4, bit5, bit6;
};

__attribute__((target("avx2"))) inline Avx2Pick PickOf(__m256i index) {
    return {_mm256_slli_epi16(index, 3), _mm256_slli_epi16(index, 2), _mm256_slli_epi16(index, 1)};
}

// Looks up the low seven bits of every byte of `index`: its low four in all
// eight tables, then a tree of blends on the other three.
__attribute__((target("avx2"))) inline __m256i LookUpAvx2(const Avx2Table& t, __m256i index, const Avx2Pick& pick) {
    const __m256i low = _mm256_and_si256(index, _mm256_set1_epi8(0x0F));
    __m256i r[8];
    for (int k = 0; k < 8; ++k)
        r[k] = _mm256_shuffle_epi8(t.part[k], low);
    for (int k = 0; k < 4; ++k)
        r[k] = _mm256_blendv_epi8(r[2 * k], r[2 * k + 1], pick.bit4);
    for (int k = 0; k < 2; ++k)
        r[k] = _mm256_blendv_epi8(r[2 * k], r[2 * k + 1], pick.bit5);
    return _mm256_blendv_epi8(r[0], r[1], pick.bit6);
}

__attribute__((target("avx2,popcnt"))) inline char* PutWidened(char* o, __m128i pairs, unsigned mask) {
    const __m128i control = _mm_load_si128(reinterpret_cast<const __m128i*>(kWidenPack.control[mask]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_shuffle_epi8(pairs, control));
    return o + kWidenPack.length[mask];
}

__attribute__((target("avx2,popcnt"))) BlockProgress WidenAvx2(const unsigned char* in, std::size_t n, char* out,
                                                               const WideningTable& t) {
    const Avx2Table leads = LoadAvx2Table(t.lead);
    const Avx2Table trails = LoadAvx2Table(t.trail);
    std::size_t r = 0;
    char* o = out;
    for (; r + 32 <= n; r += 32) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + r));
        const unsigned upper = static_cast<unsigned>(_mm256_movemask_epi8(x));
        if (!upper) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), x);
            o += 32;
            continue;
        }
        const Avx2Pick pick = PickOf(x);
        __m256i lead = LookUpAvx2(leads, x, pick);
        const __m256i noLead = _mm256_cmpeq_epi8(lead, _mm256_setzero_si256());
        if (static_cast<unsigned>(_mm256_movemask_epi8(noLead)) & upper) break;
        lead = _mm256_blendv_epi8(x, lead, x);
        const __m256i trail = LookUpAvx2(trails, x, pick);
        // Per 128-bit lane: characters 0-7 interleaved in `lo`, 8-15 in `hi`.
        const __m256i lo = _mm256_unpacklo_epi8(lead, trail);
        const __m256i hi = _mm256_unpackhi_epi8(lead, trail);
        o = PutWidened(o, _mm256_castsi256_si128(lo), upper & 0xFF);
        o = PutWidened(o, _mm256_castsi256_si128(hi), upper >> 8 & 0xFF);
        o = PutWidened(o, _mm256_extracti128_si256(lo, 1), upper >> 16 & 0xFF);
        o = PutWidened(o, _mm256_extracti128_si256(hi, 1), upper >> 24);
    }
    return {r, static_cast<std::size_t>(o - out)};
}

__attribute__((target("avx2,popcnt"))) inline char* PutNarrowed(char* o, __m128i bytes, unsigned keep, int half) {
    __m128i control = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kNarrowPack.control[keep]));
    if (half) control = _mm_add_epi8(control, _mm_set1_epi8(8)); // 80 stays out of range as 88
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_shuffle_epi8(bytes, control));
    return o + _mm_popcnt_u32(keep);
}

__attribute__((target("avx2,popcnt"))) BlockProgress NarrowAvx2(const unsigned char* in, std::size_t n, char* out,
                                                                const NarrowingTable& t) {
    const Avx2Table table = LoadAvx2Table(t.byteOf);
    const __m256i leadBits = _mm256_set1_epi8(static_cast<char>(0xFE));
    const __m256i leadD0 = _mm256_set1_epi8(static_cast<char>(0xD0));
    const __m256i trailBits = _mm256_set1_epi8(static_cast<char>(0xC0));
    const __m256i trail80 = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i low6 = _mm256_set1_epi8(0x3F);
    const __m256i bit6 = _mm256_set1_epi8(0x40);
    std::size_t r = 0;
    char* o = out;
    // A character cut by a block's end, as in NarrowAvx512.
    __m256i last = _mm256_setzero_si256();
    unsigned carried = 0;
    for (; r + 32 <= n; r += 32) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + r));
        const unsigned high = static_cast<unsigned>(_mm256_movemask_epi8(x));
        if (!high && !carried) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), x);
            o += 32;
            continue;
        }
        const __m256i leadBytes = _mm256_cmpeq_epi8(_mm256_and_si256(x, leadBits), leadD0);
        const __m256i trailBytes = _mm256_cmpeq_epi8(_mm256_and_si256(x, trailBits), trail80);
        const unsigned lead = static_cast<unsigned>(_mm256_movemask_epi8(leadBytes));
        const unsigned trail = static_cast<unsigned>(_mm256_movemask_epi8(trailBytes));
        if (high != (lead | trail) || trail != ((lead << 1) | carried)) break;
        // Each byte's left neighbour: x moved up one byte across the lanes, the
        // last byte of the block before coming in.
        const __m256i prev = _mm256_alignr_epi8(x, _mm256_permute2x128_si256(last, x, 0x21), 15);
        const __m256i index =
            _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(prev, 6), bit6), _mm256_and_si256(x, low6));
        const __m256i bytes = LookUpAvx2(table, index, PickOf(index));
        const unsigned missing =
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_setzero_si256())));
        if (missing & trail) break;
        const __m256i mixed = _mm256_blendv_epi8(x, bytes, trailBytes);
        const unsigned keep = ~lead;
        const __m128i lo = _mm256_castsi256_si128(mixed), hi = _mm256_extracti128_si256(mixed, 1);
        o = PutNarrowed(o, lo, keep & 0xFF, 0);
        o = PutNarrowed(o, lo, keep >> 8 & 0xFF, 1);
        o = PutNarrowed(o, hi, keep >> 16 & 0xFF, 0);
        o = PutNarrowed(o, hi, keep >> 24, 1);
        carried = lead >> 31;
        last = x;
    }
    return {r - carried, static_cast<std::size_t>(o - out)};
}

} // namespace

BlockSimd BestBlockSimd() {
    static const BlockSimd s = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512vbmi") &&
            __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2"))
            return BlockSimd::Avx512;
        if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) return BlockSimd::Avx2;
        return BlockSimd::None;
    }();
    return s;
}

BlockProgress WidenBlocks(const unsigned char* in, std::size_t n, char* out, const WideningTable& table,
                          BlockSimd simd) {
    switch (simd) {
    case BlockSimd::Avx512: return WidenAvx512(in, n, out, table);
    case BlockSimd::Avx2: return WidenAvx2(in, n, out, table);
    case BlockSimd::None: break;
    }
    return {};
}

BlockProgress NarrowBlocks(const unsigned char* in, std::size_t n, char* out, const NarrowingTable& table,
                           BlockSimd simd) {
    switch (simd) {
    case BlockSimd::Avx512: return NarrowAvx512(in, n, out, table);
    case BlockSimd::Avx2: return NarrowAvx2(in, n, out, table);
    case BlockSimd::None: break;
    }
    return {};
}

#else // not x86: the character loops do everything

BlockSimd BestBlockSimd() { return BlockSimd::None; }

BlockProgress WidenBlocks(const unsigned char*, std::size_t, char*, const WideningTable&, BlockSimd) { return {}; }

BlockProgress NarrowBlocks(const unsigned char*, std::size_t, char*, const NarrowingTable&, BlockSimd) {
    return {};
}

#endif

} // namespace bq
