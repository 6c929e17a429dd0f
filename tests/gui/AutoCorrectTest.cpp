// Auto-correct and auto-replace: the matching and case rule, correction while
// typing, the two commands, the list files and the "Автомат" page.
#include "GuiFixture.h"

#include "app/Highlighters.h"
#include "core/formats/FileIO.h"
#include "platform/Codec.h"
#include "settings/AutoCorrect.h"
#include "settings/OptionsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>

using namespace bqtest;
using bq::OptionsForm;

class AutoCorrectTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        QDir(Home()).mkpath("HTMLTemplate");
        QDir(Home()).mkpath("Macros");
        WriteFile("HTMLTemplate/HTMLTemplate.tpl", "");
        WriteFile("Macros/local.mcf", "");
    }
    bq::TAutoCorrect* corr() const { return bq::AutoCorrectList(); }
    bq::TAutoCorrect* rep() const { return bq::AutoReplaceList(); }
    // Key presses with their text, Cyrillic letters included.
    void TypeKeys(const QString& text) {
        editor()->setFocus();
        for (QChar c : text) {
            if (c == ' ') {
                QTest::keyClick(editor(), Qt::Key_Space);
            } else if (c == '\n') {
                QTest::keyClick(editor(), Qt::Key_Return);
            } else {
                const int key = c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0;
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
                QApplication::sendEvent(editor(), &press);
                QApplication::sendEvent(editor(), &release);
            }
        }
    }
    QString EditorText() const { return bq::ToQt(editor()->WholeText()); }
};

TEST(ReplaceRules, EntriesSplitAtTheLastComma) {
    struct Case {
        const char* entry;
        const char* what;
        const char* with;
    } cases[] = {{"teh,the", "teh", "the"},
                 {"a,b,c", "a,b", "c"},
                 {"alone", "alone", ""},
                 {",x", "", "x"},
                 {"x,", "x", ""}};
    for (const Case& c : cases) {
        const bq::ReplaceEntry e = bq::SplitReplaceEntry(QString::fromUtf8(c.entry));
        EXPECT_EQ(e.what, QString::fromUtf8(c.what)) << c.entry;
        EXPECT_EQ(e.with, QString::fromUtf8(c.with)) << c.entry;
    }
}

TEST(ReplaceRules, ReplacementTakesTheMatchedWordsCasePattern) {
    struct Case {
        const char* text;
        const char* entry;
        const char* result;
    } cases[] = {
        {"teh Teh TEH tEH", "teh,the", "the The THE the"}, // any other pattern: as written
        {"teh Teh TEH tEh", "teh,The", "the The THE The"},
        {"превед Превед ПРЕВЕД", "превед,привет", "привет Привет ПРИВЕТ"},
        {"(c) (C)", "(c),©", "© ©"}, // no letters in the replacement to change
        {"tehx xteh teh_ teh1 teh.", "teh,the", "tehx xteh teh_ teh1 the."}, // whole words only
        {"a(c)b", "(c),©", "a©b"},   // a match that starts and ends outside a word
        {"i i. I", "i,I", "i i. I"}, // a small word gets its replacement small
        {"tehteh teh", "teh,the", "tehteh the"},
        {"XX x", "x,xx", "XX xx"}, // not scanned again
        {"", "teh,the", ""},
        {"teh", "alone", "teh"}, // empty replacement for "alone" only
        {"alone here", "alone", " here"},
        {"teh", ",the", "teh"}, // an empty searched part matches nothing
    };
    for (const Case& c : cases) {
        const QString out = bq::ReplaceWholeWords(QString::fromUtf8(c.text),
                                                  bq::SplitReplaceEntry(QString::fromUtf8(c.entry)));
        EXPECT_EQ(out, QString::fromUtf8(c.result)) << c.text << " / " << c.entry;
    }
    // Entries in list order, each on the result of the ones before.
    EXPECT_EQ(bq::ApplyReplaceList("ab", {"ab,cd", "cd,ef"}), "ef");
}

TEST_F(AutoCorrectTest, TypingCorrectsTheWordBeforeTheCaretAsOneUndoStepWithABeep) {
    corr()->ReplaceItems = {"teh,the", "(c),©", "зщ,за"};
    TypeKeys("teh Teh TEH tEH the (c) ");
    EXPECT_EQ(EditorText(), "the The THE the the © \r\n");
    EXPECT_EQ(corr()->Beeps(), 5) << "a word already right is left alone";
    // Punctuation ends a word too, and the correction is one undo step of its own.
    editor()->SetWholeText("");
    TypeKeys("зщ,");
    EXPECT_EQ(EditorText(), "за,\r\n");
    Click("EditUndoItem"); // the comma
    EXPECT_EQ(EditorText(), "за\r\n");
    Click("EditUndoItem"); // the correction
    EXPECT_EQ(EditorText(), "зщ\r\n");
    // The word runs from the last blank: "xteh" is no match, and Enter ends a word.
    editor()->SetWholeText("");
    TypeKeys("xteh teh\n");
    EXPECT_EQ(EditorText(), "xteh the\r\n\r\n");
    EXPECT_TRUE(editor()->Modified());
}

