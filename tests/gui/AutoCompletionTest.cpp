// The completion word lists of the "Автоподстановка" page and the popup they feed.
#include "GuiFixture.h"

#include "platform/Codec.h"
#include "settings/Completion.h"
#include "settings/OptionsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace bqtest;
using bq::OptionsForm;

// Runs the editor with small word lists on disk and checks what the completion popup offers,
// inserts and ignores. The lists are read when the program starts, so a test that needs other
// files calls Stop(), changes them and calls Start() again. The options form edits the same lists
// and switches the popup on or off for the editor. Key presses go to the editor widget, and the
// results are read back from its text and the popup's state.
class AutoCompletionTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Stop();
        // Entry n here is the text inserted for entry n of ItemList.lst, so both files need the
        // same order and count.
        WriteFile("InsertList.lst", "constructor\r\ndestructor\r\ncontinue\r\n");
        WriteFile("ItemList.lst", "\\style{+B}constructor\\style{-B} (class)\r\ndestructor\r\ncontinue\r\n");
        // With this option off the popup has no editor and Ctrl+Space opens nothing.
        WriteFile("Param.ini", "[OPTIONS]\r\nAutoInsertOk=1\r\n");
        Start();
    }
    // Looked up on each call, so that no pointer from before a Stop() is used after the next
    // Start().
    bq::TCompletionProposal* popup() const { return bq::CompletionProposal(); }
    // The text ends with a line break even when none was typed: "x" reads back as "x\r\n".
    QString EditorText() const { return bq::ToQt(editor()->WholeText()); }
};

TEST_F(AutoCompletionTest, WordListsLoadAtCreationAndFeedThePopupAtFirstShow) {
    EXPECT_EQ(OptionsForm->InsertMemo->toPlainText(), "constructor\ndestructor\ncontinue");
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->Editor(), editor());
    EXPECT_EQ(popup()->InsertList, (QStringList{"constructor", "destructor", "continue"}));
    EXPECT_EQ(popup()->ItemList.size(), 3);
    EXPECT_EQ(bq::TCompletionProposal::DisplayText(popup()->ItemList[0]), "constructor (class)");
    EXPECT_TRUE(script().shown.empty());
}

