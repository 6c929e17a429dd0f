// The editor operations commands use to read and write the text.
#include "GuiFixture.h"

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
    EXPECT_FALSE(e->isUndoAvailable()) << "no undo step may outlive a per-line write";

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
    e->setSelection(0, 0, 0, 5);
    EXPECT_EQ(e->SelectedText(), "hello");
    e->ReplaceSelection("bye\r\nnow");
    EXPECT_EQ(e->WholeText(), "bye\r\nnow world\r\n");
    EXPECT_TRUE(e->Modified());
    EXPECT_FALSE(e->hasSelectedText());
    int line, index;
    e->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(index, 3);
    e->undo();
    EXPECT_EQ(e->WholeText(), "hello world\r\n");
    e->SetWholeText("x");
    EXPECT_FALSE(e->isUndoAvailable());
    e->getCursorPosition(&line, &index);
    EXPECT_EQ(line + index, 0);
}

TEST_F(EditorOpsTest, UpdateLockIsCounted) {
    bq::TextEditor* e = editor();
    e->BeginUpdate();
    e->BeginUpdate();
    EXPECT_FALSE(e->viewport()->updatesEnabled());
    e->EndUpdate();
    EXPECT_FALSE(e->viewport()->updatesEnabled());
    e->EndUpdate();
    EXPECT_TRUE(e->viewport()->updatesEnabled());
    e->EndUpdate(); // an extra lowering does no harm
    EXPECT_EQ(e->UpdateLockCount(), 0);
}

TEST_F(EditorOpsTest, DocumentLineBreakIsKeptForInsertedText) {
    bq::TextEditor* e = editor();
    e->LoadDocument(bq::DocumentToEditor("a\nb\n"));
    e->setCursorPosition(1, 1);
    e->ReplaceSelection("X\r\nY");
    EXPECT_EQ(e->DocumentBytes(), "a\nbX\nY\n");
}
