#include "core/templates/Macros.h"

#include "core/formats/TextLines.h"
#include "core/textops/StringCollection.h"

namespace bq {

std::vector<Macro> ParseMacros(std::string_view fileBytes) {
    std::vector<Macro> macros;
    for (std::string_view line : SplitLines(fileBytes)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        macros.push_back({std::string(line.substr(0, eq)), std::string(line.substr(eq + 1))});
    }
    return macros;
}

std::string ApplyMacros(std::string_view text, const std::vector<Macro>& macros, std::string_view now) {
    std::string out(text);
    for (const Macro& m : macros) {
        const std::string_view value = m.value == kNowMacroValue ? now : std::string_view(m.value);
        out = TStringCollection::ReplaceAll(out, m.name, value);
    }
    return out;
}

bool UsesNow(const std::vector<Macro>& macros) {
    for (const Macro& m : macros)
        if (m.value == kNowMacroValue) return true;
    return false;
}

} // namespace bq
