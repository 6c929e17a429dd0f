// The editor operations commands use to read and write the text.
#include "GuiFixture.h"

#include "core/codec/Cp1251.h"

#include <QTest>

using namespace bqtest;

class EditorOpsTest : public GuiTest {};

TEST_F(EditorOpsTest, LinesAndWholeText) {
    bq::TextEditor* e = editor();
    EXPECT_EQ(e->LineCount(), 0);
    EXPECT_EQ(e->WholeText(), "");
    e->AddLine("first");
    e->AddLine("\xcf\xf0\xe8");
    EXPECT_EQ(e->LineCount(), 2);
    EXPECT_EQ(e->GetLine(1), "\xcf\xf0\xe8");
    e->PutLine(0, "1st");
    EXPECT_EQ(e->WholeText(), "1st\r\n\xcf\xf0\xe8\r\n");
    EXPECT_FALSE(e->Modified()) << "direct line access does not mark the document";
    EXPECT_FALSE(e->CanUndo()) << "no undo step may outlive a per-line write";

    e->SetWholeText(std::string("a\r\nb\nc\rd\r\n\0ignored", 17));
    EXPECT_EQ(e->LineCount(), 4);
    EXPECT_EQ(e->WholeText(), "a\r\nb\r\nc\r\nd\r\n");
    e->SetWholeText("");
    EXPECT_TRUE(e->NoLines());
    e->SetWholeText("\r\n");
    EXPECT_EQ(e->LineCount(), 1);
    EXPECT_EQ(e->WholeText(), "\r\n");
}

TEST_F(EditorOpsTest, SelectionWritesAreOneUndoStep) {
    bq::TextEditor* e = editor();
    e->SetWholeText("hello world");
    e->Select({0, 0}, {0, 5});
    EXPECT_EQ(e->SelectedText(), "hello");
    e->ReplaceSelection("bye\r\nnow");
    EXPECT_EQ(e->WholeText(), "bye\r\nnow world\r\n");
    EXPECT_TRUE(e->Modified());
    EXPECT_FALSE(e->HasSelection());
    EXPECT_EQ(e->Caret(), (bq::TextEditor::CaretPlace{1, 3}));
    e->Undo();
    EXPECT_EQ(e->WholeText(), "hello world\r\n");
    e->SetWholeText("x");
    EXPECT_EQ(e->Caret(), (bq::TextEditor::CaretPlace{0, 0}));
    e->Undo(); // a whole-text write is a step of its own
    EXPECT_EQ(e->WholeText(), "hello world\r\n");
}

TEST_F(EditorOpsTest, UpdateLockIsCounted) {
    bq::TextEditor* e = editor();
    e->BeginUpdate();
    e->BeginUpdate();
    EXPECT_FALSE(e->Repaints());
    e->EndUpdate();
    EXPECT_FALSE(e->Repaints());
    e->EndUpdate();
    EXPECT_TRUE(e->Repaints());
    e->EndUpdate(); // an extra lowering does no harm
    EXPECT_EQ(e->UpdateLockCount(), 0);
}

TEST_F(EditorOpsTest, DocumentLineBreakIsKeptForInsertedText) {
    bq::TextEditor* e = editor();
    e->LoadDocument(bq::DocumentToEditor("a\nb\n"));
    e->PutCaret({1, 1});
    e->ReplaceSelection("X\r\nY");
    EXPECT_EQ(e->DocumentBytes(), "a\nbX\nY\n");
}

// A command on all of the text (Select All first) rewrites it in one go; the result
// is the one a partial selection's replacement gives: the text, the break style, a
// final empty line, the caret after the new text, one undo step.
TEST_F(EditorOpsTest, ReplacingAllOfTheTextIsAnOrdinaryReplacement) {
    struct Case {
        std::string file, replacement, saved;
        bq::TextEditor::CaretPlace caret;
    } cases[] = {
        {"a\nb\n\n", "X\r\nY\r\n", "X\nY\n\n", {2, 0}},
        {bq::Utf8ToCp1251("раз\r\nдва"), bq::Utf8ToCp1251("РАЗ\r\nДВА"), bq::Utf8ToCp1251("РАЗ\r\nДВА\r\n"), {1, 3}},
        {"one\rtwo\r", "", "\r", {0, 0}},
    };
    bq::TextEditor* e = editor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        e->LoadDocument(bq::DocumentToEditor(c.file));
        e->SetModified(false);
        const std::string before = e->DocumentBytes();
        e->SelectAll();
        e->ReplaceSelection(c.replacement);
        EXPECT_EQ(e->DocumentBytes(), c.saved);
        EXPECT_EQ(e->Caret(), c.caret);
        EXPECT_FALSE(e->HasSelection());
        EXPECT_TRUE(e->Modified());
        e->Undo();
        EXPECT_EQ(e->DocumentBytes(), before);
    }
}

// In plain text a word is any run of non-blank characters: « » — № included.
TEST_F(EditorOpsTest, PlainTextWordsAreRunsOfNonBlanks) {
    editor()->SetWholeText(bq::Utf8ToCp1251("до «слово» — №5\r\nконец"));
    const auto caretColumn = [&] { return editor()->Caret().column; };
    editor()->PutCaret({0, 0});
    const int expected[] = {3, 11, 13, 15}; // «слово», —, №5, the line end
    for (int column : expected) {
        QTest::keyClick(editor(), Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(caretColumn(), column);
    }
    QTest::keyClick(editor(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(editor()->Caret(), (bq::TextEditor::CaretPlace{1, 0}));
    editor()->PutCaret({0, 10});
    QTest::keyClick(editor(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor()->ShownSelection(), QStringLiteral("«слово»"));

    editor()->PutCaret({0, 10});
    QTest::keyClick(editor(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(editor()->GetLine(0), bq::Utf8ToCp1251("до  — №5"));
    editor()->Undo();
    EXPECT_EQ(editor()->GetLine(0), bq::Utf8ToCp1251("до «слово» — №5"));

    // A double click on the letters takes the guillemets with them.
    const QPoint at = editor()->PointOf({0, 6}) + QPoint(2, 4);
    QTest::mouseDClick(editor()->View(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(editor()->ShownSelection(), QStringLiteral("«слово»"));

    // Source code keeps the highlighter's own idea of a word.
    editor()->SetSyntax(1);
    editor()->PutCaret({0, 3});
    QTest::keyClick(editor(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(caretColumn(), 4) << "the guillemet is a word of its own there";
}
