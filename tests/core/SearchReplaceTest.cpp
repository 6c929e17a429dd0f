/*
 * Checks what SearchReplace reports for a text, a needle, option flags and a selection: the number
 * of matches, the edit and the selection afterwards. The table tests write text and selection as
 * one marked string; Parse splits it, Check runs the search and applies the edit, and Show puts
 * the marks back for comparison with the expected string. Texts with unusual bytes are tested
 * directly. The last test compares the search with a slow scan over random texts made from a fixed
 * seed.
 */
#include "core/find/SearchReplace.h"

#include "core/codec/Cp1251.h"
#include "core/compare/CaseFold.h"
#include "core/find/WordChars.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace bq;

namespace {

// Texts are written in UTF-8 with '^' for the selection's anchor and '|' for the caret
// (a lone '|' is a caret without a selection).
struct Marked {
    std::string text; // Windows-1251
    EditorSelection selection;
};

// The text is converted before the marks are looked for, so offsets count Windows-1251 bytes, one
// per letter, not UTF-8 bytes. A mark's offset is the length of the text kept so far: "foo ^bar
// foo| foo" gives anchor 4 and caret 11. Each string needs a '|', or the caret would stay npos.
Marked Parse(const std::string& utf8) {
    Marked m;
    std::string text = Utf8ToCp1251(utf8);
    size_t anchor = std::string::npos, caret = std::string::npos;
    for (char c : text) {
        if (c == '^')
            anchor = m.text.size();
        else if (c == '|')
            caret = m.text.size();
        else
            m.text += c;
    }
    m.selection.caret = caret;
    m.selection.anchor = anchor == std::string::npos ? caret : anchor;
    return m;
}

// The reverse of Parse. The offsets must belong to the very text passed in, so after a replacement
// that is the edited one.
std::string Show(const std::string& text, EditorSelection s) {
    std::string out;
    // Runs one step past the last byte, so that a mark at the end of the text is written too; an
    // empty text gives "|".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == s.anchor && s.anchor != s.caret) out += '^';
        if (i == s.caret) out += '|';
        if (i < text.size()) out += text[i];
    }
    return Cp1251ToUtf8(out);
}

constexpr SearchOptions kCase = kSearchMatchCase, kWord = kSearchWholeWord, kBack = kSearchBackwards,
                        kSel = kSearchSelectedOnly, kOne = kSearchReplace, kAll = kSearchReplaceAll;

struct Case {
    const char* before;
    const char* find;
    SearchOptions options;
    // 0 or 1 for a plain search or a single replacement; for replace all, the number of matches
    // replaced.
    size_t count;
    const char* after; // text and selection afterwards
    const char* replacement = "X";
};

void Check(const Case& c) {
    Marked m = Parse(c.before);
    const std::string find = Utf8ToCp1251(c.find), replacement = Utf8ToCp1251(c.replacement);
    SearchResult r = SearchReplace(m.text, SearchRequest{find, replacement, c.options, m.selection});
    EXPECT_EQ(r.count, c.count) << c.before << " / " << c.find;
    // The result's selection is in offsets of the edited text: replacing the selected match in "a
    // ^foo| foo" leaves the caret at 3, right after the X, not at 5.
    EXPECT_EQ(Show(ApplySearchEdit(m.text, r), r.selection), c.after) << c.before << " / " << c.find;
}

