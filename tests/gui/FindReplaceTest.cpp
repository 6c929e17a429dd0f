// Find, find next, replace and go-to through the Search menu, with the two
// windows filled and pressed while they are shown modally.
#include "GuiFixture.h"

#include "core/formats/DocumentText.h"

#include "core/codec/Cp1251.h"
#include "find/FindForm.h"
#include "find/ReplaceForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

using namespace bqtest;
using bq::FindForm;
using bq::ReplaceForm;

namespace {
// Windows-1251 gives each Cyrillic letter one byte, so the offsets in these tests can be counted
// off by character: "дом" takes three places, where UTF-8 would take six.
std::string W(const char* utf8) {
    return bq::Utf8ToCp1251(utf8);
}
QString NotFound(const QString& text) {
    return QStringLiteral("Поиск \"%1\" не дал результата!").arg(text);
}
// The window's check boxes and direction, as a test sets them.
struct Options {
    // The tests fill these by position, so their order matters: `{}` means any case, whole words,
    // downwards, and {false, true, true} is the same search upwards.
    bool matchCase = false, wholeWord = true, up = false;
};
} // namespace

// Searches run through the real modal windows: Find and Replace queue a callback, open the window
// with Click, and the callback fills it in and closes it. Message boxes pile up in script() until
// a test clears them, so a test that checks messages twice clears them in between.
class FindReplaceTest : public GuiTest {
protected:
    void SetText(const char* utf8) {
        editor()->LoadDocument(bq::DocumentToEditor(W(utf8))); // as opened: nothing to undo
        // Cleared so that a later Modified() tells whether the search or the replacement itself
        // changed the document.
        editor()->SetModified(false);
    }
    // The selection as character offsets; the selected text as UTF-8.
    std::pair<size_t, size_t> Selection() const {
        // The second offset is the caret, which an upward search leaves before the match, so `a`
        // can be the larger one. Sorting gives the same start and end for both directions.
        size_t a, c;
        editor()->SelectionOffsets(a, c);
        return {std::min(a, c), std::max(a, c)};
    }
    QString Selected() const { return editor()->ShownSelection(); }
    void CaretAt(size_t offset) { editor()->SetSelectionOffsets(offset, offset); }

    // "Найти" with the window filled as given and closed by "Поиск" (or Esc).
    // Returns what the search box held when the window came up.
    QString Find(const QString& text, Options o = {}, bool press = true) {
        // Stays as the result if the callback never runs, so a window that did not open cannot
        // pass for one with an empty box.
        QString shown = QStringLiteral("<never shown>");
        // Queued before Click, which returns only after the modal window has closed; the window's
        // own event loop runs the callback. The locals captured by reference are still alive then.
        QTimer::singleShot(0, FindForm, [&] {
            EXPECT_TRUE(FindForm->isVisible() && FindForm->isModal());
            shown = FindForm->FindText->text();
            FindForm->FindText->setText(text);
            FindForm->MatchCase->setChecked(o.matchCase);
            FindForm->WholeWord->setChecked(o.wholeWord);
            (o.up ? FindForm->Up : FindForm->Down)->setChecked(true);
            (press ? FindForm->FindBtn : FindForm->CancelBtn)->click();
        });
        Click("Find");
        EXPECT_FALSE(FindForm->isVisible());
        return shown;
    }
    // "Заменить" with the window filled as given; `act` presses its buttons.
    QString Replace(const QString& find, const QString& by, Options o, const std::function<void()>& act) {
        QString shown = QStringLiteral("<never shown>");
        QTimer::singleShot(0, ReplaceForm, [&] {
            EXPECT_TRUE(ReplaceForm->isVisible() && ReplaceForm->isModal());
            shown = ReplaceForm->FindText->text();
            ReplaceForm->FindText->setText(find);
            ReplaceForm->ReplaceText->setText(by);
            ReplaceForm->MatchCase->setChecked(o.matchCase);
            ReplaceForm->WholeWord->setChecked(o.wholeWord);
            (o.up ? ReplaceForm->Up : ReplaceForm->Down)->setChecked(true);
            act();
            // `act` may leave the window open, for instance when it is empty, and Click below
            // would then never return.
            if (ReplaceForm->isVisible()) ReplaceForm->CancelBtn->click();
        });
        Click("Replace");
        EXPECT_FALSE(ReplaceForm->isVisible());
        return shown;
    }
    // The starts of every match "Найти" and then "Найти далее" select, until the
    // search reports nothing more.
    std::vector<size_t> Matches(const QString& text, Options o, size_t caret) {
        CaretAt(caret);
        std::vector<size_t> starts;
        Find(text, o);
        // A "not found" message ends the loop, and if Find already gave one, the result is empty.
        // The limit of 20 keeps a search that wraps around from running forever; the check for the
        // message after the loop then fails.
        for (int i = 0; i < 20 && script().MessageTexts().isEmpty(); ++i) {
            const auto s = Selection();
            starts.push_back(s.first);
            // The caret sits after the match (before it when searching upwards).
            size_t a, c;
            editor()->SelectionOffsets(a, c);
            EXPECT_EQ(c, o.up ? s.first : s.second);
            Click("FindNextBtn");
        }
        EXPECT_EQ(script().MessageTexts(), QStringList{NotFound(text)});
        EXPECT_EQ(script().shown.back().message.caption, QStringLiteral("Brisquill QV"));
        // A message left here would end the loop of the next Matches call before it collected
        // anything.
        script().shown.clear();
        return starts;
    }
};

