// Templates and macros through the menu items and the chooser's buttons, with
// the Templates, Macros and HTMLTemplate folders in the temporary program folder.
#include "GuiFixture.h"

#include "app/Highlighters.h"
#include "insertions/DateTimeText.h"
#include "settings/OptionsForm.h"
#include "support/Cp1251Text.h"
#include "templates/TplForm.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace bqtest;
using bq::ShownDialog;
using bq::TplForm;

namespace {
// The window title expected once a command has left an empty, unmodified document without a file
// name.
const QString kUntitled = QStringLiteral("Brisquill QV 1.35");
}

// Gives each test the same starting point: empty template and macro folders, a fixed clock and a
// known date pattern, so expected texts can be written out as literals.
class TemplateCommandsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        QDir(Home()).mkpath("Templates");
        QDir(Home()).mkpath("Macros");
        QDir(Home()).mkpath("HTMLTemplate");
        // QDate takes year, month, day, so this is 3 January 2024. With the pattern set below,
        // where mm is the month after dd and the minutes after hh, a macro value of $now becomes
        // "03.01.2024 14:05".
        bq::SetClock([] { return QDateTime(QDate(2024, 1, 3), QTime(14, 5)); });
        bq::OptionsForm->DateEdit1->setText(QStringLiteral("dd.mm.yyyy hh:mm"));
    }
    void TearDown() override {
        // The clock is set through a free function and does not belong to the fixture, so it has
        // to be reset here or the fixed time could reach later tests.
        bq::SetClock({});
        GuiTest::TearDown();
    }
    // Takes Windows-1251 bytes, so Cyrillic literals must go through W first. The modified flag is
    // cleared so that a later Modified() check tells what the command under test did, not this
    // preparation.
    void SetText(const std::string& cp1251) {
        editor()->SetWholeText(cp1251);
        editor()->SetModified(false);
    }
    // The editor's text comes back with a closing line break even if none was set: SetText("doc")
    // reads as "doc\r\n".
    std::string Text() const { return editor()->WholeText(); }
    // Keeps the order of the list widget, so comparing the result checks the sorting as well as
    // the contents.
    QStringList ListedNames() const {
        QStringList names;
        for (int i = 0; i < TplForm->TplCaption->count(); ++i)
            names << TplForm->TplCaption->item(i)->text();
        return names;
    }
    // Selecting the item is what makes the chooser load that template into its box. The assertion
    // guards found[0], but a failure in it leaves just this helper: the calling test runs on.
    void Choose(const QString& name) {
        const auto found = TplForm->TplCaption->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        TplForm->TplCaption->setCurrentItem(found[0]);
    }
    // Converted to Windows-1251 so it can be compared with W literals. Line breaks are a bare \n
    // here, unlike the \r\n that Text() returns.
    std::string BoxText() const { return W(TplForm->TplText->toPlainText().toStdString()); }
};

// The extension counts in any case, while notes.txt and the directory folder.tpl are left out. The
// order ignores case too: comparing plain character codes would put B2.tpl before b.TPL.
TEST_F(TemplateCommandsTest, ChooserListsTemplatesByNameInAnyCase) {
    WriteFile("Templates/b.TPL", "b");
    WriteFile("Templates/A.tpl", "a");
    WriteFile("Templates/B2.tpl", "b2");
    WriteFile("Templates/Письмо.tpl", "p");
    WriteFile("Templates/notes.txt", "no");
    QDir(Home()).mkpath("Templates/folder.tpl");
    Click("TemplMnu");
    EXPECT_TRUE(TplForm->isVisible());
    EXPECT_FALSE(TplForm->isModal());
    EXPECT_EQ(TplForm->windowTitle(), QStringLiteral("Выберите шаблон"));
    EXPECT_EQ(ListedNames(), (QStringList{"A.tpl", "b.TPL", "B2.tpl", "Письмо.tpl"}));

    // A new file shows on the next opening.
    WriteFile("Templates/0.tpl", "0");
    // The chooser was not closed after the first click, so this one must reread the folder for a
    // window that is already showing.
    Click("TemplMnu");
    EXPECT_EQ(ListedNames().first(), "0.tpl");
    EXPECT_EQ(ListedNames().size(), 5);
}

