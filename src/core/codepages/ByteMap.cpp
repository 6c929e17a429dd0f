#include "core/codepages/ByteMap.h"

#include <cstdint>
#include <cstring>

namespace bq {

void ApplyByteMap(std::string& text, const ByteMap& map) {
    unsigned char* p = reinterpret_cast<unsigned char*>(text.data());
    const std::size_t n = text.size();
    const unsigned char* m = map.data();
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

} // namespace bq
