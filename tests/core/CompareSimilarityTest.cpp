/*
 * Checks a phrase measure and a run measure of text similarity by comparing them with slow, direct
 * versions, and pins case folding, split modes and command messages with fixed cases. The literal
 * phrase functions and LiteralRunMatch serve as oracles for short texts; for long ones the run
 * count is compared with bq::RowByRowRunMatch instead. Random inputs come from generators with
 * fixed seeds, so their draws depend on the order of the calls, and adding a draw changes the
 * inputs after it. Cyrillic inputs are converted to Windows-1251 first, because the measures work
 * on single bytes.
 */
#include "core/codec/Cp1251.h"
#include "core/compare/CaseFold.h"
#include "core/compare/CompareMessages.h"
#include "core/compare/PhraseSimilarity.h"
#include "core/compare/RunSimilarity.h"

#include <algorithm>
#include <cwctype>
#include <gtest/gtest.h>
#include <locale.h>
#include <random>
#include <vector>

namespace {

using bq::Cp1251ToUtf8;
using bq::Utf8ToCp1251;

// ---- The measures exactly as first written, kept here as oracles.

struct Counts16 {
    // Both counters wrap modulo 65536, so this oracle is usable only while fewer phrases than that
    // are tried.
    std::uint16_t found = 0, tried = 0;
};

// Every phrase of `a` searched for in `b` position by position, 16-bit counters.
Counts16 LiteralPhraseMatchCount(std::string_view a, std::string_view b, int n) {
    Counts16 c;
    // Callers pass at least 1. A zero length would count an empty phrase at each position, while
    // bq::PhraseMatchCount tries nothing for it.
    const auto len = static_cast<std::size_t>(n);
    // Adding to p, rather than subtracting len from the size, keeps the unsigned arithmetic from
    // wrapping when the text is shorter than the phrase.
    for (std::size_t p = 0; p + len <= a.size(); ++p) {
        for (std::size_t q = 0; q + len <= b.size(); ++q) {
            bool equal = true;
            for (std::size_t k = 0; k < len && equal; ++k)
                equal = bq::FoldCase(static_cast<unsigned char>(a[p + k])) ==
                        bq::FoldCase(static_cast<unsigned char>(b[q + k]));
            if (equal) {
                ++c.found;
                // One hit is enough: a phrase counts once however often `b` holds it. Repeats in
                // `a` do count separately, so "aa" against "a" with n = 1 gives 2 found of 2
                // tried.
                break;
            }
        }
        ++c.tried;
    }
    return c;
}

// Sums the counts of each length from 1 to maxLength in both directions, since one direction alone
// is not symmetric: "a" against "ab" is 1 of 1, the reverse 1 of 2. With maxLength 1 that makes 2
// of 3, or 66%.
int LiteralPhraseSimilarity(int maxLength, std::string_view a, std::string_view b) {
    if (maxLength == 0 || a.empty() || b.empty()) return 0;
    std::uint16_t found = 0, tried = 0;
    for (int n = 1; n <= maxLength; ++n) {
        const Counts16 ab = LiteralPhraseMatchCount(a, b, n), ba = LiteralPhraseMatchCount(b, a, n);
        found = static_cast<std::uint16_t>(found + ab.found + ba.found);
        tried = static_cast<std::uint16_t>(tried + ab.tried + ba.tried);
    }
    // A negative maxLength skips the loop and leaves nothing tried, so this line prevents a
    // division by zero.
    if (tried == 0) return 0;
    // Both counters promote to int, so the product does not wrap at 16 bits; the division
    // truncates.
    return found * 100 / tried;
}

// The recursive alignment over 1-based positions, with an optional memo of
// its results (which depend on i and j only).
class LiteralRunMatch {
public:
    LiteralRunMatch(std::string_view s1, std::string_view s2, bool memo)
        : s1_(s1), s2_(s2), l1_(s1.size()), l2_(s2.size()) {
        // -1 marks a cell not yet computed, as results are zero or more. Positions start at 1, so
        // row 0 and column 0 stay unused, and an empty vector means that the memo is off.
        if (memo) memo_.assign((l1_ + 1) * (l2_ + 1), -1);
    }

