/*
 * Checks how numbered lists and form-storage lists are kept in an IniFile, by comparing both the
 * entries read and the exact bytes of the file. The usual path is that Put seeds a file, an
 * IniFile in an inner block writes the list, and then Get and a second IniFile on the same path
 * show what reached the disk. The inner blocks matter: where UpdateFile is not called, the bytes
 * are compared only after the writing object has gone out of scope. Numbered lists count from 1
 * and keep Count beside their entries. Form-storage lists count from 0 in a section of their own,
 * with FormVersion in the parent section.
 */
#include "core/formats/ListFile.h"

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using bq::IniFile;
using bq::IniQuoting;
using bq::ListLayout;
using bq::ListRow;
namespace lists = bq::lists;
using Items = std::vector<std::string>;


using ListFileTest = bqtest::TempDirTest;

TEST_F(ListFileTest, HistoryIsWrittenWholeAndReadBack) {
    const std::string path = Path("History.lst");
    // The old list is longer than the new one, so writing over it in place would leave File5=stale
    // behind. [Keep] stands after it to show that the rewritten section moves to the end while
    // other sections stay untouched.
    Put(path, "[History]\r\nCount=5\r\nFile1=old\r\nFile5=stale\r\n[Keep]\r\nx=1\r\n");
    {
        IniFile ini(path, IniQuoting::Verbatim);
        // The byte 0xC0 followed by a dot is not valid UTF-8, so the path has to pass through as
        // raw bytes. The empty last item has to be written and counted like the others.
        ASSERT_TRUE(bq::WriteNumberedList(ini, lists::History(), {"/home/u/b.txt", "/home/u/\xC0.txt", ""}));
    }
    // Erased and rewritten at the end of the file: nothing of the old list is left.
    EXPECT_EQ(Get(path),
              "[Keep]\r\nx=1\r\n"
              "[History]\r\nCount=3\r\nFile1=/home/u/b.txt\r\nFile2=/home/u/\xC0.txt\r\nFile3=\r\n");
    IniFile ini(path);
    EXPECT_EQ(bq::ReadNumberedList(ini, lists::History()), (Items{"/home/u/b.txt", "/home/u/\xC0.txt", ""}));
    // The limit cuts the result after File2 although Count says 3.
    EXPECT_EQ(bq::ReadNumberedList(ini, lists::History(), 2), (Items{"/home/u/b.txt", "/home/u/\xC0.txt"}));
    EXPECT_EQ(bq::ReadListCount(ini, lists::History()), 3);
}

// Count bounds the key numbers; it does not promise that many entries. With Count=3 and only File1
// and File3 present the result is {a, c}, while File3 under Count=2 is ignored. A number has to be
// written plainly and start at 1, so File01, File+2 and File0 are passed over. Of two File1 lines
// the first one wins.
TEST_F(ListFileTest, ReadingToleratesJunkCountsAndHoles) {
    struct Case {
        const char* body; // the [History] section's lines
        // Entries come in the order of their numbers, not of their lines: File3=c placed before
        // file1=a still gives a, then c.
        Items expected;
        int maxItems;
    } cases[] = {
        {"", {}, bq::kNoListLimit},
        {"File1=a\r\n", {}, bq::kNoListLimit},              // no Count
        {"Count=abc\r\nFile1=a\r\n", {}, bq::kNoListLimit}, // not a number
        {"Count=-3\r\nFile1=a\r\n", {}, bq::kNoListLimit},  // negative
        {"Count=0\r\nFile1=a\r\n", {}, bq::kNoListLimit},
        {"Count=3\r\nFile1=a\r\nFile3=c\r\n", {"a", "c"}, bq::kNoListLimit}, // only the keys there
        {"Count=3\r\nFile3=c\r\nfile1=a\r\n", {"a", "c"}, bq::kNoListLimit}, // any order, any case
        {"Count=2\r\nFile1=a\r\nFile2=b\r\nFile3=beyond\r\n", {"a", "b"}, bq::kNoListLimit},
        {"Count=5\r\nFile1=a\r\nFile2=b\r\n", {"a", "b"}, bq::kNoListLimit}, // no trailing empties
        {"Count=2000000000\r\nFile1=a\r\nFile2=b\r\n", {"a", "b"}, bq::kNoListLimit},
        {"Count=3\r\nFile01=a\r\nFile+2=b\r\nFile3=c\r\n", {"c"}, bq::kNoListLimit},
        {"Count=2\r\nFile0=zero\r\nFile2=b\r\n", {"b"}, bq::kNoListLimit},
        {"Count=2000000000\r\nFile1=a\r\nFile1999999999=z\r\n", {"a", "z"}, bq::kNoListLimit},
        {"Count=3\r\nFile1=\r\nFile3=c\r\n", {"", "c"}, bq::kNoListLimit}, // an empty value is an entry
        {"Count=3\r\nFile1=a\r\nFile2=b\r\nFile3=c\r\n", {"a", "b"}, 2},
        {"Count=1\r\nFile1=\"quoted\"\r\n", {"quoted"}, bq::kNoListLimit},
        {"Count=1\r\nFile1=a\r\nFile1=second copy\r\n", {"a"}, bq::kNoListLimit},
    };
    for (const Case& c : cases) {
        Put(Path("h.lst"), std::string("[History]\r\n") + c.body);
        // The same path is rewritten for each case, so each pass needs a new IniFile to load the
        // new bytes.
        IniFile ini(Path("h.lst"));
        EXPECT_EQ(bq::ReadNumberedList(ini, lists::History(), c.maxItems), c.expected) << c.body;
    }
    // A file that does not exist reads as an empty list, not as an error.
    IniFile missing(Path("missing.lst"));
    EXPECT_TRUE(bq::ReadNumberedList(missing, lists::History()).empty());
}