TEST_F(FindReplaceTest, FindAndFindNextFollowTheWindowsOptions) {
    //        0         1         2         3         4
    //        01234567890123456789012345678901234567890123
    SetText("дом домик Дом ДОМ «дом» 5дом дом5 дом_ ёлка Ёлка");
    // `starts` lists the matches in the order the search reaches them, so an upward case counts
    // down. With the caret at 11, inside the "Дом" that starts at 10, a downward search gives 14
    // and 19 only: it neither steps back to 10 nor wraps to 0.
    struct Case {
        const char* what;
        const char* text;
        Options options;
        size_t caret;
        std::vector<size_t> starts;
    } cases[] = {
        {"whole word, any case", "дом", {}, 0, {0, 10, 14, 19}},
        {"match case", "Дом", {true, true, false}, 0, {10}},
        {"inside words too", "дом", {false, false, false}, 0, {0, 4, 10, 14, 19, 25, 29, 34}},
        {"upwards from the end", "дом", {false, true, true}, 49, {19, 14, 10, 0}},
        {"from the caret on, no wrap-around", "дом", {}, 11, {14, 19}},
        {"Ё and ё alike", "ёлка", {}, 0, {39, 44}},
        {"Ё only with match case", "Ёлка", {true, true, false}, 0, {44}},
        {"digits and underscore are word characters", "дом5", {}, 0, {29}},
        {"a word with a sign after it", "5дом", {}, 0, {24}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Matches(QString::fromUtf8(c.text), c.options, c.caret), c.starts) << c.what;
    // All the searches above only moved the selection.
    EXPECT_FALSE(editor()->Modified());
}

TEST_F(FindReplaceTest, TheWindowsStartWithTheWordAtTheCaretAndKeepTheirOptions) {
    SetText("первая строка\r\nвторая, «слово» тут");
    editor()->PutCaret({1, 10});
    // Column 10 of the second line is inside "слово", and the box takes the quotation marks along
    // with it. The search then goes upwards, while "тут" stands after the caret, so it is not
    // found.
    EXPECT_EQ(Find("тут", {true, false, true}), QStringLiteral("«слово»"))
        << "plain text: a run of non-blanks";
    EXPECT_EQ(Selected(), QString());
    EXPECT_EQ(script().MessageTexts(), QStringList{NotFound("тут")}) << "searched upwards from the caret";
    EXPECT_TRUE(FindForm->MatchCase->isChecked());
    EXPECT_FALSE(FindForm->WholeWord->isChecked());
    EXPECT_TRUE(FindForm->Up->isChecked());

    // Cancel, and an empty box, change nothing: F3 repeats the last search.
    script().shown.clear();
    editor()->PutCaret({0, 0});
    Find("строка", {}, false);
    Find("");
    // The direction is kept as well as the text: from the start of the document a downward search
    // would have found "тут" on the second line, so the message shows that the repeat still goes
    // upwards.
    Click("FindNextBtn");
    EXPECT_EQ(script().MessageTexts(), QStringList{NotFound("тут")});

    editor()->PutCaret({0, 3});
    // The callback does nothing, so Replace closes the window with Cancel; the replacement text
    // typed there is still in its box afterwards.
    EXPECT_EQ(Replace("x", "y", {}, [] {}), QStringLiteral("первая"));
    EXPECT_EQ(ReplaceForm->ReplaceText->text(), "y");
}

TEST_F(FindReplaceTest, FindNextBeforeAnySearchDoesNothing) {
    SetText("abc");
    // With no earlier search there is nothing to repeat, and that is not reported as a failed
    // search.
    Click("FindNextBtn");
    EXPECT_TRUE(script().shown.empty());
    EXPECT_EQ(Selected(), QString());
}

TEST_F(FindReplaceTest, SearchAndReplaceInTheReplaceWindow) {
    SetText("кот и кот, кот");
    // Just after the first "кот", which therefore stays unchanged throughout: the matches ahead
    // start at 6 and 11.
    CaretAt(3);
    Replace("кот", "пёс", {}, [&] {
        ReplaceForm->FindBtn->click(); // selects the second "кот"
        EXPECT_EQ(Selection(), (std::pair<size_t, size_t>{6, 9}));
        ReplaceForm->ReplaceBtn->click(); // replaces exactly that one
        // WholeText ends the last line with CR LF too, although SetText was given none.
        EXPECT_EQ(editor()->WholeText(), W("кот и пёс, кот\r\n"));
        ReplaceForm->ReplaceBtn->click(); // nothing selected: the next one after the caret
        EXPECT_EQ(editor()->WholeText(), W("кот и пёс, пёс\r\n"));
        // The first "кот" is still there, but before the caret, and the search does not wrap
        // around to it. Unlike Replace all, the single replacement shows no message when it finds
        // nothing.
        ReplaceForm->ReplaceBtn->click(); // none left: says nothing
        ReplaceForm->FindText->clear();
        ReplaceForm->FindBtn->click(); // empty box: nothing
        EXPECT_TRUE(ReplaceForm->isVisible());
    });
    EXPECT_TRUE(script().shown.empty());
    EXPECT_TRUE(editor()->Modified());
    editor()->Undo();
    EXPECT_EQ(editor()->WholeText(), W("кот и пёс, кот\r\n")) << "each replacement is its own undo step";
}

TEST_F(FindReplaceTest, ReplaceAllFromTheCaretAsOneUndoStep) {
    SetText("a a a\r\na a");
    // The caret stands right before the second "a", and a match that starts at the caret counts,
    // so four of the five are replaced. One Undo brings all four back.
    CaretAt(2);
    Replace("a", "aa", {}, [] { ReplaceForm->RepAllBtn->click(); });
    EXPECT_EQ(editor()->WholeText(), "a aa aa\r\naa aa\r\n") << "matches before the caret stay";
    EXPECT_TRUE(script().shown.empty());
    EXPECT_TRUE(editor()->Modified());
    editor()->Undo();
    EXPECT_EQ(editor()->WholeText(), "a a a\r\na a\r\n");

    // Upwards from the caret, whole words only, case kept.
    SetText("A a aa a|a A");
    // The bar is part of the text, at offset 8. Going up from it, the "a" at 7 and the one at 2
    // are replaced; "aa" is not a whole word match, "A" differs in case, and the "a" at 9 lies
    // behind the caret.
    CaretAt(8);
    Replace("a", "b", {true, true, true}, [] { ReplaceForm->RepAllBtn->click(); });
    EXPECT_EQ(editor()->WholeText(), "A b aa b|a A\r\n");

    // A selected match is replaced too.
    SetText("word word");
    // The caret is at 9, after the last match, so a search from the caret alone would find
    // nothing; the selected word has to be included.
    editor()->SetSelectionOffsets(5, 9);
    Replace("word", "w", {}, [] { ReplaceForm->RepAllBtn->click(); });
    EXPECT_EQ(editor()->WholeText(), "word w\r\n");
}

TEST_F(FindReplaceTest, ReplaceInsideTheSelectionOnly) {
    SetText("дом, дом и дом");
    editor()->SetSelectionOffsets(3, 9); // ", дом " : the second word only
    // The selection is wider than the match, so the button looks for "дом" inside it, at 5, and
    // leaves the comma and the blanks around it alone.
    Replace("дом", "кот", {}, [] { ReplaceForm->ReplaceBtn->click(); });
    EXPECT_EQ(editor()->WholeText(), W("дом, кот и дом\r\n"));
}

TEST_F(FindReplaceTest, ReplaceAllThatFindsNothingSaysSoAndClosesAndF3KeepsTheFindSearch) {
    SetText("один два один");
    Find("один");
    EXPECT_EQ(Selection(), (std::pair<size_t, size_t>{0, 4}));
    Replace("три", "x", {}, [] { ReplaceForm->RepAllBtn->click(); });
    EXPECT_EQ(script().MessageTexts(), QStringList{NotFound("три")});
    script().shown.clear();
    // An empty search box still closes the window.
    Replace("", "x", {}, [] { ReplaceForm->RepAllBtn->click(); });
    EXPECT_TRUE(script().shown.empty());

    Click("FindNextBtn");
    // The search for "три" in the replace window did not take the place of "один", and the repeat
    // goes on from the end of the first match at 4 to the next one at 9.
    EXPECT_EQ(Selection(), (std::pair<size_t, size_t>{9, 13})) << "F3 repeats the find window's search";
    EXPECT_TRUE(script().shown.empty());
}

TEST_F(FindReplaceTest, ReplaceAllKeepsCharactersOutsideTheCodePageOrRefuses) {
    SetText("x y x");
    editor()->SelectAll();
    // Typed as a QString because this character has no code in Windows-1251, so W() could not
    // carry it.
    editor()->TypeText(QStringLiteral("x \u4e2d x"));
    CaretAt(0);
    Replace("x", "z", {}, [] { ReplaceForm->RepAllBtn->click(); });
    EXPECT_EQ(editor()->ShownText(), QStringLiteral("x \u4e2d x")) << "the text is left as it was";
    // Must stop the test on failure, since back() on an empty list is undefined. The text holds
    // two matches, so the box is a refusal and not a "not found" message.
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_EQ(script().shown.back().message.kind, bq::BoxKind::Error);
}

TEST_F(FindReplaceTest, GoToLineAndColumn) {
    SetText("first line\r\nsecond\r\nthird line here\r\n\r\nlast");
    struct Case {
        const char* item;
        const char* typed;
        bq::TextEditor::CaretPlace from, to;
        const char* error; // null when the caret moves
    } cases[] = {
        {"ToStrMnu", "3", {0, 4}, {2, 4}, nullptr},
        {"ToStrMnu", "2", {2, 9}, {1, 6}, nullptr}, // the column as far as the line allows
        {"ToStrMnu", "0", {2, 1}, {0, 1}, nullptr},
        {"ToStrMnu", "-7", {2, 1}, {0, 1}, nullptr},
        {"ToStrMnu", "99", {0, 2}, {4, 2}, nullptr},
        {"ToStrMnu", " +4", {0, 0}, {3, 0}, nullptr},
        {"ToStrMnu", "$2", {0, 0}, {1, 0}, nullptr},
        {"ToStrMnu", "abc", {1, 1}, {1, 1}, "Неверный номер!"},
        {"ToStrMnu", "", {1, 1}, {1, 1}, "Неверный номер!"},
        {"ToStrMnu", "1.5", {1, 1}, {1, 1}, "Неверный номер!"},
        {"ToStrMnu", "99999999999", {1, 1}, {1, 1}, "Неверный номер!"},
        {"ToCharMnu", "4", {2, 0}, {2, 3}, nullptr},
        {"ToCharMnu", "1", {2, 8}, {2, 0}, nullptr},
        {"ToCharMnu", "0", {2, 8}, {2, 0}, nullptr},
        {"ToCharMnu", "500", {1, 0}, {1, 6}, nullptr},
        {"ToCharMnu", "x", {1, 2}, {1, 2}, "Неверная позиция!"},
        {"ToCharMnu", "", {1, 2}, {1, 2}, "Неверная позиция!"},
    };
    for (const Case& c : cases) {
        editor()->PutCaret(c.from);
        script().shown.clear();
        // The answer has to be ready before Click, which opens the input box and handles its
        // result in one go.
        script().AnswerInput(QString::fromUtf8(c.typed));
        Click(c.item);
        EXPECT_EQ(editor()->Caret(), c.to) << c.item << " " << c.typed;
        ASSERT_FALSE(script().shown.empty());
        const bool line = std::string(c.item) == "ToStrMnu";
        EXPECT_EQ(script().shown[0].caption,
                  line ? QStringLiteral("Переход на строку") : QStringLiteral("Переход на символ"));
        EXPECT_EQ(script().shown[0].prompt,
                  line ? QStringLiteral("Введите номер строки...") : QStringLiteral("Введите позицию..."));
        // The input box is in `shown` but not in MessageTexts, which is why a successful move can
        // expect no messages here.
        if (c.error)
            EXPECT_EQ(script().MessageTexts(), QStringList{QString::fromUtf8(c.error)}) << c.typed;
        else
            EXPECT_TRUE(script().MessageTexts().isEmpty()) << c.typed;
    }
    // Cancel leaves the caret.
    editor()->PutCaret({1, 1});
    script().AnswerCancel();
    Click("ToStrMnu");
    EXPECT_EQ(editor()->Caret(), (bq::TextEditor::CaretPlace{1, 1}));
}
