/*
 * Checks the runs that reach no command: --help prints the usage with status 0, an unknown name
 * gives status 2 and one line of error.
 */
#include "ToolRunner.h"

#include <gtest/gtest.h>

TEST(Tool, HelpListsCommandsAndUnknownCommandIsBadInput) {
    ToolResult help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: brisquill-tool"), std::string::npos);

    ToolResult bad = RunTool({"no-such-command"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("unknown command"), std::string::npos);
    EXPECT_EQ(bad.err.find('\n'), bad.err.size() - 1) << "one line";
}
