/*
 * Builds a seven-character colour code by using the high and then the low four bits of each
 * component as a table index: 18 gives 1 and 2.
 */
#include "core/html/ColorHex.h"

namespace bq {

std::string ColorToHex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (std::uint8_t c : {red, green, blue}) {
        out += kDigits[c >> 4];
        out += kDigits[c & 0xF];
    }
    return out;
}

} // namespace bq
