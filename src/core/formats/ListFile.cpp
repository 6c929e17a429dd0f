#include "core/formats/ListFile.h"

#include <algorithm>
#include <climits>

namespace bq {
namespace {

// The entry number in a key name made from the pattern, or -1 when the name is not one.
// Only the spelling the writer produces counts: no sign, no leading zeros.
long long NumberIn(std::string_view folded, std::string_view prefix, std::string_view suffix) {
    if (folded.size() <= prefix.size() + suffix.size()) return -1;
    if (folded.substr(0, prefix.size()) != prefix || folded.substr(folded.size() - suffix.size()) != suffix)
        return -1;
    std::string_view digits = folded.substr(prefix.size(), folded.size() - prefix.size() - suffix.size());
    if (digits.size() > 10 || (digits.size() > 1 && digits.front() == '0')) return -1;
    long long n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n > INT_MAX ? -1 : n;
}

// How a field's key names are spelled: the folded text before and after its "%d".
struct FieldPattern {
    bool numbered = false;
    std::string prefix, suffix;
    // Whether the folded key of entry n is exactly prefix + n + suffix, so a key found by
    // NumberIn is the one ReadString(NumberedKey(field, n)) reads. Only blanks around the
    // number (trimmed from the parts but kept inside a key) make it otherwise.
    bool exact = true;
};

FieldPattern PatternOf(const std::string& field) {
    FieldPattern p;
    const size_t at = field.find("%d");
    if (at == std::string::npos) return p;
    p.numbered = true;
    const std::string before = field.substr(0, at), after = field.substr(at + 2);
    p.prefix = IniFile::FoldName(before);
    p.suffix = IniFile::FoldName(after);
    p.exact = IniFile::FoldName(before + "0") == p.prefix + "0" && IniFile::FoldName("0" + after) == "0" + p.suffix;
    return p;
}

} // namespace

std::string NumberedKey(std::string_view pattern, int number) {
    std::string key(pattern);
    size_t at = key.find("%d");
    if (at != std::string::npos) key.replace(at, 2, std::to_string(number));
    return key;
}

int ReadListCount(const IniFile& ini, const ListLayout& layout) {
    return std::max(0, ini.ReadInteger(layout.section, "Count", 0));
}

// Only the entries numbered below `count` that have at least one key in the section
// are read: a huge `Count` with a key numbered far out costs two entries, not billions
// of empty ones between them. One pass over the section's keys finds them and their
// values.
std::vector<ListRow> ReadNumberedRows(const IniFile& ini, const ListLayout& layout, int maxItems) {
    const long long count = ReadListCount(ini, layout);
    if (count == 0 || maxItems == 0) return {};
    std::vector<FieldPattern> patterns;
    patterns.reserve(layout.fields.size());
    for (const std::string& f : layout.fields)
        patterns.push_back(PatternOf(f));

    struct Cell {
        long long entry; // counted from 0
        size_t field;
        std::string_view value;
    };
    std::vector<Cell> cells;
    for (const IniFile::KeyView& key : ini.SectionKeys(layout.section))
        for (size_t f = 0; f < patterns.size(); ++f) {
            if (!patterns[f].numbered) continue;
            const long long n = NumberIn(key.folded, patterns[f].prefix, patterns[f].suffix) - layout.firstIndex;
            if (n >= 0 && n < count) cells.push_back({n, f, key.value});
        }
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.entry != b.entry ? a.entry < b.entry : a.field < b.field;
    });

    std::vector<ListRow> rows;
    for (size_t c = 0; c < cells.size() && (maxItems < 0 || rows.size() < static_cast<size_t>(maxItems));) {
        const long long entry = cells[c].entry;
        const int number = static_cast<int>(layout.firstIndex + entry);
        ListRow row(layout.fields.size());
        for (size_t f = 0; f < layout.fields.size(); ++f)
            if (!patterns[f].numbered || !patterns[f].exact)
                row[f] = ini.ReadString(layout.section, NumberedKey(layout.fields[f], number));
        for (; c < cells.size() && cells[c].entry == entry; ++c)
            if (patterns[cells[c].field].exact) row[cells[c].field] = std::string(cells[c].value);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> ReadNumberedList(const IniFile& ini, const ListLayout& layout, int maxItems) {
    std::vector<std::string> items;
    for (ListRow& row : ReadNumberedRows(ini, layout, maxItems))
        items.push_back(row.empty() ? std::string() : std::move(row.front()));
    return items;
}

bool WriteNumberedRows(IniFile& ini, const ListLayout& layout, const std::vector<ListRow>& rows) {
    if (rows.size() > static_cast<size_t>(INT_MAX - layout.firstIndex)) return false;
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t f = 0; f < rows[i].size() && f < layout.fields.size(); ++f)
            if (!IniFile::IsStorableValue(rows[i][f])) {
                // Let the file refuse it, so LastError() names the key; nothing is written.
                int number = layout.firstIndex + static_cast<int>(i);
                return ini.WriteString(layout.section, NumberedKey(layout.fields[f], number), rows[i][f]);
            }

    if (layout.eraseBeforeWrite) ini.EraseSection(layout.section);
    if (rows.empty() && !layout.countWhenEmpty) return true;
    bool ok = ini.WriteInteger(layout.section, "Count", static_cast<int>(rows.size()));
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        int number = layout.firstIndex + static_cast<int>(i);
        for (size_t f = 0; ok && f < layout.fields.size(); ++f) {
            std::string_view value = f < rows[i].size() ? std::string_view(rows[i][f]) : std::string_view();
            ok = ini.WriteString(layout.section, NumberedKey(layout.fields[f], number), value);
        }
    }
    return ok;
}