    // Needs 1 <= i <= l1_ and 1 <= j <= l2_, which nothing here checks. It takes the equal run
    // starting at (i, j), then adds the best result of skipping a character in both texts, in the
    // first or in the second. Each call raises i + j, so the recursion ends.
    std::uint32_t M(std::size_t i, std::size_t j) {
        const std::size_t key = i * (l2_ + 1) + j;
        if (!memo_.empty() && memo_[key] >= 0) return static_cast<std::uint32_t>(memo_[key]);
        std::uint32_t c = 0;
        std::size_t a = i, b = j;
        while (s1_[a - 1] == s2_[b - 1]) {
            ++c;
            // Leaving before the advance keeps a and b on the last matched pair, so a character at
            // the end of one text can match again. For "a" and "aa", M(1, 1) counts 1, moves to
            // M(1, 2), counts 1 more and returns 2.
            if (a >= l1_ || b >= l2_) break;
            ++a;
            ++b;
        }
        std::uint32_t best = 0;
        // The bounds tests keep the arguments of the next call inside both texts; at the last pair
        // of both, best stays 0.
        if (a < l1_ && b < l2_) best = std::max(best, M(a + 1, b + 1));
        if (a < l1_) best = std::max(best, M(a + 1, b));
        if (b < l2_) best = std::max(best, M(a, b + 1));
        if (!memo_.empty()) memo_[key] = c + best;
        return c + best;
    }

private:
    // These are views, so the caller's strings must outlive the object.
    std::string_view s1_, s2_;
    std::size_t l1_, l2_;
    std::vector<long> memo_;
};

// Lengths run from 0 to maxLen inclusive, so empty texts do occur. The alphabet must not be empty,
// or size() - 1 wraps. Distributions may differ between standard libraries, so a seed repeats the
// same texts only with the same library.
std::string RandomText(std::mt19937& rng, std::size_t maxLen, const std::string& alphabet) {
    std::uniform_int_distribution<std::size_t> len(0, maxLen), pick(0, alphabet.size() - 1);
    std::string s(len(rng), ' ');
    for (char& c : s)
        c = alphabet[pick(rng)];
    return s;
}

// ---- Case folding

TEST(CompareCaseFold, AgreesWithUnicodeLowerCase) {
    // The locale is passed to each call explicitly, which leaves the process locale alone.
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!utf8) GTEST_SKIP() << "no C.UTF-8 locale";
    for (int b = 0; b < 256; ++b) {
        const char32_t u = bq::Cp1251ToUnicode(static_cast<unsigned char>(b));
        const int lower =
            bq::UnicodeToCp1251(static_cast<char32_t>(towlower_l(static_cast<wint_t>(u), utf8)));
        // UnicodeToCp1251 gives -1 when the lower-case letter has no byte; such a byte must fold
        // to itself.
        const int expected = lower >= 0 ? lower : b;
        EXPECT_EQ(bq::FoldCase(static_cast<unsigned char>(b)), expected) << "byte " << b;
        const int upper =
            bq::UnicodeToCp1251(static_cast<char32_t>(towupper_l(static_cast<wint_t>(u), utf8)));
        // Some capitals have no byte either, such as that of the micro sign, a Greek letter. Where
        // there is one, both cases must fold to the same byte.
        if (upper >= 0) {
            EXPECT_EQ(bq::FoldCase(static_cast<unsigned char>(upper)),
                      bq::FoldCase(static_cast<unsigned char>(b)))
                << "byte " << b;
        }
    }
    freelocale(utf8);
}

// ---- The phrase measure

