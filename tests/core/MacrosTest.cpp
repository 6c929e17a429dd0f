/*
 * Checks the filling of templates: ParseMacros turns the bytes of a macro file into an ordered
 * list of names and values, and ApplyMacros replaces the names in a text, one macro after another.
 * UsesNow tells whether a value asks for the current time, which the caller passes to ApplyMacros
 * as ready text. The work is done on Windows-1251 bytes, so the Cyrillic cases are converted on
 * the way in and out. ApplyMacros gives no value when the text would outgrow its size limit.
 */
#include "core/templates/Macros.h"
#include "core/codec/Cp1251.h"
#include "core/formats/FileIO.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>
#include "support/Cp1251Text.h"

namespace bq {
// GoogleTest finds this overload by argument-dependent lookup, so it has to be in Macro's own
// namespace, not in the unnamed one below.
void PrintTo(const Macro& m, std::ostream* os) {
    *os << "{" << m.name << "=" << m.value << "}";
}
} // namespace bq

using namespace bq;

namespace {
using bqtest::U;
using bqtest::W;

// A line without an equals sign is dropped, but an empty name or an empty value is kept. CR LF, a
// lone LF and a lone CR each end a line.
TEST(Macros, ParseSplitsAtTheFirstEqualsSign) {
    using M = std::vector<Macro>;
    const std::pair<std::string, M> cases[] = {
        {"a=b=c", {{"a", "b=c"}}},
        {" x = y ", {{" x ", " y "}}}, // nothing trimmed
        {"no macro here\r\nk=v\r\n", {{"k", "v"}}},
        {"=v\r\nk=\r\n", {{"", "v"}, {"k", ""}}},
        {"a=1\nb=2\rc=3", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"%DATE%=$now\r\n", {{"%DATE%", "$now"}}},
        {"", {}},
        {"\r\n\r\n", {}},
    };
    for (const auto& [bytes, macros] : cases)
        EXPECT_EQ(ParseMacros(bytes), macros) << bytes;
}

TEST(Macros, Apply) {
    struct A {
        const char* file; // UTF-8 macro file
        const char* text; // UTF-8 template
        const char* out;
    };
    // An empty name would match at every position, so such a macro has to be skipped. The order of
    // the list is part of the input: A=B and B=C turn A into C, but the same two macros reversed
    // stop at B.
    const A cases[] = {
        {"%NAME%=Иван\r\n%DATE%=$now\r\n", "Здравствуйте, %NAME%! %DATE%",
         "Здравствуйте, Иван! 12:00 05 мар 2004"},
        {"a=b=c", "a-a", "b=c-b=c"},
        {"X=1", "x X", "x 1"}, // case significant
        {"X=XX", "X", "XX"},   // the value is not scanned again
        {"X=XX", "XX", "XXXX"},
        {"A=B\r\nB=C", "A", "C"}, // later macros work on earlier results
        {"B=C\r\nA=B", "A", "B"},
        {"aa=b", "aaa", "ba"},                          // left to right, not overlapping
        {"=x", "abc", "abc"},                           // an empty name changes nothing
        {"D=$NOW\r\nE=$now \r\n", "D E", "$NOW $now "}, // only "$now" exactly
        {"Я=я", "ЯЯ я", "яя я"},                        // Cyrillic replaced byte for byte, case significant
        {"", "text", "text"},
    };
    for (const auto& c : cases) {
        const std::vector<Macro> macros = ParseMacros(W(c.file));
        const std::string now = W("12:00 05 мар 2004");
        const std::optional<std::string> filled = ApplyMacros(W(c.text), macros, now);
        ASSERT_TRUE(filled) << c.file;
        EXPECT_EQ(Cp1251ToUtf8(*filled), c.out) << c.file;
    }
}

// Each X=XX doubles the text, so ten of them make 1024 bytes out of one. The limit is inclusive:
// 1024 passes and 1023 refuses.
TEST(Macros, RunawayGrowthIsRefused) {
    std::string doubling;
    for (int i = 0; i < 10; ++i)
        doubling += "X=XX\r\n";
    const std::vector<Macro> macros = ParseMacros(doubling);
    EXPECT_EQ(ApplyMacros("X", macros, "", 1024), std::string(1024, 'X')); // just fits
    EXPECT_EQ(ApplyMacros("X", macros, "", 1023), std::nullopt);
    EXPECT_EQ(ApplyMacros("XX", ParseMacros("X=$now"), "abc", 6), "abcabc"); // "$now" counts as its text
    EXPECT_EQ(ApplyMacros("XX", ParseMacros("X=$now"), "abc", 5), std::nullopt);
    // The result would be YY, two bytes, yet four bytes of input already exceed the limit of 3.
    EXPECT_EQ(ApplyMacros("XXXX", ParseMacros("XX=Y"), "", 3), std::nullopt); // the text alone is too big
    // Forty doublings would need a terabyte: refused before anything that size is built.
    for (int i = 0; i < 30; ++i)
        doubling += "X=XX\r\n";
    EXPECT_EQ(ApplyMacros("X", ParseMacros(doubling), ""), std::nullopt);
}

TEST(Macros, UsesNow) {
    EXPECT_TRUE(UsesNow(ParseMacros("a=1\r\n%D%=$now\r\n")));
    // Only a value equal to "$now" counts; more text after it, or "$now" used as a name, does not.
    EXPECT_FALSE(UsesNow(ParseMacros("a=1\r\nb=$now!\r\n$now=x\r\n")));
    EXPECT_FALSE(UsesNow({}));
}

std::string ReadData(const std::string& name) {
    std::string bytes;
    // An ASSERT needs a function returning void, so a failed read is only recorded here and the
    // bytes are returned anyway.
    EXPECT_TRUE(ReadFileBytes(std::string(BRISQUILL_TEST_DATA) + "/../../data/" + name, bytes)) << name;
    return bytes;
}

TEST(Macros, ShippedFilesFillTheShippedTemplates) {
    const std::vector<Macro> macros = ParseMacros(ReadData("Macros/local.mcf"));
    ASSERT_TRUE(UsesNow(macros));
    for (const char* name : {"Заметка.tpl", "Письмо.tpl"}) {
        const std::string text = ReadData(std::string("Templates/") + name);
        const std::string filled = ApplyMacros(text, macros, "NOW").value();
        // Without this check a template that contains no macro name would pass the loop below
        // without testing anything.
        EXPECT_NE(filled, text) << name;
        for (const Macro& m : macros)
            EXPECT_EQ(filled.find(m.name), std::string::npos) << name << " keeps " << m.name;
    }
}

} // namespace
