#pragma once
// Every code page converter of the editor is a byte-for-byte mapping: one
// 256-entry table, applied in place to a copy of the text.
#include <array>
#include <cstddef>
#include <string>

namespace bq {

using ByteMap = std::array<unsigned char, 256>;

constexpr ByteMap IdentityByteMap() {
    ByteMap m{};
    for (std::size_t i = 0; i < 256; ++i)
        m[i] = static_cast<unsigned char>(i);
    return m;
}

// The map that applies `first`, then `second`.
constexpr ByteMap ComposeByteMaps(const ByteMap& first, const ByteMap& second) {
    ByteMap m{};
    for (std::size_t i = 0; i < 256; ++i)
        m[i] = second[first[i]];
    return m;
}

// Replaces every byte of `text` by its entry in `map`.
void ApplyByteMap(std::string& text, const ByteMap& map);
// The same over n bytes at p.
void ApplyByteMap(unsigned char* p, std::size_t n, const ByteMap& map);

} // namespace bq
