/*
 * Checks the comparison of two texts by lines, the comparison of two lines by words, and the
 * formats written from the result. Both comparisons return runs, each holding a start and a count
 * in A and in B; whatever lies outside the runs is kept. Tables cover cases with a known answer.
 * For generated texts, Valid confirms that the runs turn A into B, and CommonLines gives the
 * figure from which the shortest possible length follows. Lines are views, so the strings they
 * were split from must stay alive while the lines are in use.
 */
#include "core/codec/Cp1251.h"
#include "core/compare/LineDiff.h"
#include "core/compare/UnifiedDiff.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using bq::DiffBlanks;
using bq::DiffOptions;
using bq::DiffRun;
using Lines = std::vector<std::string_view>;

// The length of the longest common subsequence, the plain way: the shortest
// script changes every other line.
std::size_t CommonLines(const Lines& a, const Lines& b, const DiffOptions& o) {
    // Two rows are enough, since a cell needs only the row above and its left neighbour. Column 0
    // stays 0: nothing is common with an empty B.
    std::vector<std::size_t> prev(b.size() + 1, 0), cur(b.size() + 1, 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j)
            cur[j] = bq::SameLine(a[i - 1], b[j - 1], o) ? prev[j - 1] + 1 : std::max(prev[j], cur[j - 1]);
        // After the swap prev holds the finished row, so the answer is read from prev. That also
        // gives 0 when A is empty and the loop never runs.
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

// The runs turn A into B: they are in order, never touch, and every line
// outside them pairs with an equal line of the other text.
::testing::AssertionResult Valid(const Lines& a, const Lines& b, const std::vector<DiffRun>& runs,
                                 const DiffOptions& o) {
    // The next line of A and of B that is not yet accounted for.
    std::size_t i = 0, j = 0;
    for (const DiffRun& r : runs) {
        if (r.aCount == 0 && r.bCount == 0) return ::testing::AssertionFailure() << "empty run";
        // Kept lines come in pairs, so both texts must advance equally: from i = 2 and j = 1, a
        // run at a = 5 must have b = 4. The order is tested first because the subtractions are
        // unsigned and would wrap.
        if (r.a < i || r.b < j || r.a - i != r.b - j) return ::testing::AssertionFailure() << "runs out of step";
        if ((i || j) && r.a == i && (&r != &runs.front())) return ::testing::AssertionFailure() << "runs touch";
        for (; i < r.a; ++i, ++j)
            if (!bq::SameLine(a[i], b[j], o)) return ::testing::AssertionFailure() << "unequal kept line " << i;
        i += r.aCount;
        j += r.bCount;
    }
    // What follows the last run is kept, so both remainders must have the same length before they
    // are compared line by line.
    if (a.size() - i != b.size() - j) return ::testing::AssertionFailure() << "tails differ in length";
    for (; i < a.size(); ++i, ++j)
        if (!bq::SameLine(a[i], b[j], o)) return ::testing::AssertionFailure() << "unequal kept line " << i;
    return ::testing::AssertionSuccess();
}

// A replaced line counts twice here, once as removed and once as added, as it does in a script of
// single-line changes.
std::size_t Changed(const std::vector<DiffRun>& runs) {
    const bq::DiffTotals t = bq::CountDiff(runs);
    return t.added + t.removed;
}

std::string Cp(const char* utf8) {
    return bq::Utf8ToCp1251(utf8);
}

// Strips spaces only. A carriage return must survive, because one of the word cases expects "\r"
// as its change.
std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    while (!s.empty() && s.front() == ' ')
        s.erase(0, 1);
    return s;
}

struct LinePair {
    const char* name;
    std::string a, b;
    std::size_t runs, removed, added; // with the document's lines
};

// ---- Lines

