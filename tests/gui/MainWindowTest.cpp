// The main window: windows, menus, shortcuts, status bar, editing by focus,
// look commands and the three ways the program ends.
#include "GuiFixture.h"

#include <QRegularExpression>

#include "export/PreviewForm.h"

#include "settings/OptionsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace bqtest;

// Drives the running main window through its menu items, key events and close calls, then reads
// the result back from the widgets, the editor and the script. Answers to dialogs are queued on
// script() before the command that raises them, and script().shown keeps what was displayed for
// checking afterwards. The tests that need more than one run of the program call Stop and then
// Start, so option changes and typed text belong to the run in which they are made. Commands that
// act on a pane depend on keyboard focus, which is why events are processed after a focus change.
class MainWindowTest : public GuiTest {};

TEST_F(MainWindowTest, ThirteenWindowsWithNamesAndCaptions) {
    // Each row holds object name, class name without its namespace, and caption. The twelve rows
    // and the main form checked separately make the thirteen windows.
    const char* windows[][3] = {{"AboutBox", "TAboutBox", "About program"},
                                {"CodeForm", "TCodeForm", "Text coding"},
                                {"DecodeForm", "TDecodeForm", "Text decoding"},
                                {"OptionsForm", "TOptionsForm", "Options"},
                                {"Coding", "TCoding", "Кодировать"},
                                {"TplForm", "TTplForm", "Выберите шаблон"},
                                {"FindForm", "TFindForm", "Поиск"},
                                {"ReplaceForm", "TReplaceForm", "Замена"},
                                {"PreviewForm", "TPreviewForm", "Предварительный просмотр"},
                                {"FavoriteForm", "TFavoriteForm", "Редактор избранного"},
                                {"FormulForm", "TFormulForm", "Подсчет формулы"},
                                {"SaveZupForm", "TSaveZupForm", "Сохранение в сжатый формат"}};
    EXPECT_EQ(form()->objectName(), "MainForm");
    EXPECT_EQ(form()->windowTitle(), "Brisquill QV 1.35");
    for (auto& w : windows) {
        auto* widget = form()->findChild<QWidget*>(QString::fromLatin1(w[0]));
        // Fatal on purpose: the next lines dereference the widget.
        ASSERT_NE(widget, nullptr) << w[0];
        // className() names the nearest class that has its own meta-object, so a window class
        // without Q_OBJECT would report its base here and fail.
        EXPECT_EQ(QString::fromLatin1(widget->metaObject()->className()), QStringLiteral("bq::") + w[1]);
        EXPECT_EQ(widget->windowTitle(), QString::fromUtf8(w[2]));
    }
}

TEST_F(MainWindowTest, MenusHoldTheirItemsShortcutsAndDefaults) {
    QStringList top;
    for (QAction* a : form()->menuBar()->actions()) top << a->text();
    EXPECT_EQ(top, (QStringList{"&Файл", "&Правка", "По&иск", "&Вид", "Вст&авка", "&Формат", "&Текст", "&HTML",
                                "&Сервис", "П&лагины", "&Кодировки", "П&омощь"}));
    // An empty key means that no shortcut may be bound. Qt shows the text after a tab in the
    // shortcut column, so "В&ернуть\tCtrl+Alt+Z" still displays its key although shortcut() is
    // empty and PrevBtn alone answers to it.
    struct Item {
        const char* name;
        const char* caption;
        const char* key;
    } items[] = {{"NewBtn", "&Создать", "Ctrl+N"},     {"Open", "&Открыть...", "Ctrl+O"},
                 {"Save", "С&охранить", "Ctrl+S"},      {"Exit1", "&Выход", "F12"},
                 {"PrevBtn", "Предварительный просмотр", "Ctrl+Alt+Z"},
                 {"EditRedoBtn", "В&ернуть\tCtrl+Alt+Z", ""}, // the first holder takes the key
                 {"AutoRepBtn", "Автозамена", "Ctrl+Alt+R"},  {"RusEng1", "&Rus - Eng\tCtrl+Alt+R", ""},
                 {"N99", "Убрать теги", "Shift+Del"},        {"SortMnu", "Сортировать", "Ctrl+Alt+S"},
                 {"p1", "Число в &фоpмат США", ""},          {"Calc", "&Калькулятор", "F7"},
                 {"Execute", "Выполнить", "F9"},             {"OptionsMnu", "Настройки", "F5"}};
    for (const Item& i : items) {
        QAction* a = form()->Item(i.name);
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(i.caption)) << i.name;
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(i.key))) << i.name;
    }
    EXPECT_EQ(form()->Menu("N30")->defaultAction(), form()->Item("N77"));
    EXPECT_EQ(form()->Menu("LastMnu")->defaultAction(), form()->Item("ClearMnu"));
    EXPECT_TRUE(form()->Item("Panels")->isChecked());
    EXPECT_TRUE(form()->Item("TxtH")->isChecked());
    EXPECT_FALSE(form()->Item("AutoSave")->isChecked());
}