// Row n is spread over the two keys ProgramnFile and ProgramnName. A row may be given with fewer
// fields than that: {"/bin/x"} is written with an empty Program2Name, so the old name B does not
// end up beside the new path.
TEST_F(ListFileTest, ProgramsAreRowsOfTwoFieldsAndKeepLeftoverKeys) {
    const std::string path = Path("Programs.ini");
    Put(path, "[PROGRAMS]\r\nCount=3\r\nProgram1File=/bin/a\r\nProgram1Name=A\r\n"
              "Program2File=/bin/b\r\nProgram2Name=B\r\nProgram3File=/bin/c\r\nProgram3Name=C\r\n");
    {
        IniFile ini(path);
        EXPECT_EQ(bq::ReadNumberedRows(ini, lists::Programs()),
                  (std::vector<ListRow>{{"/bin/a", "A"}, {"/bin/b", "B"}, {"/bin/c", "C"}}));
        ASSERT_TRUE(bq::WriteNumberedRows(ini, lists::Programs(), {{"/usr/bin/kate", "Kate"}, {"/bin/x"}}));
    }
    // Not erased: Count and the new rows overwrite in place, row 3 stays and is ignored.
    EXPECT_EQ(Get(path), "[PROGRAMS]\r\nCount=2\r\nProgram1File=/usr/bin/kate\r\nProgram1Name=Kate\r\n"
                         "Program2File=/bin/x\r\nProgram2Name=\r\nProgram3File=/bin/c\r\nProgram3Name=C\r\n");
    IniFile ini(path);
    // Program3File and Program3Name are still in the file, but Count=2 keeps them out of the
    // result. The short row comes back filled up with an empty second field.
    EXPECT_EQ(bq::ReadNumberedRows(ini, lists::Programs()),
              (std::vector<ListRow>{{"/usr/bin/kate", "Kate"}, {"/bin/x", ""}}));

    // A name-only entry is an entry; the missing first one is none.
    Put(path, "[PLUGINS]\r\nCount=2\r\nPlugin2Name=only a name\r\n");
    IniFile plugins(path);
    EXPECT_EQ(bq::ReadNumberedRows(plugins, lists::Plugins()), (std::vector<ListRow>{{"", "only a name"}}));

    IniFile fresh(Path("Plugins.ini"));
    ASSERT_TRUE(bq::WriteNumberedRows(fresh, lists::Plugins(), {}));
    // The file is compared while fresh is still alive, so the change has to be written out
    // explicitly. An empty numbered list leaves Count=0, unlike an empty form-storage list, which
    // leaves no Count.
    ASSERT_TRUE(fresh.UpdateFile());
    EXPECT_EQ(Get(Path("Plugins.ini")), "[PLUGINS]\r\nCount=0\r\n");
}

