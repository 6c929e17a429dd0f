/*
 * Ties each converter kind to its byte map and to its code name. A name goes through
 * ParseConverter to a Converter, ConverterMap turns that into one 256-entry table, and Convert
 * runs the table over the text. One list of names serves printing, parsing and help, so the three
 * agree; the letter-table family stays out of it because its names carry a number.
 */
#include "core/codepages/Converters.h"

#include "core/codepages/AnsiConverters.h"
#include "core/codepages/LetterTables.h"
#include "core/codepages/UpperHalf.h"

#include <array>
#include <cctype>
#include <charconv>

namespace bq {

namespace {

struct Named {
    ConverterKind kind;
    const char* name;
};

// The size is written out: if it exceeds the entries given, the rest get a null name, which the
// loops below would read.
constexpr std::array<Named, 15> kNamed = {{
    {ConverterKind::WinToKoi, "WinToKoi"},
    {ConverterKind::KoiToWin, "KoiToWin"},
    {ConverterKind::WinToCp866, "WinToCp866"},
    {ConverterKind::Cp866ToWin, "Cp866ToWin"},
    {ConverterKind::KoiToCp866, "KoiToCp866"},
    {ConverterKind::Cp866ToKoi, "Cp866ToKoi"},
    {ConverterKind::AnsiToKoi, "AnsiToKoi"},
    {ConverterKind::KoiToAnsi, "KoiToAnsi"},
    {ConverterKind::AnsiToIbm, "AnsiToIbm"},
    {ConverterKind::IbmToAnsi, "IbmToAnsi"},
    {ConverterKind::AnsiToMac, "AnsiToMac"},
    {ConverterKind::MacToAnsi, "MacToAnsi"},
    {ConverterKind::AnsiToIso, "AnsiToIso"},
    {ConverterKind::IsoToAnsi, "IsoToAnsi"},
    {ConverterKind::Cp866ToIso, "Cp866ToIso"},
}};

constexpr std::string_view kLettersPrefix = "RecodeLetters:";

// Compares without regard to letter case. The casts matter because std::tolower is undefined for
// negative values other than EOF, which a plain char above 7F can be.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The maps are built once, on the first call, and references to them stay valid afterwards. The
// numbers in the switch must follow the order of the initializer.
const ByteMap& UpperMap(ConverterKind kind) {
    static const std::array<ByteMap, 7> maps = {
        UpperHalfMap(kWinToKoiTable),   UpperHalfMap(kKoiToWinTable),   UpperHalfMap(kWinToCp866Table),
        UpperHalfMap(kCp866ToWinTable), UpperHalfMap(kKoiToCp866Table), UpperHalfMap(kCp866ToKoiTable),
        UpperHalfMap(kCp866ToIsoTable)};
    switch (kind) {
    case ConverterKind::WinToKoi:
        return maps[0];
    case ConverterKind::KoiToWin:
        return maps[1];
    case ConverterKind::WinToCp866:
        return maps[2];
    case ConverterKind::Cp866ToWin:
        return maps[3];
    case ConverterKind::KoiToCp866:
        return maps[4];
    case ConverterKind::Cp866ToKoi:
        return maps[5];
    // Cp866ToIso arrives here. So would a new kind that has no case of its own, without any error.
    default:
        return maps[6];
    }
}

} // namespace

const ByteMap& ConverterMap(Converter c) {
    switch (c.kind) {
    case ConverterKind::RecodeLetters:
        return LetterPairMap(c.pair);
    case ConverterKind::AnsiToKoi:
        return AnsiConverterMap(0);
    case ConverterKind::KoiToAnsi:
        return AnsiConverterMap(1);
    case ConverterKind::AnsiToIbm:
        return AnsiConverterMap(2);
    case ConverterKind::IbmToAnsi:
        return AnsiConverterMap(3);
    case ConverterKind::AnsiToMac:
        return AnsiConverterMap(4);
    case ConverterKind::MacToAnsi:
        return AnsiConverterMap(5);
    case ConverterKind::AnsiToIso:
        return AnsiConverterMap(6);
    case ConverterKind::IsoToAnsi:
        return AnsiConverterMap(7);
    // The seven kinds built from upper-half tables.
    default:
        return UpperMap(c.kind);
    }
}

std::string Convert(std::string text, Converter c) {
    ApplyByteMap(text, ConverterMap(c));
    return text;
}

std::string ConverterName(Converter c) {
    // std::to_string takes the pair as an int, so 17 gives "RecodeLetters:17" and not a character.
    if (c.kind == ConverterKind::RecodeLetters) return std::string(kLettersPrefix) + std::to_string(c.pair);
    for (const auto& n : kNamed)
        if (n.kind == c.kind) return n.name;
    return {};
}

// Once the prefix matches, the number alone decides: a bad one gives nullopt and the list of names
// is not tried.
std::optional<Converter> ParseConverter(std::string_view name) {
    if (name.size() >= kLettersPrefix.size() && SameName(name.substr(0, kLettersPrefix.size()), kLettersPrefix)) {
        std::string_view digits = name.substr(kLettersPrefix.size());
        // Wider than the pair, so that 300 is read in full and refused by the range test; a cast
        // alone would turn it into 44.
        unsigned value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The end test refuses trailing characters, as in "17x". Signs and spaces before the
        // number fail in from_chars, while leading zeros pass: "007" is pair 7.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value > 255)
            return std::nullopt;
        return Converter{ConverterKind::RecodeLetters, static_cast<std::uint8_t>(value)};
    }
    // The pair is 0 here because operator== compares it too, even for kinds that ignore it.
    for (const auto& n : kNamed)
        if (SameName(name, n.name)) return Converter{n.kind, 0};
    return std::nullopt;
}

std::vector<std::string> ConverterNames() {
    std::vector<std::string> names;
    for (const auto& n : kNamed)
        names.emplace_back(n.name);
    // The N is a placeholder for readers; ParseConverter refuses this entry as it stands.
    names.emplace_back(std::string(kLettersPrefix) + "N");
    return names;
}

} // namespace bq