TEST_F(MainWindowTest, MenuShortcutsBeatTheEditorsOwnKeys) {
    int previews = 0;
    // Counting the item's signal shows that the key reached the menu and was not consumed by the
    // editor.
    QObject::connect(form()->Item("PrevBtn"), &QAction::triggered, [&] { ++previews; });
    Type("abc");
    // The preview opens modally: close it as soon as it shows.
    QTimer::singleShot(0, [] { bq::PreviewForm->close(); });
    // The key click does not return until the modal preview has closed, so the closing timer has
    // to be queued before it.
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(previews, 1);
    // WholeText ends the last line with a break too, so "abc" reads back as "abc\r\n".
    EXPECT_EQ(editor()->WholeText(), "abc\r\n") << "not redo";

    // Ctrl+N is New, not the editor's insert-line key.
    form()->activateWindow(); // back from the preview
    editor()->setFocus();
    QApplication::processEvents();
    // New asks about saving a modified document. With the flag cleared it goes straight through,
    // and no answer has to be queued.
    editor()->SetModified(false);
    QTest::keyClick(editor(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(editor()->NoLines());
    // Ctrl+Y deletes the line in the editor.
    Type("one\r\ntwo");
    editor()->PutCaret({0, 1});
    QTest::keyClick(editor(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor()->WholeText(), "two\r\n");
}

TEST_F(MainWindowTest, StatusPanelsShowCaretAndModified) {
    Type("1\r\n2\r\n3\r\n4\r\nfive five five");
    editor()->PutCaret({4, 11});
    QApplication::processEvents();
    EXPECT_EQ(form()->PanelText(0), QStringLiteral("Строка   5    Позиция  12"));
    // The timer's handler is called directly, so the test does not wait for a tick. Clearing the
    // flag below must empty the panel without another call.
    form()->Timer1Timer();
    EXPECT_EQ(form()->PanelText(4), "Modified");
    editor()->SetModified(false);
    EXPECT_EQ(form()->PanelText(4), "");
    // Offscreen there are no lock keys to read: the panels stay empty.
    EXPECT_EQ(form()->PanelText(1), "");
    // The five, then the document's encoding (the compare split's summary of
    // differences sits apart, at the right end).
    EXPECT_EQ(form()->statusBar()->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^StatusPanel"))).size(), 6);
    EXPECT_EQ(form()->PanelText(5), QStringLiteral("Windows-1251"));
}

TEST_F(MainWindowTest, EditingCommandsFollowTheFocus) {
    Type("main");
    form()->CompText->SetWholeText("second");
    form()->CompText->show();
    form()->CompText->setFocus();
    QApplication::processEvents();
    Click("SelectAll");
    Click("DeleteMnu");
    // Deleting the whole selection leaves one empty line, which reads as a bare break. Clear,
    // tried next, must leave no lines at all.
    EXPECT_EQ(form()->CompText->WholeText(), "\r\n");
    EXPECT_EQ(editor()->WholeText(), "main\r\n");
    form()->CompText->SetWholeText("x");
    Click("Clear");
    EXPECT_TRUE(form()->CompText->NoLines());

    // Neither pane focused: nothing happens.
    form()->ToolBar1->setFocus();
    form()->findChild<QWidget*>("New1")->setFocus();
    QApplication::processEvents();
    // Where focus could not be moved to the button, the neither-pane case cannot be set up. The
    // skip leaves the whole test, so the focused-editor case below is not run either.
    if (!QApplication::focusWidget() || QApplication::focusWidget() == editor()) GTEST_SKIP();
    Click("Clear");
    EXPECT_EQ(editor()->WholeText(), "main\r\n");

    editor()->setFocus();
    QApplication::processEvents();
    // Reset first, so that the flag found at the end can only come from Clear.
    editor()->SetModified(false);
    Click("Clear");
    EXPECT_TRUE(editor()->NoLines());
    EXPECT_TRUE(editor()->Modified()) << "an emptied document counts as changed";
}

TEST_F(MainWindowTest, LookCommandsStartFromTheirOwnPreviousChoice) {
    script().AnswerFont(QFont("DejaVu Sans", 14));
    Click("FontOptions");
    // The recorded value is what the dialog started from, not what was chosen: the first run shows
    // the initial font, the second the font picked in the first.
    EXPECT_EQ(script().shown[0].value, "Palatino Linotype");
    EXPECT_EQ(editor()->TextFont().family(), "DejaVu Sans");
    script().AnswerCancel();
    Click("FontOptions");
    EXPECT_EQ(script().shown[1].value, "DejaVu Sans");

    script().AnswerColor(QColor(10, 20, 30));
    Click("N40");
    EXPECT_EQ(editor()->Background(), QColor(10, 20, 30));
    script().AnswerColor(QColor(200, 0, 0));
    Click("FontColor");
    EXPECT_EQ(editor()->TextColor(), QColor(200, 0, 0));
    script().AnswerCancel();
    // FontColor has picked (200, 0, 0) in between. The background dialog must still open on (10,
    // 20, 30), recorded as "#0a141e", so the two commands may not share one remembered colour.
    Click("N40");
    EXPECT_EQ(script().shown.back().value, QColor(10, 20, 30).name());
}

TEST_F(MainWindowTest, SyntaxMenusChooseEachPanesColouring) {
    Click("C1");
    EXPECT_EQ(editor()->Syntax(), 2);
    EXPECT_TRUE(form()->Item("C1")->isChecked());
    EXPECT_FALSE(form()->Item("TxtH")->isChecked());
    // The second pane's items do not move their check marks.
    Click("HTML5");
    // The two panes keep separate syntax numbers: this one moves to 8 while the main editor stays
    // at 2. N101 remains checked, so the marks on the second pane's items do not tell its current
    // colouring.
    EXPECT_EQ(form()->CompText->Syntax(), 8);
    EXPECT_FALSE(form()->Item("HTML5")->isChecked());
    EXPECT_TRUE(form()->Item("N101")->isChecked());
    EXPECT_EQ(editor()->Syntax(), 2);
}

TEST_F(MainWindowTest, ViewTogglesAndToolbarRouting) {
    // Panels starts checked, so one click hides the bar.
    Click("Panels");
    EXPECT_FALSE(form()->ControlBar1->isVisible());
    Click("Status");
    EXPECT_FALSE(form()->StatusBar1->isVisible());
    int saves = 0;
    QObject::connect(form()->Item("SaveAs"), &QAction::triggered, [&] { ++saves; });
    // The button leads to the file dialog of Save As, and the cancel lets the click return without
    // writing a file. One signal from the menu item proves that the button goes through it.
    script().AnswerCancel();
    form()->findChild<QToolButton*>("SaveasBtn")->click();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(form()->findChild<QToolButton*>("SaveasBtn")->toolTip(), "Сохранить файл под другим именем");
}

TEST_F(MainWindowTest, ClosingChecksAndTheThreeWaysToEnd) {
    // Empty editor marked modified: closes without a question.
    Click("Clear");
    EXPECT_TRUE(form()->close());
    EXPECT_TRUE(script().shown.empty());
    Stop();
    Start();

    // Modified: the question with "Brisquill QV"; Cancel keeps the program running.
    Type("x");
    script().AnswerButton(bq::Cancel);
    EXPECT_FALSE(form()->close());
    EXPECT_EQ(script().shown.back().message.caption, "Brisquill QV");

    // AutoExit on, untitled: closes without saving and without a question.
    bq::OptionsForm->AutoExit->setChecked(true);
    // shown grows through the whole test and still holds the earlier question, so silence is
    // proved by an unchanged count, not by an empty list.
    const size_t before = script().shown.size();
    EXPECT_TRUE(form()->close());
    EXPECT_EQ(script().shown.size(), before);
    Stop();
    Start();

    // Exit asks even with AutoExit on, with the caption "Brisquill".
    bq::OptionsForm->AutoExit->setChecked(true);
    Type("y");
    script().AnswerButton(bq::Cancel);
    Click("Exit1");
    EXPECT_FALSE(form()->Ended());
    EXPECT_EQ(script().shown.back().message.caption, "Brisquill");
    // No ends the program without saving, where Cancel just above kept it running.
    script().AnswerButton(bq::No);
    Click("Exit1");
    EXPECT_TRUE(form()->Ended());
    Stop();
    Start();

    // Esc with EscExit ends at once, modified or not.
    bq::OptionsForm->EscExit->setChecked(true);
    Type("z");
    const size_t shownBefore = script().shown.size();
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_TRUE(form()->Ended());
    EXPECT_EQ(script().shown.size(), shownBefore);
}

TEST_F(MainWindowTest, CommandLineFileOpensUnmodifiedAndBadArgumentsAreIgnored) {
    const QString p = WriteFile("cmd.txt", "hello\r\n");
    // The content is plain text under an archive's extension in capitals, so reading it back
    // unchanged shows that no unpacking was tried.
    const QString zupUpper = WriteFile("pack.ZUP", "plain\r\n");
    Stop();
    Start({p});
    EXPECT_EQ(doc().FileName(), p);
    // FileName keeps the full path, while the caption carries only the last part of it.
    EXPECT_EQ(form()->windowTitle(), "Brisquill QV 1.35 - cmd.txt");
    EXPECT_FALSE(editor()->Modified());
    Stop();
    Start({zupUpper}); // capitals: opened as a plain file
    EXPECT_EQ(editor()->WholeText(), "plain\r\n");
    Stop();
    // A missing file leaves the document untitled and raises no message; it is not taken as the
    // name of a new file.
    Start({Path("nothing-here.txt")});
    EXPECT_TRUE(doc().FileName().isEmpty());
    EXPECT_TRUE(script().shown.empty());
    Stop();
    Start({Home()}); // a folder names no file
    EXPECT_TRUE(doc().FileName().isEmpty());
}
