// Settings surviving a restart of the program: every option of the options window,
// and the main window's own store (timer, syntax, gutter, font, colours, bars, position).
#include "GuiFixture.h"

#include "platform/ConfigStores.h"
#include "settings/ColorPicker.h"
#include "settings/Completion.h"
#include "settings/OptionsForm.h"

#include <QCheckBox>
#include <QDir>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

using namespace bqtest;
using bq::OptionsForm;

// Changes options and window state, ends the program, starts it again on the same folders and
// checks what came back. Restart() joins the two halves: closing the form ends the program, then
// Stop() and Start() replace it by a new run that reads the stores. Pointers into the old run must
// be fetched again after it. Further tests look at the stored text itself, feed it broken values,
// and take away the folder it lives in.
class SettingsRestartTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        QDir(Home()).mkpath("HTMLTemplate");
        QDir(Home()).mkpath("Macros");
        WriteFile("HTMLTemplate/HTMLTemplate.tpl", "<html>\r\n");
        WriteFile("Macros/local.mcf", "");
    }
    // Ends the program the way the user does, then starts it again on the same folders.
    void Restart() {
        form()->close();
        // A fatal assertion in a helper leaves the helper and not the test: if the close is
        // refused, Stop() and Start() are skipped and the caller goes on.
        ASSERT_TRUE(form()->Ended());
        Stop();
        Start();
    }
};

