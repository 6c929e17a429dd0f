// Exit statuses a shell script can rely on: 0 done, 2 bad input, 1 output lost.
#include "ToolRunner.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>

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
        {"$TOOL case upper <&-", 2, "cannot read standard input"},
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

} // namespace