TEST_F(AutoCorrectTest, AutoCorrectCommandRewritesTheWholeTextAndSwitchesToHtml) {
    corr()->ReplaceItems = {"<b>,<strong>", "teh,the"};
    Type("<b>teh</b>\r\nTeh end");
    editor()->SetModified(false);
    Click("N87");
    EXPECT_EQ(EditorText(), "<strong>the</b>\r\nThe end\r\n");
    EXPECT_EQ(editor()->Syntax(), bq::SyntaxIndexByComponent("HtmlH"));
    EXPECT_TRUE(form()->Item("HTML2")->isChecked());
    editor()->Undo(); // a whole-text write is one undo step
    EXPECT_EQ(EditorText(), "<b>teh</b>\r\nTeh end\r\n");
}

TEST_F(AutoCorrectTest, AutoReplaceRunsOnlyWithOkRep) {
    rep()->ReplaceItems = {"colour,color"};
    Type("Colour COLOUR");
    Click("AutoRepBtn");
    EXPECT_EQ(EditorText(), "Colour COLOUR\r\n") << "OkRep is off";
    OptionsForm->OkRep->setChecked(true);
    Click("AutoRepBtn");
    EXPECT_EQ(EditorText(), "Color COLOR\r\n");
    EXPECT_EQ(editor()->Syntax(), 0) << "auto-replace keeps the syntax";
}

TEST_F(AutoCorrectTest, ListFilesAreReadAtFirstShowAndWrittenWhenTheWindowCloses) {
    // Only the entries there are read (a hole adds none); the section names carry the stored entry.
    Stop();
    WriteFile("Autocorrect.lst",
              "[Items]\r\nFormVersion=0\r\n[Items.sacAutoCorrect_ReplaceItems]\r\nCount=3\r\n"
              "Item0=teh,the\r\nItem2='q'\r\n");
    Start();
    EXPECT_EQ(corr()->ReplaceItems, (QStringList{"teh,the", "q"}));
    EXPECT_TRUE(rep()->ReplaceItems.isEmpty()) << "missing file: empty list";

    rep()->ReplaceItems = {"a,b,c", "\"quoted\",x\"", "'single'"};
    corr()->ReplaceItems.clear();
    form()->close();
    // The empty list leaves its section erased, without Count.
    EXPECT_EQ(ReadFile(Path("Autocorrect.lst")), "[Items]\r\nFormVersion=0\r\n");
    EXPECT_EQ(ReadFile(Path("Autoreplace.lst")),
              "[Items]\r\nFormVersion=0\r\n[Items.AutoRep_ReplaceItems]\r\n"
              "Count=3\r\nItem0=a,b,c\r\nItem1=\"\"quoted\",x\"\"\r\n"
              "Item2=\"'single'\"\r\n");
    Stop();
    Start();
    EXPECT_TRUE(corr()->ReplaceItems.isEmpty());
    EXPECT_EQ(rep()->ReplaceItems, (QStringList{"a,b,c", "\"quoted\",x\"", "'single'"}));
}

TEST_F(AutoCorrectTest, AHugeCountReadsTheItemsThereAndTheCloseKeepsThem) {
    Stop();
    const std::string store = "[Items]\r\nFormVersion=0\r\n[Items.sacAutoCorrect_ReplaceItems]\r\nCount=2147483647\r\n"
                              "Item0=teh,the\r\nItem1=adn,and\r\n";
    WriteFile("Autocorrect.lst", store);
    Start();
    EXPECT_TRUE(script().shown.empty()) << "no message at start";
    EXPECT_EQ(corr()->ReplaceItems, (QStringList{"teh,the", "adn,and"}));
    form()->close();
    EXPECT_EQ(ReadFile(Path("Autocorrect.lst")),
              "[Items]\r\nFormVersion=0\r\n[Items.sacAutoCorrect_ReplaceItems]\r\nCount=2\r\n"
              "Item0=teh,the\r\nItem1=adn,and\r\n");
}

TEST_F(AutoCorrectTest, SeventyThousandEntriesAllComeBackAfterTheClose) {
    Stop();
    std::string store = "[Items]\r\nFormVersion=0\r\n[Items.sacAutoCorrect_ReplaceItems]\r\nCount=70000\r\n";
    for (int i = 0; i < 70000; ++i) store += "Item" + std::to_string(i) + "=w" + std::to_string(i) + ",r\r\n";
    WriteFile("Autocorrect.lst", store);
    Start();
    ASSERT_EQ(corr()->ReplaceItems.size(), 70000);
    EXPECT_EQ(corr()->ReplaceItems.back(), "w69999,r");
    form()->close();
    EXPECT_EQ(ReadFile(Path("Autocorrect.lst")), store);
}

