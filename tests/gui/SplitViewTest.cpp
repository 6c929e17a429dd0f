// The split view and the compare commands through their menu items: showing
// and hiding the second pane, its look, keeping the normal split in step with
// the caret memory, and the messages of the two measures.
#include "GuiFixture.h"

#include "core/codec/Cp1251.h"
#include "compare/CompareCommands.h"
#include "core/compare/CompareMessages.h"
#include "settings/OptionsForm.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenuBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>

using namespace bqtest;

namespace {
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}
const char* kSplitMessage =
    "Для сравнения текста редактор должен быть в режиме \"Split для сравнения текста\"!";
} // namespace

class SplitViewTest : public GuiTest {
protected:
    bq::TextEditor* second() const { return form()->CompText; }
    bool Checked(const char* item) const { return form()->Item(QString::fromLatin1(item))->isChecked(); }
    // A pane loses the keyboard focus.
    static void LoseFocus(bq::TextEditor* pane) {
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(pane, &out);
    }
    // Replaces a pane's text the way typing does: one recorded edit.
    static void Edit(bq::TextEditor* pane, const std::string& text) {
        pane->SelectAll();
        pane->ReplaceSelection(text);
    }
    // Runs a compare command and returns the one box it showed.
    bq::MessageRequest Compare(const char* item) {
        const size_t before = script().shown.size();
        Click(item);
        EXPECT_EQ(script().shown.size(), before + 1) << item;
        return script().shown.empty() ? bq::MessageRequest{} : script().shown.back().message;
    }
};

TEST_F(SplitViewTest, ItemsShowAndHideTheSecondPane) {
    EXPECT_FALSE(Checked("SplitBtn"));
    EXPECT_FALSE(Checked("SplitBtnC"));
    EXPECT_FALSE(second()->isVisible());

    Click("SplitBtn");
    EXPECT_TRUE(Checked("SplitBtn"));
    EXPECT_TRUE(second()->isVisible());
    QApplication::processEvents();
    const int client = form()->height() - form()->menuBar()->height();
    EXPECT_NEAR(second()->height(), bq::SecondPaneHeight(client), 2);
    EXPECT_GT(editor()->height(), 1);

    // The other item takes over (radio items), the pane stays.
    Click("SplitBtnC");
    EXPECT_FALSE(Checked("SplitBtn"));
    EXPECT_TRUE(Checked("SplitBtnC"));
    EXPECT_TRUE(second()->isVisible());

    // Clicking the checked item turns the split off.
    Click("SplitBtnC");
    EXPECT_FALSE(Checked("SplitBtnC"));
    EXPECT_FALSE(second()->isVisible());
    EXPECT_EQ(second()->height(), 1);
}

TEST_F(SplitViewTest, SecondPaneTakesOverTheMainLookButNoText) {
    QFont font(QStringLiteral("DejaVu Serif"), 14);
    editor()->SetTextFont(font);
    editor()->SetTextColor(QColor(0, 0, 200));
    editor()->SetBackground(QColor(10, 20, 30));
    editor()->SetGutterFont(QFont(QStringLiteral("DejaVu Sans Mono"), 12));
    bq::TextEditor::GutterLook gutter;
    gutter.color = QColor(200, 100, 50);
    gutter.lineNumbers = true;
    gutter.digits = 4;
    gutter.leftOffset = 3;
    editor()->SetGutter(gutter);
    second()->SetWholeText("old text");
    Type("document");

    Click("SplitBtnC");
    EXPECT_EQ(second()->TextFont(), font);
    EXPECT_EQ(second()->TextColor(), QColor(0, 0, 200));
    EXPECT_EQ(second()->Background(), QColor(10, 20, 30));
    EXPECT_EQ(second()->Gutter(), gutter);
    EXPECT_TRUE((second()->LineNumbersWidth() > 0));
    EXPECT_EQ(second()->LineNumbersWidth(), editor()->LineNumbersWidth()) << "numbers of the same font";
    EXPECT_EQ(second()->BookmarkStripWidth(), editor()->BookmarkStripWidth());
    EXPECT_EQ(second()->GutterBackground(), QColor(200, 100, 50));
    EXPECT_EQ(second()->GutterFont().pointSize(), 12);
    EXPECT_EQ(second()->WholeText(), "old text\r\n");

    // The normal split too shows the old text until the next edit.
    Click("SplitBtn");
    EXPECT_EQ(second()->WholeText(), "old text\r\n");
    Edit(editor(), "edited");
    EXPECT_EQ(second()->WholeText(), "edited\r\n");
}

