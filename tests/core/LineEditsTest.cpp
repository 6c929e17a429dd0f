/*
 * Checks the functions that edit lines, the integer reading that numbered lines rely on, and the
 * table that makes the edits available as commands. Most tests call a function directly with a
 * short text and compare the result. The last one looks up table entries by id and calls their
 * apply function with a list of answers, which stand for the arguments that the direct calls pass
 * one by one.
 */
#include "core/textops/LineEdits.h"
#include "core/codec/Cp1251.h"
#include "core/textops/IntegerParse.h"
#include "core/textops/LineEditTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>
#include "support/Cp1251Text.h"

using namespace bq;

namespace {
using bqtest::U;
using bqtest::W;

TEST(LineEdits, AddAndFrame) {
    EXPECT_EQ(AddRight("abc", "!?"), "abc!?");
    EXPECT_EQ(AddLeft("abc", "!?"), "!?abc");
    EXPECT_EQ(AddRight("", ""), "");
    // Around a two-line selection once, not around each line.
    EXPECT_EQ(Frame("one\r\ntwo", "<", ">"), "<one\r\ntwo>");
    EXPECT_EQ(Frame("", "[", "]"), "[]");
}

TEST(LineEdits, NumberedLines) {
    const std::vector<std::string> expected = {"file000", "file001", "file002", "file003",
                                               "file004", "file005", "file006", "file007",
                                               "file008", "file009", "file010"};
    // Both ends are included, so 0 to 10 gives 11 lines.
    NumberedLinesResult r = MakeNumberedLines("file", "0", "10");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.lines, expected);

    // The zeros depend on the value, not on the width: two below 10, one below 100, none from 100
    // up. A negative number is below 10, so it gets two however long it is, and -100 becomes
    // 00-100.
    const std::pair<int, const char*> cases[] = {
        {9, "t009"},       {10, "t010"},  {99, "t099"},      {100, "t100"},
        {12345, "t12345"}, {-3, "t00-3"}, {-100, "t00-100"},
    };
    for (const auto& [k, line] : cases)
        EXPECT_EQ(NumberedLine("t", k), line);

    EXPECT_TRUE(MakeNumberedLines("f", "5", "4").lines.empty()) << "end below start adds nothing";
    EXPECT_EQ(MakeNumberedLines("", "-1", "1").lines, (std::vector<std::string>{"00-1", "000", "001"}));
    // The full range has 4294967296 values, more than 32 bits can hold, so the count has to be 64
    // bits wide.
    EXPECT_EQ(NumberedLineCount(INT32_MIN, INT32_MAX), int64_t{1} << 32);
    // A 32-bit counter cannot step past INT32_MAX, so a loop that waits for it to exceed the end
    // would not stop.
    EXPECT_EQ(NumberedLines("", INT32_MAX - 1, INT32_MAX).size(), 2u) << "no wrap-around at the top";
}

TEST(LineEdits, NumberedLinesRejectBadValuesBeforeAnyLine) {
    NumberedLinesResult r = MakeNumberedLines("file", "1x", "zz");
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.error, "'1x' is not a valid integer value") << "the start value is converted first";
    r = MakeNumberedLines("file", "1", "");
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.error, "'' is not a valid integer value");
}

TEST(IntegerParse, ReadsLikeStrToInt) {
    // Hexadecimal digits may fill all 32 bits and are taken as a bit pattern, so $FFFFFFFF is -1.
    // Decimal values must fit the signed range: 2147483648 is refused below.
    const std::pair<const char*, int32_t> good[] = {
        {"0", 0},
        {"10", 10},
        {"-3", -3},
        {"+7", 7},
        {"  42", 42},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"$1F", 31},
        {"x10", 16},
        {"0x10", 16},
        {"0XfF", 255},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$7FFFFFFF", INT32_MAX},
    };
    for (const auto& [s, v] : good) {
        const auto r = TryStrToInt(s);
        ASSERT_TRUE(r.has_value()) << s;
        EXPECT_EQ(*r, v) << s;
    }
    // Spaces may stand only in front, not after the digits or between sign and digits, and a tab
    // does not count as one. $100000000 needs 33 bits. The last text is a full-width digit, not an
    // ASCII one.
    for (const char* s : {"", " ", "-", "+", "$", "0x", "12 ", "1 2", "1.5", "1e3", "2147483648",
                          "-2147483649", "$100000000", "\t1", "- 1", "abc", "１"}) {
        EXPECT_FALSE(TryStrToInt(s).has_value()) << s;
    }
    std::string error;
    EXPECT_FALSE(StrToInt(W("десять"), error).has_value());
    EXPECT_EQ(U(error), "'десять' is not a valid integer value");
}

TEST(LineEdits, DoubleChars) {
    // The results follow from writing each character with its right neighbour, while two blanks
    // side by side are passed over with no output. So "a   b" gives "a ", then nothing, then " b"
    // and "b", which joins to "a  bb".
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "abbcc"}, {"a", "a"},      {"", ""},
        {"ab", "abb"},    {"a  b", "a b"}, {"a   b", "a  bb"},
        {"  ", ""},       {" ", " "},      {"a\r\nb", "a\r\r\n\nbb"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(DoubleChars(in), out) << in;
        std::string joined;
        for (const auto& piece : DoubleCharPieces(in))
            joined += piece;
        EXPECT_EQ(joined, out) << "pieces of " << in;
    }
    EXPECT_EQ(DoubleCharPieces("abc"), (std::vector<std::string>{"ab", "bc", "c"}));
    // A 100 KB selection in one linear pass.
    std::string big;
    for (int i = 0; i < 100 * 1024; ++i)
        big += static_cast<char>('a' + i % 26);
    const std::string doubled = DoubleChars(big);
    // All characters but the first are doubled: 102400 bytes become 204799. The text has no
    // blanks, so nothing is dropped.
    EXPECT_EQ(doubled.size(), 2 * big.size() - 1);
    EXPECT_EQ(doubled.substr(0, 5), "abbcc");
}