TEST(ComparePhrase, MatchCountIgnoresLetterCaseOnly) {
    const std::string crlf = "\r\n";
    bq::PhraseCounts c = bq::PhraseMatchCount("abc" + crlf, "xyz" + crlf, 1);
    EXPECT_EQ(c.found, 2u); // CR and LF
    EXPECT_EQ(c.tried, 5u);
    // In Windows-1251 the first text is 10 bytes, so length 10 makes it a single phrase. In UTF-8
    // it would take 18.
    c = bq::PhraseMatchCount(Utf8ToCp1251("ПРИВЕТ, Ёж"), Utf8ToCp1251("да привет, ёж!"), 10);
    EXPECT_EQ(c.found, 1u);
    EXPECT_EQ(c.tried, 1u);
    c = bq::PhraseMatchCount(Utf8ToCp1251("ёж"), Utf8ToCp1251("еж"), 2); // Ё is not Е
    EXPECT_EQ(c.found, 0u);
    EXPECT_EQ(c.tried, 1u);
    c = bq::PhraseMatchCount("ab", "abc", 3); // shorter than the phrase: nothing tried
    EXPECT_EQ(c.tried, 0u);
    c = bq::PhraseMatchCount("abc", "ab", 3); // tried, but B is too short to hold it
    EXPECT_EQ(c.found, 0u);
    EXPECT_EQ(c.tried, 1u);
    c = bq::PhraseMatchCount("abc", "abc", 0);
    EXPECT_EQ(c.tried, 0u);
}

TEST(ComparePhrase, KnownValues) {
    // Each text has 5 + 4 + 3 = 12 phrases of lengths 1 to 3. CR, LF and the pair CR LF are
    // shared, 3 in each direction.
    EXPECT_EQ(bq::PhraseSimilarity(3, "abc\r\n", "xyz\r\n"), 25); // 6 of 24 phrases
    EXPECT_EQ(bq::PhraseSimilarity(3, "same text\r\n", "same text\r\n"), 100);
    // Both texts have 11 bytes, so lengths 12 to 15 try nothing and do not lower the result.
    EXPECT_EQ(bq::PhraseSimilarity(15, "Same Text\r\n", "sAME tEXT\r\n"), 100);
    EXPECT_EQ(bq::PhraseSimilarity(0, "abc", "abc"), 0);
    EXPECT_EQ(bq::PhraseSimilarity(-2, "abc", "abc"), 0);
    EXPECT_EQ(bq::PhraseSimilarity(3, "", "abc"), 0);
    EXPECT_EQ(bq::PhraseSimilarity(3, "abc", ""), 0);
}

TEST(ComparePhrase, EqualsTheLiteralMeasureOnRandomTexts) {
    std::mt19937 rng(20240611);
    const std::string alphabet = Utf8ToCp1251("aAbB аАбБёЁе\r\n.");
    for (int round = 0; round < 400; ++round) {
        const std::string a = RandomText(rng, 60, alphabet), b = RandomText(rng, 60, alphabet);
        const int maxLength = 1 + round % 7;
        ASSERT_EQ(bq::PhraseSimilarity(maxLength, a, b), LiteralPhraseSimilarity(maxLength, a, b))
            << "round " << round;
        // The cycles of 7 and 4 share no factor, so the rounds go through all 28 pairs of
        // maxLength and n.
        const int n = 1 + round % 4;
        // Truncated percentages can hide a wrong count, as 1 of 3 and 33 of 100 both give 33, so
        // the raw counts are compared as well.
        const Counts16 literal = LiteralPhraseMatchCount(a, b, n);
        const bq::PhraseCounts fast = bq::PhraseMatchCount(a, b, n);
        ASSERT_EQ(fast.found, literal.found) << "round " << round;
        ASSERT_EQ(fast.tried, literal.tried) << "round " << round;
    }
}

