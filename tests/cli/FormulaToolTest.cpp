// brisquill-tool formula: compile and evaluate from the shell.
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The arguments go to RunTool as they are, and out is the whole of standard output, newline
// included.
struct ToolCase {
    std::vector<std::string> args;
    const char* out;
};

TEST(FormulaTool, PrintsTheValue) {
    // 2^3^2 is 64 because powers group from the left: (2^3)^2, not 2^9 = 512. An empty formula is
    // worth 0, options may stand before the formula, and "-x" in the formula's place is not taken
    // for an option.
    const ToolCase cases[] = {
        {{"formula", "1+2*3"}, "7\n"},
        {{"formula", "2^3^2"}, "64\n"},
        {{"formula", ""}, "0\n"},
        {{"formula", "1/y", "--y", "2"}, "0.5\n"},
        {{"formula", "x+10*y+100*z", "--x", "1", "--y", "2", "--z", "3"}, "321\n"},
        {{"formula", "--z", "3", "z*z"}, "9\n"},
        {{"formula", "x^2", "--x", "-2.5"}, "6.25\n"},
        {{"formula", "-x", "--x", "1e3"}, "-1000\n"},
        {{"formula", "pi"}, "3.14159265358979\n"},
        {{"formula", "1e20*10"}, "1e+21\n"},
        {{"--utf8", "formula", "sqrt(x^2+y^2)", "--x", "3", "--y", "4"}, "5\n"},
    };
    for (const auto& c : cases) {
        const ToolResult r = RunTool(c.args);
        EXPECT_EQ(r.status, 0) << c.args[1] << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1];
        EXPECT_EQ(r.err, "");
    }
}

struct ErrorCase {
    std::vector<std::string> args;
    const char* message;
};

TEST(FormulaTool, ErrorsGoToStandardErrorWithStatusTwo) {
    // An exponent such as 1e-5 is refused inside a formula, though the value of --x may be written
    // 1e3. The 20000 nested parentheses must end in a message, not in an exhausted stack.
    const ErrorCase cases[] = {
        {{"formula", "SIN(1)"}, " ВНИМАНИЕ : НЕДЕКОДИРУЕМАЯ ФОРМУЛА "},
        {{"formula", "2*1e-5"}, " ВНИМАНИЕ : НЕДЕКОДИРУЕМАЯ ФОРМУЛА "},
        {{"formula", "(-8)^(1/3)"}, " Немогу вычислить x^y "},
        {{"formula", "fac(-1)"}, " Немогу вычислить факториал "},
        {{"formula", "1/x"}, " Деление на ноль "},
        {{"formula", "x", "--x", "0,5"}, "--x: \"0,5\" is not a valid number"},
        {{"formula", "x", "--y", ""}, "--y: \"\" is not a valid number"},
        {{"formula", "x", "--x"}, "--x needs a value"},
        {{"formula"}, "missing formula"},
        {{"formula", "1", "+", "2"}, "too many arguments"},
        {{"formula", std::string(20000, '(') + "1" + std::string(20000, ')')},
         " ВНИМАНИЕ : СЛИШКОМ СЛОЖНАЯ ФОРМУЛА "},
    };
    for (const auto& c : cases) {
        const ToolResult r = RunTool(c.args);
        // The label is cut to 20 characters because the nested formula is 40001 long, and the size
        // test covers the case that has no formula.
        const std::string what = c.args.size() > 1 ? c.args[1].substr(0, 20) : "(none)";
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << what << ": " << r.err;
        // The first newline must be the last character. Empty output would satisfy this too, as
        // npos equals 0 - 1, but the message check above rules that out.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": one line";
    }
}

} // namespace
