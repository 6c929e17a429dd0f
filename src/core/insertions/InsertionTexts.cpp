/*
 * Maps a menu choice of special character to its single text byte, as a view of a string literal,
 * so the result stays valid for the whole run.
 */
#include "core/insertions/InsertionTexts.h"

namespace bq {

std::string_view SpecialCharText(SpecialChar c) {
    switch (c) {
    case SpecialChar::Copyright:
        return "\xA9";
    case SpecialChar::Registered:
        return "\xAE";
    case SpecialChar::TradeMark:
        return "\x99";
    case SpecialChar::PlusMinus:
        return "\xB1";
    case SpecialChar::PerMille:
        return "\x89";
    case SpecialChar::Numero:
        return "\xB9";
    case SpecialChar::Section:
        return "\xA7";
    case SpecialChar::Pilcrow:
        return "\xB6";
    }
    // Reached only by a value outside the enumerators; the result is then an empty view.
    return {};
}

} // namespace bq
