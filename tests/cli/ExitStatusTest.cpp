// Exit statuses a shell script can rely on: 0 done, 2 bad input, 1 output lost.
#include "ToolRunner.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>
#include <vector>

namespace {

// Runs a shell command line with $TOOL set; its status and standard error.
ToolResult RunShell(const std::string& line) {
    const std::string err = TempFile("shell.err", "");
    const std::string cmd = "TOOL='" BRISQUILL_TOOL "'; export TOOL; (" + line + ") 2>'" + err + "'";
    const int rc = std::system(cmd.c_str()); // std::system runs /bin/sh -c
    ToolResult r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream in(err, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

TEST(ExitStatus, TableOfFailures) {
    const struct {
        const char* command; // run by /bin/sh
        int status;
        const char* message; // part of standard error; "" when none is expected
    } cases[] = {
        {"echo abc | $TOOL case upper > /dev/full", 1, "cannot write the output"},
        {"echo abc | $TOOL case upper >&-", 1, "cannot write the output"},
        {"$TOOL case upper /tmp", 2, "cannot read /tmp: Is a directory"},
        {"$TOOL case upper <&-", 2, "cannot read standard input: it is closed"},
        {"$TOOL detect <&-", 2, "cannot read standard input: it is closed"},
        {"$TOOL base64 encode <&-", 2, "cannot read standard input: it is closed"},
        {"$TOOL --help > /dev/full", 1, "cannot write the output"},
        {"$TOOL words 12 > /dev/full", 1, "cannot write the output"},
        {"$TOOL formula 1+1 >&-", 1, "cannot write the output"},
        {"$TOOL --help > /dev/null", 0, ""},
        {"$TOOL words 1234567890123456789012", 2, "Value is too large"},
        {"$TOOL words 123456789012345678901", 0, ""},
        {"echo abc | $TOOL case upper > /dev/null", 0, ""},
    };
    for (const auto& c : cases) {
        const ToolResult r = RunShell(c.command);
        EXPECT_EQ(r.status, c.status) << c.command << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.command << "\n" << r.err;
    }
}

// Under --utf8 a character without a Windows-1251 byte, or a malformed byte, is
// refused with the characters named; nothing is ever written as "?".
TEST(ExitStatus, Utf8InputThatDoesNotFitIsRefusedNotReplaced) {
    const struct {
        std::vector<std::string> args;
        std::string input;
        const char* message;
    } cases[] = {
        {{"--utf8", "case", "upper"}, "caf\xC3\xA9 \xF0\x9F\x98\x80 \xE4\xB8\xAD\xE6\x96\x87",
         "characters not in Windows-1251: 4 (U+00E9 \xC3\xA9, U+1F600 \xF0\x9F\x98\x80, U+4E2D \xE4\xB8\xAD, U+6587"},
        {{"--utf8", "base64", "encode"}, "\xF0\x9F\x98\x80", "U+1F600"},
        {{"--utf8", "translit", "to-lat"}, "\xD0\xB0\xE2\x80\x8B", "characters not in Windows-1251: 1 (U+200B)"},
        {{"--utf8", "strip-tags"}, "<b>\xE2\x82\xBF</b>", "U+20BF"},
        {{"--utf8", "case", "lower"}, "ok \xFF", "the input is not valid UTF-8 (byte FF)"},
        {{"--utf8", "case", "lower"}, "cut \xD0", "the input is not valid UTF-8 (byte D0)"},
        {{"--utf8", "words", "\xD0\xB0\xF0\x9F\x98\x80"}, "", "U+1F600"},
    };
    for (const auto& c : cases) {
        const ToolResult r = RunTool(c.args, c.input);
        EXPECT_EQ(r.status, 2) << c.args.back() << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find('?'), std::string::npos) << r.out;
    }
    // What fits still converts.
    const ToolResult fine = RunTool({"--utf8", "case", "upper"}, "\xD1\x91\xD0\xB6 \xE2\x84\x96 ab");
    EXPECT_EQ(fine.status, 0) << fine.err;
    EXPECT_EQ(fine.out, "\xD0\x81\xD0\x96 \xE2\x84\x96 AB");
}

} // namespace
