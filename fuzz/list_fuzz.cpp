// libFuzzer target for the numbered list files (history, favorites, auto-correct,
// plugins, programs): the input is the file. Every list must read within its count and
// the keys present, and survive being written back and re-read;
// a list holding a line break must be refused whole.
#include "FuzzSupport.h"
#include "core/formats/IniFile.h"
#include "core/formats/ListFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace bq;

const std::vector<ListLayout>& Layouts() {
    static const std::vector<ListLayout> all = {
        lists::History(),     lists::FavoritesMenu(), lists::FavoritesEditor(), lists::Autocorrect(),
        lists::Autoreplace(), lists::Plugins(),       lists::Programs(),
    };
    return all;
}

// Reads a list and checks what any reading must give; `full` adds the checks of the
// other ways of reading, which need the input's file only once.
std::vector<ListRow> ReadChecked(const IniFile& ini, const ListLayout& layout, bool full = false) {
    const int count = ReadListCount(ini, layout);
    FUZZ_CHECK(count >= 0);
    const auto rows = ReadNumberedRows(ini, layout);
    // Only entries with a key in the file are read: never more than the keys there.
    FUZZ_CHECK(rows.size() <= static_cast<std::size_t>(count));
    FUZZ_CHECK(rows.size() <= ini.ReadSection(layout.section).size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        FUZZ_CHECK(rows[i].size() == layout.fields.size());
    if (!full) return rows;
    // A limit keeps the first entries.
    for (int most : {0, 1, 3}) {
        const auto head = ReadNumberedRows(ini, layout, most);
        FUZZ_CHECK(head.size() == std::min(rows.size(), static_cast<std::size_t>(most)));
        FUZZ_CHECK(std::equal(head.begin(), head.end(), rows.begin()));
    }
    const auto firsts = ReadNumberedList(ini, layout);
    FUZZ_CHECK(firsts.size() == rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        FUZZ_CHECK(firsts[i] == (rows[i].empty() ? std::string() : rows[i][0]));
    return rows;
}

std::vector<std::vector<ListRow>> ReadAll(const IniFile& ini, bool full = false) {
    std::vector<std::vector<ListRow>> all;
    for (const ListLayout& layout : Layouts())
        all.push_back(ReadChecked(ini, layout, full));
    return all;
}

bool HasBreak(const std::vector<std::string>& items) {
    return std::any_of(items.begin(), items.end(), [](const std::string& s) { return !IniFile::IsStorableValue(s); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The file is read and written in memory: the same parser and writer as on disk.
    std::vector<std::vector<ListRow>> expected;
    std::string written;
    {
        IniFile ini(IniFile::InMemory{bytes});
        FUZZ_CHECK(ini.LoadError().empty());
        expected = ReadAll(ini, true);

        // Each list written back as read reads the same. Long lists only
        // cost time here: their round trip is in the unit tests.
        for (std::size_t l = 0; l < Layouts().size(); ++l) {
            if (expected[l].size() > 1024) continue;
            FUZZ_CHECK(WriteNumberedRows(ini, Layouts()[l], expected[l]));
            FUZZ_CHECK(ReadChecked(ini, Layouts()[l]) == expected[l]);
        }

        // The input's lines as a two-field list and as a form-storage list: stored and read
        // back exactly, or, holding a CR, refused with nothing changed.
        const auto pieces = fuzz::Pieces(bytes, 8);
        std::vector<ListRow> rows;
        for (std::size_t i = 0; i < pieces.size(); i += 2)
            rows.push_back(i + 1 < pieces.size() ? ListRow{pieces[i], pieces[i + 1]} : ListRow{pieces[i]});
        const ListLayout plugins = lists::Plugins();
        const auto pluginsBefore = ini.ReadSectionValues(plugins.section);
        const bool modifiedBefore = ini.Modified();
        if (WriteNumberedRows(ini, plugins, rows)) {
            FUZZ_CHECK(!HasBreak(pieces));
            for (ListRow& row : rows)
                row.resize(plugins.fields.size());
            FUZZ_CHECK(ReadChecked(ini, plugins) == rows);
            expected[5] = rows;
        } else {
            FUZZ_CHECK(HasBreak(pieces));
            FUZZ_CHECK(!ini.LastError().empty());
            FUZZ_CHECK(ini.Modified() == modifiedBefore);
            FUZZ_CHECK(ini.ReadSectionValues(plugins.section) == pluginsBefore);
        }

        const auto autocorrectBefore = ReadFormStorageList(ini, lists::kReplaceStoreSection,
                                                           lists::kAutocorrectStoredEntry);
        if (WriteFormStorageList(ini, lists::kReplaceStoreSection, lists::kAutocorrectStoredEntry, pieces)) {
            FUZZ_CHECK(!HasBreak(pieces));
            const auto back = ReadFormStorageList(ini, lists::kReplaceStoreSection, lists::kAutocorrectStoredEntry);
            if (pieces.empty())
                FUZZ_CHECK(!back); // an empty list says "leave it as it is"
            else
                FUZZ_CHECK(back && *back == pieces);
            expected[3].clear();
            for (const std::string& piece : pieces)
                expected[3].push_back(ListRow{piece});
        } else {
            FUZZ_CHECK(HasBreak(pieces));
            FUZZ_CHECK(ReadFormStorageList(ini, lists::kReplaceStoreSection, lists::kAutocorrectStoredEntry) ==
                       autocorrectBefore);
        }
        written = ini.Text();
    }

    // The file written reads back as the lists in memory.
    FUZZ_CHECK(ReadAll(IniFile(IniFile::InMemory{written})) == expected);
    return 0;
}
