/*
 * Checks the string helpers of TStringCollection against small literal cases and, for the deletion
 * rule, against a slow reference written here. Inputs with Cyrillic go through W into one-byte
 * Windows-1251 before the call, and U turns results back so that they compare with UTF-8 literals.
 * Offsets and sort order are therefore those of single bytes, not of UTF-8 sequences. The tests
 * share no state and can run in any order.
 */
#include "core/textops/StringCollection.h"
#include "core/codec/Cp1251.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include "support/Cp1251Text.h"

using namespace bq;

namespace {
using bqtest::U;
using bqtest::W;

TEST(StringCollection, CollapseChar) {
    // A run at either end of the string vanishes, and a run inside shrinks to one. Only the ends
    // of the whole string count: the space before the last CR LF stays, and the two after the
    // first CR LF become one.
    const std::pair<const char*, const char*> cases[] = {
        {"  a   b", "a b"}, {"a  ", "a"},   {"   ", ""},
        {"", ""},           {"a b", "a b"}, {" a\r\n  b \r\n", "a\r\n b \r\n"},
        {"\t a", "\t a"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TStringCollection::CollapseChar(in, ' '), out) << in;
    EXPECT_EQ(TStringCollection::CollapseChar("xxaxxxbx", 'x'), "axb");
}

TEST(StringCollection, SortAndReverseByUnsignedBytes) {
    TStringCollection coll; // one stateless instance, as the program keeps it
    EXPECT_EQ(coll.SortChars("bca"), "abc");
    EXPECT_EQ(coll.SortCharsDescending("bca"), "cba");
    EXPECT_EQ(coll.ReverseChars("abc"), "cba");
    // Control characters and space first, Latin before Cyrillic, ё before а, я last.
    EXPECT_EQ(U(coll.SortChars(W("яaё \tаZ"))), "\t Zaёая");
    // In Windows-1251 Z is 5A, Latin a 61, ё B8, а E0 and я FF, which is why ё stands apart from
    // the other Cyrillic letters.
    EXPECT_EQ(U(coll.SortCharsDescending(W("яaё \tаZ"))), "яаёaZ \t");
    for (const char* s : {"", "x"}) {
        EXPECT_EQ(coll.SortChars(s), s);
        EXPECT_EQ(coll.SortCharsDescending(s), s);
        EXPECT_EQ(coll.ReverseChars(s), s);
    }
    // The length 4 is needed because the literal holds a NUL, at which a plain C string would end
    // after one byte. Compared as signed chars, 80 and FF would sort before 00.
    const std::string bytes("\xFF\x00\x80\x7F", 4);
    EXPECT_EQ(coll.SortChars(bytes), std::string("\x00\x7F\x80\xFF", 4));
    EXPECT_EQ(coll.ReverseChars(bytes), std::string("\x7F\x80\x00\xFF", 4));
}

// The rule as stated: delete the first occurrence again and again.
std::string NaiveDeleteRepeated(std::string text, const std::string& s) {
    // An empty string is found at 0 and erasing it changes nothing, so without this return the
    // loop would not end.
    if (s.empty()) return text;
    // The search restarts at 0 after each erase, so it sees matches formed by the join: "aabb"
    // loses "ab" at 1, becomes "ab", then "".
    for (std::size_t at; (at = text.find(s)) != std::string::npos;)
        text.erase(at, s.size());
    return text;
}

TEST(StringCollection, DeleteRepeated) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"aabb", "ab", ""}, {"xaabby", "ab", "xy"}, {"abab", "ab", ""}, {"ababa", "aba", "ba"},
        {"abc", "", "abc"}, {"", "ab", ""},         {"AB", "ab", "AB"}, {"aaa", "aa", "a"},
    };
    for (const auto& [text, s, out] : cases)
        EXPECT_EQ(TStringCollection::DeleteRepeated(text, s), out) << text;

    // Against the stated rule on many small texts over a tiny alphabet, where
    // overlapping and nested occurrences are frequent.
    std::mt19937 rng(7);
    for (int n = 0; n < 4000; ++n) {
        // Texts have 0 to 15 letters and the deleted string 1 to 4, so it can be longer than the
        // text.
        std::string text, s;
        const int len = rng() % 16, slen = 1 + rng() % 4;
        for (int i = 0; i < len; ++i)
            text += "ab"[rng() % 2];
        for (int i = 0; i < slen; ++i)
            s += "ab"[rng() % 2];
        ASSERT_EQ(TStringCollection::DeleteRepeated(text, s), NaiveDeleteRepeated(text, s))
            << "text " << text << " s " << s;
    }
}

