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

// A whole-text write that is a step of its own keeps the text it replaced itself
// (the widget's history would hold both texts): undo and redo swap it back and
// forth, in order with the other steps, by every key and path that undoes.
TEST_F(WholeTextUndoTest, ReplacedTextsComeBackInOrderAndRedoEndsWithANewEdit) {
    Type("alpha\r\nbeta");
    const std::string typed = editor()->WholeText();
    const std::string a = bq::Utf8ToCp1251("alpha\r\nБЕТА\r\n"), b = bq::Utf8ToCp1251("другой текст\r\n");
    editor()->SetWholeText(a); // keeps the common start in place
    editor()->SetWholeText(b); // nothing in common
    editor()->SetWholeText("");

    const struct {
        const char* how;
        bool redo;
        std::string expected;
        bool noLines;
    } steps[] = {
        {"Ctrl+Z", false, b, false},           {"Alt+Backspace", false, a, false},
        {"Ctrl+Z", false, typed, false},       {"Ctrl+Alt+Z (menu)", true, a, false},
        {"Ctrl+Shift+Z", true, b, false},      {"Shift+Alt+Backspace", true, "", true},
        {"Alt+Backspace", false, b, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.how);
        const std::string how = s.how;
        if (how == "Ctrl+Z") QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        else if (how == "Alt+Backspace") QTest::keyClick(editor(), Qt::Key_Backspace, Qt::AltModifier);
        else if (how == "Ctrl+Shift+Z") QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else if (how == "Shift+Alt+Backspace") QTest::keyClick(editor(), Qt::Key_Backspace, Qt::ShiftModifier | Qt::AltModifier);
        else Click(s.redo ? "EditRedoBtn" : "EditUndoItem");
        EXPECT_EQ(editor()->WholeText(), s.expected);
        EXPECT_EQ(editor()->LineCount() == 0, s.noLines);
        EXPECT_TRUE(editor()->Modified());
    }

    // A new edit ends what could be redone: the held texts of the steps undone go.
    ASSERT_TRUE(editor()->CanRedo());
    QTest::keyClick(editor(), Qt::Key_X);
    EXPECT_FALSE(editor()->CanRedo());
    editor()->Redo();
    EXPECT_EQ(editor()->WholeText(), bq::Utf8ToCp1251("xдругой текст\r\n"));
    editor()->Undo();
    editor()->Undo();
    EXPECT_EQ(editor()->WholeText(), a);
    editor()->Undo();
    EXPECT_EQ(editor()->WholeText(), typed);
}

// Inside an open step the write is one with the step's other edits: the widget
// keeps it, and one undo takes all of them back together.
TEST_F(WholeTextUndoTest, AWriteInsideAStepIsUndoneWithTheStep) {
    Type("one\r\ntwo");
    const std::string typed = editor()->WholeText();
    {
        const bq::TextEditor::UndoStep step(editor());
        editor()->PutLine(0, "first");
        editor()->SetWholeText("whole\r\nnew\r\n");
        editor()->PutLine(1, "last");
    }
    EXPECT_EQ(editor()->WholeText(), "whole\r\nlast\r\n");
    editor()->Undo();
    EXPECT_EQ(editor()->WholeText(), typed);
    editor()->Redo();
    EXPECT_EQ(editor()->WholeText(), "whole\r\nlast\r\n");
}

// Long lines shown in pieces come back cut, and the other view of a split follows
// an undone command.
TEST_F(WholeTextUndoTest, UndoneTextsAreCutIntoPiecesAndReachTheSplitView) {
    editor()->SetPieceLimit(64);
    const std::string longLine(1000, 'w');
    editor()->LoadDocument(bq::DocumentToEditor("short\r\n" + longLine + "\r\nend"));
    const std::string typed = editor()->WholeText();
    Click("SplitBtn");
    Click("WinToKoi");
    EXPECT_EQ(editor()->WholeText(), typed) << "Latin text reads the same in KOI8-R";
    editor()->SetWholeText(bq::Utf8ToCp1251("кириллица\r\n") + longLine);
    const std::string changed = editor()->WholeText();

    editor()->Undo();
    EXPECT_EQ(editor()->WholeText(), typed);
    EXPECT_EQ(editor()->LineCount(), 3);
    EXPECT_GT(editor()->ShownLineCount(), 10) << "the long line is in pieces again";
    EXPECT_EQ(form()->CompText->WholeText(), typed);
    editor()->Redo();
    EXPECT_EQ(editor()->WholeText(), changed);
    EXPECT_EQ(form()->CompText->WholeText(), changed);
    editor()->SetPieceLimit(bq::TextEditor::kDefaultPieceLimit);
    Click("SplitBtn");
}
