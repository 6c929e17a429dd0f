/*
 * Runs the strip-tags and macros commands and compares their output byte for byte. Input comes
 * from standard input or from a file named last, and both ways are tried. Without --utf8 the bytes
 * are Windows-1251, so Cyrillic is written as escapes; with it, text and macro file are UTF-8.
 * Refused calls must end with status 2.
 */
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HtmlTool, StripTags) {
    // &copy and &reg are replaced without their semicolon, so one written there stays. A "<" that
    // is never closed swallows the rest of the text.
    const std::pair<std::string, std::string> cases[] = {
        {"<p>Hello</p>&nbsp;&copy&NBSP;2004\r\n", "Hello (c) 2004\r\n"},
        {"  <b>a</b>   b &reg;\r\n<i\r\n>c</i>\r\n", "a b (r);\r\nc\r\n"},
        {"a < b\r\nc\r\n", "a"},
        {"\xC0<br>\xFF", "\xC0\xFF"}, // Windows-1251 bytes pass through
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        const ToolResult r = RunTool({"strip-tags"}, in);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, out) << in;
    }
    const std::string file = TempFile("page.html", "<h1>Title</h1>\r\n");
    EXPECT_EQ(RunTool({"strip-tags", file}).out, "Title\r\n");
    EXPECT_EQ(RunTool({"--utf8", "strip-tags"}, "<p>Ёж&nbsp;&copy;</p>").out, "Ёж (c);");

    const ToolResult missing = RunTool({"strip-tags", file + ".missing"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
    EXPECT_EQ(RunTool({"strip-tags", file, "extra"}).status, 2);
}

TEST(TemplatesTool, Macros) {
    // Windows-1251: "%NAME%=Иван", "%DATE%=$now", a line that is no macro.
    const std::string macros =
        TempFile("local.mcf", "%NAME%=\xC8\xE2\xE0\xED\r\n%DATE%=$now\r\nno macro\r\nX=XX\r\n");
    // A fixed time and locale keep the expected date independent of the clock and the machine.
    const std::vector<std::string> when = {"--now", "2004-03-05 21:07:03", "--locale", "C"};

    std::vector<std::string> args = {"macros", macros};
    args.insert(args.end(), when.begin(), when.end());
    ToolResult r = RunTool(args, "%NAME%: %DATE% X\r\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // X becomes XX just once: a macro is not applied again to its own result.
    EXPECT_EQ(r.out, "\xC8\xE2\xE0\xED: 21:07 05 Mar 2004  Fri XX\r\n"); // the default picture

    args.insert(args.end(), {"--format", "dd/mm/yyyy h:nn am/pm"});
    EXPECT_EQ(RunTool(args, "%DATE%").out, "05/03/2004 9:07 pm");

    const std::string tpl = TempFile("t.tpl", "%NAME%\r\n");
    r = RunTool({"--utf8", "macros", TempFile("u.mcf", "%NAME%=Иван\n"), tpl});
    EXPECT_EQ(r.out, "Иван\r\n");
}

TEST(TemplatesTool, MacrosRefusesBadInput) {
    const std::string macros = TempFile("m.mcf", "a=b\r\n");
    const std::vector<std::vector<std::string>> bad = {
        {"macros"},
        {"macros", macros + ".missing"},
        {"macros", macros, "--now", "2004-02-30 10:00:00"},
        {"macros", macros, "--now", "yesterday"},
        {"macros", macros, "in.txt", "more"},
    };
    for (const auto& args : bad) {
        const ToolResult r = RunTool(args, "a");
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_EQ(RunTool({"macros", macros, "--now", "2004-02-29T10:00:00"}, "a").out, "b");

    // Each line doubles the text left by the one before, so 40 of them would turn one X into 2^40
    // bytes. The 16 MiB limit, 2^24, is passed at the 25th.
    std::string doubling;
    for (int i = 0; i < 40; ++i)
        doubling += "X=XX\r\n";
    const ToolResult runaway = RunTool({"macros", TempFile("runaway.mcf", doubling)}, "X");
    EXPECT_EQ(runaway.status, 2);
    EXPECT_EQ(runaway.out, "");
    EXPECT_NE(runaway.err.find("16 MiB"), std::string::npos) << runaway.err;
}

} // namespace
