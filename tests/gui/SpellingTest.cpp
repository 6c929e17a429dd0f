// Spelling in the window: underlines as you type (only around the view), the
// context menu of a misspelt word, the user's dictionary across a restart, the
// whole-document check, and what a user without dictionaries sees. The real
// Russian and English dictionaries are used (scripts/install-deps installs them).
#include "GuiFixture.h"

#include "app/TextEditor.h"
#include "core/codec/Cp1251.h"
#include "settings/OptionsForm.h"
#include "settings/SpellingOptions.h"
#include "spelling/PaneSpelling.h"
#include "spelling/SpellCheckForm.h"
#include "spelling/SpellService.h"
#include "spelling/SpellingCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace bqtest;
using bq::TextEditor;

namespace {

QCheckBox* SpellBox(const char* name) { return bq::OptionsForm->findChild<QCheckBox*>(name); }

class SpellingTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_NE(bq::TheSpellService()->Get(), nullptr) << "hunspell-ru and hunspell-en-us are installed";
    }
    // Puts UTF-8 text into the pane as typed and lets the check run.
    void Put(TextEditor* pane, const std::string& utf8) {
        pane->SelectAll();
        pane->ReplaceSelection(bq::Utf8ToCp1251(utf8));
        Settle();
    }
    void Settle() {
        QApplication::processEvents();
        bq::SpellingOf(0)->RunNow();
        bq::SpellingOf(1)->RunNow();
    }
    // The words of line `line` that carry the misspelt mark, joined by '|'.
    static std::string MarkedWords(TextEditor* pane, int line) {
        // Columns count characters, so a character outside the basic plane is one.
        const std::u32string text = pane->LineText(line).toStdU32String();
        const int n = static_cast<int>(text.size());
        std::string out;
        int i = 0;
        while (i < n) {
            if (!pane->HasMark(TextEditor::Mark::Misspelt, line, i)) {
                ++i;
                continue;
            }
            int end = i;
            while (end < n && pane->HasMark(TextEditor::Mark::Misspelt, line, end))
                ++end;
            if (!out.empty()) out += '|';
            out += QString::fromStdU32String(text.substr(i, end - i)).toStdString();
            i = end;
        }
        return out;
    }
    // The context menu at a place, as the pane opens it.
    std::unique_ptr<QMenu> ContextMenu(TextEditor* pane, int line, int column) {
        auto menu = std::make_unique<QMenu>();
        menu->addAction(QStringLiteral("Отменить"));
        emit pane->ContextMenuOpening(menu.get(), line, column);
        return menu;
    }
    static QStringList Captions(QMenu* menu, const char* name) {
        QStringList out;
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(name)) out << a->text();
        return out;
    }
    static QAction* Action(QMenu* menu, const char* name) {
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(name)) return a;
        return nullptr;
    }
};

TEST_F(SpellingTest, MisspeltWordsAreUnderlinedAsYouType) {
    Put(editor(), "«Превет», мир — №5 и helo world\r\nЕлка, еще и ежик. НАТО, mp3.\r\nкто-то и кто-тто\r\n");
    editor()->PutCaret({3, 0});
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "Превет|helo");
    EXPECT_EQ(MarkedWords(editor(), 1), "");
    EXPECT_EQ(MarkedWords(editor(), 2), "кто-тто");

    // Fixing a word removes its mark.
    bq::ReplaceWord(*editor(), 0, 1, 6, QStringLiteral("Превет"), QStringLiteral("Привет"));
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "helo");

    // Checking switched off in the options (and OK) takes every mark away.
    SpellBox("SpellCheck")->setChecked(false);
    bq::OptionsForm->OkBtnClick();
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "");
    EXPECT_EQ(MarkedWords(editor(), 2), "");
    SpellBox("SpellCheck")->setChecked(true);
    bq::OptionsForm->OkBtnClick();
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "helo");
}

TEST_F(SpellingTest, TypingInALongLineJudgesTheWordsNearTheCaretAndKeepsTheOthers) {
    // While typing, only the words near the caret are checked again; the marks
    // far away along the line stay as they are.
    std::string words;
    for (int i = 0; i < 300; ++i) words += "word ";
    Put(editor(), "helo " + words + "превет " + words + "wrold\r\n");
    editor()->PutCaret({1, 0});
    Settle();
    ASSERT_EQ(MarkedWords(editor(), 0), "helo|превет|wrold");

    const int after = 5 + 1500 + 7 + 10; // two words past "превет"
    editor()->PutCaret({0, after});
    editor()->TypeText(QStringLiteral("xyzzq "));
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "helo|превет|xyzzq|wrold");
    // A word fixed near the caret loses its mark.
    bq::ReplaceWord(*editor(), 0, 5 + 1500, 6, QStringLiteral("превет"), QStringLiteral("привет"));
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "helo|xyzzq|wrold");
    // Typing where the checked part ends inside a word: no piece of it is judged.
    editor()->PutCaret({0, 5 + 1500 + 7 + 500 + 2});
    editor()->TypeText(QStringLiteral("a"));
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "helo|xyzzq|wrold");
}