TEST_F(SettingsRestartTest, EveryOptionAndTheEditorsAppliedStateSurviveARestart) {
    auto* f = OptionsForm;
    f->ShowOnPage(0);
    // Param.ini options.
    f->DateEdit1->setText("yyyy-mm-dd");
    f->AutoDeact->setChecked(true);
    f->AutoExit->setChecked(true);
    f->AutoCode->setChecked(true);
    f->EscExit->setChecked(true);
    f->FilenameEdit2->setText(Path("quotes.lst"));
    f->OkRep->setChecked(true);
    f->AutoInsertOk->setChecked(true);
    f->SpinEdit1->setValue(77);
    f->SpinEdit3->setValue(9);
    // This one is checked twice after the restart: as a box that is still off, and by the plugins
    // menu being hidden.
    f->CheckBox4->setChecked(false);
    // Registry-kept options.
    f->CheckBox1->setChecked(true);
    f->SpinSave->setValue(3);
    f->CheckBox2->setChecked(true);
    f->ColorPan->SetSelectionColor(QColor(0x20, 0x30, 0x40));
    f->ColorPan2->SetSelectionColor(QColor(0x50, 0x60, 0x70));
    f->FontComboBox1->setCurrentText("DejaVu Sans Mono");
    f->SpinEdit2->setValue(12);
    f->LineColor->SetSelectionColor(QColor(0x80, 0x90, 0xA0));
    f->Left->setValue(4);
    f->Right->setValue(6);
    f->Digit->setValue(5);
    f->ShowLine->setChecked(true);
    f->ShowNumber->setChecked(true);
    // Set off on purpose, so that the checked box found after the restart cannot be a value
    // carried over.
    f->RunParams->setChecked(false); // not stored
    f->OkBtnClick();
    ASSERT_TRUE(script().shown.empty()) << script().MessageTexts().join('|').toStdString();
    // The main window's own state.
    Click("C1");
    Click("Panels");
    form()->Item("Status")->trigger();
    form()->setGeometry(QRect(40, 50, 600, 400));
    // Read back instead of reusing the requested rectangle, since Qt holds a window to its minimum
    // and maximum size.
    const QRect geometry = form()->geometry();

    Restart();
    // The restart puts a new options window behind the global, so the old pointer is not used past
    // this point.
    f = OptionsForm;
    EXPECT_EQ(f->DateEdit1->text(), "yyyy-mm-dd");
    for (QCheckBox* on : {f->AutoDeact, f->AutoExit, f->AutoCode, f->EscExit, f->OkRep, f->AutoInsertOk,
                          f->CheckBox1, f->CheckBox2, f->ShowLine, f->ShowNumber})
        EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
    EXPECT_FALSE(f->CheckBox4->isChecked());
    EXPECT_FALSE(form()->Menu("PluginsMnu")->menuAction()->isVisible());
    EXPECT_TRUE(f->RunParams->isChecked()) << "starts checked at every start";
    EXPECT_EQ(f->FilenameEdit2->text(), Path("quotes.lst"));
    EXPECT_EQ(f->SpinEdit1->value(), 77);
    EXPECT_EQ(f->SpinEdit3->value(), 9);
    EXPECT_EQ(f->SpinSave->value(), 3);
    EXPECT_TRUE(f->SpinSave->isEnabled());
    EXPECT_EQ(f->ColorPan->SelectionColor(), QColor(0x20, 0x30, 0x40));
    EXPECT_EQ(f->ColorPan2->SelectionColor(), QColor(0x50, 0x60, 0x70));
    EXPECT_EQ(f->FontComboBox1->currentText(), "DejaVu Sans Mono");
    EXPECT_EQ(f->SpinEdit2->value(), 12);
    EXPECT_EQ(f->LineColor->SelectionColor(), QColor(0x80, 0x90, 0xA0));
    EXPECT_EQ(f->Left->value(), 4);
    EXPECT_EQ(f->Right->value(), 6);
    EXPECT_EQ(f->Digit->value(), 5);
    EXPECT_EQ(f->TestPan->palette().color(QPalette::Window), QColor(0x20, 0x30, 0x40));
    EXPECT_EQ(f->TestPan->font().family(), "DejaVu Sans Mono");

    // What OK applied comes back through the main window's store.
    EXPECT_TRUE(doc().AutoSaveTimer()->isActive());
    // SpinSave was set to 3 and the timer counts milliseconds: 3 * 60 * 1000 = 180000, so the
    // option is in minutes.
    EXPECT_EQ(doc().AutoSaveTimer()->interval(), 180000);
    EXPECT_TRUE(form()->Item("AutoSave")->isChecked());
    EXPECT_EQ(editor()->Background(), QColor(0x20, 0x30, 0x40));
    EXPECT_EQ(editor()->TextColor(), QColor(0x50, 0x60, 0x70));
    EXPECT_EQ(editor()->TextFont().family(), "DejaVu Sans Mono");
    EXPECT_EQ(editor()->TextFont().pointSize(), 12);
    const auto& g = editor()->Gutter();
    EXPECT_EQ(g.color, QColor(0x80, 0x90, 0xA0));
    EXPECT_EQ(g.leftOffset, 4);
    EXPECT_EQ(g.rightOffset, 6);
    EXPECT_EQ(g.digits, 5);
    EXPECT_TRUE(g.visible);
    EXPECT_TRUE(g.lineNumbers);
    // The two offsets come to 4 + 6 = 10, so the bound asks for room beyond them, which the digits
    // need.
    EXPECT_GT(editor()->LineNumbersWidth(), 10);
    EXPECT_EQ(editor()->Syntax(), 2);
    EXPECT_TRUE(form()->Item("C1")->isChecked());
    EXPECT_FALSE(form()->Item("TxtH")->isChecked());
    // Panels and Status start checked, so the single click and trigger before the restart turned
    // them off; the bars must follow the items.
    EXPECT_FALSE(form()->Item("Panels")->isChecked());
    EXPECT_TRUE(form()->ControlBar1->isHidden());
    EXPECT_FALSE(form()->Item("Status")->isChecked());
    EXPECT_TRUE(form()->StatusBar1->isHidden());
    EXPECT_EQ(form()->geometry(), geometry);
    ASSERT_NE(bq::CompletionProposal(), nullptr);
    EXPECT_EQ(bq::CompletionProposal()->Editor(), editor());
    EXPECT_TRUE(script().shown.empty()) << script().MessageTexts().join('|').toStdString();
}

