/*
 * Pins down how lists of registered plugins and programs are kept in an INI file and how their
 * paths are resolved. Rows of path and caption go through WriteRegisteredFiles, the raw bytes are
 * compared, and ReadRegisteredFiles must give the same rows back. The ExtensionList value selects
 * the section and the key prefix, and both calls must be given the same one. The file tests work
 * in a temporary folder; path resolution is checked on strings alone.
 */
#include "core/extensions/ExtensionLists.h"

#include "TempDirTest.h"

#include <gtest/gtest.h>

namespace {

using bq::ExtensionList;
using bq::RegisteredFile;
using Rows = std::vector<RegisteredFile>;

using ExtensionListsTest = bqtest::TempDirTest;

// Rows are numbered from 1, an empty caption still gets its key, and an empty list still writes
// its section with Count=0.
TEST_F(ExtensionListsTest, WritesCountFirstThenEachRowAndReadsItBack) {
    struct Case {
        ExtensionList list;
        std::string file;
        Rows rows;
        std::string bytes;
    } cases[] = {
        {ExtensionList::Plugins,
         "conf/Plugins.ini",
         {{"/opt/a.so", "Sort"}, {"/opt/b.so", ""}},
         "[PLUGINS]\r\nCount=2\r\nPlugin1File=/opt/a.so\r\nPlugin1Name=Sort\r\n"
         "Plugin2File=/opt/b.so\r\nPlugin2Name=\r\n"},
        {ExtensionList::Programs,
         "conf/Programs.ini",
         {{"/usr/bin/kate", "Kate"}},
         "[PROGRAMS]\r\nCount=1\r\nProgram1File=/usr/bin/kate\r\nProgram1Name=Kate\r\n"},
        {ExtensionList::Programs, "conf/Empty.ini", {}, "[PROGRAMS]\r\nCount=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = Path(c.file); // conf/ does not exist yet
        ASSERT_TRUE(bq::WriteRegisteredFiles(path, c.list, c.rows));
        EXPECT_EQ(Get(path), c.bytes);
        EXPECT_EQ(bq::ReadRegisteredFiles(path, c.list), c.rows);
    }
}

TEST_F(ExtensionListsTest, ShorterListLeavesOldKeysThatAreIgnored) {
    const std::string path = Path("Plugins.ini");
    Put(path, "[PLUGINS]\r\nCount=3\r\nPlugin1File=/a\r\nPlugin1Name=A\r\nPlugin2File=/b\r\nPlugin2Name=B\r\n"
              "Plugin3File=/c\r\nPlugin3Name=C\r\n");
    // Keys are updated where they stand and the surplus ones stay in the file. Count alone limits
    // reading, so plugins 2 and 3 do not come back even though their keys are still there.
    ASSERT_TRUE(bq::WriteRegisteredFiles(path, ExtensionList::Plugins, {{"/z", "Z"}}));
    EXPECT_EQ(Get(path), "[PLUGINS]\r\nCount=1\r\nPlugin1File=/z\r\nPlugin1Name=Z\r\nPlugin2File=/b\r\n"
                         "Plugin2Name=B\r\nPlugin3File=/c\r\nPlugin3Name=C\r\n");
    EXPECT_EQ(bq::ReadRegisteredFiles(path, ExtensionList::Plugins), (Rows{{"/z", "Z"}}));
    EXPECT_TRUE(bq::ReadRegisteredFiles(Path("missing.ini"), ExtensionList::Plugins).empty());
}

// Reading drops one pair of quotes around a value and the blanks at its ends; values
// that would lose something are quoted on writing, so every row reads back as it was,
// the first time and after any number of rewrites.
TEST_F(ExtensionListsTest, ValuesThatReadingWouldChangeComeBackAsTheyWere) {
    const std::string path = Path("Programs.ini");
    // 'Tool' would lose its own quotes on reading, so it is written as "'Tool'" and only the outer
    // pair is dropped. A single quote mark at the front, as in "half, has no partner and needs no
    // quoting.
    const Rows rows = {{"/bin/a", "'Tool'"},       {"/bin/b", "\"Quoted\""}, {" /lead", "trail "},
                       {"/bin/c", "\""},            {"/bin/d", "\"half"},     {"\v\v e=\"\"", "\"\"\v\ve=\"\""},
                       {"/bin/e", "plain caption"}};
    ASSERT_TRUE(bq::WriteRegisteredFiles(path, ExtensionList::Programs, rows));
    const std::string bytes = Get(path);
    EXPECT_NE(bytes.find("Program1Name=\"'Tool'\"\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("Program5Name=\"half\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("Program7Name=plain caption\r\n"), std::string::npos) << bytes;
    // If a rewrite added another layer of quotes, the rows or the final bytes would differ from
    // those of the first write.
    for (int round = 0; round < 3; ++round) {
        const Rows back = bq::ReadRegisteredFiles(path, ExtensionList::Programs);
        ASSERT_EQ(back, rows) << "round " << round;
        ASSERT_TRUE(bq::WriteRegisteredFiles(path, ExtensionList::Programs, back));
    }
    EXPECT_EQ(Get(path), bytes);
}

TEST_F(ExtensionListsTest, CaptionWithLineBreakIsRefusedAndFileKept) {
    const std::string path = Path("Programs.ini");
    const std::string before = "[PROGRAMS]\r\nCount=1\r\nProgram1File=/bin/a\r\nProgram1Name=A\r\n";
    Put(path, before);
    // Written as it is, the second caption would end its line and open a new section. The valid
    // first row must not reach the file either: the list is written whole or not at all.
    const bq::IoResult r = bq::WriteRegisteredFiles(path, ExtensionList::Programs,
                                                    {{"/bin/b", "B"}, {"/bin/x", "x\r\n[PLUGINS]"}});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(Get(path), before);
}

// The slash is added only where the folder lacks one, an absolute path is kept, and an empty path
// stays empty instead of turning into the folder itself.
TEST(ExtensionListsPathTest, RelativePathsAreTakenFromTheProgramFolder) {
    EXPECT_EQ(bq::ResolveRegisteredPath("/prog/", "Plugins/Sort.so"), "/prog/Plugins/Sort.so");
    EXPECT_EQ(bq::ResolveRegisteredPath("/prog", "Plugins/Sort.so"), "/prog/Plugins/Sort.so");
    EXPECT_EQ(bq::ResolveRegisteredPath("/prog/", "/opt/x.so"), "/opt/x.so");
    EXPECT_EQ(bq::ResolveRegisteredPath("/prog/", ""), "");
}

} // namespace