TEST(StringCollection, DeleteRepeatedIsFastOnNestedInput) {
    // "a" * n + "b" * n collapses completely and would take quadratic time if
    // every deletion rescanned the text.
    const std::size_t n = 200000;
    const std::string text = std::string(n, 'a') + std::string(n, 'b');
    EXPECT_EQ(TStringCollection::DeleteRepeated(text, "ab"), "");
    // Each b completes one match with the 1000 a's before it. The 99 b's thus remove 99000 a's and
    // leave 1000.
    const std::string s = std::string(1000, 'a') + "b";
    EXPECT_EQ(TStringCollection::DeleteRepeated(std::string(100000, 'a') + std::string(99, 'b'), s),
              std::string(100000 - 99000, 'a'));
}

TEST(StringCollection, FindUnderEachCaseRule) {
    const std::string text = W("Ёлка, ЁЛКА, ёлка; Abc abc; ІЇ іЇ");
    using C = CaseRule;
    // Each letter is one byte: the three spellings start at 0, 6 and 12, "Abc" at 18 and "ІЇ" at
    // 27.
    EXPECT_EQ(TStringCollection::Find(text, W("ёлка")), 12u);
    EXPECT_EQ(TStringCollection::Find(text, W("ёлка"), 0, C::IgnoreSystem), 0u);
    EXPECT_EQ(TStringCollection::Find(text, W("ёлка"), 1, C::IgnoreSystem), 6u);
    EXPECT_EQ(TStringCollection::Find(text, W("ёлка"), 0, C::IgnoreAscii), 12u) << "Cyrillic does not fold";
    EXPECT_EQ(TStringCollection::Find(text, "ABC", 0, C::IgnoreAscii), 18u);
    EXPECT_EQ(TStringCollection::Find(text, W("ії"), 0, C::IgnoreSystem), 27u);
    EXPECT_EQ(TStringCollection::Find(text, W("ії"), 0, C::IgnoreAscii), std::string::npos);
    EXPECT_EQ(TStringCollection::Find(text, "zzz", 0, C::IgnoreSystem), std::string::npos);
    // A start beyond the end is answered with npos, as for a text without a match.
    EXPECT_EQ(TStringCollection::Find(text, "a", text.size() + 1, C::IgnoreSystem), std::string::npos);
}

TEST(StringCollection, ReplaceAllInOnePass) {
    using C = CaseRule;
    // The replacement contains the searched letter, so rescanning the output would go on for ever.
    // Both а and А become "аа".
    EXPECT_EQ(U(TStringCollection::ReplaceAll(W("аА\r\nба"), W("а"), W("аа"), C::IgnoreSystem)),
              "аааа\r\nбаа");
    // The match at 0 gives "a" and the leftover "a" is copied, where DeleteRepeated would look
    // again at the joined text.
    EXPECT_EQ(TStringCollection::ReplaceAll("aaa", "aa", "a"), "aa") << "non-overlapping, no rescan";
    EXPECT_EQ(TStringCollection::ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(TStringCollection::ReplaceAll("&Copy &COPY &copy;", "&copy", "(c)", C::IgnoreAscii),
              "(c) (c) (c);");
    EXPECT_EQ(TStringCollection::ReplaceAll("Abc", "abc", "x"), "Abc");
    EXPECT_EQ(U(TStringCollection::ReplaceAll(W("Ёж ёж"), W("ЁЖ"), "-", C::IgnoreAscii)), "Ёж ёж");
}

} // namespace