TEST_F(AutoCompletionTest, CtrlSpaceShowsTheMatchingEntriesAndInsertsTheChosenOne) {
    editor()->setFocus();
    // Only "co", the word before the caret, is matched; the "x" before the blank plays no part.
    QTest::keyClicks(editor(), "x co");
    QTest::keyClick(editor(), Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(popup()->Active());
    EXPECT_EQ(popup()->ShownItems(), (QStringList{"constructor (class)", "continue"}));
    // Return goes to the open popup, so it adds no line, and the entry replaces the typed "co"
    // instead of following it.
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_FALSE(popup()->Active());
    EXPECT_EQ(EditorText(), "x constructor\r\n") << "the insert list's text, markup and all left out";

    // A character that ends a word completes with the selected entry and is typed after it.
    QTest::keyClicks(editor(), " de");
    QTest::keyClick(editor(), Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(popup()->Active());
    // A single match is still offered in the popup, not inserted straight away.
    EXPECT_EQ(popup()->ShownItems(), QStringList{"destructor"});
    QTest::keyClicks(editor(), "(");
    EXPECT_EQ(EditorText(), "x constructor destructor(\r\n");

    // Nothing matches: no popup.
    QTest::keyClicks(editor(), " zz");
    QTest::keyClick(editor(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(popup()->Active());
    EXPECT_EQ(EditorText(), "x constructor destructor( zz\r\n") << "Ctrl+Space types nothing";
}

TEST_F(AutoCompletionTest, AFullStopOpensThePopupHalfASecondLater) {
    editor()->setFocus();
    QTest::keyClicks(editor(), "obj.");
    EXPECT_FALSE(popup()->Active());
    // The macro keeps the event loop running while it waits, which lets the delayed popup open.
    QTRY_VERIFY_WITH_TIMEOUT(popup()->Active(), 2000);
    // No word has been started after the full stop, so all three entries are listed.
    EXPECT_EQ(popup()->ShownItems().size(), 3);
    QTest::keyClick(editor(), Qt::Key_Escape);
}

TEST_F(AutoCompletionTest, OkDetachesThePopupWhenTheOptionIsOff) {
    OptionsForm->AutoInsertOk->setChecked(false);
    EXPECT_EQ(popup()->Editor(), editor()) << "only OK applies the option";
    OptionsForm->OkBtnClick();
    EXPECT_EQ(popup()->Editor(), nullptr);
    editor()->setFocus();
    // "co" has two matches in the lists, so a closed popup here can only come from the detached
    // editor.
    QTest::keyClicks(editor(), "co");
    QTest::keyClick(editor(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(popup()->Active());
    // Switching the option on again attaches the popup without a restart.
    OptionsForm->AutoInsertOk->setChecked(true);
    OptionsForm->OkBtnClick();
    EXPECT_EQ(popup()->Editor(), editor());
}

TEST_F(AutoCompletionTest, LeavingTheBoxesSavesTheFilesAndThePopupChangesAfterARestart) {
    OptionsForm->ShowOnPage(bq::TOptionsForm::CompletionPage);
    // Typed, so that the boxes count as changed.
    OptionsForm->InsertMemo->selectAll();
    // Inserting over the selection marks the document as modified, which setPlainText() would not.
    OptionsForm->InsertMemo->insertPlainText("alpha\nbeta");
    OptionsForm->ItemMemo->selectAll();
    OptionsForm->ItemMemo->insertPlainText("Alpha\nBeta");
    // Leaving the first box saves it; moving between the two boxes keeps the second unsaved.
    emit qApp->focusChanged(OptionsForm->InsertMemo, OptionsForm->ItemMemo);
    // The signal is emitted by hand with the widget left and the one entered. The box's "\n"
    // becomes "\r\n" in the file, with one more at the end.
    EXPECT_EQ(ReadFile(Path("InsertList.lst")), "alpha\r\nbeta\r\n");
    // Still the first entry from SetUp().
    EXPECT_EQ(ReadFile(Path("ItemList.lst")).substr(0, 6), "\\style");
    // Leaving the group saves the second.
    emit qApp->focusChanged(OptionsForm->ItemMemo, OptionsForm->OkBtn);
    EXPECT_EQ(ReadFile(Path("ItemList.lst")), "Alpha\r\nBeta\r\n");
    EXPECT_EQ(popup()->InsertList.size(), 3) << "the popup keeps its lists until the next start";
    // Cancel does not take back the files saved on leaving the boxes, as the lists after the
    // restart show.
    OptionsForm->CancelBtnClick();
    form()->close();
    Stop();
    Start();
    EXPECT_EQ(popup()->InsertList, (QStringList{"alpha", "beta"}));
    EXPECT_EQ(popup()->ItemList, (QStringList{"Alpha", "Beta"}));
}

TEST_F(AutoCompletionTest, MissingListsAreEmptyAndAnUnreadableOneIsReported) {
    Stop();
    QFile::remove(Path("InsertList.lst"));
    QFile::remove(Path("ItemList.lst"));
    Start();
    EXPECT_TRUE(script().shown.empty());
    EXPECT_TRUE(OptionsForm->InsertMemo->toPlainText().isEmpty());
    Stop();
    // This works only because the file of that name was removed above: mkpath() can't make a
    // folder where a file exists.
    QDir(Home()).mkpath("InsertList.lst"); // a folder can't be read as a list
    // This list is readable, yet it must come up empty too when the other one fails.
    WriteFile("ItemList.lst", "shown\r\n");
    Start();
    // No message had been shown before this start, so the one counted here belongs to it.
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].contains("InsertList.lst"));
    // Both lists stay empty then, and the start goes on.
    EXPECT_TRUE(OptionsForm->ItemMemo->toPlainText().isEmpty());
    EXPECT_TRUE(form()->isVisible());
}
