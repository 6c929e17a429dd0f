// The options window: its pages, Param.ini, the show steps, OK and Cancel, the
// user's store of the registry-kept controls, and the lists of pages 8 and 9.
#include "GuiFixture.h"

#include "core/formats/IniFile.h"
#include "platform/ConfigStores.h"
#include "settings/ColorPicker.h"
#include "settings/ConfigFiles.h"
#include "settings/OptionsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace bqtest;
using bq::OptionsForm;

// These tests follow option values between the window's controls, three kinds of store and the
// running editor. OK writes Param.ini and the conf lists and applies the look, while closing
// either way also saves a second set of controls to the registry store, from which the next show
// reloads them. A test that needs values at start-up calls Stop, writes or keeps the files, then
// calls Start. Many checks read the controls without showing the window, since creating it already
// loads Param.ini.
class OptionsFormTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The files the show steps read, so that showing reports nothing.
        QDir(Home()).mkpath("HTMLTemplate");
        QDir(Home()).mkpath("Macros");
        WriteFile("HTMLTemplate/HTMLTemplate.tpl", "<html>\r\n</html>\r\n");
        WriteFile("Macros/local.mcf", "%NAME%=Ivan\r\n");
    }
    QString Param() const { return QString::fromStdString(ReadFile(Path("Param.ini"))); }
    // The menu's action is asked, because a QMenu itself is visible only while it is popped open.
    bool PluginsMenuVisible() const { return form()->Menu("PluginsMnu")->menuAction()->isVisible(); }
};

TEST_F(OptionsFormTest, WindowHasTenPagesInOrderAndItsFixedSize) {
    QStringList captions;
    for (int i = 0; i < OptionsForm->PageControl1->count(); ++i)
        captions << OptionsForm->PageControl1->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Редактор", "Дополнительно", "Шаблоны", "Макросы", "HTML", "Автомат",
                                     "Автоподстановка", "Ассоциации", "Плагины", "Программы"}));
    // At least the classic width, more when the ten captions need it.
    EXPECT_GE(OptionsForm->width(), 410);
    EXPECT_EQ(OptionsForm->height(), 407);
    EXPECT_TRUE(OptionsForm->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(OptionsForm->OkBtn->text(), "OK");
    EXPECT_EQ(OptionsForm->CancelBtn->text(), "Cancel");
    // The "&" marks the keyboard shortcut letter and is part of what text() returns.
    EXPECT_EQ(OptionsForm->CheckBox1->text(), "&Автосохранение каждые:");
    EXPECT_EQ(OptionsForm->Label7->text(), "&минут");
    EXPECT_EQ(OptionsForm->CheckBox3->text(), "Добавить \"Открыть в Brisquill QV\" в контекстовое меню");
}

TEST_F(OptionsFormTest, WithoutParamIniEveryOptionHasItsDefault) {
    // Nothing has been shown or clicked yet, so these are the values the controls hold straight
    // after creation.
    auto* f = OptionsForm;
    EXPECT_EQ(f->DateEdit1->text(), "hh:mm dd mmm yyyy  ddd");
    for (QCheckBox* off : {f->AutoDeact, f->AutoExit, f->AutoCode, f->EscExit, f->OkRep, f->AutoInsertOk,
                           f->CheckBox1, f->CheckBox2, f->ShowNumber})
        EXPECT_FALSE(off->isChecked()) << off->objectName().toStdString();
    for (QCheckBox* on : {f->CheckBox4, f->ShowLine, f->RunParams})
        EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
    EXPECT_EQ(f->FilenameEdit2->text(), Path("origin.lst"));
    EXPECT_EQ(f->SpinEdit1->value(), 40);
    EXPECT_EQ(f->SpinEdit3->value(), 3);
    EXPECT_EQ(f->SpinSave->value(), 5);
    // The interval box and its label follow CheckBox1, which is off by default.
    EXPECT_FALSE(f->SpinSave->isEnabled());
    EXPECT_FALSE(f->Label7->isEnabled());
    EXPECT_EQ(f->SpinEdit2->value(), 10);
    EXPECT_EQ(f->Left->value(), 10);
    EXPECT_EQ(f->Right->value(), 1);
    EXPECT_EQ(f->Digit->value(), 2);
    EXPECT_TRUE(f->FontComboBox1->currentText().isEmpty()) << "no font chosen";
    EXPECT_EQ(f->ColorPan->SelectionColor(), QColor(255, 255, 239));
    EXPECT_EQ(f->ColorPan2->SelectionColor(), QColor(Qt::black));
    EXPECT_EQ(f->LineColor->SelectionColor(), QColor(192, 192, 192));
    EXPECT_TRUE(PluginsMenuVisible());
    EXPECT_EQ(ReadFile(Path("Param.ini")), "<missing>") << "creating the window writes nothing";
}

