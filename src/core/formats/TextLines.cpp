#include "core/formats/TextLines.h"

namespace bq {

std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i;
        while (j < n && bytes[j] != '\r' && bytes[j] != '\n' && bytes[j] != '\0')
            ++j;
        lines.push_back(bytes.substr(i, j - i));
        if (j == n) break;
        i = j + ((bytes[j] == '\r' && j + 1 < n && bytes[j + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

} // namespace bq
