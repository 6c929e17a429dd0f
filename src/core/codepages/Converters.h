#pragma once
// Every converter of the code page commands by one name, so the menus, the
// coding window and brisquill-tool pick converters the same way.
#include "core/codepages/ByteMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

enum class ConverterKind : std::uint8_t {
    RecodeLetters, // with a pair number
    WinToKoi,
    KoiToWin,
    WinToCp866,
    Cp866ToWin,
    KoiToCp866,
    Cp866ToKoi,
    AnsiToKoi,
    KoiToAnsi,
    AnsiToIbm,
    IbmToAnsi,
    AnsiToMac,
    MacToAnsi,
    AnsiToIso,
    IsoToAnsi,
    Cp866ToIso,
};

struct Converter {
    ConverterKind kind = ConverterKind::RecodeLetters;
    std::uint8_t pair = 0; // RecodeLetters only
    friend bool operator==(const Converter&, const Converter&) = default;
};

// The byte map of a converter (the whole conversion is this one map).
const ByteMap& ConverterMap(Converter c);

// Runs a converter over a text.
std::string Convert(std::string text, Converter c);

// The code name: "WinToKoi", "Cp866ToIso", "RecodeLetters:17", ...
std::string ConverterName(Converter c);

// Parses a code name, in any letter case ("RecodeLetters:N" takes N = 0..255,
// where numbers outside 1..20 convert nothing). nullopt for anything else.
std::optional<Converter> ParseConverter(std::string_view name);

// Every code name accepted by ParseConverter, for help and error texts
// ("RecodeLetters:N" stands for the letter-table family).
std::vector<std::string> ConverterNames();

} // namespace bq
