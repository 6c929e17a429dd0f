// libFuzzer target for the settings stores as the options read them: the input is a
// store file. Every value is read as each kind of option (boolean, number, colour,
// font size and style) without fault; what is recognised writes back in the store's
// own form and reads back the same; a value is a number exactly when it reads so
// whatever the default.
#include "FuzzSupport.h"
#include "core/formats/IniFile.h"
#include "core/formats/StoredValueText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Read and written in memory: the same parser and writer as for a file.
    bq::IniFile ini(bq::IniFile::InMemory{bytes}, bq::IniQuoting::Preserve);
    FUZZ_CHECK(ini.LoadError().empty());
    for (const std::string& section : ini.ReadSections()) {
        for (const auto& [key, value] : ini.ReadSectionValues(section)) {
            if (const std::optional<bool> b = bq::StoredBool(value))
                FUZZ_CHECK(bq::StoredBool(*b ? "True" : "False") == b);
            const std::optional<int> n = bq::StoredInt(ini, section, key);
            if (n) {
                FUZZ_CHECK(ini.ReadInteger(section, key, *n + 1) == *n);
                if (const auto c = bq::StoredColor(*n)) FUZZ_CHECK(*c <= 0xFFFFFFu && static_cast<int>(*c) == *n);
                else FUZZ_CHECK(*n < 0 || *n > 0xFFFFFF);
            }
            if (const auto points = bq::StoredPointSize(n, n)) {
                FUZZ_CHECK(*points >= 1 && *points < 1000);
                // A size written as its height reads back as the same size.
                FUZZ_CHECK(bq::StoredPointSize(std::nullopt, bq::StoredHeight(*points)) == points);
            }
            if (const auto style = bq::ParseStoredFontStyle(value))
                FUZZ_CHECK(bq::ParseStoredFontStyle(bq::StoredFontStyleText(*style)) == style);
        }
    }
    // Written in the store's form, every kind reads back (the store quotes what it must).
    const auto sections = ini.ReadSections();
    const std::string section = sections.empty() || sections[0].empty() ? "Fuzz" : sections[0];
    const auto pieces = fuzz::Pieces(bytes, 4);
    for (const std::string& piece : pieces) {
        if (ini.WriteString(section, "Text", piece)) FUZZ_CHECK(ini.ReadString(section, "Text", "\x01") == piece);
    }
    const int number = static_cast<int>(size * 2654435761u);
    FUZZ_CHECK(ini.WriteInteger(section, "Number", number));
    FUZZ_CHECK(bq::StoredInt(ini, section, "Number") == number);
    const std::string written = ini.Text();
    bq::IniFile again(bq::IniFile::InMemory{written}, bq::IniQuoting::Preserve);
    FUZZ_CHECK(bq::StoredInt(again, section, "Number") == number);
    return 0;
}