TEST_F(ListFileTest, ReplacementListsUseTheFormStorageLayout) {
    const std::string path = Path("Autocorrect.lst");
    EXPECT_EQ(lists::Autocorrect().section, "Items.sacAutoCorrect_ReplaceItems");
    EXPECT_EQ(lists::Autoreplace().section, "Items.AutoRep_ReplaceItems");
    {
        IniFile ini(path, IniQuoting::Preserve);
        // Reading strips one pair of enclosing double quotes, so an item that both starts and ends
        // with one is stored inside an extra pair: "q","r" becomes ""q","r"". The third item ends
        // in a single quote and the others have no outer quotes, so they are stored bare.
        ASSERT_TRUE(bq::WriteFormStorageList(ini, lists::kReplaceStoreSection, lists::kAutocorrectStoredEntry,
                                             {"teh,the", "\"q\",\"r\"", "\"q\",'q'", "a,b,c"}));
    }
    EXPECT_EQ(Get(path), "[Items]\r\nFormVersion=0\r\n"
                         "[Items.sacAutoCorrect_ReplaceItems]\r\nCount=4\r\n"
                         "Item0=teh,the\r\nItem1=\"\"q\",\"r\"\"\r\nItem2=\"q\",'q'\r\nItem3=a,b,c\r\n");
    {
        IniFile ini(path);
        EXPECT_EQ(bq::ReadFormStorageList(ini, lists::kReplaceStoreSection, lists::kAutocorrectStoredEntry),
                  (Items{"teh,the", "\"q\",\"r\"", "\"q\",'q'", "a,b,c"}));
        // An empty list leaves the entries' section erased, without Count.
        ASSERT_TRUE(
            bq::WriteFormStorageList(ini, lists::kReplaceStoreSection, lists::kAutocorrectStoredEntry, {}));
    }
    EXPECT_EQ(Get(path), "[Items]\r\nFormVersion=0\r\n");
    IniFile ini(path);
    EXPECT_EQ(bq::ReadFormStorageList(ini, lists::kReplaceStoreSection, lists::kAutocorrectStoredEntry),
              std::nullopt)
        << "no Count: the list is left as it is";
}

// The result keeps two outcomes apart. No value means that the caller's list should stay as it is:
// Count is 0 or not a number, or FormVersion is -1. An empty list means that a valid Count was
// found but no entry: with Count=1 only Item0 is in range, so Item1 is ignored. The [Items]
// section may be absent altogether, as in the fourth case, which still reads x and z.
TEST_F(ListFileTest, FormStorageReadLeavesTheListAloneWhenTheStoreSaysSo) {
    struct Case {
        const char* file;
        std::optional<Items> expected;
    } cases[] = {
        {"[Items.AutoRep_ReplaceItems]\r\nCount=0\r\nItem0=x\r\n", std::nullopt},
        {"[Items.AutoRep_ReplaceItems]\r\nCount=junk\r\nItem0=x\r\n", std::nullopt},
        {"[Items]\r\nFormVersion=-1\r\n[Items.AutoRep_ReplaceItems]\r\nCount=1\r\nItem0=x\r\n", std::nullopt},
        {"[Items.AutoRep_ReplaceItems]\r\nCount=3\r\nItem0=x\r\nItem2=z\r\n", Items{"x", "z"}},
        {"[Items]\r\nFormVersion=0\r\n[Items.AutoRep_ReplaceItems]\r\nCount=1\r\nItem1=off by one\r\n",
         Items{}},
    };
    for (const Case& c : cases) {
        Put(Path("r.lst"), c.file);
        IniFile ini(Path("r.lst"));
        EXPECT_EQ(bq::ReadFormStorageList(ini, lists::kReplaceStoreSection, lists::kAutoreplaceStoredEntry),
                  c.expected)
            << c.file;
    }
}

// The section of the menu's list is also the parent section of the editor's list. FormVersion
// therefore lands among the menu's keys, after Item3, and the two section names differ only by a
// repeated last part. The opposite orders of the two lists show that neither read picks up the
// other's entries.
TEST_F(ListFileTest, FavoritesMenuAndEditorShareOneFile) {
    const std::string path = Path("Favorites.lst");
    EXPECT_EQ(lists::FavoritesEditor().section, "TFavoriteForm.FavList_Items.FavList_Items");
    {
        IniFile ini(path);
        ASSERT_TRUE(bq::WriteNumberedList(ini, lists::FavoritesMenu(), {"/c", "/b", "/a"}));
        ASSERT_TRUE(bq::WriteFormStorageList(ini, lists::kFavoritesStoreSection, lists::kFavoritesStoredEntry,
                                             {"/a", "/b", "/c"}));
    }
    EXPECT_EQ(Get(path), "[TFavoriteForm.FavList_Items]\r\nCount=3\r\nItem1=/c\r\nItem2=/b\r\nItem3=/a\r\n"
                         "FormVersion=0\r\n"
                         "[TFavoriteForm.FavList_Items.FavList_Items]\r\nCount=3\r\n"
                         "Item0=/a\r\nItem1=/b\r\nItem2=/c\r\n");
    {
        IniFile ini(path);
        EXPECT_EQ(bq::ReadNumberedList(ini, lists::FavoritesMenu()), (Items{"/c", "/b", "/a"}));
        // Clearing the menu's list leaves the editor's own list.
        ini.EraseSection(lists::FavoritesMenu().section);
    }
    IniFile ini(path);
    EXPECT_TRUE(bq::ReadNumberedList(ini, lists::FavoritesMenu()).empty());
    // FormVersion went away with the erased section, so this also shows that the editor's list can
    // be read without it.
    EXPECT_EQ(bq::ReadFormStorageList(ini, lists::kFavoritesStoreSection, lists::kFavoritesStoredEntry),
              (Items{"/a", "/b", "/c"}));
}