// OK fills the shown template in from the macros and appends it on a new line;
// the box shows the filled-in text, the chooser closes, the document is modified.
TEST_F(TemplateCommandsTest, OkAppliesTheMacrosAndAppendsTheTemplate) {
    // Covers the forms a line may take: one without an equals sign is skipped, "a=b=c" is split at
    // its first equals sign and gives "b=c" for "a", and the last line ends in a bare \n. X=XX
    // contains its own name, so it must be applied in one pass and not repeated on its result.
    WriteFile("Macros/local.mcf", W("%NAME%=Иван\r\n%DATE%=$now\r\nno equals sign\r\na=b=c\r\nX=XX\n"));
    WriteFile("Templates/Письмо.tpl", W("Здравствуйте, %NAME%! %DATE%\r\na X x\r\n"));
    SetText("end");
    Click("TemplMnu");
    Choose("Письмо.tpl");
    // Choosing shows the template as it is on disk; the macros are not applied before OK.
    EXPECT_EQ(BoxText(), W("Здравствуйте, %NAME%! %DATE%\na X x\n"));
    TplForm->OkBtn->click();
    // "a X x" becomes "b=c XX x": names are matched by case, so the small x stays. The Cyrillic
    // letters that look like "a" in the greeting are other characters and stay as well.
    const std::string filled = W("Здравствуйте, Иван! 03.01.2024 14:05\r\nb=c XX x\r\n");
    EXPECT_EQ(Text(), "end\r\n" + filled);
    EXPECT_EQ(BoxText(), W("Здравствуйте, Иван! 03.01.2024 14:05\nb=c XX x\n"));
    EXPECT_FALSE(TplForm->isVisible());
    EXPECT_TRUE(editor()->Modified());
    EXPECT_TRUE(script().shown.empty());
}

// There are no template files, so what is inserted is the text typed into the box. In an empty
// document it starts on the first line, with no blank line before it.
TEST_F(TemplateCommandsTest, OkIntoAnEmptyDocumentAndWithAnEditedBox) {
    WriteFile("Macros/local.mcf", "who=world\r\n");
    editor()->ClearAll();
    Click("TemplMnu");
    EXPECT_TRUE(ListedNames().isEmpty());
    TplForm->TplText->setPlainText(QStringLiteral("hello who"));
    TplForm->OkBtn->click();
    EXPECT_EQ(Text(), "hello world\r\n");
    EXPECT_EQ(editor()->LineCount(), 1);
}

// A character Windows-1251 lacks would turn into "?": the user is told and can fix it.
TEST_F(TemplateCommandsTest, BoxTextOutsideWindows1251IsRefused) {
    // The macro file has to exist, or OK would fail for that reason instead. Its macro matches the
    // "a" in the box, so the unchanged box at the end also shows that a refused text is not
    // written back half processed.
    WriteFile("Macros/local.mcf", "a=b\r\n");
    SetText("doc");
    Click("TemplMnu");
    TplForm->TplText->setPlainText(QStringLiteral("a \u65E5\u672C"));
    TplForm->OkBtn->click();
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(script().shown[0].message.kind, bq::BoxKind::Warning);
    EXPECT_EQ(Text(), "doc\r\n");
    EXPECT_TRUE(TplForm->isVisible());
    EXPECT_EQ(TplForm->TplText->toPlainText(), QStringLiteral("a \u65E5\u672C"));
}

// SetUp makes the Macros folder but no local.mcf in it. The document and the box both keep their
// text, so OK can be pressed again once the file is there.
TEST_F(TemplateCommandsTest, MissingMacroFileKeepsTheChooserOpen) {
    WriteFile("Templates/t.tpl", "text");
    SetText("doc");
    Click("TemplMnu");
    Choose("t.tpl");
    TplForm->OkBtn->click();
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(script().shown[0].message.kind, bq::BoxKind::Error);
    EXPECT_TRUE(script().shown[0].message.text.contains("local.mcf"));
    EXPECT_EQ(Text(), "doc\r\n");
    EXPECT_TRUE(TplForm->isVisible());
    EXPECT_EQ(BoxText(), "text");
}

TEST_F(TemplateCommandsTest, MacrosThatDoubleTheTextAreRefused) {
    std::string macros;
    // Lines with the same name are applied one after another, each to the result of the one
    // before. Forty doublings would turn the single X into 2^40 characters, about a million
    // million, so the size has to be checked while the macros run. Were the repeated lines merged,
    // the result would be a harmless "XX".
    for (int i = 0; i < 40; ++i)
        macros += "X=XX\r\n";
    WriteFile("Macros/local.mcf", macros);
    SetText("doc");
    Click("TemplMnu");
    TplForm->TplText->setPlainText(QStringLiteral("X"));
    TplForm->OkBtn->click();
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_TRUE(script().shown[0].message.text.contains("слишком большим"));
    EXPECT_EQ(Text(), "doc\r\n");
    EXPECT_TRUE(TplForm->isVisible());
}

