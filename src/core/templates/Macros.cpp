#include "core/templates/Macros.h"

#include "core/formats/TextLines.h"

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

namespace {

std::size_t CountOccurrences(std::string_view text, std::string_view name) {
    std::size_t count = 0;
    for (std::size_t at = text.find(name); at != std::string_view::npos;
         at = text.find(name, at + name.size()))
        ++count;
    return count;
}

} // namespace

std::optional<std::string> ApplyMacros(std::string_view text, const std::vector<Macro>& macros,
                                       std::string_view now, std::size_t maxSize) {
    if (text.size() > maxSize) return std::nullopt;
    // Each macro is replaced in the text the ones before it left, written into the
    // other of two buffers, so a file of many macros reuses their room.
    std::string out(text), next;
    for (const Macro& m : macros) {
        // A name that does not occur leaves the text as it is: nothing is rewritten.
        std::size_t at = m.name.empty() ? std::string::npos : out.find(m.name);
        if (at == std::string::npos) continue;
        const std::string_view value = m.value == kNowMacroValue ? now : std::string_view(m.value);
        if (value.size() > m.name.size()) {
            // The size is known before anything is built: each occurrence grows it by the same amount.
            const std::size_t growth = value.size() - m.name.size();
            const std::size_t count = CountOccurrences(out, m.name);
            if (count > (maxSize - out.size()) / growth) return std::nullopt;
        }
        next.clear();
        std::size_t pos = 0;
        for (; at != std::string::npos; at = out.find(m.name, pos)) {
            next.append(out, pos, at - pos).append(value);
            pos = at + m.name.size();
        }
        next.append(out, pos);
        out.swap(next);
    }
    return out;
}

bool UsesNow(const std::vector<Macro>& macros) {
    for (const Macro& m : macros)
        if (m.value == kNowMacroValue) return true;
    return false;
}

} // namespace bq