TEST(LineEdits, ReplaceAndDeleteIgnoringCase) {
    // Each "а" doubled exactly once; the replacement is inserted as typed.
    EXPECT_EQ(U(ReplaceCharsIgnoreCase(W("мама\r\nАня\r\n"), W("а"), W("аа"))), "маамаа\r\nааня\r\n");
    // The text looked for matches as a whole: Ёж gives one x, not one for each letter.
    EXPECT_EQ(U(ReplaceCharsIgnoreCase(W("Ёж, ёж, іІ"), W("ЁЖ"), "x")), "x, x, іІ");
    EXPECT_EQ(U(ReplaceCharsIgnoreCase(W("іІ"), W("і"), "x")), "xx") << "the system case knows і/І";
    EXPECT_EQ(ReplaceCharsIgnoreCase("abc", "", "x"), "abc");
    EXPECT_EQ(U(DeleteCharsIgnoreCase(W("Анна ела"), W("А"))), "нн ел");
    EXPECT_EQ(DeleteCharsIgnoreCase("", "a"), "");
    EXPECT_EQ(DeleteCharsIgnoreCase("abc", ""), "abc");
}

TEST(LineEdits, DeleteStringAndSpaces) {
    // Removing the inner "ab" leaves "xaby", which holds "ab" again, so the search repeats until
    // none is left.
    EXPECT_EQ(DeleteStringRepeated("xaabby", "ab"), "xy");
    EXPECT_EQ(DeleteStringRepeated("xAaBby", "ab"), "xAaBby") << "case significant";
    // Only the space character is removed; the tab stays.
    EXPECT_EQ(DeleteSpaces("a b  c\t d"), "abc\td");
    EXPECT_EQ(CollapseSpaces("  a   b"), "a b");
    // As the whole text: only the very start loses its blanks.
    EXPECT_EQ(CollapseSpaces("   x  \r\n  y  \r\n"), "x \r\n y \r\n");
}

TEST(LineEdits, SortAndReverseLines) {
    EXPECT_EQ(SortLine("bca"), "abc");
    EXPECT_EQ(SortLineDescending("bca"), "cba");
    EXPECT_EQ(ReverseLine("abc"), "cba");
    // The order is by Windows-1251 byte, not by alphabet: space 20, Z 5A, ё B8, а E0, б E1. That
    // puts ё before а.
    EXPECT_EQ(U(SortLine(W("ба ёZ"))), " Zёаб");
}

// The table is keyed by LineEdit: entry i is the command with id i, and each
// entry carries what its handler needs (dialogs, mode, function).
TEST(LineEditCommands, TableHoldsEveryCommandByItsId) {
    const auto commands = LineEditCommands();
    // Ids count from 0 and Reverse is taken as the last one, so a command added after it must
    // replace it here.
    ASSERT_EQ(commands.size(), static_cast<std::size_t>(LineEdit::Reverse) + 1);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const LineEditCommand& c = commands[i];
        EXPECT_EQ(static_cast<std::size_t>(c.id), i);
        // Addresses are compared: the lookup must return the table's own entry, not an equal copy.
        EXPECT_EQ(&LineEditCommandOf(c.id), &c);
        EXPECT_LE(c.answerCount, 3u);
        // NumberedLines is the one entry without a function, so a caller must handle it before
        // calling apply.
        EXPECT_EQ(c.apply == nullptr, c.id == LineEdit::NumberedLines) << i;
    }

    // A handler driven from its entry: the answers go to the function in dialog order.
    const LineEditCommand& frame = LineEditCommandOf(LineEdit::Frame);
    EXPECT_EQ(frame.mode, TextWriteMode::SelectionElsePerLine);
    EXPECT_EQ(frame.answerCount, 2u);
    const std::vector<std::string> answers = {"<", ">"};
    EXPECT_EQ(frame.apply("x", answers), "<x>");

    const std::vector<std::string> repl = {W("а"), "o"};
    EXPECT_EQ(U(LineEditCommandOf(LineEdit::ReplaceChars).apply(W("Аа"), repl)), "oo");

    const LineEditCommand& seq = LineEditCommandOf(LineEdit::NumberedLines);
    EXPECT_EQ(seq.mode, TextWriteMode::AppendLines);
    // As many answers as MakeNumberedLines takes arguments: the text, the start and the end.
    EXPECT_EQ(seq.answerCount, 3u);
    EXPECT_EQ(seq.modified, ModifiedEffect::NotSet);

    EXPECT_TRUE(LineEditCommandOf(LineEdit::DoubleChars).emptySelectionIsNoop);
    EXPECT_FALSE(LineEditCommandOf(LineEdit::DeleteString).repaintLock);
    EXPECT_EQ(LineEditCommandOf(LineEdit::DeleteString).modified, ModifiedEffect::ByWrite);
}

} // namespace
