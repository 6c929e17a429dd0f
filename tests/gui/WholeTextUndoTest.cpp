// Commands that rewrite the whole text, at one stroke or line by line, are one step
// that Ctrl+Z takes back and Ctrl+Shift+Z brings again.
#include "GuiFixture.h"

#include "app/TextEditor.h"
#include "support/Cp1251Text.h"

#include <QTest>

using namespace bqtest;

namespace {

class WholeTextUndoTest : public GuiTest {};

} // namespace

TEST_F(WholeTextUndoTest, EachWholeTextCommandIsOneUndoStep) {
    const std::string original = bq::Utf8ToCp1251("груша  \r\nяблоко   пирог\r\nинжир\r\n");
    const struct {
        const char* item;
        const char* what;
    } commands[] = {
        {"SortMnu", "sort lines (line by line)"},    {"ReversMnu", "reverse lines (line by line)"},
        {"DelSpaceEx", "collapse spaces (whole text)"}, {"Base641", "Base64 (whole text)"},
        {"WinToKoi", "code page (whole text)"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        Type(original);
        const std::string typed = editor()->WholeText();
        editor()->SetModified(false);
        Click(c.item);
        const std::string changed = editor()->WholeText();
        ASSERT_NE(changed, typed);
        // As the user takes it back: the editor's own keys.
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor()->WholeText(), typed);
        EXPECT_TRUE(editor()->Modified());
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(editor()->WholeText(), changed);
        // The typing before the command is still there to take back after it.
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_NE(editor()->WholeText(), typed);
    }
}

// The whole-text write keeps in place what the old and new texts begin with, and an
// unchanged text adds no step at all.
TEST_F(WholeTextUndoTest, SetWholeTextRecordsOnlyAChangeAndKeepsTheCaretRule) {
    Type("one\r\ntwo\r\nthree");
    editor()->SetWholeText("one\r\ntwo\r\nthree\r\n"); // the same text
    editor()->Undo();
    EXPECT_NE(editor()->WholeText(), "one\r\ntwo\r\nthree\r\n") << "the undo took back the typing, not a no-op step";
    editor()->Redo();

    editor()->SetWholeText(bq::Utf8ToCp1251("one\r\ntwo\r\nтри\r\nfour\r\n"));
    EXPECT_EQ(editor()->WholeText(), bq::Utf8ToCp1251("one\r\ntwo\r\nтри\r\nfour\r\n"));
    EXPECT_EQ(editor()->Caret(), (bq::TextEditor::CaretPlace{0, 0}));
    editor()->Undo();
    EXPECT_EQ(editor()->WholeText(), "one\r\ntwo\r\nthree\r\n");
    editor()->SetWholeText("");
    EXPECT_EQ(editor()->LineCount(), 0) << "an empty text has no lines";
    editor()->Undo();
    EXPECT_EQ(editor()->WholeText(), "one\r\ntwo\r\nthree\r\n");
}