TEST(ComparePhrase, EqualsTheLiteralMeasureOnLongerTexts) {
    // Longer phrases of a wider alphabet: texts that share some words.
    std::mt19937 rng(7);
    const std::vector<std::string> words = {Utf8ToCp1251("мама"),
                                            Utf8ToCp1251("Мыла"),
                                            Utf8ToCp1251("раму"),
                                            "the",
                                            "quick",
                                            Utf8ToCp1251("ёлка"),
                                            "\r\n",
                                            ", "};
    // A space follows about two words in three, so phrases also cross words that run together.
    auto text = [&](int count) {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += words[rng() % words.size()] + (rng() % 3 ? " " : "");
        return s;
    };
    for (int round = 0; round < 20; ++round) {
        // A word with its space takes at most 6 bytes, so the pair has at most 600 bytes and 15
        // lengths try at most 9000 phrases, well within the oracle's 16-bit counters.
        const std::string a = text(40), b = text(60);
        for (int len : {3, 9, 15})
            ASSERT_EQ(bq::PhraseSimilarity(len, a, b), LiteralPhraseSimilarity(len, a, b))
                << round << " " << len;
    }
}

TEST(ComparePhrase, CountsPastSixteenBitsStayExact) {
    // 80001 phrases are tried: 16-bit counters would wrap to 14465 and give 276%.
    const std::string a(40000, 'a'), b = std::string(40000, 'b') + "a";
    // All 40000 letters of a are found in b, but only 1 of the 40001 letters of b is in a: 4000100
    // / 80001 truncates to 50.
    EXPECT_EQ(bq::PhraseSimilarity(1, a, b), 50);
    const bq::PhraseCounts c = bq::PhraseMatchCount(b, a, 1);
    EXPECT_EQ(c.found, 1u);
    EXPECT_EQ(c.tried, 40001u);
}

// ---- The run measure

TEST(CompareRun, KnownValues) {
    EXPECT_EQ(bq::RunSimilarityPercent("xyz\r\n", "abc\r\n"), 40); // the shared final CR LF
    EXPECT_DOUBLE_EQ(bq::RunSimilarity("xyz\r\n", "abc\r\n"), 0.4);
    EXPECT_DOUBLE_EQ(bq::RunSimilarity("same\r\n", "same\r\n"), 1.0);
    EXPECT_EQ(bq::RunSimilarityPercent("same\r\n", "same\r\n"), 100);
    // The last character of "a" is matched again against the rest of "aa".
    EXPECT_EQ(bq::MaxRunMatch("a", "aa"), 2u);
    // The measure is twice the match count over the summed lengths, here 2 * 2 / (1 + 2), so
    // matching a character again can take it past 1.
    EXPECT_DOUBLE_EQ(bq::RunSimilarity("a", "aa"), 4.0 / 3.0);
    EXPECT_EQ(bq::RunSimilarityPercent("a", "aa"), 133);
    // Bytes are compared exactly: no case folding here.
    EXPECT_EQ(bq::MaxRunMatch("A", "a"), 0u);
    EXPECT_EQ(bq::MaxRunMatch("", "abc"), 0u);
    // The summed length is zero here, and the result must be 0 rather than the NaN of 0 / 0.
    EXPECT_EQ(bq::RunSimilarity("", ""), 0.0);
}

TEST(CompareRun, PercentIsTruncatedExactly) {
    // 2 * 29 / 200 is 0.29, whose double times 100 is 28.999999999999996.
    const std::string s1 = std::string(29, 'a') + std::string(71, 'x');
    const std::string s2 = std::string(29, 'a') + std::string(71, 'y');
    ASSERT_EQ(bq::MaxRunMatch(s1, s2), 29u);
    // In integers this is 5800 / 200, exactly 29; truncating the double product would give 28.
    EXPECT_EQ(bq::RunSimilarityPercent(s1, s2), 29);
}