TEST_F(SpellingTest, TheWordBeingTypedIsJudgedWhenTheCaretLeavesIt) {
    Put(editor(), "\r\n");
    editor()->PutCaret({0, 0});
    for (const QString& key : {QStringLiteral("п"), QStringLiteral("р"), QStringLiteral("е"), QStringLiteral("в")}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, key);
        QApplication::sendEvent(editor(), &press);
        Settle();
    }
    EXPECT_EQ(MarkedWords(editor(), 0), ""); // "прев" is still being typed
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(editor(), &space);
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "прев");
}

TEST_F(SpellingTest, OnlyTheLinesInViewAreCheckedTheRestWhenScrolledTo) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "строка с ощибкой\r\n";
    Put(editor(), text);
    editor()->PutCaret({0, 0});
    editor()->ScrollToLine(0);
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "ощибкой");
    EXPECT_EQ(MarkedWords(editor(), 15000), ""); // far below the view: not checked yet
    editor()->ScrollToLine(15000);
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 15000), "ощибкой");
}

TEST_F(SpellingTest, HtmlTagsAndEntitiesAreLeftAloneAndProgramCodeIsNotChecked) {
    Click("HTML2");
    Put(editor(), "<p class=\"vnimanie\">Превет&nbsp;мир&mdash;helo</p>\r\n");
    EXPECT_EQ(MarkedWords(editor(), 0), "Превет|helo");
    Click("C1");
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "");
    Click("TxtH");
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "vnimanie|Превет|nbsp|mdash|helo"); // "class" is English
}

TEST_F(SpellingTest, TheSecondPaneIsCheckedToo) {
    Click("SplitBtnC");
    Put(form()->CompText, "сравниваемый текст с ощибкой\r\n");
    EXPECT_EQ(MarkedWords(form()->CompText, 0), "ощибкой");
}

TEST_F(SpellingTest, ContextMenuOffersSuggestionsAndReplaces) {
    Put(editor(), "Мы превет всем, helo.\r\n");
    auto menu = ContextMenu(editor(), 0, 5);
    const QStringList suggestions = Captions(menu.get(), "SpellSuggestion");
    EXPECT_TRUE(suggestions.contains(QStringLiteral("привет"))) << suggestions.join(',').toStdString();
    EXPECT_LE(suggestions.size(), 6);
    // The spelling items come first, before the pane's own.
    EXPECT_EQ(menu->actions().last()->text(), QStringLiteral("Отменить"));
    ASSERT_NE(Action(menu.get(), "SpellSkip"), nullptr);
    ASSERT_NE(Action(menu.get(), "SpellAdd"), nullptr);
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("привет")) a->trigger();
    EXPECT_EQ(editor()->LineText(0), QStringLiteral("Мы привет всем, helo."));
    EXPECT_TRUE(editor()->Modified());
    editor()->Undo();
    EXPECT_EQ(editor()->LineText(0), QStringLiteral("Мы превет всем, helo."));

    // An English word gets English suggestions; a correct word gets no spelling items.
    menu = ContextMenu(editor(), 0, 17);
    EXPECT_TRUE(Captions(menu.get(), "SpellSuggestion").contains(QStringLiteral("hello")));
    menu = ContextMenu(editor(), 0, 1);
    EXPECT_EQ(Action(menu.get(), "SpellSkip"), nullptr);
    EXPECT_EQ(menu->actions().size(), 1);

    // "Пропустить": no mark for the rest of the session, nothing written.
    menu = ContextMenu(editor(), 0, 5);
    Action(menu.get(), "SpellSkip")->trigger();
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "helo");
    EXPECT_FALSE(QFile::exists(bq::SpellService::PersonalFile()));
}

TEST_F(SpellingTest, TheUsersDictionarySurvivesARestart) {
    Put(editor(), "Брисквилл пишет превет\r\n");
    EXPECT_EQ(MarkedWords(editor(), 0), "Брисквилл|превет");
    auto menu = ContextMenu(editor(), 0, 2);
    Action(menu.get(), "SpellAdd")->trigger();
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "превет");
    EXPECT_EQ(ReadFile(Path("UserDict.lst")), "Брисквилл\n");

    form()->close();
    Stop();
    Start();
    Put(editor(), "Брисквилл пишет превет, БРИСКВИЛЛ\r\n");
    EXPECT_EQ(MarkedWords(editor(), 0), "превет");
}

