#include "core/html/HtmlText.h"
#include "core/codec/Cp1251.h"
#include "core/html/ColorHex.h"

#include <gtest/gtest.h>

#include <string>

using namespace bq;

namespace {

struct Case {
    const char* in;
    const char* out;
};

TEST(HtmlText, StripTags) {
    const Case cases[] = {
        {"<p>Hello</p>", "Hello"},
        {"a<b<c>d>e", "ad>e"},                      // not parsed: the first ">" ends the tag
        {"a < b", "a "},                            // unclosed: gone to the end of the text
        {"a > b", "a > b"},                         // a lone ">" is text
        {"one<p\r\nclass=x>two\r\n", "onetwo\r\n"}, // a tag across lines joins them
        {"<>x<>", "x"},
        {"<", ""},
        {"", ""},
        {"no tags\r\n", "no tags\r\n"},
        {"<a href=\"x>y\">link</a>", "y\">link"}, // quotes don't protect a ">"
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripTags(c.in), c.out) << c.in;
}

TEST(HtmlText, ReplaceSubstrings) {
    struct R {
        const char *text, *sought, *replacement;
        bool caseSensitive;
        const char* out;
    };
    const R cases[] = {
        {"aaa", "aa", "b", true, "ba"},    // left to right, not overlapping
        {"a-a", "a", "aa", true, "aa-aa"}, // inserted text is not scanned again
        {"abc", "", "x", true, "abc"},     // empty sought: no change
        {"Ab aB", "ab", "x", true, "Ab aB"}, {"Ab aB", "ab", "x", false, "x x"}, {"", "a", "b", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceSubstrings(c.text, c.sought, c.replacement, c.caseSensitive), c.out)
            << c.text << " / " << c.sought;
    // Without case only A-Z fold: Cyrillic "Ё" and "ё" stay different.
    const std::string text = Utf8ToCp1251("Ёж ёж");
    EXPECT_EQ(Cp1251ToUtf8(ReplaceSubstrings(text, Utf8ToCp1251("ёж"), "x", false)), "Ёж x");
}

TEST(HtmlText, ReplaceEntities) {
    const Case cases[] = {
        {"&nbsp;", " "},
        {"&NBSP;&Nbsp;", "  "},
        {"&nbsp", "&nbsp"}, // this one needs its semicolon
        {"&copy", "(c)"},
        {"&copy;", "(c);"}, // the other two are matched without one
        {"&Copy &COPY", "(c) (c)"},
        {"&reg; &REG", "(r); (r)"},
        {"&copyright", "(c)right"},
        {"&amp;copy", "&amp;copy"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceEntities(c.in), c.out) << c.in;
}

TEST(HtmlText, StripHtmlRunsTheThreePassesInOrder) {
    const Case cases[] = {
        {"<p>Hello</p>&nbsp;&copy&NBSP;2004", "Hello (c) 2004"},
        {"<p>Hello</p>&nbsp;&copy;&NBSP;2004", "Hello (c); 2004"},
        // Entities are decoded after the tags are gone, so a decoded blank is collapsed too.
        {"&nbsp;<b> x </b>&nbsp;&nbsp;y\r\n", "x y\r\n"},
        {"<p>a</p>   \r\n   <i>b</i>  \r\n", "a \r\n b \r\n"},
        {"a < b\r\nc\r\n", "a"}, // the unclosed tag takes the rest, the end blank goes
        {"<p\r\nalign=center>x</p>\r\n", "x\r\n"},
        {"\t<b>x</b>", "\tx"}, // only blanks collapse
        {"", ""},
        {"<html><body></body></html>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripHtml(c.in), c.out) << c.in;
    // Windows-1251 text passes through byte for byte.
    const std::string ru = Utf8ToCp1251("<h1>Заголовок&nbsp;&copy; Ёж</h1>");
    EXPECT_EQ(Cp1251ToUtf8(StripHtml(ru)), "Заголовок (c); Ёж");
}

TEST(HtmlText, ColorToHex) {
    struct C {
        int r, g, b;
        const char* hex;
    };
    const C cases[] = {
        {18, 52, 86, "#123456"},    {255, 0, 0, "#FF0000"},  {0, 0, 0, "#000000"},
        {255, 255, 255, "#FFFFFF"}, {10, 11, 12, "#0A0B0C"}, {171, 205, 239, "#ABCDEF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToHex(c.r, c.g, c.b), c.hex);
}

} // namespace
