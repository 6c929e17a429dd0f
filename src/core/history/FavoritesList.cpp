/*
 * Keeps the favorites menu and the editor's lines in one list file and reads that file anew in
 * each call. Changes go through detail::ChangeListFile, whose callback edits the loaded IniFile
 * and returns false to have nothing written. StoreEditorLines rebuilds both lists, while the other
 * changes touch one list each, so the two can differ until the next store.
 */
#include "core/history/FavoritesList.h"

#include "core/formats/ListFile.h"
#include "core/history/ListFileAccess.h"
#include "core/history/PathList.h"

#include <algorithm>
#include <cstdint>

namespace bq {

std::vector<std::string> MenuFromEditorLines(const std::vector<std::string>& lines) {
    std::vector<std::string> menu;
    // The lines A, B, A end as A, B: the second A removes the earlier one before it goes on top.
    for (const std::string& line : lines)
        if (!line.empty()) menu = PutOnTop(std::move(menu), line, kFavoritesLimit);
    return menu;
}

std::vector<std::string> FavoritesList::MenuEntries() const {
    return detail::ReadPaths(IniFile(file_), lists::FavoritesMenu(), kFavoritesLimit);
}

IoResult FavoritesList::AddToMenu(std::string_view path) const {
    if (path.empty()) return IoResult{false, "no file name"};
    const std::string absolute = AbsolutePath(path);
    return detail::ChangeListFile(file_, [&](IniFile& ini) {
        const ListLayout layout = lists::FavoritesMenu();
        // Read without the menu's limit so that an equal entry beyond it is found too; PutOnTop
        // makes the cut.
        auto entries = detail::ReadPaths(ini, layout, SIZE_MAX);
        return WriteNumberedList(ini, layout, PutOnTop(std::move(entries), absolute, kFavoritesLimit));
    });
}

IoResult FavoritesList::ClearMenu() const {
    return detail::ChangeListFile(file_, [](IniFile& ini) {
        ini.EraseSection(lists::FavoritesMenu().section);
        return true;
    });
}

// The editor's list is read whatever FormVersion says: a list that is not shown would
// be overwritten by the next OK.
std::vector<std::string> FavoritesList::EditorLines() const {
    return detail::ReadPaths(IniFile(file_), lists::FavoritesEditor(), SIZE_MAX);
}

IoResult FavoritesList::StoreEditorLines(const std::vector<std::string>& lines) const {
    return detail::ChangeListFile(file_, [&](IniFile& ini) {
        // Checked first so that a refused line changes neither list.
        for (const std::string& line : lines)
            if (!IniFile::IsStorableValue(line))
                return WriteNumberedList(ini, lists::FavoritesEditor(), lines);
        // If either write fails, the result is false and ChangeListFile skips the update, so a
        // half-made change stays in memory.
        return WriteNumberedList(ini, lists::FavoritesMenu(), MenuFromEditorLines(lines)) &&
               WriteFormStorageList(ini, lists::kFavoritesStoreSection, lists::kFavoritesStoredEntry, lines);
    });
}

IoResult FavoritesList::AddToEditorLines(std::string_view path, EditorAdd& added) const {
    if (path.empty()) return IoResult{false, "no file name"};
    const std::string absolute = AbsolutePath(path);
    // Held in a local until the write is known to have succeeded.
    EditorAdd outcome = EditorAdd::Added;
    IoResult r = detail::ChangeListFile(file_, [&](IniFile& ini) {
        auto lines = detail::ReadPaths(ini, lists::FavoritesEditor(), SIZE_MAX);
        if (std::find(lines.begin(), lines.end(), absolute) != lines.end()) {
            outcome = EditorAdd::AlreadyListed;
            // An unchanged list still counts as success; false would reach the caller as an error.
            return true;
        }
        lines.push_back(absolute);
        return WriteFormStorageList(ini, lists::kFavoritesStoreSection, lists::kFavoritesStoredEntry, lines);
    });
    if (r) added = outcome;
    return r;
}

} // namespace bq