TEST_F(TemplateCommandsTest, TemplateThatCannotBeReadLeavesTheBox) {
    WriteFile("Templates/gone.tpl", "x");
    Click("TemplMnu");
    TplForm->TplText->setPlainText(QStringLiteral("before"));
    // Removed after the chooser has listed it, so the name can still be chosen and the failure
    // comes when the file is read. The box must not be emptied before that read succeeds.
    QFile::remove(Path("Templates/gone.tpl"));
    Choose("gone.tpl");
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(script().shown[0].message.text, "Brisquill can not find this template");
    EXPECT_EQ(script().shown[0].message.buttons, bq::Ok);
    EXPECT_EQ(TplForm->TplText->toPlainText(), "before");
    EXPECT_TRUE(TplForm->isVisible());
}

// SetText has cleared the flag, so the modified state at the end comes from opening and cancelling
// the chooser, although the text is the same.
TEST_F(TemplateCommandsTest, CancelledInsertStillMarksTheDocument) {
    SetText("doc");
    Click("TemplMnu");
    TplForm->CancelBtn->click();
    EXPECT_FALSE(TplForm->isVisible());
    EXPECT_EQ(Text(), "doc\r\n");
    EXPECT_TRUE(editor()->Modified());
}

TEST_F(TemplateCommandsTest, ConfigureOpensTheTemplatesPage) {
    Click("TemplMnu");
    TplForm->BitBtn1->click();
    EXPECT_TRUE(bq::OptionsForm->isVisible());
    EXPECT_EQ(bq::OptionsForm->PageControl1->currentIndex(), bq::TOptionsForm::TemplatesPage);
    // Hidden again so that the visibility check below proves the second route opens the options,
    // not that they were still open from the first.
    bq::OptionsForm->hide();
    // The macro file is reached from the scripts window of "Масро-скрипт", "Настроить".
    Click("N100");
    auto* scripts = form()->findChild<QDialog*>("ScriptsForm");
    ASSERT_NE(scripts, nullptr);
    scripts->findChild<QPushButton*>("MacrosBtn")->click();
    EXPECT_TRUE(bq::OptionsForm->isVisible());
    EXPECT_EQ(bq::OptionsForm->PageControl1->currentIndex(), bq::TOptionsForm::MacrosPage);
}

// "Создать по шаблону": the question about a modified document, then an empty
// untitled document and the chooser.
TEST_F(TemplateCommandsTest, NewFromTemplateAsksFirst) {
    const QString file = WriteFile("mine.txt", "mine\r\n");
    script().AnswerPath(file);
    Click("Open");
    Type("edited");
    // Drops the dialog that Open showed, so the count below covers just the question about the
    // modified document.
    script().shown.clear();

    script().AnswerButton(bq::Cancel);
    Click("Template1");
    EXPECT_EQ(Text(), "edited\r\n");
    EXPECT_EQ(doc().FileName(), file);
    EXPECT_FALSE(TplForm->isVisible());
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(script().shown[0].message.caption, "Brisquill QV");

    // The document already has a file name, so Yes writes to that file and no path has to be
    // scripted.
    script().AnswerButton(bq::Yes); // saved, then a new document
    Click("Template1");
    EXPECT_EQ(ReadFile(file), "edited\r\n");
    EXPECT_EQ(editor()->LineCount(), 0);
    EXPECT_TRUE(doc().FileName().isEmpty());
    EXPECT_FALSE(editor()->Modified());
    // The new document starts without history: Undo must not bring the previous document's text
    // back into it.
    EXPECT_FALSE(editor()->CanUndo());
    EXPECT_EQ(form()->windowTitle(), kUntitled);
    EXPECT_TRUE(TplForm->isVisible());
}

// Yes on an untitled document whose Save As is cancelled keeps the text.
TEST_F(TemplateCommandsTest, CancelledSaveKeepsTheDocument) {
    // Type replaces the whole text, so the second round starts from the same unsaved document as
    // the first.
    for (const char* item : {"Template1", "HTML1"}) {
        SCOPED_TRACE(item);
        Type("unsaved work");
        // The answers are scripted before the click, in the order the dialogs come: the question
        // first, then the Save As it leads to.
        script().AnswerButton(bq::Yes);
        script().AnswerCancel(); // the Save As dialog
        Click(item);
        EXPECT_EQ(Text(), "unsaved work\r\n");
        EXPECT_TRUE(editor()->Modified());
        EXPECT_FALSE(TplForm->isVisible());
    }
}

