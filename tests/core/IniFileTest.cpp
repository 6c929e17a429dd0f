/*
 * Checks an INI reader and writer byte for byte, mostly on files in a temporary folder. A test
 * puts raw bytes on disk, loads them into an IniFile, and reads or changes values through names
 * that match without regard to case. Changes stay in memory until UpdateFile() or the destructor
 * writes them, so many tests use an inner block to force the write before looking at the file. A
 * file that exists but could not be loaded must never be overwritten. The last tests repeat this
 * on text held only in memory.
 */
#include "core/formats/IniFile.h"

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using bq::IniFile;
using bq::IniQuoting;


using IniFileTest = bqtest::TempDirTest;

TEST_F(IniFileTest, MissingFileReadsDefaultsAndFirstWriteCreatesIt) {
    const std::string path = Path("Param.ini");
    {
        IniFile ini(path);
        EXPECT_TRUE(ini.LoadError().empty());
        EXPECT_EQ(ini.ReadString("FORMAT", "Param", "hh:mm dd mmm yyyy  ddd"), "hh:mm dd mmm yyyy  ddd");
        EXPECT_EQ(ini.ReadInteger("OPTIONS", "RELEV_COMPARE", 40), 40);
        EXPECT_TRUE(ini.ReadBool("OPTIONS", "ENABLE_PLUGINS", true));
        EXPECT_FALSE(ini.SectionExists("OPTIONS"));
        EXPECT_TRUE(ini.ReadSection("OPTIONS").empty());
        // Removing something that is not there is no change. If it set the modified flag, merely
        // asking would create an empty file.
        ini.EraseSection("OPTIONS");
        ini.DeleteKey("OPTIONS", "AutoExit");
        EXPECT_FALSE(ini.Modified());
        EXPECT_TRUE(ini.UpdateFile());
    }
    EXPECT_FALSE(bq::FileExists(path)) << "nothing changed, so nothing is created";

    {
        IniFile ini(path);
        ASSERT_TRUE(ini.WriteString("FORMAT", "Param", "hh:mm dd mmm yyyy  ddd"));
        ASSERT_TRUE(ini.WriteBool("OPTIONS", "AutoDeact", true));
        ASSERT_TRUE(ini.WriteBool("OPTIONS", "AutoExit", false));
        ASSERT_TRUE(ini.WriteString("OPTIONS", "OriginDir", "/opt/brisquill/origin.lst"));
        ASSERT_TRUE(ini.WriteInteger("OPTIONS", "RELEV_COMPARE", 40));
        ASSERT_TRUE(ini.WriteInteger("OPTIONS", "Color", -16777201));
        ASSERT_TRUE(ini.UpdateFile());
        EXPECT_FALSE(ini.Modified());
    }
    // A new file gets CR LF line ends, and sections and keys appear in the order of their first
    // write.
    EXPECT_EQ(Get(path), "[FORMAT]\r\nParam=hh:mm dd mmm yyyy  ddd\r\n"
                         "[OPTIONS]\r\nAutoDeact=1\r\nAutoExit=0\r\nOriginDir=/opt/brisquill/origin.lst\r\n"
                         "RELEV_COMPARE=40\r\nColor=-16777201\r\n");

    IniFile again(path);
    EXPECT_EQ(again.ReadString("FORMAT", "Param"), "hh:mm dd mmm yyyy  ddd");
    EXPECT_TRUE(again.ReadBool("OPTIONS", "AutoDeact", false));
    EXPECT_FALSE(again.ReadBool("OPTIONS", "AutoExit", true));
    EXPECT_EQ(again.ReadInteger("OPTIONS", "Color", 0), -16777201);
}

