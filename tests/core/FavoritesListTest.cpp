/*
 * Checks the favorites, which are kept as two lists in one file: the menu, numbered from 1 with
 * the latest entry on top, and the editor's lines, numbered from 0 in their own order. AddToMenu
 * and AddToEditorLines each change one list, while StoreEditorLines writes the editor's lines and
 * rebuilds the menu from them. FavoritesEditorList holds the lines and the selection in memory
 * while they are edited; its Lines() are then passed to StoreEditorLines.
 */
#include "core/history/FavoritesList.h"
#include "core/history/FavoritesEditorList.h"
#include "core/history/PathList.h"

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using bq::FavoritesEditorList;
using bq::FavoritesList;
using Paths = std::vector<std::string>;

namespace {

using FavoritesListTest = bqtest::TempDirTest;

TEST_F(FavoritesListTest, EditorOkGivesTheMenuInReverseAndKeepsItsOwnOrder) {
    FavoritesList favorites(Path("Favorites.lst"));
    ASSERT_TRUE(favorites.AddToMenu("/old/menu/entry"));
    // Replaces the menu completely: "/old/menu/entry" is not among the editor's lines, so it
    // disappears.
    ASSERT_TRUE(favorites.StoreEditorLines({"/A", "/B", "/C"}));

    EXPECT_EQ(Get(Path("Favorites.lst")), "[TFavoriteForm.FavList_Items]\r\nCount=3\r\n"
                                          "Item1=/C\r\nItem2=/B\r\nItem3=/A\r\nFormVersion=0\r\n"
                                          "[TFavoriteForm.FavList_Items.FavList_Items]\r\nCount=3\r\n"
                                          "Item0=/A\r\nItem1=/B\r\nItem2=/C\r\n");
    EXPECT_EQ(favorites.MenuEntries(), (Paths{"/C", "/B", "/A"}));
    EXPECT_EQ(favorites.EditorLines(), (Paths{"/A", "/B", "/C"}));

    // Adding to the menu rewrites only the menu's section (and so drops FormVersion).
    ASSERT_TRUE(favorites.AddToMenu("/B"));
    // "/B" was second in the menu and moves to the top instead of being listed twice.
    EXPECT_EQ(favorites.MenuEntries(), (Paths{"/B", "/C", "/A"}));
    EXPECT_EQ(favorites.EditorLines(), (Paths{"/A", "/B", "/C"}));

    // An emptied editor empties both lists.
    ASSERT_TRUE(favorites.StoreEditorLines({}));
    EXPECT_TRUE(favorites.MenuEntries().empty());
    EXPECT_TRUE(favorites.EditorLines().empty());
}

// Lines are put on top one after another, which reverses them. A repeated line moves up: "/A",
// "/B", "/A" gives "/A", "/B". Empty lines are skipped.
TEST(MenuFromEditorLinesTest, EachLineOnTopInTurn) {
    Paths sixty;
    for (int i = 1; i <= 60; ++i)
        sixty.push_back("/f" + std::to_string(i));
    // The menu holds 50 entries, so of sixty lines "/f60" down to "/f11" remain and the first ten
    // fall out.
    Paths lastFifty(sixty.rbegin(), sixty.rbegin() + 50);

    struct Case {
        Paths lines, menu;
    } cases[] = {
        {{"/A", "/B", "/C"}, {"/C", "/B", "/A"}},
        {{"/A", "/B", "/A"}, {"/A", "/B"}},           // an exact repeat collapses
        {{"/a.txt", "/A.TXT"}, {"/A.TXT", "/a.txt"}}, // case makes another file
        {{"/A", "", "/B"}, {"/B", "/A"}},
        {sixty, lastFifty},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bq::MenuFromEditorLines(c.lines), c.menu) << c.lines.size() << " lines";
}

TEST_F(FavoritesListTest, AddedFileReachesTheEditorListSoOkKeepsIt) {
    FavoritesList favorites(Path("Favorites.lst"));
    ASSERT_TRUE(favorites.StoreEditorLines({"/A", "/B"}));

    // "Добавить файл" while the editor is closed: both lists get it.
    FavoritesList::EditorAdd added{};
    ASSERT_TRUE(favorites.AddToMenu("/N"));
    // Both calls are needed. With AddToMenu alone, the next StoreEditorLines would rebuild the
    // menu from lines without "/N" and lose it.
    ASSERT_TRUE(favorites.AddToEditorLines("/N", added));
    EXPECT_EQ(added, FavoritesList::EditorAdd::Added);
    EXPECT_EQ(favorites.EditorLines(), (Paths{"/A", "/B", "/N"}));

    // Again: the warning case, yet the menu still moves it to the top.
    ASSERT_TRUE(favorites.AddToMenu("/A"));
    // A file already listed is not a failure: the call succeeds, and only the outcome in added
    // tells the cases apart.
    ASSERT_TRUE(favorites.AddToEditorLines("/A", added));
    EXPECT_EQ(added, FavoritesList::EditorAdd::AlreadyListed);
    EXPECT_EQ(favorites.MenuEntries(), (Paths{"/A", "/N", "/B"}));
    EXPECT_EQ(favorites.EditorLines(), (Paths{"/A", "/B", "/N"}));

    // The editor, shown now, loads the stored lines; its OK keeps the new file.
    FavoritesEditorList editor;
    editor.Load(favorites.EditorLines());
    ASSERT_TRUE(favorites.StoreEditorLines(editor.Lines()));
    // The menu is again the reverse of the editor's lines, so the earlier move of "/A" to the top
    // is lost.
    EXPECT_EQ(favorites.MenuEntries(), (Paths{"/N", "/B", "/A"}));
}

TEST_F(FavoritesListTest, HandEditedFilesReadWhatIsThere) {
    // Count is far larger than the number of items present, so it cannot be relied on as a size;
    // reading stops at 50 entries.
    std::string menu = "[TFavoriteForm.FavList_Items]\r\nCount=2000000000\r\nFormVersion=-1\r\n";
    for (int d = 1; d <= 60; ++d)
        menu += "Item" + std::to_string(d) + "=/m" + std::to_string(d) + "\r\n";
    // The editor's list is 0-based; a FormVersion below 0 does not hide it.
    Put(Path("Favorites.lst"), menu + "[TFavoriteForm.FavList_Items.FavList_Items]\r\nCount=5\r\n"
                                      "Item0=/e0\r\nItem1=/e1\r\nItem3=/e3\r\n");
    FavoritesList favorites(Path("Favorites.lst"));
    Paths entries = favorites.MenuEntries();
    ASSERT_EQ(entries.size(), 50u);
    EXPECT_EQ(entries.front(), "/m1");
    EXPECT_EQ(entries.back(), "/m50");
    // Count=5 covers Item0 to Item4. Item2 and Item4 are missing, and the gaps are skipped rather
    // than read as empty lines.
    EXPECT_EQ(favorites.EditorLines(), (Paths{"/e0", "/e1", "/e3"}));

    ASSERT_TRUE(favorites.AddToMenu("/m55"));
    entries = favorites.MenuEntries();
    ASSERT_EQ(entries.size(), 50u);
    EXPECT_EQ(entries.front(), "/m55");
    // "/m55" lay beyond the 50 entries read, so it enters as a new one and pushes out "/m50".
    EXPECT_EQ(entries.back(), "/m49");
    EXPECT_EQ(favorites.EditorLines(), (Paths{"/e0", "/e1", "/e3"}));
}

TEST_F(FavoritesListTest, NothingIsWrittenOverAFileThatDidNotLoadOrWithABadPath) {
    const std::string before = "[TFavoriteForm.FavList_Items]\r\nCount=1\r\nItem1=/m\r\n"
                               "[TFavoriteForm.FavList_Items.FavList_Items]\r\nCount=1\r\nItem0=/e\r\n";
    Put(Path("Favorites.lst"), before);
    FavoritesList favorites(Path("Favorites.lst"));
    // Preset to a known value to show that a refused call leaves the caller's variable alone.
    FavoritesList::EditorAdd added = FavoritesList::EditorAdd::AlreadyListed;
    // A line break in a path would add a line of its own to the file, here a second Count. One bad
    // path refuses the whole list, "/ok" included.
    EXPECT_FALSE(favorites.StoreEditorLines({"/ok", "/bad\r\nCount=99"}));
    EXPECT_FALSE(favorites.AddToEditorLines("/bad\nname", added));
    EXPECT_FALSE(favorites.AddToMenu("/bad\rname"));
    EXPECT_EQ(added, FavoritesList::EditorAdd::AlreadyListed) << "left as it was";
    EXPECT_EQ(Get(Path("Favorites.lst")), before);

    // A folder under the file's name cannot be loaded. The menu then reads as empty, but every
    // change must fail, unlike with a file that does not exist yet, which the first AddToMenu
    // creates.
    std::filesystem::create_directory(Path("Folder.lst"));
    FavoritesList folder(Path("Folder.lst"));
    EXPECT_TRUE(folder.MenuEntries().empty());
    EXPECT_FALSE(folder.StoreEditorLines({"/A"}));
    EXPECT_FALSE(folder.AddToMenu("/A"));
    EXPECT_FALSE(folder.ClearMenu());
    EXPECT_FALSE(folder.AddToEditorLines("/A", added));
    EXPECT_TRUE(std::filesystem::is_directory(Path("Folder.lst")));
}

TEST(FavoritesEditorListTest, ButtonsEditTheLinesAndArrowsMoveOnlyTheSelection) {
    FavoritesEditorList list;
    list.Load({"/a", "/b", "/c"});
    EXPECT_EQ(list.Selected(), FavoritesEditorList::kNone);

    using O = FavoritesEditorList::Outcome;
    EXPECT_EQ(list.ReplaceSelected("/x"), O::NoSelection);
    EXPECT_FALSE(list.DeleteSelected());
    EXPECT_EQ(list.Add("/b"), O::AlreadyListed);
    EXPECT_EQ(list.Add("/B"), O::Done) << "exact comparison";

    // Arrows: a table of (start, key, selection afterwards); the lines never move.
    struct Move {
        // Down from no selection goes to the first line, and down on the last of the four lines
        // stays there. Up from the first line clears the selection instead of wrapping round.
        int from;
        bool up;
        int to;
    } moves[] = {{-1, false, 0},
                 {0, false, 1},
                 {3, false, 3},
                 {2, true, 1},
                 {0, true, FavoritesEditorList::kNone},
                 {-1, true, FavoritesEditorList::kNone}};
    for (const Move& m : moves) {
        list.Select(m.from);
        m.up ? list.SelectionUp() : list.SelectionDown();
        EXPECT_EQ(list.Selected(), m.to) << m.from << (m.up ? " up" : " down");
    }
    EXPECT_EQ(list.Lines(), (Paths{"/a", "/b", "/c", "/B"}));

    list.Select(1);
    EXPECT_EQ(list.ReplaceSelected("/b"), O::AlreadyListed) << "the selected line counts too";
    EXPECT_EQ(list.ReplaceSelected("/c"), O::AlreadyListed);
    EXPECT_EQ(list.ReplaceSelected("/new"), O::Done);
    // The selection stayed on the replaced line, so "/new" is the one removed. Afterwards nothing
    // is selected, so a second delete cannot take the next line by accident.
    EXPECT_TRUE(list.DeleteSelected());
    EXPECT_EQ(list.Selected(), FavoritesEditorList::kNone);
    EXPECT_EQ(list.Lines(), (Paths{"/a", "/c", "/B"}));
    // Only three lines are left, so an index past the end selects nothing.
    list.Select(7);
    EXPECT_EQ(list.Selected(), FavoritesEditorList::kNone);
}

} // namespace