// A match found forwards is selected with the caret at its end, backwards with the caret at its
// start, so the same search run again moves on past it. In "foo bar |foo^" the caret is at 8;
// searching backwards takes matches that end at or before 8 and finds the one at 0.
TEST(SearchTest, FindsFromTheCaretWithoutWrappingAround) {
    const Case cases[] = {
        {"|foo bar foo", "foo", kWord, 1, "^foo| bar foo"},
        {"foo| bar foo", "foo", kWord, 1, "foo bar ^foo|"},
        {"foo bar foo|", "foo", kWord, 0, "foo bar foo|"}, // earlier matches are not found again
        {"foo bar f|oo", "foo", 0, 0, "foo bar f|oo"},
        {"|foo", "", 0, 0, "|foo"}, // an empty search finds nothing
        {"foo bar foo|", "foo", kBack, 1, "foo bar |foo^"},
        {"foo bar |foo^", "foo", kBack, 1, "|foo^ bar foo"},
        {"|foo bar", "foo", kBack, 0, "|foo bar"},
        {"fo|o", "foo", kBack, 0, "fo|o"},       // a match must end before the caret
        {"^foo| bar", "foo", 0, 0, "^foo| bar"}, // from the caret: the selection itself is behind it
        {"|aaa", "aa", 0, 1, "^aa|a"},
        {"aaa|", "aa", kBack, 1, "a|aa^"},
        // Only inside a selection when there is one; ignored when there is none.
        {"foo ^bar foo| foo", "foo", kSel, 1, "foo bar ^foo| foo"},
        {"foo ^bar| foo", "foo", kSel, 0, "foo ^bar| foo"},
        {"foo ^bar foo foo|", "foo", kSel | kBack, 1, "foo bar foo |foo^"},
        {"bar |foo", "foo", kSel, 1, "bar ^foo|"},
    };
    for (const Case& c : cases)
        Check(c);
}

// Many whole-word cases put a near miss before the real word, as in "скот кот", so a search that
// overlooks a neighbouring letter stops too early and fails the case.
TEST(SearchTest, LetterCaseAndWholeWordsKnowCyrillic) {
    const Case cases[] = {
        {"|Ёлка и ёлка", "ёлка", 0, 1, "^Ёлка| и ёлка"},
        {"|Ёлка и ёлка", "ёлка", kCase, 1, "Ёлка и ^ёлка|"},
        {"|ПРИВЕТ", "привет", 0, 1, "^ПРИВЕТ|"},
        {"|ЇЖАК їжак", "їжак", kCase, 1, "ЇЖАК ^їжак|"},
        {"|Їжак", "їжак", 0, 1, "^Їжак|"},
        // Whole words: letters (Cyrillic too), digits and the underscore join a word.
        {"|foobar foo", "foo", kWord, 1, "foobar ^foo|"},
        {"|foobar", "foo", 0, 1, "^foo|bar"},
        {"|скот кот", "кот", kWord, 1, "скот ^кот|"},
        {"|котёнок кот", "кот", kWord, 1, "котёнок ^кот|"},
        {"|кот1 2кот кот", "кот", kWord, 1, "кот1 2кот ^кот|"},
        {"|_кот кот_ кот", "кот", kWord, 1, "_кот кот_ ^кот|"},
        {"|КОТЯ кот", "кот", kWord, 1, "КОТЯ ^кот|"},
        {"|Ўкот кот", "кот", kWord, 1, "Ўкот ^кот|"},
        // Signs are boundaries.
        {"|«кот»", "кот", kWord, 1, "«^кот|»"},
        {"|—кот—", "кот", kWord, 1, "—^кот|—"},
        {"|№кот№", "кот", kWord, 1, "№^кот|№"},
        {"|\"кот\".", "кот", kWord, 1, "\"^кот|\"."},
        {"|кот", "кот", kWord, 1, "^кот|"},
        {"кот скот кот|", "кот", kWord | kBack, 1, "кот скот |кот^"},
        {"кот скот |кот^", "кот", kWord | kBack, 1, "|кот^ скот кот"},
    };
    for (const Case& c : cases)
        Check(c);
}

// With the selected-only option a selection confines the replacement to itself; without a
// selection the next match from the caret is taken. The caret lands after the inserted text with
// nothing selected, and when nothing is found both text and selection stay as they were.
TEST(ReplaceTest, OneReplacementTakesTheSelectedMatchOrTheNextOne) {
    const Case cases[] = {
        {"a ^foo| foo", "foo", kOne | kSel, 1, "a X| foo"},
        {"a |foo foo", "foo", kOne | kSel, 1, "a X| foo"},
        {"^bar| foo", "foo", kOne | kSel, 0, "^bar| foo"}, // the selection holds none
        {"foo |bar", "foo", kOne | kSel, 0, "foo |bar"},
        {"|Кот кот", "кот", kOne | kSel, 1, "Собака| кот", "Собака"},
        {"|foo foo", "foo", kOne, 1, "| foo", ""},
    };
    for (const Case& c : cases)
        Check(c);
}

