#pragma once
// The HTML colour code of a colour.
#include <cstdint>
#include <string>

namespace bq {

// "#" and the red, green and blue components as two upper-case hexadecimal
// digits each: (18, 52, 86) -> "#123456", pure red -> "#FF0000".
std::string ColorToHex(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

} // namespace bq