TEST_F(SpellingTest, WholeDocumentCheckWalksTheErrors) {
    Put(editor(), "Первая строка с ощибкой.\r\nВторая: превет и ощибкой снова.\r\nТретья helo и превет.\r\n");
    editor()->PutCaret({0, 0});
    Click("SpellCheckMnu");
    bq::TSpellCheckForm* f = bq::SpellCheckWindow();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    f->FinishSearch();
    EXPECT_TRUE(f->WordLabel->text().contains(QStringLiteral("ощибкой")));
    EXPECT_EQ(f->ReplaceEdit->text(), f->SuggestList->item(0)->text()); // the first suggestion
    const auto right = f->SuggestList->findItems(QStringLiteral("ошибкой"), Qt::MatchExactly);
    ASSERT_EQ(right.size(), 1);
    f->SuggestList->setCurrentItem(right[0]);
    EXPECT_EQ(f->ReplaceEdit->text(), QStringLiteral("ошибкой"));
    EXPECT_EQ(editor()->SelectedText(), bq::Utf8ToCp1251("ощибкой"));

    f->ReplaceAllBtn->click(); // here and in line 2
    f->FinishSearch();
    EXPECT_TRUE(f->WordLabel->text().contains(QStringLiteral("превет")));
    f->SkipBtn->click();
    f->FinishSearch();
    EXPECT_TRUE(f->WordLabel->text().contains(QStringLiteral("helo")));
    f->AddBtn->click();
    f->FinishSearch();
    EXPECT_TRUE(f->WordLabel->text().contains(QStringLiteral("превет")));
    f->ReplaceEdit->setText(QStringLiteral("привет"));
    f->ReplaceBtn->click();
    f->FinishSearch();
    EXPECT_EQ(f->StatusLabel->text(), QStringLiteral("Проверка орфографии завершена."));
    EXPECT_FALSE(f->ReplaceBtn->isEnabled());
    EXPECT_EQ(bq::Cp1251ToUtf8(editor()->WholeText()),
              "Первая строка с ошибкой.\r\nВторая: превет и ошибкой снова.\r\nТретья helo и привет.\r\n\r\n");
    EXPECT_EQ(ReadFile(Path("UserDict.lst")), "helo\n");
    // Each replacement is a step of its own to undo.
    editor()->Undo();
    EXPECT_EQ(editor()->LineText(2), QStringLiteral("Третья helo и превет."));
}

TEST_F(SpellingTest, TheCheckStartsAtTheCaretAndWrapsAround) {
    Put(editor(), "одна ощибка\r\nвсе верно\r\nпревет\r\n");
    editor()->PutCaret({1, 0});
    Click("SpellCheckMnu");
    bq::TSpellCheckForm* f = bq::SpellCheckWindow();
    f->FinishSearch();
    EXPECT_TRUE(f->WordLabel->text().contains(QStringLiteral("превет")));
    f->SkipBtn->click();
    f->FinishSearch();
    EXPECT_TRUE(f->WordLabel->text().contains(QStringLiteral("ощибка")));
    f->SkipAllBtn->click();
    f->FinishSearch();
    EXPECT_EQ(f->StatusLabel->text(), QStringLiteral("Проверка орфографии завершена."));
}

TEST_F(SpellingTest, WindowsAndUnicodeTextsAlike) {
    // A Windows-1251 file as opened; then characters Windows-1251 has none for,
    // one of them outside the basic plane, before the words: the marks still sit on them.
    doc().OpenFile(WriteFile("win.txt", bq::Utf8ToCp1251("Ёлка и превет, ощибка\r\n")));
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "превет|ощибка");
    editor()->ClearAll();
    editor()->TypeText(QStringLiteral("Ёлка ✓ превет, \U0001F600 ощибка"));
    editor()->PutCaret({0, 0}); // the word being typed is left alone until the caret leaves it
    Settle();
    EXPECT_EQ(MarkedWords(editor(), 0), "превет|ощибка");
}

class NoDictionaryTest : public GuiTest {
protected:
    void SetUp() override {
        qputenv("DICPATH", "/nonexistent");
        GuiTest::SetUp();
    }
    void TearDown() override {
        GuiTest::TearDown();
        qunsetenv("DICPATH");
    }
};

TEST_F(NoDictionaryTest, TheItemsSaySoInsteadOfFailing) {
    editor()->ReplaceSelection(bq::Utf8ToCp1251("превет helo\r\n"));
    QApplication::processEvents();
    Click("SpellCheckMnu");
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].contains(QStringLiteral("не установлены")));
    EXPECT_EQ(bq::SpellCheckWindow(), nullptr);
    EXPECT_FALSE(SpellBox("SpellCheck")->isEnabled());
    EXPECT_FALSE(SpellBox("SpellCheck")->isChecked());
    EXPECT_NE(bq::OptionsForm->findChild<QLabel*>("SpellNoDictionary"), nullptr);
}

} // namespace