TEST_F(IniFileTest, NamesMatchWithoutCaseInLatinAndCyrillic) {
    const std::string path = Path("names.ini");
    // [Раздел] / Ключ=1 / Ёлка=2 / Ґанок=3 / Іван=4 / Mixed=5, in Windows-1251.
    Put(path, "[\xD0\xE0\xE7\xE4\xE5\xEB]\r\n\xCA\xEB\xFE\xF7=1\r\n\xA8\xEB\xEA\xE0=2\r\n"
              "\xA5\xE0\xED\xEE\xEA=3\r\n\xB2\xE2\xE0\xED=4\r\nMixed=5\r\n");
    IniFile ini(path);
    // Most Cyrillic letters in Windows-1251 have their small form 0x20 above the capital, but not
    // the ones tested further down: A8 pairs with B8, A5 with B4, and B2 with B3. Folding by a
    // fixed offset would therefore miss them.
    const std::string section = "\xF0\xc0\xc7\xc4\xc5\xcb";          // рАЗДЕЛ
    EXPECT_EQ(ini.ReadString(section, "\xEA\xCB\xDE\xD7"), "1");     // кЛЮЧ
    EXPECT_EQ(ini.ReadString(section, "\xB8\xcb\xca\xc0"), "2");     // ёЛКА
    EXPECT_EQ(ini.ReadString(section, "\xB4\xe0\xed\xee\xea"), "3"); // ґанок
    EXPECT_EQ(ini.ReadString(section, "\xB3\xe2\xe0\xed"), "4");     // іван
    EXPECT_EQ(ini.ReadString(section, "mIXED"), "5");
    EXPECT_EQ(ini.ReadString(section, "  mixed\t"), "5") << "blanks around a name are dropped";
    // Letters that only look alike are different: Latin "E" is not Cyrillic "Е".
    EXPECT_EQ(ini.ReadString(section,
                             "\xCA\xEB\xFE\xF7"
                             "E",
                             "none"),
              "none");

    // Writing through another spelling changes the line in place and keeps the file's spelling.
    ASSERT_TRUE(ini.WriteString(section, "MIXED", "6"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(Get(path), "[\xD0\xE0\xE7\xE4\xE5\xEB]\r\n\xCA\xEB\xFE\xF7=1\r\n\xA8\xEB\xEA\xE0=2\r\n"
                         "\xA5\xE0\xED\xEE\xEA=3\r\n\xB2\xE2\xE0\xED=4\r\nMixed=6\r\n");
}

TEST_F(IniFileTest, RewritingKeepsCommentsOrderAndUnknownLines) {
    const std::string path = Path("keep.ini");
    // The later [a] is a second copy of [A]. Only the first copy answers lookups, but the second
    // must still survive the rewrite.
    Put(path, "; top comment\n"
              "stray line\n"
              "[A]\n"
              "  one = 1  \n"
              "; about two\n"
              "two=2\n"
              "junk without equals\n"
              "\n"
              "[B]\n"
              "x=1\n"
              "[a]\n"
              "one=shadowed\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("A", "one"), "1");
    // A line without "=" is no key, so asking for its text returns the default although the line
    // is kept in the file.
    EXPECT_EQ(ini.ReadString("A", "junk without equals", "def"), "def");
    EXPECT_EQ(ini.ReadSection("a"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A", "B"}));

    ASSERT_TRUE(ini.WriteString("A", "two", "22"));
    ASSERT_TRUE(ini.WriteString("A", "three", "3")); // after the last non-blank line of [A]
    ASSERT_TRUE(ini.WriteString("C", "new", "n"));   // a new section at the end
    ASSERT_TRUE(ini.UpdateFile());
    // Lines that were not written keep their exact bytes, including the blanks around "one = 1".
    // The new key lands before the empty line that separates [A] from [B], not after it.
    EXPECT_EQ(Get(path), "; top comment\n"
                         "stray line\n"
                         "[A]\n"
                         "  one = 1  \n"
                         "; about two\n"
                         "two=22\n"
                         "junk without equals\n"
                         "three=3\n"
                         "\n"
                         "[B]\n"
                         "x=1\n"
                         "[a]\n"
                         "one=shadowed\n"
                         "[C]\n"
                         "new=n\n");
}

TEST_F(IniFileTest, LineBreakStylesAreReadAndKept) {
    // The break style comes from the file itself, and CR LF is used only when there is none to
    // copy. In the second case the last line has no break, so one has to be added before "b=2";
    // otherwise both keys would run together on one line.
    struct Case {
        const char* file;
        const char* afterWrite;
    } cases[] = {
        {"[S]\r\na=1\r\n", "[S]\r\na=1\r\nb=2\r\n"},
        {"[S]\na=1", "[S]\na=1\nb=2\n"},
        {"[S]\ra=1\r", "[S]\ra=1\rb=2\r"},
        {"", "[S]\r\nb=2\r\n"},
    };
    for (const Case& c : cases) {
        const std::string path = Path("breaks.ini");
        Put(path, c.file);
        {
            IniFile ini(path);
            EXPECT_EQ(ini.ReadString("S", "a", "-"), std::string(c.file).empty() ? "-" : "1") << c.file;
            ASSERT_TRUE(ini.WriteString("S", "b", "2"));
        }
        EXPECT_EQ(Get(path), c.afterWrite) << "destructor writes pending changes; file: " << c.file;
    }
}

TEST_F(IniFileTest, ReadingDropsOnePairOfMatchingQuotes) {
    // Outer blanks are trimmed first and then one pair of equal quotes goes, so blanks inside the
    // quotes survive. A lone quote is not a pair and stays, three quotes leave one, and quotes
    // that do not enclose the whole value are ordinary text.
    struct Case {
        const char* stored;
        const char* read;
    } cases[] = {
        {"\"a b\"", "a b"}, {"'a b'", "a b"}, {"\"a'", "\"a'"},     {"\"", "\""},           {"\"\"", ""},
        {"\"\"\"", "\""},   {"''x''", "'x'"}, {"a\"b\"", "a\"b\""}, {"  \" x \"  ", " x "}, {"\"5\"", "5"},
    };
    std::string file = "[Q]\r\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        file += "k" + std::to_string(i) + "=" + cases[i].stored + "\r\n";
    Put(Path("q.ini"), file);
    IniFile ini(Path("q.ini"));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ini.ReadString("Q", "k" + std::to_string(i)), cases[i].read) << cases[i].stored;
    // k9 is the last case, the quoted 5: the quotes are dropped before the number is parsed.
    EXPECT_EQ(ini.ReadInteger("Q", "k9", 0), 5);
}

TEST_F(IniFileTest, QuotedAndBlankEdgedValuesSurviveTheRoundTrip) {
    // Preserve adds an outer pair of double quotes where reading would otherwise strip something,
    // so the value comes back exactly. Verbatim writes the value as it is, and the third column
    // shows what the reader then leaves of it: " lead" returns as "lead", and 'hh' mm 'ss' loses
    // its first and last quote although they do not belong together.
    struct Case {
        const char* value;
        const char* preserved; // as written with IniQuoting::Preserve
        const char* verbatimReadsBack;
    } cases[] = {
        {"plain", "plain", "plain"},
        {"\"quoted\"", "\"\"quoted\"\"", "quoted"},
        {"'single'", "\"'single'\"", "single"},
        {"\"", "\"\"\"", "\""},
        {"'", "\"'\"", "'"},
        {"\"mixed'", "\"mixed'", "\"mixed'"},
        {"'hh' mm 'ss'", "\"'hh' mm 'ss'\"", "hh' mm 'ss"},
        {" lead", "\" lead\"", "lead"},
        {"trail\t", "\"trail\t\"", "trail"},
        {"", "", ""},
    };
    for (IniQuoting mode : {IniQuoting::Preserve, IniQuoting::Verbatim}) {
        const std::string path = Path(mode == IniQuoting::Preserve ? "preserve.ini" : "verbatim.ini");
        {
            IniFile ini(path, mode);
            for (size_t i = 0; i < std::size(cases); ++i)
                ASSERT_TRUE(ini.WriteString("TMainForm", "v" + std::to_string(i), cases[i].value));
        }
        std::string expected = "[TMainForm]\r\n";
        for (size_t i = 0; i < std::size(cases); ++i)
            expected += "v" + std::to_string(i) + "=" +
                        (mode == IniQuoting::Preserve ? cases[i].preserved : cases[i].value) + "\r\n";
        EXPECT_EQ(Get(path), expected);

        // Opened without a mode for both files, because the quoting mode matters only for writing.
        IniFile back(path);
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(back.ReadString("TMainForm", "v" + std::to_string(i)),
                      mode == IniQuoting::Preserve ? cases[i].value : cases[i].verbatimReadsBack)
                << cases[i].value;
    }
}

TEST_F(IniFileTest, IntegersAndBooleansTakeTheDefaultUnlessANumber) {
    // A value must be a whole number from end to end, so "12abc" and "1.5" give the default.
    // Decimal text has to fit a signed 32-bit int, but hexadecimal may use all 32 bits, which
    // makes 0xFFFFFFFF equal to -1 while 2147483648 is refused. Leading zeros do not count towards
    // overflow. Booleans follow the same parser: any number but zero is true, and the word "True"
    // is not a number.
    struct Case {
        const char* stored; // nullptr: key missing
        int asInt;          // with default 77
        int asBool;         // with default true: 1 true, 0 false
    } cases[] = {
        {nullptr, 77, 1},
        {"", 77, 1},
        {"12", 12, 1},
        {"  12  ", 12, 1},
        {"+5", 5, 1},
        {"-7", -7, 1},
        {"0", 0, 0},
        {"-0", 0, 0},
        {"12abc", 77, 1},
        {"abc", 77, 1},
        {"1.5", 77, 1},
        {"1 2", 77, 1},
        {"$1F", 31, 1},
        {"0x1f", 31, 1},
        {"0X10", 16, 1},
        {"0x", 77, 1},
        {"$", 77, 1},
        {"-", 77, 1},
        {"2147483647", 2147483647, 1},
        {"2147483648", 77, 1},
        {"-2147483648", -2147483647 - 1, 1},
        {"-2147483649", 77, 1},
        {"0xFFFFFFFF", -1, 1},
        {"0x100000000", 77, 1},
        {"True", 77, 1},
        {"\"0\"", 0, 0},
        {"00000000000000000000042", 42, 1},
    };
    std::string file = "[N]\r\n";
    // The case with a null pointer writes no line at all, which keeps a missing key apart from the
    // present but empty one after it.
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].stored) file += "k" + std::to_string(i) + "=" + cases[i].stored + "\r\n";
    Put(Path("n.ini"), file);
    IniFile ini(Path("n.ini"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string key = "k" + std::to_string(i);
        const char* shown = cases[i].stored ? cases[i].stored : "(missing)";
        EXPECT_EQ(ini.ReadInteger("N", key, 77), cases[i].asInt) << shown;
        EXPECT_EQ(ini.ReadBool("N", key, true), cases[i].asBool != 0) << shown;
        // With the other default only the defaulted cases change.
        bool isNumber = cases[i].asInt != 77;
        EXPECT_EQ(ini.ReadBool("N", key, false), isNumber ? cases[i].asBool != 0 : false) << shown;
    }
}

TEST_F(IniFileTest, LineBreaksAreRefusedAndCanNotInjectKeys) {
    const std::string path = Path("inject.ini");
    Put(path, "[S]\r\nkeep=old\r\n");
    IniFile ini(path);
    // The first five would break out of their line. A key with "=" would be split at the wrong
    // place when read back, and one that starts with ";" or "[" would look like a comment or a
    // header. Blank names are refused too.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } refused[] = {
        {"S", "keep", "new\r\nInjected=1"},
        {"S", "keep", "new\nInjected=1"},
        {"S", "keep", "new\r[Evil]"},
        {"S", "k\r\nInjected", "1"},
        {"S\n[Evil]", "k", "1"},
        {"S", "a=b", "1"},
        {"S", ";comment", "1"},
        {"S", "[Evil]", "1"},
        {"S", "   ", "1"},
        {"", "k", "1"},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value)) << c.key << " / " << c.value;
        EXPECT_FALSE(ini.LastError().empty());
    }
    // A refused write changes nothing in memory either, so nothing is left pending that a later
    // UpdateFile() could carry out.
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(ini.ReadString("S", "keep"), "old");
    EXPECT_FALSE(bq::IniFile::IsStorableValue("a\nb"));
    // The length is passed because the text holds a NUL, which would otherwise end it after "a".
    // In a value, NUL, ";", brackets and "=" are allowed; only line breaks are not.
    EXPECT_TRUE(bq::IniFile::IsStorableValue(std::string("a\0b;[x]=y", 9)));

    ASSERT_TRUE(ini.WriteString("S", "other", "fine"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(Get(path), "[S]\r\nkeep=old\r\nother=fine\r\n");
    IniFile back(path);
    EXPECT_FALSE(back.ValueExists("S", "Injected"));
    EXPECT_FALSE(back.SectionExists("Evil"));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKeyRemoveEveryCopy) {
    const std::string path = Path("erase.ini");
    Put(path, "[History]\r\nCount=2\r\n; note\r\nFile1=a\r\n[Other]\r\nx=1\r\n"
              "[HISTORY]\r\nFile2=b\r\n[Other]\r\ny=2\r\ny=3\r\n");
    IniFile ini(path);
    ini.EraseSection("history");
    EXPECT_FALSE(ini.SectionExists("History"));
    ini.DeleteKey("Other", "X");
    ini.DeleteKey("Other", "nothing");
    EXPECT_TRUE(ini.Modified());
    ASSERT_TRUE(ini.UpdateFile());
    // Both copies of [History] are gone, along with the comment inside the first. The first
    // [Other] lost its only key but keeps its header.
    EXPECT_EQ(Get(path), "[Other]\r\n[Other]\r\ny=2\r\ny=3\r\n");

    // A header without keys does not count as an existing section.
    IniFile back(path);
    // The second [Other] still has keys, yet only the first copy counts and that one is empty.
    // ReadSections() lists headers, so it still names the section, once.
    EXPECT_FALSE(back.SectionExists("Other"));
    EXPECT_EQ(back.ReadSections(), (std::vector<std::string>{"Other"}));
}

TEST_F(IniFileTest, SectionListingsFollowFileOrderAndFirstCopies) {
    Put(Path("s.ini"), "[S]\r\nB=2\r\n; c=3\r\na=\"1\"\r\nb=shadowed\r\n=nameless\r\nEmpty=\r\n");
    IniFile ini(Path("s.ini"));
    // The comment, the line without a name and the later "b" are left out, and "B" keeps the
    // spelling of its first copy.
    EXPECT_EQ(ini.ReadSection("s"), (std::vector<std::string>{"B", "a", "Empty"}));
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(ini.ReadSectionValues("S"), (Pairs{{"B", "2"}, {"a", "1"}, {"Empty", ""}}));
    EXPECT_TRUE(ini.ValueExists("S", "empty"));
    EXPECT_EQ(ini.ReadString("S", "Empty", "def"), "") << "a present empty value is not the default";
    EXPECT_FALSE(ini.ValueExists("S", "; c"));
    // The same listing as views, with the folded names.
    std::vector<std::string> keys;
    for (const IniFile::KeyView& k : ini.SectionKeys(" s "))
        keys.push_back(std::string(k.name) + "|" + std::string(k.folded) + "|" + std::string(k.value));
    EXPECT_EQ(keys, (std::vector<std::string>{"B|b|2", "a|a|1", "Empty|empty|"}));
    EXPECT_TRUE(ini.SectionKeys("missing").empty());

    // Deleting the first copy of a doubled key removes the shadowed one too.
    ini.DeleteKey("S", "b");
    // If only the first copy were deleted, "shadowed" would come to light and the key would seem
    // to have changed instead of being gone.
    EXPECT_EQ(ini.ReadString("S", "B", "gone"), "gone");
}

TEST_F(IniFileTest, FailedWriteReportsAndLeavesTheOldFile) {
    const std::string path = Path("old.ini");
    const std::string old = "[S]\r\nkeep=old\r\n";
    Put(path, old);

    // The file system refuses to take the new content (file size limit).
    IniFile ini(path);
    ASSERT_TRUE(ini.WriteString("S", "big", std::string(4000, 'x')));
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write beyond the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // turns into an ordinary write error that UpdateFile() can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 64 bytes are far too few for the 4000-character value. Only the soft limit is lowered, so
    // the process may raise it again without special rights.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bq::IoResult r = ini.UpdateFile();
    // The limit is lifted before the first check, since it holds for the whole process and would
    // also hit test output sent to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(ini.LastError(), r.error);
    EXPECT_TRUE(ini.Modified()) << "the changes are still pending";
    EXPECT_EQ(Get(path), old);
    EXPECT_TRUE(ini.UpdateFile()) << "and go out once writing works again";

    // A folder that does not exist.
    IniFile nowhere(Path("old.ini/child.ini"));
    ASSERT_TRUE(nowhere.WriteString("S", "k", "v"));
    EXPECT_FALSE(nowhere.UpdateFile());
}

TEST_F(IniFileTest, ReadOnlyFolderAndFileGiveAnError) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const std::string path = Path("ro/locked.ini");
    std::filesystem::create_directory(Path("ro"));
    Put(path, "[S]\r\nkeep=old\r\n");
    chmod(path.c_str(), 0444);
    // Both are locked because there are two ways to replace content: writing into the file needs
    // rights on the file, while renaming a new one over it needs rights on the folder.
    chmod(Path("ro").c_str(), 0555);
    IniFile ini(path);
    ASSERT_TRUE(ini.WriteString("S", "keep", "new"));
    EXPECT_FALSE(ini.UpdateFile());
    // The folder is made writable again so that its content can be removed afterwards.
    chmod(Path("ro").c_str(), 0755);
    EXPECT_EQ(Get(path), "[S]\r\nkeep=old\r\n");
}

TEST_F(IniFileTest, UnreadableFileIsNotOverwritten) {
    // A folder where the file should be: present but not readable as a file.
    const std::string path = Path("folder.ini");
    std::filesystem::create_directory(path);
    {
        IniFile ini(path);
        EXPECT_FALSE(ini.LoadError().empty());
        EXPECT_EQ(ini.ReadString("S", "k", "def"), "def");
        // Changing the object in memory is still allowed after a failed load. The refusal comes at
        // UpdateFile(), because saving would replace content that was never read.
        ASSERT_TRUE(ini.WriteString("S", "k", "v"));
        bq::IoResult r = ini.UpdateFile();
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find("could not be read"), std::string::npos) << r.error;
    }
    EXPECT_TRUE(std::filesystem::is_directory(path));

    if (geteuid() == 0) return; // root reads everything
    const std::string locked = Path("locked.ini");
    Put(locked, "[S]\r\nkeep=old\r\n");
    // With write permission alone the file can be opened for writing but not for reading, so only
    // the remembered load error stands between the destructor and the old content.
    chmod(locked.c_str(), 0200);
    {
        IniFile ini(locked);
        EXPECT_FALSE(ini.LoadError().empty());
        ASSERT_TRUE(ini.WriteString("S", "k", "v"));
    }
    chmod(locked.c_str(), 0600);
    EXPECT_EQ(Get(locked), "[S]\r\nkeep=old\r\n") << "the destructor must not clobber it either";
}

