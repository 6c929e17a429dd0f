#pragma once
// Menu items whose commands are not built yet. Each stays inert until its
// subsystem connects it; the menu-wiring test fails for an item that is neither
// connected nor listed here, and for one listed here that is connected, so the
// list only ever shrinks.
#include <array>

namespace bq {

inline constexpr std::array kPendingItems = {
    "HTML1",
    "Template1",
    "ClearMnu",
    "N92",
    "N93",
    "Find",
    "FindNextBtn",
    "Replace",
    "ToCharMnu",
    "ToStrMnu",
    "DateTime",
    "TemplMnu",
    "N52",
    "N53",
    "N54",
    "N55",
    "N56",
    "N57",
    "N59",
    "N61",
    "N66",
    "N67",
    "N68",
    "N69",
    "N70",
    "N71",
    "N72",
    "N73",
    "N74",
    "N75",
    "N78",
    "N79",
    "HTML4",
    "HEX1",
    "N99",
    "EditProgs",
    "Execute",
    "N100",
    "N104",
};

} // namespace bq