TEST_F(OptionsFormTest, OkWritesParamIniKeysInTableOrder) {
    OptionsForm->AutoExit->setChecked(true);
    OptionsForm->EscExit->setChecked(true);
    OptionsForm->SpinEdit1->setValue(55);
    OptionsForm->DateEdit1->setText("dd.mm.yyyy г.");
    OptionsForm->FilenameEdit2->setText("/tmp/цитаты.lst");
    // The window was not shown first, so this OK works purely from the controls as they were just
    // set.
    OptionsForm->OkBtnClick();
    EXPECT_TRUE(script().shown.empty()) << script().MessageTexts().join('|').toStdString();
    // The date picture is Windows-1251 text, the path the file system's name.
    EXPECT_EQ(ReadFile(Path("Param.ini")),
              "[FORMAT]\r\n"
              "Param=dd.mm.yyyy \xe3.\r\n"
              "[OPTIONS]\r\n"
              "AutoDeact=0\r\n"
              "AutoExit=1\r\n"
              "AutoCode=0\r\n"
              "NewEncoding=0\r\n"
              "EscExit=1\r\n"
              "OriginDir=/tmp/\xd1\x86\xd0\xb8\xd1\x82\xd0\xb0\xd1\x82\xd1\x8b.lst\r\n"
              "OkRep=0\r\n"
              "AutoInsertOk=0\r\n"
              "RELEV_COMPARE=55\r\n"
              "RELEV_LEN=3\r\n"
              "ENABLE_PLUGINS=1\r\n"
              "Script=\xd0\x9c\xd0\xb0\xd0\xba\xd1\x80\xd0\xbe\xd1\x81\xd1\x8b.js\r\n"); // the macro script F9 runs
}

TEST_F(OptionsFormTest, ParamIniValuesAreReadByTheBooleanRuleWithDefaultsForJunk) {
    // Param.ini has to be in place before Start, because its values are read while the program
    // starts.
    Stop();
    // The section name is in lower case here while OK writes "[OPTIONS]", so the lookup must
    // ignore case.
    WriteFile("Param.ini", "[options]\r\n"
                           "AutoDeact=yes\r\n" // not a number: default
                           "AutoExit=2\r\n"    // any other integer: on
                           "AutoCode=-1\r\n"
                           "EscExit=0\r\n"
                           "OkRep=$10\r\n"         // the classic hexadecimal form is a number too
                           "RELEV_COMPARE=500\r\n" // brought into 1..100
                           "RELEV_LEN=abc\r\n"     // default 3
                           "ENABLE_PLUGINS=0\r\n"
                           "[FORMAT]\r\n"); // section without its key: default picture
    Start();
    auto* f = OptionsForm;
    EXPECT_FALSE(f->AutoDeact->isChecked());
    EXPECT_TRUE(f->AutoExit->isChecked());
    EXPECT_TRUE(f->AutoCode->isChecked());
    EXPECT_FALSE(f->EscExit->isChecked());
    EXPECT_TRUE(f->OkRep->isChecked());
    EXPECT_FALSE(f->AutoInsertOk->isChecked()) << "missing key";
    // 500 lies above the upper limit and comes out as 100, whereas the unreadable "abc" below
    // falls back to the default 3 instead of a limit.
    EXPECT_EQ(f->SpinEdit1->value(), 100);
    EXPECT_EQ(f->SpinEdit3->value(), 3);
    EXPECT_EQ(f->DateEdit1->text(), "hh:mm dd mmm yyyy  ddd");
    EXPECT_EQ(f->FilenameEdit2->text(), Path("origin.lst"));
    // Plugin support off hides the menu before the options window was ever shown.
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(PluginsMenuVisible());
    EXPECT_FALSE(f->Plugins->isEnabled());
    // The check box acts at once, without OK: the menu comes back and the page's button is
    // enabled.
    f->CheckBox4->setChecked(true);
    EXPECT_TRUE(PluginsMenuVisible());
    EXPECT_TRUE(f->AddPluginBtn->isEnabled());
}

