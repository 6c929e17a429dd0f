#pragma once
// Numbered lists kept in INI files: a `Count` key and one key per entry and field, the
// number in the key name ("File1", "Item0", "Plugin3Name", ...).
//
// Reading is tolerant: a missing, negative or non-numeric `Count` is 0, and only the
// entries numbered below `Count` that have a key in the file are read, in number
// order: a hole in the numbering is skipped, and a junk count like 2000000000 with a
// key numbered near it costs two entries. Writing puts the whole list at once; a
// list holding a value with CR or LF is refused as a whole and nothing changes.
// A file that could not be read is never rewritten (IniFile::UpdateFile refuses).
#include "core/formats/IniFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

struct ListLayout {
    std::string section;
    // Key name patterns, each with one "%d" standing for the entry's number.
    std::vector<std::string> fields;
    int firstIndex = 1;           // number of the first entry
    bool eraseBeforeWrite = true; // the section is erased and written anew (at the end of the file)
    bool countWhenEmpty = true;   // false: an empty list leaves the section erased, without `Count`
};

// One entry: a value for each field of the layout, in the layout's order.
using ListRow = std::vector<std::string>;

inline constexpr int kNoListLimit = -1;

// The stored `Count`: 0 when missing, negative or not a number.
int ReadListCount(const IniFile& ini, const ListLayout& layout);
// The entries numbered firstIndex .. firstIndex + Count - 1 that are present, the first
// maxItems of them.
std::vector<ListRow> ReadNumberedRows(const IniFile& ini, const ListLayout& layout,
                                      int maxItems = kNoListLimit);
// The same for a layout of one field.
std::vector<std::string> ReadNumberedList(const IniFile& ini, const ListLayout& layout,
                                          int maxItems = kNoListLimit);

// Writes `Count` and then each entry's fields in order (a row with fewer values than
// fields gets empty ones). False, with nothing changed, when a value can't be stored.
bool WriteNumberedRows(IniFile& ini, const ListLayout& layout, const std::vector<ListRow>& rows);
bool WriteNumberedList(IniFile& ini, const ListLayout& layout, const std::vector<std::string>& items);

// A key pattern with its "%d" replaced by the number.
std::string NumberedKey(std::string_view pattern, int number);

// ---- The form-storage layout of a string list
// The store keeps `FormVersion`=0 in its own section and the list in the section named
// after the store's section, a full stop and the stored entry with its full stop turned
// into an underscore ("Items" + "sacAutoCorrect.ReplaceItems" ->
// "Items.sacAutoCorrect_ReplaceItems"); `Count` and Item0, Item1, ...; an empty list
// leaves that section erased.
std::string FormStorageSection(std::string_view storeSection, std::string_view storedEntry);
ListLayout FormStorageList(std::string_view storeSection, std::string_view storedEntry);
// The stored list, or nullopt when the store says to leave the list as it is: `Count`
// missing or 0, or `FormVersion` in the store's section below 0.
std::optional<std::vector<std::string>> ReadFormStorageList(const IniFile& ini, std::string_view storeSection,
                                                            std::string_view storedEntry);
// Writes `FormVersion`=0 and the list. Use an IniFile with IniQuoting::Preserve.
bool WriteFormStorageList(IniFile& ini, std::string_view storeSection, std::string_view storedEntry,
                          const std::vector<std::string>& items);

// ---- The program's list files
namespace lists {
// History.lst: [History] Count, File1..FileN, the most recent first.
ListLayout History();
// Favorites.lst, the favorites menu: [TFavoriteForm.FavList_Items] Count, Item1..ItemN.
ListLayout FavoritesMenu();
// Favorites.lst, the favorites editor's own list, kept by its form storage
// (store section "TFavoriteForm.FavList_Items", entry "FavList.Items"):
// [TFavoriteForm.FavList_Items.FavList_Items] Count, Item0..ItemN-1.
ListLayout FavoritesEditor();
inline constexpr std::string_view kFavoritesStoreSection = "TFavoriteForm.FavList_Items";
inline constexpr std::string_view kFavoritesStoredEntry = "FavList.Items";
// Autocorrect.lst and Autoreplace.lst, form storage with store section "Items":
// [Items.sacAutoCorrect_ReplaceItems] / [Items.AutoRep_ReplaceItems] Count, Item0..ItemN-1.
ListLayout Autocorrect();
ListLayout Autoreplace();
inline constexpr std::string_view kReplaceStoreSection = "Items";
inline constexpr std::string_view kAutocorrectStoredEntry = "sacAutoCorrect.ReplaceItems";
inline constexpr std::string_view kAutoreplaceStoredEntry = "AutoRep.ReplaceItems";
// conf/Plugins.ini: [PLUGINS] Count, then Plugin%dFile and Plugin%dName from 1. Not
// erased before writing: keys above a smaller new Count stay and are ignored.
ListLayout Plugins();
// conf/Programs.ini: [PROGRAMS] Count, then Program%dFile and Program%dName from 1, as above.
ListLayout Programs();
} // namespace lists

} // namespace bq
