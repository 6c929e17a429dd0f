#include "core/extensions/ProgramArguments.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

TEST(ProgramArgumentsTest, SplitsLikeTheMicrosoftCRuntime) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        Args args;
    } cases[] = {
        {"hello world", {"hello", "world"}},
        {"", {}},
        {" \t ", {}},
        {"  a\t b  ", {"a", "b"}},
        {"a; rm -rf ~", {"a;", "rm", "-rf", "~"}},
        {R"("a b" c)", {"a b", "c"}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"(a "" b)", {"a", "", "b"}},
        {R"("a""b" c)", {"a\"b", "c"}},     // "" inside quotes is one quote
        {R"("open ended)", {"open ended"}}, // an unclosed quote runs to the end
        {R"(\"a)", {"\"a"}},                // odd backslashes: literal quote
        {R"(\\"a b")", {"\\a b"}},          // even backslashes: halved, quote groups
        {R"(\\\"a)", {"\\\"a"}},
        {R"(C:\dir\ file\\)", {"C:\\dir\\", "file\\\\"}}, // backslashes before no quote stay
        {"a\r\nb c", {"a\r\nb", "c"}},                    // line breaks are no separators
        {"a\0b c"s, {"a"}},                               // a command line ends at its zero byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(bq::SplitCommandLine(c.text), c.args);
    }
}

TEST(ProgramArgumentsTest, SelectionBecomesUtf8Arguments) {
    // "Привет мир" in Windows-1251
    EXPECT_EQ(bq::ProgramArgumentsFromSelection("\xCF\xF0\xE8\xE2\xE5\xF2 \"\xEC\xE8\xF0 \xB8\""),
              (Args{"Привет", "мир ё"}));
}

} // namespace
