// Pages 2 to 4 of the options window: template files, local macros and the HTML template.
#include "GuiFixture.h"

#include "platform/Codec.h"
#include "settings/OptionsForm.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace bqtest;
using bq::OptionsForm;

// Each test shows one page of the options window, changes it through the form's own controls and
// then compares both the control and the file under the test's home folder. Box text uses "\n"
// while the files hold Windows-1251 bytes with "\r\n", so the checks cover conversion in both
// directions. Saving hangs on focus changes, which the tests signal by hand, and dialog answers
// are queued in script() before the click that needs them. Messages are collected there too, so an
// empty list proves that nothing was reported.
class OptionsFilePagesTest : public GuiTest {
protected:
    // The base set-up comes first, and the files are written after it, so the tests count on the
    // later ShowOnPage call to read them.
    void SetUp() override {
        GuiTest::SetUp();
        for (const char* dir : {"Templates", "HTMLTemplate", "Macros"})
            QDir(Home()).mkpath(dir);
        // The bytes inside the body are "Привет" in Windows-1251, so showing this file tests
        // decoding as well as line ends.
        WriteFile("HTMLTemplate/HTMLTemplate.tpl",
                  "<html>\r\n<body>\xcf\xf0\xe8\xe2\xe5\xf2</body>\r\n</html>\r\n");
        WriteFile("Macros/local.mcf", "%NAME%=Ivan\r\n");
        WriteFile("Templates/letter.tpl", "Dear %NAME%,\r\n");
        // The second dot matters: the row is called "a", yet reading and saving must still reach
        // a.b.tpl.
        WriteFile("Templates/a.b.tpl", "second\r\n");
        WriteFile("Templates/notes.txt", "not a template");
    }
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < OptionsForm->TplList->count(); ++i)
            names << OptionsForm->TplList->item(i)->text();
        return names;
    }
    void Select(const QString& name) {
        // ASSERT_FALSE leaves only this helper, not the calling test, but it does keep items[0]
        // from being read on an empty list.
        const auto items = OptionsForm->TplList->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << name.toStdString();
        OptionsForm->TplList->setCurrentItem(items[0]);
    }
    // The signal is emitted directly, so the form's reaction to a lost focus runs without
    // depending on the window system to move the focus.
    void Leave(QWidget* w) { emit qApp->focusChanged(w, OptionsForm->OkBtn); }
    // Replaces the box's text as typing would (the box counts as changed).
    static void Edit(QPlainTextEdit* box, const QString& text) {
        // setPlainText would reset the document's modified flag, and a save that runs only on
        // changed text would then be skipped.
        box->selectAll();
        box->insertPlainText(text);
    }
};

TEST_F(OptionsFilePagesTest, TemplatesAreListedByNameAndEditedInTheirFiles) {
    OptionsForm->ShowOnPage(2);
    EXPECT_EQ(Names(), (QStringList{"a", "letter"})) << "a.b.tpl is listed as a";
    Select("letter");
    EXPECT_EQ(OptionsForm->TplText->toPlainText(), "Dear %NAME%,\n");
    Select("a");
    EXPECT_EQ(OptionsForm->TplText->toPlainText(), "second\n") << "the row keeps its own file";

    // Leaving the text saves it into the selected template, only when changed.
    Edit(OptionsForm->TplText, "changed");
    Leave(OptionsForm->TplText);
    EXPECT_EQ(ReadFile(Path("Templates/a.b.tpl")), "changed");
    // Loading another template's text must not count as an edit: an unwanted save on leaving would
    // move this time stamp.
    const QDateTime stamp = QFileInfo(Path("Templates/letter.tpl")).lastModified();
    Select("letter");
    Leave(OptionsForm->TplText);
    EXPECT_EQ(QFileInfo(Path("Templates/letter.tpl")).lastModified(), stamp);

    // Entering the new-name field clears the text and the selection; "Добавить" saves a new file.
    emit qApp->focusChanged(OptionsForm->TplList, OptionsForm->TplName);
    EXPECT_TRUE(OptionsForm->TplText->toPlainText().isEmpty());
    EXPECT_EQ(OptionsForm->TplList->selectedItems().size(), 0);
    OptionsForm->TplName->setText("Письмо");
    Edit(OptionsForm->TplText, "Здравствуйте!\nДо свидания.");
    OptionsForm->AddTplBtnClick();
    // The file name keeps its Cyrillic letters while the content becomes Windows-1251. The inner
    // "\n" turns into "\r\n", and no line end is added after the last line.
    EXPECT_EQ(
        ReadFile(Path("Templates/Письмо.tpl")),
        "\xc7\xe4\xf0\xe0\xe2\xf1\xf2\xe2\xf3\xe9\xf2\xe5!\r\n\xc4\xee \xf1\xe2\xe8\xe4\xe0\xed\xe8\xff.");
    EXPECT_EQ(Names(), (QStringList{"a", "letter", "Письмо"}));

    // "Удалить" removes the selected one; with nothing selected it does nothing.
    Select("letter");
    OptionsForm->DelTplBtnClick();
    EXPECT_FALSE(QFileInfo::exists(Path("Templates/letter.tpl")));
    OptionsForm->DelTplBtnClick();
    EXPECT_EQ(Names(), (QStringList{"a", "Письмо"}));
    EXPECT_TRUE(script().shown.empty()) << script().MessageTexts().join('|').toStdString();
}