TEST(LineDiff, TableOfPairs) {
    // In the moved block the shortest script keeps 1, 2, 3 and 6, so 4 and 5 are added in one
    // place and removed in another: two runs. Keeping 4, 5 and 6 would cost six changes instead of
    // four. With repeated lines the three a's are kept and b moves.
    const std::vector<LinePair> pairs = {
        {"both empty", "", "", 0, 0, 0},
        {"empty against text", "", "one\ntwo\n", 1, 0, 2},
        {"text against empty", "one\ntwo\n", "", 1, 2, 0},
        {"identical", "one\ntwo\nthree\n", "one\ntwo\nthree\n", 0, 0, 0},
        {"line added at the start", "one\ntwo\n", "zero\none\ntwo\n", 1, 0, 1},
        {"line added at the end", "one\ntwo\n", "one\ntwo\nthree\n", 1, 0, 1},
        {"line removed in the middle", "a\nb\nc\n", "a\nc\n", 1, 1, 0},
        {"line changed", "a\nb\nc\n", "a\nB\nc\n", 1, 1, 1},
        {"block moved down", "1\n2\n3\n4\n5\n6\n", "4\n5\n1\n2\n3\n6\n", 2, 2, 2},
        {"two separate changes", "a\nb\nc\nd\ne\n", "a\nx\nc\nd\ny\n", 2, 2, 2},
        {"CR LF against LF", "one\r\ntwo\r\n", "one\ntwo\n", 0, 0, 0},
        {"last line without a break", "one\ntwo", "one\ntwo\n", 0, 0, 0},
        {"Cyrillic line changed", Cp("Договор поставки\nЦена: сто рублей\nПодписи\n"),
         Cp("Договор поставки\nЦена: двести рублей\nПодписи\n"), 1, 1, 1},
        {"repeated lines", "a\na\na\nb\n", "a\nb\na\na\n", 2, 1, 1},
    };
    for (const LinePair& p : pairs) {
        SCOPED_TRACE(p.name);
        const Lines a = bq::SplitDocumentLines(p.a), b = bq::SplitDocumentLines(p.b);
        const std::vector<DiffRun> runs = bq::DiffLines(a, b);
        // Right totals could still come from runs in the wrong places, so the runs themselves are
        // checked before they are counted.
        EXPECT_TRUE(Valid(a, b, runs, {}));
        const bq::DiffTotals t = bq::CountDiff(runs);
        EXPECT_EQ(t.runs, p.runs);
        EXPECT_EQ(t.removed, p.removed);
        EXPECT_EQ(t.added, p.added);
    }
}

TEST(LineDiff, BreaksCountWhenLinesKeepThem) {
    // As patch sees files: CR LF against LF changes every line, and a last line
    // that lost its break is a changed line.
    const std::string crlf = "one\r\ntwo\r\n", lf = "one\ntwo\n", open = "one\ntwo";
    const Lines a = bq::SplitLinesKeepingBreaks(crlf), b = bq::SplitLinesKeepingBreaks(lf);
    EXPECT_EQ(bq::CountDiff(bq::DiffLines(a, b)).removed, 2u);
    // "one\n" is equal in both texts, so the single run starts at index 1 and replaces "two\n"
    // with "two".
    const std::vector<DiffRun> runs = bq::DiffLines(b, bq::SplitLinesKeepingBreaks(open));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].a, 1u);
    EXPECT_EQ(runs[0].aCount, 1u);
    EXPECT_EQ(runs[0].bCount, 1u);
    EXPECT_TRUE(bq::SplitLinesKeepingBreaks("").empty());
    EXPECT_EQ(bq::SplitDocumentLines("a\r\rb\n").size(), 3u); // CR alone ends a line too
}

TEST(LineDiff, OptionsDecideWhichLinesAreTheSame) {
    struct Case {
        const char* name;
        std::string a, b;
        DiffOptions options;
        bool same;
    };
    DiffOptions caseless;
    caseless.ignoreCase = true;
    DiffOptions amount;
    amount.blanks = DiffBlanks::IgnoreAmount;
    DiffOptions all;
    all.blanks = DiffBlanks::IgnoreAll;
    // Copied after ignoreCase was set, so it carries both options.
    DiffOptions utf8Caseless = caseless;
    utf8Caseless.utf8 = true;
    // IgnoreAmount treats a stretch of blanks as one and drops blanks at the end, but a blank at
    // the start or inside a word still counts. Without the utf8 option, Ё (D0 81) and ё (D1 91)
    // are read as separate Windows-1251 characters; D0 and D1 are then the letters Р and С, so the
    // lines differ.
    const std::vector<Case> cases = {
        {"Cyrillic case", Cp("Ёлка ПРИВЕТ"), Cp("ёлка привет"), caseless, true},
        {"Ё is not Е", Cp("ёлка"), Cp("елка"), caseless, false},
        {"case counts by default", Cp("Привет"), Cp("привет"), {}, false},
        {"UTF-8 Cyrillic case", "ЁЛКА Ўў Abc", "ёлка ўЎ aBC", utf8Caseless, true},
        {"UTF-8 read as bytes", "ЁЛКА", "ёлка", caseless, false},
        {"more blanks", "a  b\t c", "a b c", amount, true},
        {"blanks at the end", "a b  \t", "a b", amount, true},
        {"blank added inside a word", "ab", "a b", amount, false},
        {"blank added at the start", "a", " a", amount, false},
        {"all blanks ignored", " a b\tc ", "abc", all, true},
        {"line break ignored with blanks", "a\r\n", "a\n", all, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bq::SameLine(c.a, c.b, c.options), c.same);
        // Equal lines on both sides put the pair in the middle of a text, to show that DiffLines
        // follows the same rule as SameLine.
        const Lines a = {"x", c.a, "y"}, b = {"x", c.b, "y"};
        EXPECT_EQ(bq::DiffLines(a, b, c.options).empty(), c.same);
    }
}