// A text held in memory reads as the same bytes in a file do, is written out as
// UpdateFile() writes the file, and never touches the disk.
TEST_F(IniFileTest, InMemoryTextReadsAndWritesAsTheFileWould) {
    // The text combines a doubled section in another case, a quoted value, a line without "=" and
    // a missing last line break, so that a difference between the two ways of loading would show.
    const std::string bytes = "; kept\n[Main]\nKey = 'quoted' \n\n[main]\nKey=second\nloose line\n[Other]\nA=1";
    const std::string path = Path("same.ini");
    Put(path, bytes);
    IniFile onDisk(path);
    IniFile inMemory(IniFile::InMemory{bytes});
    EXPECT_TRUE(inMemory.LoadError().empty());
    EXPECT_EQ(inMemory.ReadSections(), onDisk.ReadSections());
    EXPECT_EQ(inMemory.ReadSectionValues("MAIN"), onDisk.ReadSectionValues("MAIN"));
    EXPECT_EQ(inMemory.ReadString("main", "key"), "quoted");

    // Both objects get the same changes: a key added to an existing section, a new section, and a
    // section left with its header only.
    for (IniFile* ini : {&onDisk, &inMemory}) {
        ASSERT_TRUE(ini->WriteString("Main", "Added", " padded "));
        ASSERT_TRUE(ini->WriteInteger("New", "N", -5));
        ini->DeleteKey("Other", "A");
    }
    ASSERT_TRUE(onDisk.UpdateFile());
    EXPECT_EQ(inMemory.Text(), Get(path));

    // There is no file to save it to: refused, and the object still holds the changes.
    EXPECT_FALSE(inMemory.UpdateFile());
    EXPECT_FALSE(inMemory.LastError().empty());
    EXPECT_TRUE(inMemory.Modified());
    EXPECT_EQ(inMemory.ReadInteger("new", "n", 0), -5);
}

