/*
 * Checks the texts a user can insert: special characters, smileys, and a quotation drawn from a
 * file with one quotation to a line. The quotation tests write a file into the fixture's
 * directory, hand the picker a function made by ScriptedDraw, then compare both the returned text
 * and the counts that function was offered. This makes a random choice repeatable and shows which
 * lines were counted as quotations. The last test splits the shipped file with the same code and
 * ends with a draw from it.
 */
#include "TempDirTest.h"

#include "core/codec/Cp1251.h"
#include "core/formats/TextLines.h"
#include "core/insertions/InsertionTexts.h"
#include "core/insertions/Quotation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace bq;

namespace {

TEST(Insertions, SpecialCharactersAreSingleWindows1251Bytes) {
    const std::pair<SpecialChar, char32_t> cases[] = {
        {SpecialChar::Copyright, U'©'}, {SpecialChar::Registered, U'®'}, {SpecialChar::TradeMark, U'™'},
        {SpecialChar::PlusMinus, U'±'}, {SpecialChar::PerMille, U'‰'},   {SpecialChar::Numero, U'№'},
        {SpecialChar::Section, U'§'},   {SpecialChar::Pilcrow, U'¶'},
    };
    for (const auto& [c, cp] : cases) {
        const std::string_view text = SpecialCharText(c);
        // The size must be asserted before text[0] is read. The cast below keeps bytes such as A9
        // from turning negative where char is signed.
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(Cp1251ToUnicode(static_cast<unsigned char>(text[0])), cp);
    }
    EXPECT_EQ(SpecialCharText(SpecialChar::Copyright), "\xA9");
}

TEST(Insertions, Smileys) {
    // A set drops repeats, so this counts different texts: two equal smileys among eleven would
    // give 10.
    const std::set<std::string_view> distinct(kSmileys.begin(), kSmileys.end());
    EXPECT_EQ(distinct.size(), 11u);
    EXPECT_EQ(kSmileys[6], std::string_view(":-\\"));
    EXPECT_EQ(kSmileys[6].size(), 3u); // one backslash
    for (std::string_view s : kSmileys)
        for (char c : s)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << s;
}

TEST(Insertions, SplitLines) {
    using L = std::vector<std::string_view>;
    // A break ends a line and does not open another, so "a\r\n" is one line and "\r\n" is one
    // empty line. A zero byte ends a line as well; its row passes the length 3 because a plain
    // literal would stop at the zero.
    const std::pair<std::string, L> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n", {""}},
        {std::string("a\0b", 3), {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // LF CR is two breaks
    };
    for (const auto& [bytes, lines] : cases)
        EXPECT_EQ(SplitLines(bytes), lines);
}

// Draws what it is told and records how many lines it was offered.
struct ScriptedDraw {
    std::size_t pick = 0;
    std::vector<std::size_t> offered;
    // The returned function captures this, so the object must outlive it, and pick may change
    // between calls. The pick is not checked against the count: a test has to choose one below the
    // number of lines it expects.
    DrawIndex Fn() {
        return [this](std::size_t count) {
            offered.push_back(count);
            return pick;
        };
    }
};

class Quotations : public bqtest::TempDirTest {};

TEST_F(Quotations, DrawnAmongTheLinesTheFileHas) {
    const std::string path = Path("origin.lst");
    Put(path, "one\r\ntwo\r\nthree\r\n");
    ScriptedDraw draw;
    const char* expected[] = {"\"one\"", "\"two\"", "\"three\""};
    for (std::size_t i = 0; i < 3; ++i) {
        draw.pick = i;
        EXPECT_EQ(PickQuotationFromFile(path, draw.Fn()), expected[i]);
    }
    // One draw for each call, over 3 lines: the break after "three" adds no fourth choice.
    EXPECT_EQ(draw.offered, (std::vector<std::size_t>{3, 3, 3}));
}

TEST_F(Quotations, LineBreaksBlankLinesAndQuotes) {
    struct Q {
        std::string bytes;
        std::size_t lines; // quotations offered to the draw
        std::size_t pick;
        std::string out;
    };
    // The pick counts quotations, not lines. The first row has five lines, of which only "a" and
    // "b" hold text, so 2 are offered and index 1 is "b". Blanks around a text are kept.
    const Q cases[] = {
        {"a\r\n\r\n  \t\r\nb\r\n\r\n", 2, 1, "\"b\""}, // blank lines are not quotations
        {"a\nb\n", 2, 1, "\"b\""},
        {"a\rb", 2, 0, "\"a\""},
        {"\"Quoted\" he said", 1, 0, "\"\"Quoted\" he said\""}, // always wrapped
        {" padded ", 1, 0, "\" padded \""},
        {Utf8ToCp1251("Тише едешь - дальше будешь.\r\n"), 1, 0,
         Utf8ToCp1251("\"Тише едешь - дальше будешь.\"")},
    };
    for (const auto& c : cases) {
        // A new object for each row, so that offered holds just the count from this call.
        ScriptedDraw draw;
        draw.pick = c.pick;
        Put(Path("q.lst"), c.bytes);
        EXPECT_EQ(PickQuotationFromFile(Path("q.lst"), draw.Fn()), c.out) << c.bytes;
        EXPECT_EQ(draw.offered, (std::vector<std::size_t>{c.lines})) << c.bytes;
    }
}

TEST_F(Quotations, NothingWithoutAQuotation) {
    Put(Path("empty.lst"), "");
    Put(Path("blank.lst"), "\r\n   \r\n\r\n");
    std::filesystem::create_directory(Path("folder.lst"));
    ScriptedDraw draw;
    for (const char* name : {"missing.lst", "empty.lst", "blank.lst", "folder.lst"})
        EXPECT_EQ(PickQuotationFromFile(Path(name), draw.Fn()), std::nullopt) << name;
    EXPECT_TRUE(draw.offered.empty()); // nothing is drawn for an empty list
    EXPECT_EQ(OriginsMissingMessage("/opt/bq/origin.lst"),
              "Brisquill can not find origins library \"/opt/bq/origin.lst\"");
}

// The shipped quotations: Windows-1251 text, CR LF lines, every line a quotation.
TEST(Insertions, ShippedQuotationsFile) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(std::string(BRISQUILL_TEST_DATA) + "/../../data/origin.lst", bytes));
    // Guards the subtraction below: size() - 2 is unsigned and would wrap for a shorter text.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    const std::vector<std::string_view> lines = SplitLines(bytes);
    EXPECT_GE(lines.size(), 300u);
    EXPECT_EQ(std::set<std::string_view>(lines.begin(), lines.end()).size(), lines.size()) << "duplicates";
    std::size_t crlf = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        crlf += bytes[i] == '\r' && bytes[i + 1] == '\n';
    // The file ends in a break, so lines and breaks are equal in number. A lone CR or LF would end
    // a line without adding a pair.
    EXPECT_EQ(crlf, lines.size()); // no lone CR or LF
    for (std::string_view line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.find('\x98'), std::string_view::npos) << "not Windows-1251";
        EXPECT_NE(line.front(), ' ') << Cp1251ToUtf8(line);
        EXPECT_NE(line.back(), ' ') << Cp1251ToUtf8(line);
    }
    // Every line can be drawn: the last one too.
    ScriptedDraw draw;
    // The pick skips blank lines, so it equals the index in lines only because the file has none.
    draw.pick = lines.size() - 1;
    EXPECT_EQ(PickQuotation(bytes, draw.Fn()), "\"" + std::string(lines.back()) + "\"");
}

} // namespace