TEST(LineDiff, ShortestOnRandomPairs) {
    // Small alphabets make many equal lines, where a careless search finds a
    // valid script that is not the shortest.
    std::mt19937 rng(26);
    // Some words are equal only under an option: "a" and "A" when case is ignored, "a" and "a "
    // when the amount of blanks is.
    const std::vector<std::string> words = {"a", "b", "c", "A", "a ", "d"};
    for (int round = 0; round < 600; ++round) {
        auto make = [&] {
            // Between 0 and 29 lines. Odd rounds use only the first three words, which makes
            // repeats frequent; even rounds use all six.
            std::vector<std::string> v(rng() % 30);
            for (auto& s : v)
                s = words[rng() % (round % 2 ? 3 : words.size())];
            return v;
        };
        const std::vector<std::string> sa = make(), sb = make();
        const Lines a(sa.begin(), sa.end()), b(sb.begin(), sb.end());
        DiffOptions o;
        // Word choice, case and blanks change with periods 2, 3 and 5, so each combination turns
        // up within 30 rounds.
        o.ignoreCase = round % 3 == 0;
        o.blanks = round % 5 == 0 ? DiffBlanks::IgnoreAmount : DiffBlanks::Exact;
        const std::vector<DiffRun> runs = bq::DiffLines(a, b, o);
        ASSERT_TRUE(Valid(a, b, runs, o)) << "round " << round;
        // Lines that are not common must be removed from A or added to B. For a, b, c against a, c
        // there are 2 in common, and 3 + 2 - 2 * 2 = 1 change.
        ASSERT_EQ(Changed(runs), a.size() + b.size() - 2 * CommonLines(a, b, o)) << "round " << round;
    }
}

TEST(LineDiff, LongDifferentTextsSettleForAValidScript) {
    // Thousands of changes among few distinct lines: the search gives up on the
    // shortest script past its budget, and what it gives still turns A into B.
    std::mt19937 rng(5);
    // Only validity is checked at this size. The table in CommonLines would need 256 million
    // cells, and the result need not be the shortest anyway.
    std::vector<std::string> sa(16000), sb(16000);
    for (auto& s : sa)
        s = std::string(1, static_cast<char>('a' + rng() % 4));
    for (auto& s : sb)
        s = std::string(1, static_cast<char>('a' + rng() % 4));
    const Lines a(sa.begin(), sa.end()), b(sb.begin(), sb.end());
    const std::vector<DiffRun> runs = bq::DiffLines(a, b);
    EXPECT_TRUE(Valid(a, b, runs, {}));
    int asked = 0;
    // The callback agrees twice and refuses the third time. A refusal must give an empty result,
    // not the runs found so far.
    const auto stopped = bq::DiffLines(a, b, {}, [&] { return ++asked < 3; });
    EXPECT_FALSE(stopped.has_value());
}

// ---- Words inside a line

