// A click on a plugin: which entry point runs, what it is given, and what becomes of
// the document.
#include "PluginTestSupport.h"

#include <algorithm>
#include <cstdio>

namespace {

using bq::PluginEntry;
using bqtest::Lines;
using bqtest::LinesDocument;
using bqtest::PluginTest;

// The log shows the two ids in decimal: 0x4a00007 is 77594631. Init is given the ids and not the
// text, so the document must stay unchanged.
TEST_F(PluginTest, InitWinsOverEditTextAndGetsTheWindowIds) {
    LinesDocument doc({"abc"});
    const bq::PluginResult r = host_.RunPlugin(Plugin("InitExample"), doc, {11, 0x4a00007});
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.entry, PluginEntry::Init);
    EXPECT_EQ(Calls(), "Init 11 77594631\n");
    EXPECT_EQ(doc.lines, Lines{"abc"});
    EXPECT_FALSE(doc.modified);
}

// The selection crosses a line break, and its 8 bytes are 3 for "two", 2 for CR LF and 3 for
// "thr". The result goes back through the selection, inside a single update that is closed again,
// and the whole text is not rewritten.
TEST_F(PluginTest, EditTextWithSelectionGetsAndReplacesOnlyTheSelection) {
    LinesDocument doc({"one two", "three"});
    doc.selection = "two\r\nthr";
    const bq::PluginResult r = host_.RunPlugin(Plugin("EditTextExample"), doc, {});
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.entry, PluginEntry::EditText);
    EXPECT_EQ(Calls(), "EditText 8:two\r\nthr\n");
    EXPECT_EQ(doc.replacedSelections, std::vector<std::string>{"TWO\r\nTHR"});
    EXPECT_EQ(doc.wholeTextWrites, 0);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(doc.updateDepth, 0);
    EXPECT_EQ(doc.updateCalls, 1);
}

// CR LF stands between lines, not after the last one: 2 for "ab", two breaks of 2 around the empty
// line and 2 for "cd" make 8.
TEST_F(PluginTest, EditTextWithoutSelectionGetsWholeTextJoinedByCrLf) {
    LinesDocument doc({"ab", "", "cd"});
    const bq::PluginResult r = host_.RunPlugin(Plugin("EditTextExample"), doc, {});
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(Calls(), "EditText 8:ab\r\n\r\ncd\n");
    EXPECT_EQ(doc.lines, (Lines{"AB", "", "CD"}));
    EXPECT_EQ(doc.wholeTextWrites, 1);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(doc.updateDepth, 0);
}

// The plugin hands the input string itself back as its result: one string, two
// references, released once by each side.
TEST_F(PluginTest, ResultSharedWithTheInputIsTakenOverCleanly) {
    // The text is in capitals already, so the plugin has nothing to change.
    LinesDocument doc({"SAME", "TEXT"});
    const bq::PluginResult r = host_.RunPlugin(Plugin("EditTextExample"), doc, {});
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(doc.wholeTextWrites, 0); // an unchanged text is not written back
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(doc.lines, (Lines{"SAME", "TEXT"}));
}

// Joined with CR LF the lines come to about 1.7 MB, so a text cut short or mixed up on the way
// would differ from the expected lines.
TEST_F(PluginTest, LargeTextCrossesTheBoundaryIntact) {
    Lines lines, upper;
    for (int i = 0; i < 40000; ++i) {
        lines.push_back("line " + std::to_string(i) + " with some text to make it long");
        upper.push_back("LINE " + std::to_string(i) + " WITH SOME TEXT TO MAKE IT LONG");
    }
    LinesDocument doc(lines);
    const bq::PluginResult r = host_.RunPlugin(Plugin("EditTextExample"), doc, {});
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(doc.lines, upper);
}

// EditText works on the whole text and is called once even when there is none, with a null string.
// The other plugins are called per line, so no lines means no calls, and that still counts as
// success.
TEST_F(PluginTest, EmptyDocumentGivesEditTextTheNullStringAndNoLineCalls) {
    struct Case {
        const char* plugin;
        const char* calls;
    } cases[] = {
        {"EditTextExample", "EditText NULL\n"},
        {"EditLineExample", ""},
        {"ParseExample", ""},
        {"ParseExExample", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugin);
        // The calls are read from a log file, which is removed here so that one case does not see
        // the calls of the one before.
        std::remove(log_.c_str());
        LinesDocument doc;
        const bq::PluginResult r = host_.RunPlugin(Plugin(c.plugin), doc, {});
        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_TRUE(doc.lines.empty());
        EXPECT_FALSE(doc.modified);
    }
}

// Four lines go in and six come out, yet the log has four calls. "-gone" moves from index 2 to
// index 4 when the line before it grows to three, so the loop has to step over the new lines.
TEST_F(PluginTest, EditLineReplacesEachOriginalLineOnce) {
    // "x|y|z" becomes three lines and the loop goes on with "-gone", which gets no
    // result: its line is emptied, not given the previous line's result again.
    LinesDocument doc({"ab", "x|y|z", "-gone", "cd"});
    const bq::PluginResult r = host_.RunPlugin(Plugin("EditLineExample"), doc, {});
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.entry, PluginEntry::EditLine);
    EXPECT_EQ(Calls(), "EditLine 2:ab\nEditLine 5:x|y|z\nEditLine 5:-gone\nEditLine 2:cd\n");
    EXPECT_EQ(doc.lines, (Lines{"AB", "X", "Y", "Z", "", "CD"}));
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(doc.updateDepth, 0);
}

// An empty line is passed on as a null string rather than skipped, so the plugin sees three calls
// for three lines.
TEST_F(PluginTest, ParseSeesEveryLineAndChangesNothing) {
    LinesDocument doc({"a", "", "b"});
    const bq::PluginResult r = host_.RunPlugin(Plugin("ParseExample"), doc, {});
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.entry, PluginEntry::Parse);
    EXPECT_EQ(Calls(), "Parse 1:a\nParse NULL\nParse 1:b\n");
    EXPECT_EQ(doc.lines, (Lines{"a", "", "b"}));
    EXPECT_FALSE(doc.modified);
}

// The results go to the end of the document while the loop is bounded by the original three lines.
// If it followed the growing count, it would be fed its own results.
TEST_F(PluginTest, ParseExAppendsOneResultPerOriginalLine) {
    struct Case {
        Lines before, after;
    } cases[] = {
        {{"a", "b", "c"}, {"a", "b", "c", "[a]", "[b]", "[c]"}},
        // The empty line gets no result: an empty line is appended, not "[a]" again.
        {{"a", "", "c"}, {"a", "", "c", "[a]", "", "[c]"}},
    };
    for (const Case& c : cases) {
        std::remove(log_.c_str());
        LinesDocument doc(c.before);
        const bq::PluginResult r = host_.RunPlugin(Plugin("ParseExExample"), doc, {});
        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_EQ(doc.lines, c.after);
        EXPECT_TRUE(doc.modified);
        const std::string calls = Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 3); // appended lines are not passed
    }
}

// Having nothing to run is not a failure: the result is ok, and the entry None is what tells the
// caller.
TEST_F(PluginTest, PluginWithoutEntryPointLeavesDocumentAlone) {
    LinesDocument doc({"a"});
    const bq::PluginResult r = host_.RunPlugin(Plugin("AboutExample"), doc, {});
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.entry, PluginEntry::None);
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(doc.lines, Lines{"a"});
    EXPECT_FALSE(doc.modified);
}

} // namespace