TEST_F(OptionsFormTest, ParamIniThatCannotBeWrittenStopsOkWithTheWindowOpen) {
    QDir(Home()).mkpath("Param.ini"); // a folder in the file's place: even root can't write it
    OptionsForm->ShowOnPage(0);
    OptionsForm->EscExit->setChecked(true);
    OptionsForm->OkBtnClick();
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].startsWith("Cannot create file"))
        << script().MessageTexts()[0].toStdString();
    EXPECT_TRUE(OptionsForm->isVisible());
    // Param.ini is written before the lists. Its failure ends the OK handling early, so
    // conf/Plugins.ini is not created and the window keeps the user's choices.
    EXPECT_EQ(ReadFile(Path("conf/Plugins.ini")), "<missing>") << "the later steps did not run";
    EXPECT_TRUE(OptionsForm->EscExit->isChecked());
}

TEST_F(OptionsFormTest, OkAppliesTheLookTimerAndGutterToTheEditor) {
    auto* f = OptionsForm;
    f->ShowOnPage(0);
    f->ColorPan->SetSelectionColor(QColor(10, 20, 30));
    f->ColorPan2->SetSelectionColor(QColor(200, 0, 0));
    f->SpinEdit2->setValue(14);
    f->CheckBox1->setChecked(true);
    // Enabling follows the check box immediately, before OK applies anything to the timer.
    EXPECT_TRUE(f->SpinSave->isEnabled());
    EXPECT_TRUE(f->Label7->isEnabled());
    f->SpinSave->setValue(5);
    f->LineColor->SetSelectionColor(QColor(0, 128, 0));
    f->ShowNumber->setChecked(true);
    f->Digit->setValue(4);
    // The family is taken before OK, because the font box is still empty and an empty choice must
    // change the size only.
    const QString familyBefore = editor()->TextFont().family();
    f->OkBtnClick();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(editor()->Background(), QColor(10, 20, 30));
    EXPECT_EQ(editor()->TextColor(), QColor(200, 0, 0));
    EXPECT_EQ(editor()->TextFont().pointSize(), 14);
    EXPECT_EQ(editor()->TextFont().family(), familyBefore) << "no font chosen leaves the name";
    EXPECT_TRUE(doc().AutoSaveTimer()->isActive());
    // The box counts minutes and the timer milliseconds: 5 * 60 * 1000 = 300000.
    EXPECT_EQ(doc().AutoSaveTimer()->interval(), 300000);
    EXPECT_TRUE(form()->Item("AutoSave")->isChecked());
    const auto& g = editor()->Gutter();
    EXPECT_EQ(g.color, QColor(0, 128, 0));
    EXPECT_TRUE(g.lineNumbers);
    EXPECT_EQ(g.digits, 4);
    EXPECT_GT(editor()->LineNumbersWidth(), 0);
    // Four digits need more room than the two a file of this size would.
    const int wide = editor()->LineNumbersWidth();
    // The window is already closed, and OK is called again without a show. A show would reload the
    // registry-kept controls from their store, Digit among them.
    f->Digit->setValue(1);
    f->OkBtnClick();
    EXPECT_LT(editor()->LineNumbersWidth(), wide);

    // Unchecking stops the timer and unchecks the menu item; hiding the gutter empties both margins.
    f->CheckBox1->setChecked(false);
    // ShowNumber stays checked, so the zero width further down shows that ShowLine switches off
    // the numbers together with the bookmark strip.
    f->ShowLine->setChecked(false);
    f->FontComboBox1->setCurrentText("DejaVu Serif");
    f->OkBtnClick();
    EXPECT_FALSE(doc().AutoSaveTimer()->isActive());
    EXPECT_FALSE(form()->Item("AutoSave")->isChecked());
    EXPECT_EQ(editor()->LineNumbersWidth(), 0);
    EXPECT_EQ(editor()->BookmarkStripWidth(), 0);
    EXPECT_EQ(editor()->TextFont().family(), "DejaVu Serif");
}

