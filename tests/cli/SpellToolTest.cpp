/*
 * Runs the spell command over short Russian and English texts and compares its line:column: word
 * list. The exit status carries the verdict: 0 for nothing to report, 1 for misspelt words, 2 when
 * the check cannot be made. The runs use the dictionaries installed on the system, except where
 * DICPATH is turned away from them.
 */
#include "ToolRunner.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// CR LF counts as one break, so the blank line is 3 and the text after the lone CR is 5. The
// opening quote takes column 1, which puts "Превет" at 2.
TEST(SpellTool, ListsMisspeltWordsWithLineAndColumn) {
    // UTF-8, lines broken by LF, CR LF and CR; the column counts characters.
    const std::string text = "Привет, мир!\n«Превет» и helo\r\n\r\nВсе хорошо\rЕще ощибка";
    ToolResult r = RunTool({"--utf8", "spell"}, text);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "2:2: Превет\n2:12: helo\n5:5: ощибка\n");

    // Windows-1251 in and out, from a file: "Превет" is CF F0 E5 E2 E5 F2.
    const std::string file = TempFile("letter.txt", "\xCF\xF0\xE5\xE2\xE5\xF2 world\r\n");
    r = RunTool({"spell", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "1:1: \xCF\xF0\xE5\xE2\xE5\xF2\n");

    r = RunTool({"--utf8", "spell"}, "Всё хорошо, all good.\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(SpellTool, Options) {
    const std::string text = "Превет helo ЫВАПРО абв1";
    // Words all in capitals and words with digits are passed over unless their option asks for
    // them.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--lang", "ru"}, "1:1: Превет\n"},
        {{"--lang", "en"}, "1:8: helo\n"},
        {{"--capitals", "--digits"}, "1:1: Превет\n1:8: helo\n1:13: ЫВАПРО\n1:20: абв1\n"},
    };
    for (const auto& [options, out] : cases) {
        std::vector<std::string> args = {"--utf8", "spell"};
        args.insert(args.end(), options.begin(), options.end());
        EXPECT_EQ(RunTool(args, text).out, out) << options[0];
    }
    // With both words in the user's list nothing remains, as the other two are skipped by default.
    const std::string words = TempFile("UserDict.lst", "Превет\nhelo\n");
    EXPECT_EQ(RunTool({"--utf8", "spell", "--dict", words}, text).status, 0);
}

TEST(SpellTool, Trouble) {
    EXPECT_EQ(RunTool({"spell", "--lang", "de"}, "x").status, 2);
    EXPECT_EQ(RunTool({"spell", "/nonexistent/file"}).status, 2);
    EXPECT_EQ(RunTool({"spell", "--dict", "/nonexistent/words"}, "x").status, 2);
    // No dictionaries where DICPATH points: said plainly, status 2.
    setenv("DICPATH", "/nonexistent", 1);
    const ToolResult r = RunTool({"spell"}, "x");
    // The tool inherits this process's environment, so the variable is removed before another test
    // needs the dictionaries.
    unsetenv("DICPATH");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no Russian dictionary"), std::string::npos) << r.err;
}

} // namespace
