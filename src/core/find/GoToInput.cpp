/*
 * Parses the typed number and clamps it; raising highest to at least lowest keeps the bounds
 * ordered, as std::clamp requires.
 */
#include "core/find/GoToInput.h"

#include "core/textops/IntegerParse.h"

#include <algorithm>

namespace bq {

std::optional<int> GoToTarget(std::string_view typed, int lowest, int highest) {
    std::optional<int32_t> n = TryStrToInt(typed);
    if (!n) return std::nullopt;
    return std::clamp<int>(*n, lowest, std::max(lowest, highest));
}

} // namespace bq