TEST_F(SplitViewTest, NormalSplitMirrorsEditsBothWaysWithoutEcho) {
    Click("SplitBtn");
    Edit(editor(), bq::Utf8ToCp1251("один\r\nдва"));
    EXPECT_EQ(second()->WholeText(), bq::Utf8ToCp1251("один\r\nдва\r\n"));
    EXPECT_FALSE(second()->Modified());
    // No copy came back: the edited pane keeps its undo history.
    EXPECT_TRUE(editor()->CanUndo());

    editor()->SetModified(false);
    Edit(second(), "typed below");
    EXPECT_EQ(editor()->WholeText(), "typed below\r\n");
    EXPECT_TRUE(second()->CanUndo());
    EXPECT_TRUE(editor()->Modified()) << "the document changed through the second view";

    // Undo in one pane is an edit too.
    second()->Undo();
    EXPECT_EQ(editor()->WholeText(), bq::Utf8ToCp1251("один\r\nдва\r\n"));

    // Whole-text and per-line writes are not edits and are not copied.
    editor()->SetWholeText("set whole");
    editor()->PutLine(0, "put line");
    EXPECT_EQ(second()->WholeText(), bq::Utf8ToCp1251("один\r\nдва\r\n"));

    // Nothing is copied in the compare split or with the split off.
    for (const char* item : {"SplitBtnC", "SplitBtnC"}) { // compare split on, then off
        Click(item);
        Edit(editor(), "main only");
        Edit(second(), "second only");
        EXPECT_EQ(editor()->WholeText(), "main only\r\n") << item;
        EXPECT_EQ(second()->WholeText(), "second only\r\n") << item;
    }
}