TEST_F(OptionsFormTest, SampleFollowsThePickersFontAndSize) {
    auto* f = OptionsForm;
    EXPECT_EQ(f->TestPan->text(), "AaBbCc");
    f->ColorPan->SetSelectionColor(QColor(1, 2, 3));
    f->ColorPan2->SetSelectionColor(QColor(4, 5, 6));
    f->FontComboBox1->setCurrentText("DejaVu Sans");
    f->SpinEdit2->setValue(17);
    // The sample changes with every control right away; no OK was needed for these four values.
    EXPECT_EQ(f->TestPan->palette().color(QPalette::Window), QColor(1, 2, 3));
    EXPECT_EQ(f->TestPan->palette().color(QPalette::WindowText), QColor(4, 5, 6));
    EXPECT_EQ(f->TestPan->font().family(), "DejaVu Sans");
    EXPECT_EQ(f->TestPan->font().pointSize(), 17);
    // "Другие" asks the colour dialog; cancelling it keeps the colour.
    script().AnswerColor(QColor(9, 9, 9));
    // The answer is queued before the trigger, because the dialog is asked for inside that call.
    f->ColorPan->menu()->findChild<QAction*>("OtherColors")->trigger();
    EXPECT_EQ(f->ColorPan->SelectionColor(), QColor(9, 9, 9));
    script().AnswerCancel();
    f->ColorPan->menu()->findChild<QAction*>("OtherColors")->trigger();
    EXPECT_EQ(f->ColorPan->SelectionColor(), QColor(9, 9, 9));
    EXPECT_EQ(f->TestPan->palette().color(QPalette::Window), QColor(9, 9, 9));
}

TEST_F(OptionsFormTest, CancelKeepsChangedControlsButWritesNothingAndAppliesNothing) {
    auto* f = OptionsForm;
    f->EscExit->setChecked(true);
    // This first OK puts EscExit=1 into Param.ini, giving the later Cancel something that it must
    // leave alone.
    f->OkBtnClick();
    f->ShowOnPage(1);
    f->EscExit->setChecked(false);
    f->ColorPan->SetSelectionColor(QColor(1, 1, 1));
    f->CancelBtnClick();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->EscExit->isChecked()) << "readers see the change until the program ends";
    // The control and the file now disagree on purpose: the control says off, the file still says
    // on.
    EXPECT_TRUE(Param().contains("EscExit=1"));
    EXPECT_NE(editor()->Background(), QColor(1, 1, 1));
    // Esc no longer ends the program.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes straight to the editor, and the result depends on the control's present state
    // rather than on Param.ini.
    QApplication::sendEvent(editor(), &esc);
    EXPECT_FALSE(form()->Ended());

    // After a restart Param.ini says so again.
    Stop();
    Start();
    EXPECT_TRUE(OptionsForm->EscExit->isChecked());
}