TEST_F(TemplateCommandsTest, NewHtmlDocumentFromTheHtmlTemplate) {
    // The file has bare \n line ends, and the document is expected to hold \r\n. A macro for
    // %NAME% is defined below, so finding the name unreplaced proves that this command does not
    // apply macros.
    WriteFile("HTMLTemplate/HTMLTemplate.tpl", "<html>\n%NAME%\n</html>\n");
    WriteFile("Macros/local.mcf", "%NAME%=x\r\n");
    const QString file = WriteFile("mine.txt", "mine\r\n");
    script().AnswerPath(file);
    Click("Open");
    Type("edited");
    form()->Item("SplitBtn")->trigger();
    // Gives the second pane a text of its own, to show that the new document empties that pane
    // too.
    form()->CompText->SetWholeText("second");
    script().AnswerButton(bq::No);
    Click("HTML1");
    EXPECT_EQ(Text(), "<html>\r\n%NAME%\r\n</html>\r\n"); // no macros
    EXPECT_EQ(form()->CompText->LineCount(), 0);
    EXPECT_EQ(ReadFile(file), "mine\r\n");
    EXPECT_TRUE(doc().FileName().isEmpty());
    EXPECT_FALSE(editor()->Modified());
    EXPECT_TRUE(form()->Item("HTML2")->isChecked());
    EXPECT_EQ(form()->windowTitle(), kUntitled);
}

// The opened file is unmodified, so no question is asked and the one box is the error about the
// template. The old document is gone by then: the failure does not bring it back.
TEST_F(TemplateCommandsTest, NewHtmlWithoutTemplateLeavesAnEmptyUntitledDocument) {
    const QString file = WriteFile("mine.txt", "mine\r\n");
    script().AnswerPath(file);
    Click("Open");
    script().shown.clear();
    Click("HTML1");
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(script().shown[0].message.kind, bq::BoxKind::Error);
    EXPECT_EQ(editor()->LineCount(), 0);
    EXPECT_TRUE(doc().FileName().isEmpty());
    EXPECT_FALSE(editor()->Modified());
}

// "Выполнить" runs the shipped macro script, the one chosen until the user picks
// another: the macros over the selection, or over the whole text, as one step the
// user can undo.
TEST_F(TemplateCommandsTest, ExecuteRunsTheMacrosOverTheText) {
    QDir(Home()).mkpath("Scripts");
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRISQUILL_SOURCE_DIR "/data/Scripts/Макросы.js"),
                            Path("Scripts/Макросы.js")));
    WriteFile("Macros/local.mcf", W("%NAME%=Иван\r\n%DATE%=$now\r\n"));
    SetText("%NAME% %DATE%\r\n%NAME%");
    Click("Execute");
    EXPECT_EQ(Text(), W("Иван 03.01.2024 14:05\r\nИван\r\n"));
    EXPECT_TRUE(editor()->Modified());
    // Three replacements from two macros were made, and a single Undo must take them all back.
    editor()->Undo();
    EXPECT_EQ(Text(), "%NAME% %DATE%\r\n%NAME%\r\n");

    // Places are line and column, both from zero, so this selects the six characters of "%NAME%"
    // on the second line. The same macro on the first line must stay.
    editor()->Select({1, 0}, {1, 6});
    form()->findChild<QToolButton*>("ExecuteBtn")->click(); // the toolbar's button runs the same
    EXPECT_EQ(Text(), W("%NAME% %DATE%\r\nИван\r\n"));
}

// With no macro in the text (or the selection) "Выполнить" says there is nothing
// to replace instead of doing nothing without a word; the text stays as it was.
TEST_F(TemplateCommandsTest, ExecuteWithoutMacrosSaysSo) {
    QDir(Home()).mkpath("Scripts");
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRISQUILL_SOURCE_DIR "/data/Scripts/Макросы.js"),
                            Path("Scripts/Макросы.js")));
    WriteFile("Macros/local.mcf", W("%NAME%=Иван\r\n"));
    // The last field is the word the message puts in for %1, naming the text or the selected
    // fragment. In the third case the selection is "no ma" and a macro stands on the next line, so
    // a search that went past the selection would replace it and show no message.
    const struct {
        const char* text;
        bool selectFirstLine;
        const char* where;
    } cases[] = {
        {"plain text\r\nno macros", false, "тексте"},
        {"", false, "тексте"},
        {"no macro here\r\n%NAME%", true, "выделенном фрагменте"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetText(c.text);
        editor()->SetModified(false);
        if (c.selectFirstLine) editor()->Select({0, 0}, {0, 5});
        const std::string before = Text();
        // Each round must count its own message alone, not those of the rounds before.
        script().shown.clear();
        Click("Execute");
        ASSERT_EQ(script().MessageTexts().size(), 1);
        EXPECT_EQ(script().MessageTexts()[0],
                  QStringLiteral("Нечего заменять: в %1 нет ни одного макроса из файла макросов.").arg(c.where));
        EXPECT_EQ(script().shown[0].message.icon, bq::BoxIcon::Information);
        EXPECT_EQ(Text(), before);
        EXPECT_FALSE(editor()->Modified());
    }
}
