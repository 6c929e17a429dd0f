// "Показать различия" in the compare split: the marks in both panes, going
// from one difference to the next, following edits (on a thread for long
// texts), the two options, and the marks going with the split.
#include "GuiFixture.h"

#include "compare/DiffView.h"
#include "core/codec/Cp1251.h"
#include "settings/OptionsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>

using namespace bqtest;
using Mark = bq::TextEditor::Mark;

namespace {
std::string Cp(const char* utf8) {
    return bq::Utf8ToCp1251(utf8);
}
} // namespace

class DiffViewTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Click("SplitBtnC");
        view()->SetPauseMs(0);
    }
    bq::TextEditor* second() const { return form()->CompText; }
    bq::DiffView* view() const { return form()->findChild<bq::DiffView*>(); }
    bool Checked(const char* item) const { return form()->Item(QString::fromLatin1(item))->isChecked(); }
    QString Summary() const { return form()->findChild<QLabel*>(QStringLiteral("DiffSummary"))->text(); }
    void Panes(const char* secondUtf8, const char* mainUtf8) {
        second()->SetWholeText(Cp(secondUtf8));
        editor()->SetWholeText(Cp(mainUtf8));
    }
    // One character a line: the line's mark of that kind ('x') or none ('.').
    static std::string Marks(bq::TextEditor* pane, Mark kind) {
        std::string s;
        for (int i = 0; i < pane->LineCount(); ++i)
            s += pane->HasMark(kind, i, 0) ? 'x' : '.';
        return s;
    }
    // Columns of a line that carry a changed-word mark.
    static std::string Parts(bq::TextEditor* pane, int line) {
        std::string s;
        const int length = static_cast<int>(pane->LineText(line).size());
        for (int c = 0; c < length; ++c)
            s += pane->HasMark(Mark::ChangedPart, line, c) ? 'x' : '.';
        return s;
    }
    // Lets pauses pass and a comparison on its thread end.
    void Settle() {
        QElapsedTimer t;
        t.start();
        do {
            QApplication::processEvents();
        } while ((view()->Busy() || Summary() == QStringLiteral("Поиск различий...")) && t.elapsed() < 20000);
        QApplication::processEvents();
    }
};

TEST_F(DiffViewTest, MarksBothPanesAndSumsUp) {
    Panes("Договор\r\nЦена: сто рублей\r\nСрок: месяц\r\nПодписи\r\n",
          "Заголовок\r\nДоговор\r\nЦена: двести рублей\r\nПодписи\r\n");
    Click("DiffBtn");
    EXPECT_TRUE(Checked("DiffBtn"));
    // Main: a line added at the start, a changed line. Second: the changed line
    // and a line the main text no longer has.
    EXPECT_EQ(Marks(editor(), Mark::Inserted), "x...");
    EXPECT_EQ(Marks(editor(), Mark::Changed), "..x.");
    EXPECT_EQ(Marks(second(), Mark::Changed), ".x..");
    EXPECT_EQ(Marks(second(), Mark::Deleted), "..x.");
    EXPECT_EQ(Marks(editor(), Mark::Deleted), "....");
    EXPECT_EQ(Parts(editor(), 2), "......xxxxxx.......") << "the Cyrillic word, by characters";
    EXPECT_EQ(Parts(second(), 1), "......xxx.......");
    EXPECT_EQ(Summary(), QStringLiteral("Различий: 2; строк +2, −2"));

    // Turning it off takes everything away; so does closing the split.
    Click("DiffBtn");
    EXPECT_EQ(Marks(editor(), Mark::Inserted), "....");
    EXPECT_EQ(Marks(second(), Mark::Deleted), "....");
    EXPECT_EQ(Parts(editor(), 2), "...................");
    Click("DiffBtn");
    EXPECT_EQ(Marks(editor(), Mark::Changed), "..x.");
    Click("SplitBtnC");
    EXPECT_FALSE(Checked("DiffBtn"));
    EXPECT_EQ(Marks(editor(), Mark::Changed), "....");
    EXPECT_EQ(Marks(second(), Mark::Changed), "....");
    EXPECT_FALSE(form()->findChild<QLabel*>(QStringLiteral("DiffSummary"))->isVisible());
}

TEST_F(DiffViewTest, OutsideTheCompareSplitItSaysSo) {
    Click("SplitBtnC"); // off
    const std::size_t before = script().shown.size();
    Click("DiffBtn");
    ASSERT_EQ(script().shown.size(), before + 1);
    EXPECT_EQ(script().shown.back().message.text,
              QString::fromUtf8("Для сравнения текста редактор должен быть в режиме \"Split для сравнения текста\"!"));
    EXPECT_FALSE(Checked("DiffBtn"));
    EXPECT_FALSE(view()->Active());
}