TEST_F(OptionsFormTest, RegistryKeptControlsAreStoredOnEveryCloseAndReloadedOnShow) {
    auto* f = OptionsForm;
    f->ShowOnPage(0);
    f->CheckBox2->setChecked(true);
    f->SpinSave->setValue(7);
    // Three different channel values reveal the byte order of the stored number. Red is the lowest
    // byte, so the colour is kept as 0x563412, which is 5649426 in decimal.
    f->ColorPan2->SetSelectionColor(QColor(0x12, 0x34, 0x56));
    f->FontComboBox1->setCurrentText("DejaVu Sans Mono");
    // Closing with Cancel is used deliberately: these controls are stored on any close, unlike the
    // options in Param.ini.
    f->CancelBtnClick();
    const std::string store = ReadFile(bq::RegistryStorePath());
    // Each line is searched for together with its "\r\n", so a longer value such as Digit_Value=20
    // could not pass for Digit_Value=2. The TestPan entries repeat what the sample took from the
    // pickers and the font box.
    for (const char* line : {"[TOptionsForm]",
                             "FontComboBox1_FontName=DejaVu Sans Mono",
                             "CheckBox1_Checked=False",
                             "CheckBox2_Checked=True",
                             "ShowLine_Checked=True",
                             "ShowNumber_Checked=False",
                             "SpinEdit2_Value=10",
                             "SpinSave_Value=7",
                             "Left_Value=10",
                             "Right_Value=1",
                             "Digit_Value=2",
                             "ColorPan_SelectionColor=15728639",
                             "ColorPan2_SelectionColor=5649426",
                             "LineColor_SelectionColor=12632256",
                             "Label7_Enabled=False",
                             "SpinSave_Enabled=False",
                             "TestPan_Color=15728639",
                             "TestPan_FontName=DejaVu Sans Mono",
                             "TestPan_FontStyle=[]",
                             "TestPan_FontColor=5649426",
                             "FormVersion=0"})
        EXPECT_NE(store.find(std::string(line) + "\r\n"), std::string::npos) << line;

    // Showing reloads them; a missing or unreadable value leaves its control alone.
    f->CheckBox2->setChecked(false);
    // The key for Digit is deleted below, so this 6 must survive the show, while CheckBox2 must
    // return to its stored True.
    f->Digit->setValue(6);
    bq::IniFile ini(bq::RegistryStorePath().toStdString());
    ini.DeleteKey("TOptionsForm", "Digit_Value");
    // "lots" is no number, so the box keeps the 7 that it already holds.
    ini.WriteString("TOptionsForm", "SpinSave_Value", "lots");
    ini.WriteString("TOptionsForm", "ColorPan_SelectionColor", "-2147483633"); // a system colour
    // The edits have to be in the file before the next show reads it.
    ASSERT_TRUE(ini.UpdateFile());
    f->ShowOnPage(0);
    EXPECT_TRUE(f->CheckBox2->isChecked());
    EXPECT_EQ(f->Digit->value(), 6);
    EXPECT_EQ(f->SpinSave->value(), 7);
    // The negative number is not taken as a colour, and the picker stays at its default.
    EXPECT_EQ(f->ColorPan->SelectionColor(), QColor(255, 255, 239));
    EXPECT_TRUE(script().shown.empty());
}

TEST_F(OptionsFormTest, BackUpOptionStoredCheckedIsInForceFromStartUp) {
    OptionsForm->CheckBox2->setChecked(true);
    // Cancel is enough to store the box, as it is one of the controls kept on every close.
    OptionsForm->CancelBtnClick();
    Stop();
    Start();
    // The restarted window has not been shown, so the stored value was loaded at start-up.
    EXPECT_TRUE(OptionsForm->CheckBox2->isChecked());
    Type("text");
    script().AnswerPath(Path("doc.txt"));
    Click("SaveAs");
    // The .bak file holds the same text as the new document, even though doc.txt did not exist
    // before this save.
    EXPECT_EQ(ReadFile(Path("doc.txt.bak")), "text\r\n");
}