// The direction decides which of two overlapping matches goes: with "aa" in "aaa", forwards takes
// bytes 0 and 1 and leaves "Xa", backwards takes 1 and 2 and leaves "aX". Forwards the caret ends
// after the last replacement, backwards before the leftmost one.
TEST(ReplaceTest, ReplaceAllGoesFromTheSelectionToTheEndInOneEdit) {
    const Case cases[] = {
        {"foo |foo foo", "foo", kAll, 2, "foo X X|"},  // matches before the caret stay
        {"foo ^foo| foo", "foo", kAll, 2, "foo X X|"}, // the selected match is replaced too
        {"foo |foo^ foo", "foo", kAll, 2, "foo X X|"},
        {"foo foo| foo", "foo", kAll | kBack, 2, "|X X foo"},
        {"foo ^foo| foo", "foo", kAll | kBack, 2, "|X X foo"},
        {"|a a a", "a", kAll, 3, "aa aa aa|", "aa"}, // replacements are not searched again
        {"|aaa", "a", kAll | kCase, 3, "aaaaaa|", "aa"},
        {"aaa|", "a", kAll | kBack, 3, "|aaaaaa", "aa"},
        {"|aaa", "aa", kAll, 1, "X|a"},
        {"aaa|", "aa", kAll | kBack, 1, "a|X"},
        {"|a_a a", "a", kAll | kWord, 1, "a_a X|"},
        {"|Ё ё е", "ё", kAll, 2, "X X| е"},
        {"|Ё ё е", "ё", kAll | kCase, 1, "Ё X| е"},
        {"|--", "-", kAll | kWord, 2, "XX|"}, // boundaries are those of the original text
        {"foo ^foo foo| foo", "foo", kAll | kSel, 2, "foo X X| foo"},
        {"|bar", "foo", kAll, 0, "|bar"},
        {"|кот, Кот, КОТ", "кот", kAll | kWord, 3, "пёс, пёс, пёс|", "пёс"},
        {"|ab", "ab", kAll, 1, "|", ""},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(SearchTest, AnyByteIsText) {
    // The literal is split because the f of "foo" would otherwise be read as part of the hex
    // escape. The length is given since the NUL would end the string after one byte.
    const std::string text("x\0foo\x98"
                           "foo",
                           9);
    SearchResult r = SearchReplace(text, SearchRequest{std::string("\0f", 2), "", kAll, {0, 0}});
    EXPECT_EQ(r.count, 1u);
    EXPECT_EQ(ApplySearchEdit(text, r), std::string("xoo\x98"
                                                    "foo"));
    r = SearchReplace(text, SearchRequest{"foo", "", kWord, {0, 0}});
    EXPECT_EQ(r.selection.anchor, 2u) << "NUL and 0x98 are no letters";
    // A selection beyond the text (a stale caret) is brought within it.
    r = SearchReplace(text, SearchRequest{"foo", "", kBack, {100, 100}});
    // The caret at 100 is cut to the text's length of 9, so the backwards search finds the last
    // "foo", bytes 6 to 8, and puts the caret at its start.
    EXPECT_EQ(r.selection.caret, 6u);
}

// The folded, backwards and whole-word searches against a plain scan of random texts.
TEST(SearchTest, AgreesWithAPlainScan) {
    // So few different characters make matches of short needles frequent. The literal is split to
    // keep the digit out of the hex escape.
    const std::string alphabet = "aAb_ \xC0\xE0\xA8\xB8\xAB"
                                 "1";
    std::mt19937 rng(1251);
    auto randomText = [&](size_t max) {
        std::string s(std::uniform_int_distribution<size_t>(0, max)(rng), ' ');
        for (char& c : s)
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
        return s;
    };
    // The plain definition of a match at offset s. Whole-word neighbours are looked up in the
    // entire text, so a letter just outside the searched range still spoils a match, while either
    // end of the text counts as a boundary.
    auto matchesAt = [](const std::string& t, const std::string& p, size_t s, SearchOptions o) {
        if (s + p.size() > t.size()) return false;
        for (size_t j = 0; j < p.size(); ++j) {
            unsigned char a = t[s + j], b = p[j];
            if (o & kSearchMatchCase ? a != b : FoldCase(a) != FoldCase(b)) return false;
        }
        if (!(o & kSearchWholeWord)) return true;
        bool before = s > 0 && IsWordChar1251(t[s - 1]);
        bool after = s + p.size() < t.size() && IsWordChar1251(t[s + p.size()]);
        return !before && !after;
    };
    for (int round = 0; round < 6000; ++round) {
        const std::string text = randomText(40), needle = randomText(3);
        // An empty needle would keep the counting loops below from advancing.
        if (needle.empty()) continue;
        SearchOptions o = std::uniform_int_distribution<SearchOptions>(0, 7)(rng);
        if (round % 3 == 0) o |= kSearchSelectedOnly;
        const size_t anchor = std::uniform_int_distribution<size_t>(0, text.size())(rng);
        // Odd rounds have a bare caret; even ones mostly a selection, whose anchor may lie on
        // either side of the caret.
        const size_t caret = round % 2 ? anchor : std::uniform_int_distribution<size_t>(0, text.size())(rng);
        const bool back = o & kSearchBackwards;

        // The range the first match is looked for in, from the end the search starts at.
        size_t lo = back ? 0 : caret, hi = back ? caret : text.size();
        if ((o & kSearchSelectedOnly) && anchor != caret) {
            lo = std::min(anchor, caret);
            hi = std::max(anchor, caret);
        }
        size_t expected = std::string::npos;
        // Going backwards, later hits overwrite earlier ones, so the match nearest to hi remains;
        // forwards the first one is kept. A match must lie wholly within lo and hi.
        for (size_t s = lo; s + needle.size() <= hi; ++s)
            if (matchesAt(text, needle, s, o) && (back || expected == std::string::npos)) expected = s;

        const std::string where = '"' + text + "\" / \"" + needle + "\" options " + std::to_string(o) +
                                  " anchor " + std::to_string(anchor) + " caret " + std::to_string(caret);
        SearchResult r = SearchReplace(text, SearchRequest{needle, "", o, {anchor, caret}});
        ASSERT_EQ(r.count, expected == std::string::npos ? 0u : 1u) << where;
        if (r.count) {
            // The smaller offset is the start of the match in both directions.
            ASSERT_EQ(std::min(r.selection.anchor, r.selection.caret), expected) << where;
        }

        // Replace all: non-overlapping matches from the selection's start (backwards: its
        // end), each search after the previous match.
        if (!(o & kSearchSelectedOnly) || anchor == caret) {
            lo = back ? 0 : std::min(anchor, caret);
            hi = back ? std::max(anchor, caret) : text.size();
        }
        size_t count = 0;
        if (back) {
            // Comparing end with lo plus the needle's length keeps the subtraction below from
            // wrapping round zero. For "aa" in "aaa", end goes from 3 to 1 and the loop stops with
            // one match.
            for (size_t end = hi; end >= lo + needle.size();)
                if (matchesAt(text, needle, end - needle.size(), o))
                    ++count, end -= needle.size();
                else
                    --end;
        } else {
            for (size_t s = lo; s + needle.size() <= hi;)
                if (matchesAt(text, needle, s, o))
                    ++count, s += needle.size();
                else
                    ++s;
        }
        ASSERT_EQ(
            SearchReplace(text, SearchRequest{needle, "", o | kSearchReplaceAll, {anchor, caret}}).count,
            count)
            << where;
    }
}

} // namespace
