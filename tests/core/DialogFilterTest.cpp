/*
 * Checks how Windows dialog filters, labels and pattern lists alternating between bars, are turned
 * into Linux ones. One test compares the finished Qt strings; the other runs the parsed patterns
 * through fnmatch, so escaping and case handling are judged by which names they match.
 */
#include "core/formats/DialogFilter.h"

#include <gtest/gtest.h>

#include <fnmatch.h>
#include <string>
#include <vector>

using bq::PatternCase;
using Filters = std::vector<std::string>;

namespace {

TEST(DialogFilterTest, WindowsFiltersBecomeQtNameFilters) {
    struct Case {
        const char* windows;
        // Spaces separate patterns in a Qt filter, so one inside a name becomes ?, and a literal [
        // becomes [[]. Exact duplicates collapse, but *.TXT stays beside *.txt; an entry left
        // without patterns gives no filter.
        Filters qt;
    } cases[] = {
        {"Text|*.txt;*.htm|All files (*.*)|*.*", {"Text (*.txt *.htm)", "All files (*)"}},
        {"All Text Files|*.txt;*.rtf;*.!!!;*.me", {"All Text Files (*.txt *.rtf *.!!! *.me)"}},
        {"Текст (рус)|*.txt", {"Текст (рус) (*.txt)"}}, // a note without patterns stays
        {"Text files (*.txt)|*.txt; *.TXT ;;*.txt", {"Text files (*.txt *.TXT)"}},
        {"My docs|My file.txt;a[1].txt", {"My docs (My?file.txt a[[]1].txt)"}},
        {"|*.ini", {"(*.ini)"}},
        {"Empty|;;|Orphan", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bq::QtNameFilters(c.windows), c.qt) << c.windows;

    // Each letter becomes a two-case set while the digit stays: Htm1 gives [hH][tT][mM]1.
    EXPECT_EQ(bq::QtNameFilters("Text|*.txt;*.Htm1|All (*.*)|*.*", PatternCase::AnyCase),
              (Filters{"Text (*.[tT][xX][tT] *.[hH][tT][mM]1)", "All (*)"}));
}

// The patterns mean what Windows meant, read with the wildcard rules of a Linux dialog.
TEST(DialogFilterTest, PatternsMatchLikeWindows) {
    struct Case {
        const char* windows;
        PatternCase patternCase;
        const char* name;
        bool shown;
    } cases[] = {
        {"*.*", PatternCase::AsWritten, "README", true},
        {"*.*", PatternCase::AsWritten, "notes.txt", true},
        {"*.txt", PatternCase::AnyCase, "NOTES.TXT", true},
        {"*.txt", PatternCase::AnyCase, "notes.Txt", true},
        {"*.txt", PatternCase::AnyCase, "notes.txt.bak", false},
        {"a[1].txt", PatternCase::AsWritten, "a[1].txt", true},
        {"a[1].txt", PatternCase::AsWritten, "a1.txt", false},
        {"My file.txt", PatternCase::AsWritten, "My file.txt", true},
    };
    for (const auto& c : cases) {
        // The label x is needed because text without a bar yields no filter.
        auto filters = bq::ParseDialogFilter(std::string("x|") + c.windows, c.patternCase);
        ASSERT_EQ(filters.size(), 1u);
        ASSERT_EQ(filters[0].patterns.size(), 1u);
        // fnmatch returns 0 on a match and, without flags, respects case; README has no dot, so
        // *.* must have become *.
        EXPECT_EQ(fnmatch(filters[0].patterns[0].c_str(), c.name, 0) == 0, c.shown)
            << c.windows << " -> " << filters[0].patterns[0] << " on " << c.name;
    }
}

} // namespace