// A list file that exists but cannot be read whole is said so at start and never
// replaced by the close; a list changed in the meantime is refused with a message.
TEST_F(AutoCorrectTest, AListFileThatCannotBeReadIsReportedAndNotRewritten) {
    Stop();
    const QString path = Path("Autocorrect.lst");
    {
        QFile big(path); // sparse: larger than any file the program reads whole
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(qint64(bq::kLargestFile) + 1));
    }
    Start();
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].startsWith("Не удалось прочитать список \"" + path + "\": The file is too large"))
        << script().MessageTexts()[0].toStdString();
    EXPECT_TRUE(corr()->ReplaceItems.isEmpty());
    form()->close();
    EXPECT_EQ(QFileInfo(path).size(), qint64(bq::kLargestFile) + 1) << "the file stays as it was";
    EXPECT_EQ(script().MessageTexts().size(), 1) << "an untouched list closes without a word";

    Stop();
    script().shown.clear();
    Start();
    corr()->ReplaceItems << "teh,the";
    form()->close();
    ASSERT_EQ(script().MessageTexts().size(), 2);
    EXPECT_TRUE(script().MessageTexts()[1].contains("Список \"" + path + "\" не сохранён")) << script().MessageTexts()[1].toStdString();
    EXPECT_EQ(QFileInfo(path).size(), qint64(bq::kLargestFile) + 1);
}

TEST_F(AutoCorrectTest, PageButtonsEditTheListsAtOnceAndCancelKeepsThem) {
    corr()->ReplaceItems = {"teh,the"};
    OptionsForm->ShowOnPage(5);
    ASSERT_EQ(OptionsForm->lbxItems->count(), 1);
    EXPECT_EQ(OptionsForm->lbxItems->item(0)->text(), "teh,the");

    // Add: two questions; an empty answer adds nothing.
    script().AnswerInput("adn");
    script().AnswerInput("and");
    OptionsForm->AddCorrBtnClick();
    script().AnswerInput("x");
    script().AnswerInput("");
    OptionsForm->AddCorrBtnClick();
    script().AnswerInput("y");
    script().AnswerCancel();
    OptionsForm->AddCorrBtnClick();
    EXPECT_EQ(corr()->ReplaceItems, (QStringList{"teh,the", "adn,and"}));
    ASSERT_EQ(script().shown.size(), 6u);
    EXPECT_EQ(script().shown[0].caption, "Добавление...");
    EXPECT_EQ(script().shown[0].prompt, "Что заменяем?:");
    EXPECT_EQ(script().shown[1].prompt, "На что заменяем?:");

    // Edit and delete without a selection: the error box, nothing changes.
    OptionsForm->lbxItems->clearSelection();
    OptionsForm->EditCorrBtnClick();
    OptionsForm->DelCorrBtnClick();
    const auto& err = script().shown.back().message;
    EXPECT_EQ(err.caption, "Error");
    EXPECT_EQ(err.text, "Please select an item before executing this command!");
    EXPECT_EQ(err.icon, bq::BoxIcon::Error);
    EXPECT_EQ(corr()->ReplaceItems.size(), 2);

    // Edit: the current parts are offered; cancelling the second question keeps the replacement.
    OptionsForm->lbxItems->setCurrentRow(0);
    const size_t before = script().shown.size();
    script().AnswerInput("teh,x");
    script().AnswerCancel();
    OptionsForm->EditCorrBtnClick();
    EXPECT_EQ(script().shown[before].caption, "Изменение...");
    EXPECT_EQ(script().shown[before].value, "teh");
    EXPECT_EQ(script().shown[before + 1].value, "the");
    EXPECT_EQ(corr()->ReplaceItems[0], "teh,x,the");

    // A comma in the replacement would move the split: refused.
    script().AnswerInput("a");
    script().AnswerInput("b,c");
    OptionsForm->AddRepBtnClick();
    EXPECT_TRUE(rep()->ReplaceItems.isEmpty());

    OptionsForm->lbxItems->setCurrentRow(1);
    OptionsForm->DelCorrBtnClick();
    OptionsForm->CancelBtnClick();
    EXPECT_EQ(corr()->ReplaceItems, QStringList{"teh,x,the"});
    OptionsForm->ShowOnPage(5);
    EXPECT_EQ(OptionsForm->lbxItems->count(), 1);
}

TEST_F(AutoCorrectTest, DeletingTheLastEntryLeavesAnEmptyListAfterARestart) {
    Stop();
    WriteFile("Autoreplace.lst",
              "[Items]\r\nFormVersion=0\r\n[Items.AutoRep_ReplaceItems]\r\nCount=1\r\nItem0=a,b\r\n");
    Start();
    OptionsForm->ShowOnPage(5);
    OptionsForm->ListRep->setCurrentRow(0);
    OptionsForm->DelRepBtnClick();
    OptionsForm->CancelBtnClick();
    form()->close();
    EXPECT_EQ(ReadFile(Path("Autoreplace.lst")), "[Items]\r\nFormVersion=0\r\n");
    Stop();
    Start();
    EXPECT_TRUE(rep()->ReplaceItems.isEmpty());
}