TEST_F(IniFileTest, InMemoryTextWithChangesLeavesNothingBehind) {
    const auto cwd = std::filesystem::current_path();
    // The temporary folder becomes the current one, so a file written under an empty or relative
    // name would turn up there and fail the emptiness check. The old folder is restored at the end
    // because the temporary one does not outlive the test.
    std::filesystem::current_path(dir_);
    {
        IniFile ini(IniFile::InMemory{""});
        ASSERT_TRUE(ini.WriteString("S", "K", "v"));
        EXPECT_EQ(ini.Text(), "[S]\r\nK=v\r\n");
    } // destroyed with changes pending
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    std::filesystem::current_path(cwd);
}

// Lookups go through hash tables that grow with the file: every name is still found in
// any case after the tables grew, from the file and key by key, and the first copy of a
// doubled section or key keeps counting.
TEST_F(IniFileTest, ManySectionsAndKeysAreFoundAfterTheTablesGrow) {
    std::string text;
    for (int s = 0; s < 40; ++s) {
        text += "[Section" + std::to_string(s) + "]\r\n";
        // The value s * 100 + k differs for every pair, since k stays below 100, so a lookup that
        // lands on the wrong section or key cannot pass by chance.
        for (int k = 0; k < 30; ++k)
            text += "Key" + std::to_string(k) + "=" + std::to_string(s * 100 + k) + "\r\n";
        text += "key0=shadowed\r\n; comment\r\n";
    }
    text += "[SECTION0]\r\nKey0=later copy\r\nOnlyHere=1\r\n";
    IniFile ini(IniFile::InMemory{text});
    for (int s = 0; s < 40; ++s)
        for (int k = 0; k < 30; ++k)
            ASSERT_EQ(ini.ReadInteger(" SECTION" + std::to_string(s), "kEy" + std::to_string(k) + " ", -1), s * 100 + k);
    // OnlyHere exists only in the second copy of the section, and keys of later copies are not
    // merged into the first.
    EXPECT_FALSE(ini.ValueExists("section0", "OnlyHere"));
    EXPECT_EQ(ini.ReadSections().size(), 40u);

    // Keys added one by one are found at once, through the table's growth.
    for (int k = 0; k < 200; ++k) {
        ASSERT_TRUE(ini.WriteInteger("Section7", "Added" + std::to_string(k), k));
        ASSERT_EQ(ini.ReadInteger("section7", "ADDED" + std::to_string(k), -1), k);
        ASSERT_TRUE(ini.WriteInteger("Fresh" + std::to_string(k), "N", k));
        ASSERT_EQ(ini.ReadInteger("fresh" + std::to_string(k), "n", -1), k);
    }
    // Key29 of Section7 was loaded as 7 * 100 + 29, and it must still be found after 200 keys were
    // added behind it.
    EXPECT_EQ(ini.ReadInteger("Section7", "Key29", -1), 729);
    // 30 loaded keys plus 200 added ones; the doubled key0 is not counted again.
    EXPECT_EQ(ini.ReadSection("Section7").size(), 230u);

    // Loading the written text anew must give the same listings as the tables that were changed
    // step by step.
    IniFile again(IniFile::InMemory{ini.Text()});
    EXPECT_EQ(again.ReadSectionValues("section7"), ini.ReadSectionValues("Section7"));
    EXPECT_EQ(again.ReadSections(), ini.ReadSections());
    EXPECT_EQ(again.ReadString("Section0", "Key0"), "0");
}
