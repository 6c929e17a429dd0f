#include "core/codepages/ByteMap.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BQ_BYTEMAP_X86 1
#endif

namespace bq {

namespace {

void ApplyScalar(unsigned char* p, std::size_t n, const unsigned char* m) {
    std::size_t i = 0;
    // Eight lookups per step, one 64-bit load and store: keeps the loop bound
    // by the table lookups rather than by byte-wide memory traffic.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        std::uint64_t r = 0;
        for (int k = 0; k < 8; ++k)
            r |= std::uint64_t(m[(w >> (8 * k)) & 0xFF]) << (8 * k);
        std::memcpy(p + i, &r, 8);
    }
    for (; i < n; ++i)
        p[i] = m[p[i]];
}

// Every converter leaves 00-7F alone, so only the upper half needs a table.
bool LowerHalfIsIdentity(const ByteMap& map) {
    for (int i = 0; i < 0x80; ++i)
        if (map[i] != i) return false;
    return true;
}

#ifdef BQ_BYTEMAP_X86

// AVX-512 VBMI: one two-register permute looks up 64 bytes in the 128-entry upper half.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void ApplyUpperVbmi(unsigned char* p, std::size_t n,
                                                                             const ByteMap& map) {
    const __m512i lo = _mm512_loadu_si512(map.data() + 0x80);
    const __m512i hi = _mm512_loadu_si512(map.data() + 0xC0);
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m512i x = _mm512_loadu_si512(p + i);
        const __mmask64 upper = _mm512_movepi8_mask(x);
        if (!upper) continue; // all ASCII
        // The permute reads the low seven bits of each index: 80-FF land on the table.
        const __m512i r = _mm512_permutex2var_epi8(lo, x, hi);
        _mm512_storeu_si512(p + i, _mm512_mask_blend_epi8(upper, x, r));
    }
    if (i < n) {
        const __mmask64 tail = n - i == 64 ? ~__mmask64(0) : (__mmask64(1) << (n - i)) - 1;
        const __m512i x = _mm512_maskz_loadu_epi8(tail, p + i);
        const __mmask64 upper = _mm512_movepi8_mask(x) & tail;
        const __m512i r = _mm512_permutex2var_epi8(lo, x, hi);
        _mm512_mask_storeu_epi8(p + i, upper, r);
    }
}

// AVX2: the upper half as eight 16-entry tables; each byte finds its table by a
// subtraction that a saturating add turns into "index or zero" for pshufb.
__attribute__((target("avx2"))) void ApplyUpperAvx2(unsigned char* p, std::size_t n, const ByteMap& map) {
    __m256i tables[8];
    for (int k = 0; k < 8; ++k)
        tables[k] = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(map.data() + 0x80 + 16 * k)));
    const __m256i bias = _mm256_set1_epi8(0x70);
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        if (!_mm256_movemask_epi8(x)) continue; // all ASCII
        // y = x - 80; for table k the index is y - 16k, valid only in 0..15.
        __m256i y = _mm256_sub_epi8(x, _mm256_set1_epi8(static_cast<char>(0x80)));
        __m256i r = _mm256_setzero_si256();
        for (int k = 0; k < 8; ++k) {
            r = _mm256_or_si256(r, _mm256_shuffle_epi8(tables[k], _mm256_adds_epu8(y, bias)));
            y = _mm256_sub_epi8(y, _mm256_set1_epi8(16));
        }
        // ASCII bytes (high bit clear) stay.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), _mm256_blendv_epi8(x, r, x));
    }
    ApplyScalar(p + i, n - i, map.data());
}

enum class Simd { None, Avx2, Vbmi };

Simd Available() {
    static const Simd s = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw")) return Simd::Vbmi;
        if (__builtin_cpu_supports("avx2")) return Simd::Avx2;
        return Simd::None;
    }();
    return s;
}

#endif

} // namespace

void ApplyByteMap(std::string& text, const ByteMap& map) {
    ApplyByteMap(reinterpret_cast<unsigned char*>(text.data()), text.size(), map);
}

void ApplyByteMap(unsigned char* p, std::size_t n, const ByteMap& map) {
#ifdef BQ_BYTEMAP_X86
    if (n >= 64 && LowerHalfIsIdentity(map)) {
        switch (Available()) {
        case Simd::Vbmi: ApplyUpperVbmi(p, n, map); return;
        case Simd::Avx2: ApplyUpperAvx2(p, n, map); return;
        case Simd::None: break;
        }
    }
#endif
    ApplyScalar(p, n, map.data());
}

} // namespace bq