TEST_F(SettingsRestartTest, MainWindowStoreLayoutAndJunkValues) {
    // Nothing is changed before this restart, so the store read next holds the defaults that a
    // plain close writes.
    Restart();
    const std::string store = ReadFile(bq::MainFormStorePath());
    // The line end is part of the search, so a longer value such as 3000000 does not pass for
    // 300000, while the order of the lines is left open. Colours are numbers with blue in the high
    // byte: 15728639 is 0xEFFFFF, which is red 255, green 255, blue 239, the background expected
    // further down.
    for (const char* line : {"[TMainForm]",
                             "ShowCmd=1",
                             "Timer2_Enabled=False",
                             "Timer2_Interval=300000",
                             "AutoSave_Checked=False",
                             "RichEdit1_Highlighter=EmptyH",
                             "TxtH_Checked=True",
                             "WinINI1_Checked=False",
                             "RichEdit1_GutterColor=12632256",
                             "RichEdit1_GutterDigitCount=2",
                             "RichEdit1_GutterShowLineNumbers=False",
                             "RichEdit1_GutterVisible=True",
                             "ToolBar1_Visible=True",
                             "Panels_Checked=True",
                             "Status_Checked=True",
                             "AutoInsert_Editor=(null)",
                             "RichEdit1_FontHeight=-13",
                             "RichEdit1_FontSize=10",
                             "RichEdit1_FontStyle=[]",
                             "RichEdit1_FontColor=0",
                             "RichEdit1_Color=15728639",
                             "ControlBar1_Visible=True",
                             "StatusBar1_Visible=True",
                             "FormVersion=0"})
        EXPECT_NE(store.find(std::string(line) + "\r\n"), std::string::npos) << line;
    EXPECT_NE(store.find("NormPos("), std::string::npos);

    // Junk values leave the defaults; a position off every screen is not used.
    Stop();
    // Written between Stop() and Start(), so that the next run reads exactly this text. The values
    // fail in different ways: a negative interval, a word that is no boolean, an unknown
    // highlighter, a negative colour, a zero size, text for a number and an empty value. 16777216
    // is 0xFFFFFF + 1, the first number past a 24-bit colour.
    WriteFile(bq::MainFormStorePath(),
              "[TMainForm]\r\nTimer2_Interval=-5\r\nTimer2_Enabled=maybe\r\n"
              "RichEdit1_Highlighter=NoSuchH\r\nRichEdit1_GutterColor=-2147483633\r\n"
              "RichEdit1_FontSize=0\r\nRichEdit1_FontHeight=x\r\nRichEdit1_Color=16777216\r\n"
              "NormPos=90000,90000,90600,90400\r\nStatusBar1_Visible=\r\n");
    Start();
    EXPECT_EQ(doc().AutoSaveTimer()->interval(), 300000);
    EXPECT_FALSE(doc().AutoSaveTimer()->isActive());
    EXPECT_EQ(editor()->Syntax(), 0);
    EXPECT_EQ(editor()->Gutter().color, QColor(192, 192, 192));
    EXPECT_EQ(editor()->TextFont().pointSize(), 10);
    EXPECT_EQ(editor()->Background(), QColor(255, 255, 239));
    // A loose bound, because the default place depends on the screen; it just has to be far from
    // 90000.
    EXPECT_LT(form()->geometry().left(), 10000);
    EXPECT_FALSE(form()->StatusBar1->isHidden());
    EXPECT_TRUE(script().shown.empty());
}

TEST_F(SettingsRestartTest, UnwritableConfigFolderReportsAndLosesNothingElse) {
    OptionsForm->EscExit->setChecked(true);
    OptionsForm->OkBtnClick();
    // The user's config folder becomes a file: none of the user's stores can be written.
    const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    // The folder has to go first, because a file cannot be created under a name that a folder
    // holds.
    QDir(config).removeRecursively();
    WriteFile(config, "not a folder");
    Type("text");
    // With the flag cleared there is no unsaved text to ask about, so the messages counted below
    // come from the stores.
    editor()->SetModified(false);
    form()->close();
    ASSERT_TRUE(form()->Ended());
    const QStringList texts = script().MessageTexts();
    // Both failed stores share one message, which names the two files. The fatal form also guards
    // texts[0] below.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("Не удалось сохранить настройки")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(".INI")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("-registry.ini")) << texts[0].toStdString();
    // Param.ini next to the program was written all the same.
    Stop();
    QFile::remove(config);
    Start();
    EXPECT_TRUE(OptionsForm->EscExit->isChecked());
}