// Keys typed into either pane among Cyrillic letters (two bytes each in the
// widget) land in the other pane at the same character, Backspace and Delete too.
TEST_F(SplitViewTest, NormalSplitMirrorsTypedKeysAmongCyrillicLetters) {
    Click("SplitBtn");
    editor()->SetWholeText(bq::Utf8ToCp1251("привет мир\r\nвторая строка"));
    for (bq::TextEditor* pane : {editor(), second()}) {
        bq::TextEditor* other = pane == editor() ? second() : editor();
        pane->PutCaret({1, 3});
        QTest::keyClick(pane, Qt::Key_X);
        QKeyEvent yo(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ё"));
        QApplication::sendEvent(pane, &yo);
        QTest::keyClick(pane, Qt::Key_Backspace);
        QTest::keyClick(pane, Qt::Key_Right);
        QTest::keyClick(pane, Qt::Key_Delete);
        pane->PutCaret({0, 6});
        QTest::keyClick(pane, Qt::Key_Return);
        QTest::keyClick(pane, Qt::Key_Backspace);
        QTest::keyClick(pane, Qt::Key_Backspace);
        EXPECT_EQ(other->ShownText(), pane->ShownText()) << (pane == editor() ? "typed in the main pane" : "typed below");
    }
    // Each round at "вто|...": x and ё typed, ё taken back, a letter passed, the
    // next deleted; then a break after "привет" typed and taken back with the
    // character before it.
    EXPECT_EQ(editor()->WholeText(), bq::Utf8ToCp1251("привемир\r\nвтоxxя строка\r\n"));
}

TEST_F(SplitViewTest, MirroredPaneGetsItsCaretBackWhereItLostTheFocus) {
    Click("SplitBtn");
    Edit(editor(), "line one\r\nline two\r\nline three");
    // The caret each pane had when it lost the focus.
    second()->PutCaret({1, 5});
    LoseFocus(second());
    editor()->PutCaret({2, 4});
    LoseFocus(editor());

    editor()->PutCaret({0, 0});
    editor()->TypeText("X");
    EXPECT_EQ(second()->Caret(), (bq::TextEditor::CaretPlace{1, 5}));

    second()->PutCaret({0, 0});
    second()->TypeText("Y");
    EXPECT_EQ(editor()->Caret(), (bq::TextEditor::CaretPlace{2, 4}));
    EXPECT_EQ(editor()->WholeText(), "YXline one\r\nline two\r\nline three\r\n");

    // A remembered place beyond the new text is brought inside it.
    second()->PutCaret({2, 9});
    LoseFocus(second());
    Edit(editor(), "ab");
    EXPECT_EQ(second()->Caret(), (bq::TextEditor::CaretPlace{0, 2}));
}

TEST_F(SplitViewTest, OpenFillsTheSecondPaneInTheNormalSplit) {
    Click("SplitBtn");
    script().AnswerPath(WriteFile("doc.txt", "from disk\r\n"));
    Click("Open");
    EXPECT_EQ(second()->WholeText(), "from disk\r\n");
}

TEST_F(SplitViewTest, CompareCommandsNeedTheCompareSplit) {
    Type("abc");
    second()->SetWholeText("abc");
    for (const char* split : {"", "SplitBtn"}) {
        if (*split) Click(split);
        for (const char* item : {"CompBtn1", "CompBtn2"}) {
            const bq::MessageRequest m = Compare(item);
            EXPECT_EQ(m.text, U(kSplitMessage)) << item << " " << split;
            EXPECT_EQ(m.kind, bq::BoxKind::Custom);
            EXPECT_EQ(m.caption, bq::AppTitle());
            EXPECT_EQ(m.icon, bq::BoxIcon::None);
            EXPECT_EQ(m.buttons, bq::Ok);
        }
    }
}

TEST_F(SplitViewTest, CompareCommandsReportBothMeasures) {
    Click("SplitBtnC");
    Type("abc");
    Edit(second(), "xyz");
    // Of the 24 phrases up to three characters only CR, LF and CR LF of each text are found.
    EXPECT_EQ(Compare("CompBtn1").text, U("Эквивалентность текста: 25%"));
    EXPECT_EQ(Compare("CompBtn2").text, U("Эквивалентность текста: 40%")); // the shared final CR LF

    const bq::MessageRequest m = Compare("CompBtn1");
    EXPECT_EQ(m.kind, bq::BoxKind::Custom);
    EXPECT_EQ(m.caption, bq::AppTitle());
    EXPECT_EQ(m.icon, bq::BoxIcon::None);

    // The threshold is strict and both options are read at the moment of use.
    bq::OptionsForm->SpinEdit1->setValue(25);
    EXPECT_EQ(Compare("CompBtn1").text, U("Эквивалентность текста: 25%"));
    bq::OptionsForm->SpinEdit1->setValue(24);
    EXPECT_EQ(Compare("CompBtn1").text, U("Найдено. Эквивалентность текста: 25%"));
    bq::OptionsForm->SpinEdit3->setValue(1); // single characters: 4 of 10 found
    EXPECT_EQ(Compare("CompBtn1").text, U("Найдено. Эквивалентность текста: 40%"));

    bq::OptionsForm->SpinEdit1->setValue(40);
    bq::OptionsForm->SpinEdit3->setValue(3);
    Edit(second(), bq::Utf8ToCp1251("Тот же текст\r\nв две строки"));
    Type(bq::Utf8ToCp1251("Тот же текст\r\nв две строки"));
    EXPECT_EQ(Compare("CompBtn1").text, U("Найдено. Эквивалентность текста: 100%"));
    EXPECT_EQ(Compare("CompBtn2").text, U("Эквивалентность текста: 100%"));
}

TEST_F(SplitViewTest, RunMeasureShowsNothingForAnEmptyPane) {
    Click("SplitBtnC");
    Type("abc");
    second()->ClearAll();
    Click("CompBtn2");
    second()->SetWholeText("abc");
    editor()->ClearAll();
    Click("CompBtn2");
    EXPECT_TRUE(script().shown.empty());
    // The phrase measure still answers, with 0.
    EXPECT_EQ(Compare("CompBtn1").text, U("Эквивалентность текста: 0%"));
}

TEST_F(SplitViewTest, LongRunMeasureShowsProgressAndCancelLeavesEverythingAsItWas) {
    auto* commands = form()->findChild<bq::CompareCommands*>();
    ASSERT_NE(commands, nullptr);
    Click("SplitBtnC");
    std::string a, b;
    for (int i = 0; i < 300; ++i) {
        a += "строка " + std::to_string(i) + "\r\n";
        b += "строчка " + std::to_string(i * 7) + "\r\n";
    }
    Type(bq::Utf8ToCp1251(a));
    second()->SetWholeText(bq::Utf8ToCp1251(b));
    const std::string mainBefore = editor()->WholeText(), secondBefore = second()->WholeText();
    const bool modifiedBefore = editor()->Modified();
    const bq::MessageRequest quiet = Compare("CompBtn2"); // below the size that needs progress
    ASSERT_TRUE(quiet.text.startsWith(U("Эквивалентность текста: ")));

    commands->SetProgressCells(0);
    script().shown.clear();
    script().cancelProgressAtStep = 2;
    Click("CompBtn2");
    ASSERT_EQ(script().shown.size(), 1u); // the progress window and nothing after it
    EXPECT_EQ(script().shown[0].type, bq::ShownDialog::Progress);
    EXPECT_EQ(script().shown[0].prompt, U("Сравнение текста..."));
    EXPECT_EQ(script().progressSteps.back(), 2); // stopped at the press
    EXPECT_EQ(editor()->WholeText(), mainBefore);
    EXPECT_EQ(second()->WholeText(), secondBefore);
    EXPECT_EQ(editor()->Modified(), modifiedBefore);

    // Run to the end, the same answer as without progress.
    script().shown.clear();
    script().cancelProgressAtStep = 0;
    Click("CompBtn2");
    ASSERT_EQ(script().shown.size(), 2u);
    EXPECT_EQ(script().shown[0].type, bq::ShownDialog::Progress);
    EXPECT_GE(script().progressSteps.back(), 3);
    EXPECT_EQ(script().shown[1].message.text, quiet.text);
}

TEST_F(SplitViewTest, LongPhraseMeasureShowsProgressAndCancelLeavesEverythingAsItWas) {
    auto* commands = form()->findChild<bq::CompareCommands*>();
    ASSERT_NE(commands, nullptr);
    Click("SplitBtnC");
    std::string a, b;
    for (int i = 0; i < 4000; ++i) {
        a += "строка " + std::to_string(i) + "\r\n";
        b += "строчка " + std::to_string(i * 7) + "\r\n";
    }
    editor()->SetWholeText(bq::Utf8ToCp1251(a));
    second()->SetWholeText(bq::Utf8ToCp1251(b));
    const std::string mainBefore = editor()->WholeText(), secondBefore = second()->WholeText();
    script().shown.clear();
    const bq::MessageRequest quiet = Compare("CompBtn1"); // below the size that needs progress
    ASSERT_TRUE(quiet.text.contains(U("Эквивалентность текста: ")));

    commands->SetProgressChars(0);
    script().shown.clear();
    script().cancelProgressAtStep = 2;
    Click("CompBtn1");
    ASSERT_EQ(script().shown.size(), 1u); // the progress window and nothing after it
    EXPECT_EQ(script().shown[0].type, bq::ShownDialog::Progress);
    EXPECT_EQ(script().shown[0].prompt, U("Сравнение текста..."));
    EXPECT_EQ(script().progressSteps.back(), 2);
    EXPECT_EQ(editor()->WholeText(), mainBefore);
    EXPECT_EQ(second()->WholeText(), secondBefore);

    // Run to the end: the same answer as without progress.
    script().shown.clear();
    script().cancelProgressAtStep = 0;
    Click("CompBtn1");
    ASSERT_EQ(script().shown.size(), 2u);
    EXPECT_GE(script().progressSteps.back(), 3);
    EXPECT_EQ(script().shown[1].message.text, quiet.text);
}
