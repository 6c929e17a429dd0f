// The formula window's number fields: variables typed with the locale's
// decimal separator, and the answer shown with it.
#include "core/formula/Formula.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using bq::FormatFormulaAnswer;
using bq::ParseFormulaVariable;

struct ParseCase {
    const char* text;
    const char* separator;
    std::optional<double> expected;
};

TEST(FormulaText, VariableFieldsUseTheGivenDecimalSeparator) {
    const ParseCase cases[] = {
        {"0", ",", 0},
        {"2", ",", 2},
        {"0,5", ",", 0.5},
        {"0.5", ".", 0.5},
        {"  -1,5e3  ", ",", -1500},
        {"+2", ".", 2},
        {"1E-3", ".", 0.001},
        {"1e-400", ".", 0},
        {"1\xd9\xab"
         "5",
         "\xd9\xab", 1.5}, // a separator of more than one byte (Arabic decimal separator)
        // Invalid: the answer must stay as it was and a message be shown.
        {"", ",", std::nullopt},
        {"   ", ",", std::nullopt},
        {"0.5", ",", std::nullopt}, // the full stop is not this locale's separator
        {"0,5", ".", std::nullopt},
        {"1,", ",", std::nullopt},
        {",5", ",", std::nullopt},
        {"1e", ".", std::nullopt},
        {"1 000", ",", std::nullopt},
        {"abc", ".", std::nullopt},
        {"x", ".", std::nullopt},
        {"1e400", ".", std::nullopt}, // beyond the double range
        {"--1", ".", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFormulaVariable(c.text, c.separator), c.expected) << '"' << c.text << '"';
}

struct FormatCase {
    double value;
    const char* separator;
    const char* expected;
};

TEST(FormulaText, AnswersUseTheGeneralFormatWithFifteenDigits) {
    const FormatCase cases[] = {
        {0, ",", "0"},
        {-0.0, ",", "0"},
        {0.5, ",", "0,5"},
        {-2.5, ".", "-2.5"},
        {1024, ",", "1024"},
        {1.0 / 3, ",", "0,333333333333333"},
        {2.0 / 3, ".", "0.666666666666667"},
        {3.14159265358979324, ".", "3.14159265358979"},
        {1e15, ".", "1e+15"},
        {123456789012345.0, ".", "123456789012345"},
        {1e20, ",", "1e+20"},
        {1.5e-7, ",", "1,5e-07"},
        {0.0001, ".", "0.0001"},
        {-9223372036854775808.0, ".", "-9.22337203685478e+18"},
        {1.5, "\xd9\xab",
         "1\xd9\xab"
         "5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFormulaAnswer(c.value, c.separator), c.expected) << c.value;
}

// What the formula window does on Enter, with a comma locale.
TEST(FormulaText, OneOverYWithYTwoShowsHalfWithTheLocaleSeparator) {
    auto root = bq::CompileFormula("1/y");
    const auto x = ParseFormulaVariable("0", ",");
    const auto y = ParseFormulaVariable("2", ",");
    const auto z = ParseFormulaVariable("0", ",");
    ASSERT_TRUE(x && y && z);
    EXPECT_EQ(FormatFormulaAnswer(bq::EvaluateFormula(*root, *x, *y, *z), ","), "0,5");
    bq::ReleaseFormula(root);
}

} // namespace
