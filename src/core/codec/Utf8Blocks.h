#pragma once
// The wide loops behind UTF-8 <-> 8-bit page conversion of long texts. Russian
// text in UTF-8 is ASCII and two-byte characters (its letters, Ё and ё are in
// U+0400..U+047F, D0 xx and D1 xx); these loops take it 64 (AVX-512) or 32
// (AVX2) bytes at a time, and stop before the first block holding anything else. The caller's
// character-by-character loop takes that block, with every rule about
// malformed bytes and characters the page lacks, and then calls again. So the
// loops only ever produce what the character loop would have produced.
#include <cstddef>

namespace bq {

// How far a wide loop got: bytes read from the input and written to the output.
struct BlockProgress {
    std::size_t read = 0, written = 0;
};

// An 8-bit page's upper half in UTF-8, for pages whose 00-7F are ASCII: the two
// bytes of the character of byte 80+k, lead[k] = 0 where that character does
// not take two bytes in UTF-8 (the block holding such a byte is left to the caller).
struct WideningTable {
    unsigned char lead[128];
    unsigned char trail[128];
};

// U+0400..U+047F in an 8-bit page: the page's byte of U+0400+k, 0 where the
// page has none.
struct NarrowingTable {
    unsigned char byteOf[128];
};

enum class BlockSimd { None, Avx2, Avx512 };

// What this processor runs; None leaves everything to the character loops.
BlockSimd BestBlockSimd();

// 8-bit text to UTF-8 from in[0], block by block, while every byte of a block
// is ASCII or has a two-byte character. `out` has room for 2 * n bytes.
BlockProgress WidenBlocks(const unsigned char* in, std::size_t n, char* out, const WideningTable& table,
                          BlockSimd simd = BestBlockSimd());

// UTF-8 to 8-bit text from in[0] (a character boundary), block by block, while
// a block holds only ASCII and characters U+0400..U+047F the page has. It never
// stops inside a character. `out` has room for n bytes.
BlockProgress NarrowBlocks(const unsigned char* in, std::size_t n, char* out, const NarrowingTable& table,
                           BlockSimd simd = BestBlockSimd());

} // namespace bq