TEST_F(DiffViewTest, KeysGoToEachDifferenceInBothPanes) {
    // 100 lines; the main text lacks line 20 and has line 60 changed.
    std::string a, b;
    for (int i = 0; i < 100; ++i) {
        const std::string line = "line " + std::to_string(i) + "\r\n";
        a += line;
        if (i == 60) b += "changed\r\n";
        else if (i != 20) b += line;
    }
    second()->SetWholeText(a);
    editor()->SetWholeText(b);
    Click("DiffBtn");
    editor()->PutCaret({0, 0});
    Click("DiffNextBtn");
    EXPECT_EQ(editor()->Caret().line, 20);
    EXPECT_EQ(second()->Caret().line, 20);
    Click("DiffNextBtn");
    EXPECT_EQ(editor()->Caret().line, 59);
    EXPECT_EQ(second()->Caret().line, 60);
    EXPECT_EQ(editor()->FirstVisibleLine(), 56) << "a few lines of what comes before show above";
    EXPECT_EQ(second()->FirstVisibleLine(), 57);
    Click("DiffNextBtn"); // no more: nothing moves
    EXPECT_EQ(editor()->Caret().line, 59);
    Click("DiffPrevBtn");
    EXPECT_EQ(editor()->Caret().line, 20);
    EXPECT_EQ(second()->Caret().line, 20);
    Click("DiffPrevBtn");
    EXPECT_EQ(editor()->Caret().line, 20);
}

TEST_F(DiffViewTest, MarksFollowEditsOnAThreadForLongTexts) {
    Panes("один\r\nдва\r\nтри\r\n", "один\r\nдва\r\nтри\r\n");
    Click("DiffBtn");
    EXPECT_EQ(Summary(), QStringLiteral("Различий нет"));
    // Typing, then a pause: the marks catch up.
    Type(Cp("один\r\nДВА\r\nтри\r\n"));
    Settle();
    EXPECT_EQ(Marks(editor(), Mark::Changed), ".x..");
    EXPECT_EQ(Summary(), QStringLiteral("Различий: 1; строк +1, −1"));

    // Every text is long now: the comparison runs on its thread, and a result
    // for a text edited meanwhile is dropped for a fresh one. (A long pause keeps
    // the edit itself from starting the next comparison.)
    view()->SetThreadChars(0);
    view()->SetPauseMs(60000);
    Type(Cp("один\r\nдва\r\nтри\r\nчетыре\r\n"));
    Click("DiffBtn");
    Click("DiffBtn");
    EXPECT_TRUE(view()->Busy());
    EXPECT_EQ(Summary(), QStringLiteral("Поиск различий..."));
    Type(Cp("ноль\r\nодин\r\nдва\r\nтри\r\n"));
    Settle();
    EXPECT_FALSE(view()->Busy());
    EXPECT_EQ(Marks(editor(), Mark::Inserted), "x....");
    EXPECT_EQ(Marks(editor(), Mark::Changed), ".....");
    EXPECT_EQ(Summary(), QStringLiteral("Различий: 1; строк +1, −0"));

    // Closing the split mid-comparison stops it and leaves no marks behind.
    Type(Cp("один\r\nдва\r\n"));
    Click("DiffBtn");
    Click("DiffBtn");
    Click("SplitBtnC");
    EXPECT_FALSE(view()->Busy());
    Settle();
    EXPECT_EQ(Marks(editor(), Mark::Inserted), "...");
    EXPECT_FALSE(view()->Active());
}

TEST_F(DiffViewTest, CaseAndBlanksOptionsAreKeptAcrossRestarts) {
    Panes("Цена  СТО рублей\r\n", "цена сто рублей\r\n");
    Click("DiffBtn");
    EXPECT_EQ(Marks(editor(), Mark::Changed), "x");
    Click("DiffCaseBtn");
    EXPECT_EQ(Marks(editor(), Mark::Changed), "x") << "the blanks still differ";
    Click("DiffBlanksBtn");
    EXPECT_EQ(Marks(editor(), Mark::Changed), ".");
    EXPECT_EQ(Summary(), QStringLiteral("Различий нет"));
    EXPECT_TRUE(bq::OptionsForm->DiffIgnoreCase->isChecked());

    Stop();
    Start();
    EXPECT_TRUE(Checked("DiffCaseBtn"));
    EXPECT_TRUE(Checked("DiffBlanksBtn"));
    EXPECT_TRUE(bq::OptionsForm->DiffIgnoreBlanks->isChecked());
    Click("DiffBlanksBtn");
    Stop();
    Start();
    EXPECT_FALSE(Checked("DiffBlanksBtn"));
}

TEST_F(DiffViewTest, CharactersOutsideWindows1251AreComparedToo) {
    // Greek letters have no Windows-1251 byte: lines that differ only in them
    // still differ, and the changed word is found by its characters.
    Panes("x\r\n", "x\r\n");
    second()->PutCaret({0, 1});
    second()->ReplaceBeforeCaret(QString(), QString::fromUtf8(" α δ"));
    editor()->PutCaret({0, 1});
    editor()->ReplaceBeforeCaret(QString(), QString::fromUtf8(" β δ"));
    Click("DiffBtn");
    EXPECT_EQ(Marks(editor(), Mark::Changed), "x");
    EXPECT_EQ(Parts(editor(), 0), "..x..");
    EXPECT_EQ(Parts(second(), 0), "..x..");
}