TEST(CompareRun, TableEqualsThePlainRecursionEverywhere) {
    // Every pair of texts over {a, b} of 1 to 5 characters, every cell.
    std::vector<std::string> texts;
    for (int len = 1; len <= 5; ++len)
        for (int bits = 0; bits < (1 << len); ++bits) {
            // Bit k picks character k, so length 3 with bits 5 gives "bab". The lengths add up to
            // 2 + 4 + 8 + 16 + 32 = 62 texts.
            std::string s;
            for (int k = 0; k < len; ++k)
                s += (bits >> k) & 1 ? 'b' : 'a';
            texts.push_back(s);
        }
    for (const auto& s1 : texts)
        for (const auto& s2 : texts) {
            const bq::RunMatchTable table(s1, s2);
            // Without the memo the recursion is exponential, which is affordable only for texts
            // this short.
            LiteralRunMatch literal(s1, s2, false);
            for (std::size_t i = 1; i <= s1.size(); ++i)
                for (std::size_t j = 1; j <= s2.size(); ++j)
                    ASSERT_EQ(table.MaxRunMatch(i, j), literal.M(i, j)) << s1 << " " << s2 << " " << i << j;
            // The result for the whole texts is the cell where both start, (1, 1).
            ASSERT_EQ(bq::MaxRunMatch(s1, s2), literal.M(1, 1));
        }
}

TEST(CompareRun, EqualsTheMemoisedRecursionOnRandomTexts) {
    std::mt19937 rng(99);
    const std::string alphabet = Utf8ToCp1251("abc аб\r\n");
    for (int round = 0; round < 60; ++round) {
        // Up to 255 characters, and past it, where the same rule goes on.
        const std::size_t maxLen = round < 40 ? 255 : 700;
        std::string s1 = RandomText(rng, maxLen, alphabet), s2 = RandomText(rng, maxLen, alphabet);
        // The recursion reads position 1 of both texts at once, so neither may be empty.
        if (s1.empty()) s1 = "a";
        if (s2.empty()) s2 = "b";
        LiteralRunMatch literal(s1, s2, true);
        ASSERT_EQ(bq::MaxRunMatch(s1, s2), literal.M(1, 1)) << "round " << round;
        // Checking cells is slower, so only every tenth round does it, on a sample of them. Rounds
        // 40 and 50 cover the longer texts.
        if (round % 10 == 0) {
            const bq::RunMatchTable table(s1, s2);
            for (std::size_t i = 1; i <= s1.size(); i += 7)
                for (std::size_t j = 1; j <= s2.size(); j += 5)
                    ASSERT_EQ(table.MaxRunMatch(i, j), literal.M(i, j));
        }
    }
    // Positions are 1-based: "ab" has rows 1 and 2, so both 3 and 0 are out of range.
    EXPECT_THROW(bq::RunMatchTable("ab", "c").MaxRunMatch(3, 1), std::out_of_range);
    EXPECT_THROW(bq::RunMatchTable("ab", "c").MaxRunMatch(0, 1), std::out_of_range);
}

