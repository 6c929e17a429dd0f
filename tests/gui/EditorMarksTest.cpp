// Marks over the text: line backgrounds and word marks that follow edits, and the
// context menu that modules add their items to.
#include "GuiFixture.h"

#include <QContextMenuEvent>
#include <QApplication>
#include <QMenu>
#include <QTimer>

using namespace bqtest;
using Mark = bq::TextEditor::Mark;

// Places marks in the form's editor, edits the text around them and asks HasMark, by line and
// column, what is still marked. Kinds are independent, so clearing one is checked against another
// on the same line. The remaining tests read a line back as characters instead of bytes, and send
// the editor a context menu event to see what place a listener is told and where its added item
// lands.
class EditorMarksTest : public GuiTest {};

TEST_F(EditorMarksTest, MarksFollowTheTextAndGoWhenCleared) {
    bq::TextEditor* e = editor();
    e->SetWholeText("one\r\n\xe4\xe2\xe0 three\r\nfour\r\n"); // "два three"
    e->MarkLines(Mark::Changed, 1, 2);
    e->MarkText(Mark::ChangedPart, 1, 0, 3); // the Cyrillic word: 3 characters, 6 bytes
    e->MarkText(Mark::Misspelt, 1, 4, 5);
    EXPECT_FALSE(e->HasMark(Mark::Changed, 0, 0));
    EXPECT_TRUE(e->HasMark(Mark::Changed, 1, 0));
    EXPECT_TRUE(e->HasMark(Mark::Changed, 2, 0));
    EXPECT_TRUE(e->HasMark(Mark::ChangedPart, 1, 2));
    EXPECT_FALSE(e->HasMark(Mark::ChangedPart, 1, 3)) << "the mark ends after the word's last character";
    EXPECT_TRUE(e->HasMark(Mark::Misspelt, 1, 8));
    EXPECT_FALSE(e->HasMark(Mark::Misspelt, 1, 2)) << "each kind is its own";

    // A line typed above moves the marks down with their text.
    e->PutCaret({0, 0});
    e->InsertAtCaret("zero\r\n");
    EXPECT_TRUE(e->HasMark(Mark::Changed, 2, 0));
    EXPECT_TRUE(e->HasMark(Mark::ChangedPart, 2, 1));
    EXPECT_FALSE(e->HasMark(Mark::Changed, 1, 0));

    e->ClearMarks(Mark::Misspelt, 0, 2);
    EXPECT_TRUE(e->HasMark(Mark::Misspelt, 2, 8)) << "only the lines asked for are cleared";
    e->ClearMarks(Mark::Misspelt, 2, 1);
    EXPECT_FALSE(e->HasMark(Mark::Misspelt, 2, 8));
    e->ClearMarks(Mark::Changed);
    EXPECT_FALSE(e->HasMark(Mark::Changed, 2, 0));
    EXPECT_TRUE(e->HasMark(Mark::ChangedPart, 2, 1));
}

TEST_F(EditorMarksTest, LineTextHoldsWhatWindows1251CannotAndNoBreak) {
    bq::TextEditor* e = editor();
    e->SetWholeText("a\r\nb\r\n");
    e->PutCaret({1, 1});
    e->TypeText(QString::fromUtf8(" 中文 \xd0\xb4"));
    EXPECT_EQ(e->LineText(1), QString::fromUtf8("b 中文 \xd0\xb4"));
    EXPECT_EQ(e->LineText(0), QStringLiteral("a"));
    EXPECT_EQ(e->LineText(9), QString());
}

TEST_F(EditorMarksTest, ContextMenuNamesTheCharacterForModules) {
    bq::TextEditor* e = editor();
    e->SetWholeText("first\r\nsecond\r\n");
    e->PutCaret({1, 3});
    int line = -1, column = -1;
    QObject::connect(e, &bq::TextEditor::ContextMenuOpening, e, [&](QMenu* menu, int l, int c) {
        line = l;
        column = c;
        menu->addAction(QStringLiteral("extra"));
    });
    QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(1, 1), e->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(e, &keyboard);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 3);
    // The module's item comes first, then the pane's own menu.
    QMenu* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    const auto items = shown->actions();
    ASSERT_GT(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("extra"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->objectName(), form()->findChild<QMenu*>("PopupMenu4")->actions()[0]->objectName());
    shown->close();
}
