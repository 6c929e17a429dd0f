#pragma once
// Favorites.lst holds two separate lists:
// - the favorites menu: [TFavoriteForm.FavList_Items] Count, Item1..ItemN, the top of
//   the menu first, at most kFavoritesLimit;
// - the favorites editor's own list: [TFavoriteForm.FavList_Items.FavList_Items] Count,
//   Item0..ItemN-1 in the editor's order, with FormVersion=0 in the menu's section.
// Both are read for every question and rewritten whole for every change.
#include "core/formats/FileIO.h"

#include <string>
#include <string_view>
#include <vector>

namespace bq {

class FavoritesList {
public:
    // `listFile`: the full path of Favorites.lst in the program folder.
    explicit FavoritesList(std::string listFile) : file_(std::move(listFile)) {}

    // The menu's entries, top first, at most kFavoritesLimit; empty entries skipped.
    std::vector<std::string> MenuEntries() const;
    // Puts the file at the top of the menu's list (made absolute first).
    IoResult AddToMenu(std::string_view path) const;
    // Erases the menu's section.
    IoResult ClearMenu() const;

    // The editor's lines, in order; empty when there are none.
    std::vector<std::string> EditorLines() const;
    // Stores the editor's lines as they are and makes the menu from them, in one write:
    // the menu's list is emptied and each line put on top in turn, so the menu shows the
    // lines in reverse order, each once, the last kFavoritesLimit of them.
    IoResult StoreEditorLines(const std::vector<std::string>& lines) const;

    enum class EditorAdd { Added, AlreadyListed };
    // Appends the file (made absolute first) to the editor's stored list unless an equal
    // line is there already. `added` tells which; it is set only when the call succeeds.
    IoResult AddToEditorLines(std::string_view path, EditorAdd& added) const;

    const std::string& FileName() const { return file_; }

private:
    std::string file_;
};

// What the menu's list becomes when the favorites editor's OK stores `lines`.
std::vector<std::string> MenuFromEditorLines(const std::vector<std::string>& lines);

} // namespace bq