TEST(CompareRun, CountsLikeTheRowByRowTable) {
    // Lengths around the 64-bit words and the strips of the fast count, texts
    // of two letters (long runs) and of any byte, equal texts and one-character ones.
    std::mt19937 rng(1026);
    // Kind 0 draws from two letters, 1 from all byte values, NUL included, and 2 from six
    // characters with CR and LF among them.
    auto text = [&](std::size_t len, int kind) {
        std::string s(len, 'a');
        for (char& c : s)
            c = kind == 0 ? "ab"[rng() % 2] : kind == 1 ? static_cast<char>(rng() % 256) : "abc \r\n"[rng() % 6];
        return s;
    };
    const std::vector<std::size_t> lengths = {1, 2, 63, 64, 65, 66, 127, 128, 129, 200, 1000};
    for (std::size_t l1 : lengths) {
        for (std::size_t l2 : {std::size_t(1), std::size_t(3), std::size_t(70), std::size_t(300), l1}) {
            const int kind = static_cast<int>(rng() % 3);
            const std::string s1 = text(l1, kind), s2 = text(l2, kind);
            const std::uint64_t table = bq::RowByRowRunMatch(s1, s2);
            ASSERT_EQ(bq::MaxRunMatch(s1, s2), table) << l1 << " x " << l2 << " kind " << kind;
            // The rule treats both texts alike, so swapping them must not change the count, though
            // it swaps rows and columns.
            ASSERT_EQ(bq::MaxRunMatch(s2, s1), table) << l2 << " x " << l1;
        }
        // Equal texts form one run from the first pair to the last.
        const std::string same = text(l1, 2);
        ASSERT_EQ(bq::MaxRunMatch(same, same), bq::RowByRowRunMatch(same, same)) << l1;
    }
    // Both texts longer than one strip of bit vectors.
    const std::string long1 = text(16450, 0), long2 = text(16500, 0);
    ASSERT_EQ(bq::MaxRunMatch(long1, long2), bq::RowByRowRunMatch(long1, long2));
    for (int round = 0; round < 300; ++round) {
        const std::string s1 = text(1 + rng() % 200, round % 3), s2 = text(1 + rng() % 200, round % 3);
        ASSERT_EQ(bq::MaxRunMatch(s1, s2), bq::RowByRowRunMatch(s1, s2)) << "round " << round;
    }
}

TEST(CompareRun, ProgressReportsAndStopsWithoutChangingTheResult) {
    std::mt19937 rng(7);
    const std::string alphabet = "abc \r\n";
    struct Shape {
        std::size_t l1, l2;
    };
    // Many rows per report, and rows longer than one report's share.
    for (const Shape shape : {Shape{200000, 50}, Shape{4, 4200000}}) {
        std::string s1(shape.l1, 'a'), s2(shape.l2, 'a');
        for (char& c : s1)
            c = alphabet[rng() % alphabet.size()];
        for (char& c : s2)
            c = alphabet[rng() % alphabet.size()];
        // The cast comes before the product so that it is computed in 64 bits.
        const std::uint64_t total = static_cast<std::uint64_t>(shape.l1) * shape.l2;

        std::vector<std::uint64_t> reports;
        // Returning true lets the count go on. The total must be the same in each report, while
        // the done value may repeat but not fall.
        const auto counted = bq::MaxRunMatch(s1, s2, [&](std::uint64_t done, std::uint64_t all) {
            EXPECT_EQ(all, total);
            reports.push_back(done);
            return true;
        });
        ASSERT_TRUE(counted.has_value());
        EXPECT_EQ(*counted, bq::MaxRunMatch(s1, s2)) << shape.l1;
        ASSERT_GE(reports.size(), 3u);
        EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
        EXPECT_LT(reports.front(), total);
        EXPECT_EQ(reports.back(), total);

        int calls = 0;
        // The first report returns true and the second false. The check above for at least three
        // reports ensures that there is a second one to stop at.
        const auto stopped = bq::MaxRunMatch(s1, s2, [&](std::uint64_t, std::uint64_t) { return ++calls < 2; });
        EXPECT_FALSE(stopped.has_value());
        EXPECT_EQ(calls, 2); // nothing more is counted or reported after the stop
        EXPECT_FALSE(bq::RunSimilarityPercent(s1, s2, [](std::uint64_t, std::uint64_t) { return false; }));
    }
    // Empty texts need no work and report nothing.
    bool called = false;
    // The optional must hold 0, not be empty: an empty text is a finished count, not a stopped
    // one.
    EXPECT_EQ(bq::MaxRunMatch("", "abc", [&](std::uint64_t, std::uint64_t) { return called = true; }), 0u);
    EXPECT_FALSE(called);
}

// ---- The split view and the commands