// A line break inside a value would split it into further lines of the file; here the second item
// would plant a Count=99 of its own. The whole list is checked before anything is changed, so the
// good first item is not written either.
TEST_F(ListFileTest, AListWithALineBreakIsRefusedWhole) {
    const std::string path = Path("Autoreplace.lst");
    const std::string before =
        "[Items]\r\nFormVersion=0\r\n[Items.AutoRep_ReplaceItems]\r\nCount=1\r\nItem0=old,new\r\n";
    Put(path, before);
    IniFile ini(path);
    EXPECT_FALSE(bq::WriteFormStorageList(ini, lists::kReplaceStoreSection, lists::kAutoreplaceStoredEntry,
                                          {"fine,ok", "bad\r\nCount=99,x"}));
    // The message names the key that was refused. Form-storage items count from 0, so the second
    // one is Item1, while the second field of the first program row is Program1Name.
    EXPECT_NE(ini.LastError().find("Item1"), std::string::npos) << ini.LastError();
    EXPECT_FALSE(bq::WriteNumberedRows(ini, lists::Programs(), {{"/bin/a", "two\nlines"}}));
    EXPECT_NE(ini.LastError().find("Program1Name"), std::string::npos) << ini.LastError();
    EXPECT_FALSE(ini.Modified());
    // With nothing modified, UpdateFile still reports success and the file keeps its bytes.
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(Get(path), before);
}

// A damaged file: a huge Count with a key numbered near it. Only the entries there
// are read, and writing them back gives that many entries, not 65,536 empty ones.
TEST_F(ListFileTest, AHugeCountWithAKeyNumberedNearItReadsTheEntriesThere) {
    const std::string path = Path("Plugins.ini");
    // Item2147483646 is the highest number that Count=2147483647 allows, and that Count is the
    // largest signed 32-bit value, so both ends of the range are met. Trying each number up to
    // Count would take about two billion lookups per list.
    Put(path, "[PLUGINS]\r\nCount=2000000000\r\nPlugin1File=/p/a.so\r\nPlugin1Name=A\r\n"
              "Plugin1999999999File=/p/z.so\r\n"
              "[Items.AutoRep_ReplaceItems]\r\nCount=2147483647\r\nItem0=x\r\nItem2147483646=y\r\n");
    IniFile ini(path);
    EXPECT_EQ(bq::ReadNumberedRows(ini, lists::Plugins()), (std::vector<ListRow>{{"/p/a.so", "A"}, {"/p/z.so", ""}}));
    const auto items = bq::ReadFormStorageList(ini, lists::kReplaceStoreSection, lists::kAutoreplaceStoredEntry);
    EXPECT_EQ(items, (Items{"x", "y"}));
    // Writing numbers the items afresh from 0: y, read from Item2147483646, becomes Item1, and
    // Count drops to 2.
    ASSERT_TRUE(bq::WriteFormStorageList(ini, lists::kReplaceStoreSection, lists::kAutoreplaceStoredEntry, *items));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_NE(Get(path).find("[Items.AutoRep_ReplaceItems]\r\nCount=2\r\nItem0=x\r\nItem1=y\r\n"), std::string::npos)
        << Get(path);
}

// Lists longer than 65,536 entries are read and written whole.
TEST_F(ListFileTest, SeventyThousandEntriesRoundTripWhole) {
    Items many;
    // Each entry is different, from "w0,r" to "w69999,r", so a lost, repeated or misplaced one
    // breaks the comparison.
    for (int i = 0; i < 70000; ++i) many.push_back("w" + std::to_string(i) + ",r");
    {
        IniFile ini(Path("Autocorrect.lst"));
        ASSERT_TRUE(bq::WriteFormStorageList(ini, lists::kReplaceStoreSection, lists::kAutocorrectStoredEntry, many));
        ASSERT_TRUE(ini.UpdateFile());
    }
    IniFile ini(Path("Autocorrect.lst"));
    EXPECT_EQ(bq::ReadFormStorageList(ini, lists::kReplaceStoreSection, lists::kAutocorrectStoredEntry), many);
}