TEST_F(OptionsFilePagesTest, TemplateFailuresAreReported) {
    OptionsForm->ShowOnPage(2);
    // Gone since the list was filled.
    QFile::remove(Path("Templates/letter.tpl"));
    // The row still exists because the list was filled before the file went away, so the failure
    // comes up when the selection tries to read it.
    Select("letter");
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_EQ(script().MessageTexts()[0], "Brisquill can not find this template");
    EXPECT_EQ(script().shown[0].message.kind, bq::BoxKind::Custom);
    // A name that would leave the templates folder is refused.
    for (const char* bad : {"../evil", "", "sub/x"}) {
        OptionsForm->TplName->setText(bad);
        OptionsForm->AddTplBtnClick();
    }
    // One message from the missing template plus one for each of the three refused names makes
    // four.
    EXPECT_EQ(script().MessageTexts().size(), 4);
    EXPECT_FALSE(QFileInfo::exists(Path("evil.tpl")));
    EXPECT_FALSE(QFileInfo::exists(Path("Templates/.tpl")));
}

TEST_F(OptionsFilePagesTest, MacrosAreShownSavedWhenLeftAndLoadedFromAFile) {
    OptionsForm->ShowOnPage(3);
    EXPECT_EQ(OptionsForm->MacroText->toPlainText(), "%NAME%=Ivan\n");
    Edit(OptionsForm->MacroText, "%NAME%=Иван\n%DATE%=$now\n");
    Leave(OptionsForm->MacroText);
    EXPECT_EQ(ReadFile(Path("Macros/local.mcf")), "%NAME%=\xc8\xe2\xe0\xed\r\n%DATE%=$now\r\n");

    const QString other = WriteFile("other.mcf", "X=1\nY=2");
    script().AnswerPath(other);
    OptionsForm->LoadMacroBtnClick();
    EXPECT_EQ(script().shown[0].file.filter, "All Files|*.*");
    // Loading writes local.mcf at once, without Leave. The bare "\n" between the two lines becomes
    // "\r\n", and the unfinished last line stays unfinished.
    EXPECT_EQ(ReadFile(Path("Macros/local.mcf")), "X=1\r\nY=2");
    OptionsForm->CancelBtnClick();

    // A missing macros file is reported at the next show with the file's name.
    QFile::remove(Path("Macros/local.mcf"));
    OptionsForm->ShowOnPage(0);
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].contains("local.mcf"));
}

TEST_F(OptionsFilePagesTest, HtmlTemplateIsShownAndEditHtmlPutsItIntoAnUntitledDocument) {
    OptionsForm->ShowOnPage(4);
    EXPECT_EQ(OptionsForm->HtmlText->toPlainText(), "<html>\n<body>Привет</body>\n</html>\n");
    // The document it replaces is asked about first; Cancel keeps everything.
    Type("my text");
    script().AnswerButton(bq::Cancel);
    OptionsForm->EditHtmlBtnClick();
    // WholeText closes the last line with "\r\n", although the typed text had no line end.
    EXPECT_EQ(editor()->WholeText(), "my text\r\n");
    EXPECT_TRUE(OptionsForm->isVisible());
    script().AnswerButton(bq::No);
    // The document gets a name here so that the check further down can see it being cleared.
    doc().SetFileName(Path("mine.txt"));
    OptionsForm->EditHtmlBtnClick();
    EXPECT_EQ(editor()->WholeText(), "<html>\r\n<body>\xcf\xf0\xe8\xe2\xe5\xf2</body>\r\n</html>\r\n");
    EXPECT_FALSE(editor()->Modified());
    EXPECT_TRUE(editor()->CanUndo()) << "the template replaced the text as one step";
    EXPECT_TRUE(doc().FileName().isEmpty()) << "Save must not write the template over the old file";
    EXPECT_FALSE(OptionsForm->isVisible());

    // A missing template is reported at every show.
    QFile::remove(Path("HTMLTemplate/HTMLTemplate.tpl"));
    // Both earlier questions are still recorded, and the checks below need the new message at
    // index 0.
    script().shown.clear();
    OptionsForm->ShowOnPage(0);
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_EQ(script().MessageTexts()[0], "Brisquill can not find file \"HTMLTemplate.tpl\" !");

    // Loading from a file saves it as the template.
    const QString page = WriteFile("page.html", "<p>hi</p>");
    script().AnswerPath(page);
    OptionsForm->LoadHtmlBtnClick();
    EXPECT_TRUE(script().shown.back().file.filter.startsWith("All web files|*.html; *.htm;"));
    // The template file was removed above, so loading also has to create it again. The content
    // arrives unchanged, with no line end added.
    EXPECT_EQ(ReadFile(Path("HTMLTemplate/HTMLTemplate.tpl")), "<p>hi</p>");
}