TEST(CompareCommands, SplitItemsActAsOneRadioGroupThatCanBeCleared) {
    using M = bq::SplitMode;
    EXPECT_EQ(bq::ClickSplitItem(M::Off, M::Normal), M::Normal);
    EXPECT_EQ(bq::ClickSplitItem(M::Off, M::Compare), M::Compare);
    EXPECT_EQ(bq::ClickSplitItem(M::Normal, M::Compare), M::Compare);
    EXPECT_EQ(bq::ClickSplitItem(M::Compare, M::Normal), M::Normal);
    // Clicking the item that is already on switches the split off; a click on the other item
    // switches straight over.
    EXPECT_EQ(bq::ClickSplitItem(M::Normal, M::Normal), M::Off);
    EXPECT_EQ(bq::ClickSplitItem(M::Compare, M::Compare), M::Off);
    EXPECT_TRUE(bq::MirrorsEdits(M::Normal));
    EXPECT_FALSE(bq::MirrorsEdits(M::Compare));
    EXPECT_TRUE(bq::ComparesPanes(M::Compare));
    EXPECT_FALSE(bq::ComparesPanes(M::Off));
    // A small height bottoms out at 1 instead of reaching zero or below.
    EXPECT_EQ(bq::SecondPaneHeight(600), 260);
    EXPECT_EQ(bq::SecondPaneHeight(50), 1);
}

TEST(CompareCommands, Messages) {
    using M = bq::SplitMode;
    const std::string splitMessage =
        "Для сравнения текста редактор должен быть в режиме \"Split для сравнения текста\"!";
    // The mode is tested before the texts: equal or even empty texts still give this message
    // outside Compare mode.
    for (M mode : {M::Off, M::Normal}) {
        EXPECT_EQ(Cp1251ToUtf8(bq::CompareCommand1(mode, "a", "a", 3, 40)), splitMessage);
        EXPECT_EQ(Cp1251ToUtf8(bq::CompareCommand2(mode, "a", "a").value()), splitMessage);
        EXPECT_EQ(Cp1251ToUtf8(bq::CompareCommand2(mode, "", "").value()), splitMessage);
    }
    const std::string second = "xyz\r\n", main = "abc\r\n";
    EXPECT_EQ(Cp1251ToUtf8(bq::CompareCommand1(M::Compare, second, main, 3, 40)),
              "Эквивалентность текста: 25%");
    // The threshold is compared strictly.
    EXPECT_EQ(Cp1251ToUtf8(bq::CompareCommand1(M::Compare, second, main, 3, 25)),
              "Эквивалентность текста: 25%");
    EXPECT_EQ(Cp1251ToUtf8(bq::CompareCommand1(M::Compare, second, main, 3, 24)),
              "Найдено. Эквивалентность текста: 25%");
    EXPECT_EQ(Cp1251ToUtf8(bq::CompareCommand1(M::Compare, main, main, bq::kDefaultRelevLen,
                                               bq::kDefaultRelevCompare)),
              "Найдено. Эквивалентность текста: 100%");
    // The same pair that gave 25% by phrases gives 40% here, as this command uses the run measure:
    // 2 * 2 / 10.
    EXPECT_EQ(Cp1251ToUtf8(bq::CompareCommand2(M::Compare, second, main).value()),
              "Эквивалентность текста: 40%");
    // This command takes no threshold, so even a full match has no "Найдено." in front.
    EXPECT_EQ(Cp1251ToUtf8(bq::CompareCommand2(M::Compare, main, main).value()),
              "Эквивалентность текста: 100%");
    // In Compare mode one empty text is enough for no message at all.
    EXPECT_FALSE(bq::CompareCommand2(M::Compare, "", "").has_value());
    EXPECT_FALSE(bq::CompareCommand2(M::Compare, "", main).has_value());
    EXPECT_FALSE(bq::CompareCommand2(M::Compare, main, "").has_value());
}

} // namespace
