/*
 * Checks a most-recent-first list of file paths that is kept on disk as an INI section with a
 * Count and numbered File keys. The tests write the list file's raw bytes or build it through
 * Add(), then compare both Entries() and the resulting bytes. Failing calls must also leave the
 * stored file as it was. The last test covers AbsolutePath(), which turns a relative name into the
 * form the list stores.
 */
#include "core/history/HistoryList.h"
#include "core/history/PathList.h"

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using bq::HistoryList;
using Paths = std::vector<std::string>;

namespace {

class HistoryListTest : public bqtest::TempDirTest {
protected:
    // Only names are built here. The documents are never created, so the list must accept paths
    // that do not exist.
    std::string File(int n) const { return dir_ + "/doc" + std::to_string(n) + ".txt"; }
};

TEST_F(HistoryListTest, ElevenOpensKeepTheLastTenMostRecentFirst) {
    HistoryList history(Path("History.lst"));
    EXPECT_TRUE(history.Entries().empty()) << "no file yet";
    for (int n = 1; n <= 11; ++n)
        ASSERT_TRUE(history.Add(File(n)));

    std::string expected = "[History]\r\nCount=10\r\n";
    // File1 is the newest: d = 1 names doc11 and d = 10 names doc2, so doc1 is the one that
    // dropped out.
    for (int d = 1; d <= 10; ++d)
        expected += "File" + std::to_string(d) + "=" + File(12 - d) + "\r\n";
    EXPECT_EQ(Get(Path("History.lst")), expected);
    ASSERT_EQ(history.Entries().size(), 10u);
    EXPECT_EQ(history.Entries().front(), File(11));
    EXPECT_EQ(history.Entries().back(), File(2));
}

TEST_F(HistoryListTest, ReopeningMovesTheEntryUpAndCaseMakesAnotherFile) {
    HistoryList history(Path("History.lst"));
    const std::string lower = dir_ + "/notes.txt", upper = dir_ + "/NOTES.txt";
    // Five adds leave four entries. The second add of the lower-case name lifts it from the bottom
    // above File(2) and File(1) instead of doubling it, and the upper-case name then goes on top
    // as a file of its own.
    for (const std::string& p : {lower, File(1), File(2), lower, upper})
        ASSERT_TRUE(history.Add(p));
    EXPECT_EQ(history.Entries(), (Paths{upper, lower, File(2), File(1)}));

    // A relative name (as on the command line) is stored absolute.
    ASSERT_TRUE(history.Add("sub/./x.txt"));
    EXPECT_EQ(history.Entries().front(),
              bq::AbsolutePath("sub/x.txt", std::filesystem::current_path().string()));
}

TEST_F(HistoryListTest, NamesThatLookLikeIniSyntaxComeBackExactly) {
    HistoryList history(Path("History.lst"));
    const Paths odd = {
        "/tmp/trailing blank ",     "/tmp/x=y;z", "/tmp/\"quoted\"", "/tmp/'q'", "/tmp/[S]", "/tmp/&Menu",
        "/tmp/\xD4\xE0\xE9\xEB.txt"};
    // Each add goes to the front, so adding from last to first makes Entries() come back in the
    // order of the array. Seven paths stay under the limit of ten, so none is pushed out.
    for (auto it = odd.rbegin(); it != odd.rend(); ++it)
        ASSERT_TRUE(history.Add(*it));
    EXPECT_EQ(history.Entries(), Paths(odd.begin(), odd.end()));
}

TEST_F(HistoryListTest, HandEditedListsAreReadAsFarAsTheyGo) {
    struct Case {
        int count;   // the Count written by hand
        int entries; // File1..FileN present
        size_t shown;
    } cases[] = {{12, 12, 10}, {2000000000, 3, 3}, {3, 12, 3}, {0, 5, 0}};
    // Both the limit of ten and Count bound what is shown, and Count may also promise more than is
    // there: 2000000000 with three entries shows three, while 3 with twelve entries shows only the
    // first three.
    for (const Case& c : cases) {
        std::string text = "[History]\r\nCount=" + std::to_string(c.count) + "\r\n";
        for (int d = 1; d <= c.entries; ++d)
            text += "File" + std::to_string(d) + "=" + File(d) + "\r\n";
        Put(Path("History.lst"), text);
        HistoryList history(Path("History.lst"));
        Paths shown = history.Entries();
        ASSERT_EQ(shown.size(), c.shown) << "Count=" << c.count;
        // front() on an empty vector is undefined, and the Count=0 case yields one.
        if (!shown.empty()) {
            EXPECT_EQ(shown.front(), File(1));
        }
    }

    // Holes are skipped, and adding rewrites the list without them, capped at ten;
    // an entry equal to the new path goes even when it is beyond the tenth.
    Put(Path("History.lst"), "[History]\r\nCount=12\r\nFile1=" + File(1) + "\r\nFile3=" + File(3) +
                                 "\r\nFile12=" + File(12) + "\r\n");
    HistoryList history(Path("History.lst"));
    EXPECT_EQ(history.Entries(), (Paths{File(1), File(3), File(12)}));
    // File(3) moves from second place to the front, and the other two follow renumbered, so Count
    // drops from 12 to the 3 paths really present.
    ASSERT_TRUE(history.Add(File(3)));
    EXPECT_EQ(Get(Path("History.lst")), "[History]\r\nCount=3\r\nFile1=" + File(3) + "\r\nFile2=" + File(1) +
                                            "\r\nFile3=" + File(12) + "\r\n");
}

TEST_F(HistoryListTest, ClearRemovesTheSectionAndKeepsTheRest) {
    Put(Path("History.lst"), "; mine\r\n[History]\r\nCount=1\r\nFile1=/a\r\n[Other]\r\nk=v\r\n");
    HistoryList history(Path("History.lst"));
    ASSERT_TRUE(history.Clear());
    EXPECT_EQ(Get(Path("History.lst")), "; mine\r\n[Other]\r\nk=v\r\n");
    EXPECT_TRUE(history.Entries().empty());
}

TEST_F(HistoryListTest, AListThatCanNotBeStoredOrReadIsLeftAlone) {
    const std::string before = "[History]\r\nCount=1\r\nFile1=/kept\r\n";
    Put(Path("History.lst"), before);
    HistoryList history(Path("History.lst"));
    // Linux allows a line break in a file name; the list file can't hold one.
    bq::IoResult r = history.Add("/tmp/two\nlines.txt");
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(history.Add(""));
    EXPECT_EQ(Get(Path("History.lst")), before);

    // A folder where the list should be: present, not readable, not replaced.
    HistoryList folder(Path("Folder.lst"));
    std::filesystem::create_directory(Path("Folder.lst"));
    r = folder.Add("/a");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("could not be read"), std::string::npos) << r.error;
    EXPECT_FALSE(folder.Clear());
    EXPECT_TRUE(std::filesystem::is_directory(Path("Folder.lst")));