TEST(LineDiff, ChangedWordsInsideALine) {
    struct Case {
        const char* name;
        std::string a, b;
        // What went and what came; a blank at either end of a change may go to
        // the word before or after it, so those are not compared.
        std::vector<std::pair<std::string, std::string>> changes;
        DiffOptions options;
    };
    DiffOptions caseless;
    caseless.ignoreCase = true;
    DiffOptions blanks;
    blanks.blanks = DiffBlanks::IgnoreAll;
    // Neighbouring changed words form one run even though the blank between them is equal in both
    // lines: "quick brown" becomes "slow red". Words equal under the options do not count, so in
    // the caseless row only the last word differs.
    const std::vector<Case> cases = {
        {"one Cyrillic word", Cp("Цена: сто рублей."), Cp("Цена: двести рублей."), {{Cp("сто"), Cp("двести")}}, {}},
        {"punctuation belongs to the word", Cp("«Да» — сказал"), Cp("«Нет» — сказал"),
         {{Cp("«Да»"), Cp("«Нет»")}}, {}},
        {"two neighbouring words are one change", "the quick brown fox", "the slow red fox",
         {{"quick brown", "slow red"}}, {}},
        {"a word added", "one three", "one two three", {{"", "two"}}, {}},
        {"a word removed at the end", "one two", "one", {{"two", ""}}, {}},
        {"separate changes", "a b c d e", "a X c d Y", {{"b", "X"}, {"e", "Y"}}, {}},
        {"case ignored", Cp("Сумма ДВЕСТИ руб"), Cp("сумма двести рублей"), {{Cp("руб"), Cp("рублей")}}, caseless},
        {"blanks ignored", "a  b c", "a b d", {{"c", "d"}}, blanks},
        {"a changed break", "a\r", "a", {{"\r", ""}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DiffRun> runs = bq::DiffWords(c.a, c.b, c.options);
        ASSERT_EQ(runs.size(), c.changes.size());
        for (std::size_t k = 0; k < runs.size(); ++k) {
            // Run positions are byte offsets into the line, not word numbers, so substr can take
            // them directly.
            EXPECT_EQ(Trim(c.a.substr(runs[k].a, runs[k].aCount)), c.changes[k].first);
            EXPECT_EQ(Trim(c.b.substr(runs[k].b, runs[k].bCount)), c.changes[k].second);
        }
    }
    // UTF-8 lines: bytes of Cyrillic letters are word bytes too.
    const std::vector<DiffRun> utf8 = bq::DiffWords("Цена: сто рублей", "Цена: двести рублей");
    // The two words share the letters ст, yet the whole word must come out as one change, here
    // without any blank around it.
    ASSERT_EQ(utf8.size(), 1u);
    EXPECT_EQ(std::string("Цена: двести рублей").substr(utf8[0].b, utf8[0].bCount), "двести");
}

// ---- Written out

TEST(LineDiff, UnifiedFormat) {
    const std::string a = "1\n2\n3\n4\n5\n6\n7\n8\n9\n", b = "1\n2\nthree\n4\n5\n6\n7\n8\n9";
    const Lines la = bq::SplitLinesKeepingBreaks(a), lb = bq::SplitLinesKeepingBreaks(b);
    EXPECT_EQ(bq::UnifiedDiff(la, lb, bq::DiffLines(la, lb), 1, {"a", "b"}),
              "--- a\n+++ b\n"
              "@@ -2,3 +2,3 @@\n 2\n-3\n+three\n 4\n"
              "@@ -8,2 +8,2 @@\n 8\n-9\n+9\n\\ No newline at end of file\n");
    const Lines none;
    // The empty side is written as 0,0. The 24 characters end just after the line count of the
    // other side.
    EXPECT_EQ(bq::UnifiedDiff(none, lb, bq::DiffLines(none, lb), 3, {"a", "b"}).substr(0, 24),
              "--- a\n+++ b\n@@ -0,0 +1,9");
    // No runs means no output at all, not even the two header lines.
    EXPECT_EQ(bq::UnifiedDiff(la, la, {}, 3, {"a", "b"}), "");
    const Lines wa = {"one two three\n", "gone\n"}, wb = {"one 2 three\n"};
    // The run replaces two lines with one. The first pair is compared by words and marked inside
    // the line, while "gone" has no partner and is marked whole. A count of 1 is left out of the
    // header, hence "+1".
    EXPECT_EQ(bq::WordDiff(wa, wb, bq::DiffLines(wa, wb), 3, {"a", "b"}, {}, bq::PlainWordMarks()),
              "--- a\n+++ b\n@@ -1,2 +1 @@\none [-two-]{+2+} three\n[-gone-]\n");
}

} // namespace
