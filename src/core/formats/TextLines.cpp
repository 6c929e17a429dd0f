/*
 * Cuts a byte string into line views in one forward pass, pairing FindLineEnd with SkipLineBreak.
 */
#include "core/formats/TextLines.h"

namespace bq {

std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t j = FindLineEnd(bytes, i, true);
        lines.push_back(bytes.substr(i, j - i));
        // SkipLineBreak reads the byte at j, so j must be inside.
        if (j == n) break;
        i = SkipLineBreak(bytes, j);
    }
    return lines;
}

} // namespace bq