TEST_F(OptionsFormTest, OptionsCommandShowsPageZeroAndOtherWindowsLandOnTheirPage) {
    // Starting from another page makes sure that the 0 below comes from the command and not from
    // the initial state.
    OptionsForm->PageControl1->setCurrentIndex(5);
    Click("OptionsMnu");
    EXPECT_TRUE(OptionsForm->isVisible());
    EXPECT_EQ(OptionsForm->PageControl1->currentIndex(), 0);
    OptionsForm->CancelBtnClick();
    // The plugins menu's "Настроить": showing selects page 0 first, the switch comes after.
    OptionsForm->ShowOnPage(bq::TOptionsForm::PluginsPage);
    EXPECT_EQ(OptionsForm->PageControl1->currentIndex(), 8);
    // Already shown: only the page changes.
    OptionsForm->ShowOnPage(bq::TOptionsForm::ProgramsPage);
    EXPECT_EQ(OptionsForm->PageControl1->currentIndex(), 9);
    // The toolbar button clicks the menu item.
    OptionsForm->CancelBtnClick();
    auto* button = form()->ToolBar1->findChild<QToolButton*>("OptionsBtn");
    ASSERT_NE(button, nullptr);
    // The button is looked up by name and really clicked, so its link to the menu item is covered
    // along with the page.
    button->click();
    EXPECT_TRUE(OptionsForm->isVisible());
    EXPECT_EQ(OptionsForm->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(script().shown.empty()) << script().MessageTexts().join('|').toStdString();
}

TEST_F(OptionsFormTest, PluginAndProgramListsComeFromConfAndOkWritesThemInOrder) {
    QDir(Home()).mkpath("conf");
    // A hole in the numbering is no entry; a junk Count is no entry at all.
    WriteFile("conf/Plugins.ini", "[PLUGINS]\r\nCount=3\r\nPlugin1File=/p/a.so\r\nPlugin1Name=A\r\n"
                                  "Plugin3File=/p/c.so\r\nPlugin3Name=C\r\n");
    WriteFile("conf/Programs.ini", "[PROGRAMS]\r\nCount=many\r\nProgram1File=/bin/x\r\n");
    int rebuilds = 0;
    // The counter replaces the form's callback. One call is expected from the show and another
    // from OK.
    OptionsForm->updatePluginsMenu = [&] { ++rebuilds; };
    OptionsForm->ShowOnPage(8);
    EXPECT_EQ(rebuilds, 1);
    // Count is 3, but number 2 has no entry, so two rows remain and C moves up to index 1.
    ASSERT_EQ(OptionsForm->Plugins->topLevelItemCount(), 2);
    EXPECT_EQ(OptionsForm->Plugins->topLevelItem(1)->text(0), "/p/c.so");
    EXPECT_EQ(OptionsForm->Plugins->topLevelItem(1)->text(1), "C");
    EXPECT_EQ(OptionsForm->Programs->topLevelItemCount(), 0);

    // Delete the first plugin, add a program, OK: Count first, rows numbered from 1,
    // keys above the new Count left as they were.
    OptionsForm->Plugins->setCurrentItem(OptionsForm->Plugins->topLevelItem(0));
    OptionsForm->DelPluginBtnClick();
    OptionsForm->SetProgramRows({{"/usr/bin/gedit", "Правка"}});
    OptionsForm->OkBtnClick();
    EXPECT_EQ(rebuilds, 2);
    // With A deleted, C is written again as number 1 and Count drops to 1. The old Plugin3 keys
    // stay in the file but lie above Count, so reading does not reach them.
    EXPECT_EQ(ReadFile(Path("conf/Plugins.ini")), "[PLUGINS]\r\nCount=1\r\nPlugin1File=/p/c.so\r\nPlugin1Name=C\r\n"
                                                  "Plugin3File=/p/c.so\r\nPlugin3Name=C\r\n");
    // "many" was read as no entries, and OK replaces it with the real count. The name is written
    // in Windows-1251.
    EXPECT_EQ(
        ReadFile(Path("conf/Programs.ini")),
        "[PROGRAMS]\r\nCount=1\r\nProgram1File=/usr/bin/gedit\r\nProgram1Name=\xcf\xf0\xe0\xe2\xea\xe0\r\n");
    // Rows abandoned with Cancel are gone at the next show.
    OptionsForm->ShowOnPage(9);
    // Emptying the rows changes only the window. The next show reads Programs.ini again and brings
    // the single saved row back.
    OptionsForm->SetProgramRows({});
    OptionsForm->CancelBtnClick();
    OptionsForm->ShowOnPage(9);
    EXPECT_EQ(OptionsForm->Programs->topLevelItemCount(), 1);
}