bool WriteNumberedList(IniFile& ini, const ListLayout& layout, const std::vector<std::string>& items) {
    std::vector<ListRow> rows;
    rows.reserve(items.size());
    for (const std::string& item : items)
        rows.push_back(ListRow{item});
    return WriteNumberedRows(ini, layout, rows);
}

std::string FormStorageSection(std::string_view storeSection, std::string_view storedEntry) {
    std::string entry(storedEntry);
    std::replace(entry.begin(), entry.end(), '.', '_');
    return std::string(storeSection) + "." + entry;
}

ListLayout FormStorageList(std::string_view storeSection, std::string_view storedEntry) {
    return ListLayout{FormStorageSection(storeSection, storedEntry), {"Item%d"}, 0, true, false};
}

std::optional<std::vector<std::string>> ReadFormStorageList(const IniFile& ini, std::string_view storeSection,
                                                            std::string_view storedEntry) {
    if (ini.ReadInteger(storeSection, "FormVersion", 0) < 0) return std::nullopt;
    ListLayout layout = FormStorageList(storeSection, storedEntry);
    if (ReadListCount(ini, layout) == 0) return std::nullopt;
    return ReadNumberedList(ini, layout);
}

bool WriteFormStorageList(IniFile& ini, std::string_view storeSection, std::string_view storedEntry,
                          const std::vector<std::string>& items) {
    for (const std::string& item : items)
        if (!IniFile::IsStorableValue(item))
            return WriteNumberedList(ini, FormStorageList(storeSection, storedEntry), items);
    return ini.WriteString(storeSection, "FormVersion", "0") &&
           WriteNumberedList(ini, FormStorageList(storeSection, storedEntry), items);
}

namespace lists {

ListLayout History() {
    return ListLayout{"History", {"File%d"}, 1, true, true};
}
ListLayout FavoritesMenu() {
    return ListLayout{"TFavoriteForm.FavList_Items", {"Item%d"}, 1, true, true};
}
ListLayout FavoritesEditor() {
    return FormStorageList(kFavoritesStoreSection, kFavoritesStoredEntry);
}
ListLayout Autocorrect() {
    return FormStorageList(kReplaceStoreSection, kAutocorrectStoredEntry);
}
ListLayout Autoreplace() {
    return FormStorageList(kReplaceStoreSection, kAutoreplaceStoredEntry);
}
ListLayout Plugins() {
    return ListLayout{"PLUGINS", {"Plugin%dFile", "Plugin%dName"}, 1, false, true};
}
ListLayout Programs() {
    return ListLayout{"PROGRAMS", {"Program%dFile", "Program%dName"}, 1, false, true};
}

} // namespace lists

} // namespace bq