    if (geteuid() == 0) return; // root reads everything
    // Write-only: the list could be written but not read, and replacing it would lose entries that
    // nobody has seen. The mode is restored below so that Get() can read the file again.
    chmod(Path("History.lst").c_str(), 0200);
    EXPECT_FALSE(history.Add("/new"));
    EXPECT_FALSE(history.Clear());
    chmod(Path("History.lst").c_str(), 0600);
    EXPECT_EQ(Get(Path("History.lst")), before);
}

// The join works on the text of the path. An absolute path ignores the base, "." parts and doubled
// or trailing slashes vanish, ".." stays, and bytes that are not valid UTF-8 pass through
// unchanged.
TEST(AbsolutePathTest, RelativeNamesJoinTheBaseAndDotsGo) {
    struct Case {
        const char* path;
        const char* base;
        const char* expected;
    } cases[] = {
        {"/home/u/a.txt", "/elsewhere", "/home/u/a.txt"},
        {"a.txt", "/home/u", "/home/u/a.txt"},
        {"./sub//a.txt", "/home/u/", "/home/u/sub/a.txt"},
        {"../b/a.txt", "/home/u", "/home/u/../b/a.txt"}, // a link may stand for "u"
        {"/x/./y/", "/", "/x/y"},
        {"a", "/", "/a"},
        {"\xC0\xC1 \xE2.txt", "/home/\xD3", "/home/\xD3/\xC0\xC1 \xE2.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bq::AbsolutePath(c.path, c.base), c.expected) << c.path;
}

} // namespace
