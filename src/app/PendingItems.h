#pragma once
// Menu items whose commands are not built yet. Each stays inert until its
// subsystem connects it; the menu-wiring test fails for an item that is neither
// connected nor listed here, and for one listed here that is connected, so the
// list only ever shrinks.
#include <array>

namespace bq {

inline constexpr std::array<const char*, 0> kPendingItems{};

} // namespace bq
