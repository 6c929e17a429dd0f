// The line and character edits of the "&Текст" menu ("Добавление", "Замена",
// "Удаление", "Сортировка") through their menu items, with scripted dialogs.
#include "GuiFixture.h"

#include "lineedits/LineEditDialogs.h"

#include "core/codec/Cp1251.h"
#include "core/formats/DocumentText.h"

#include <cstring>
#include <vector>
#include "support/Cp1251Text.h"

using namespace bqtest;
using bq::ShownDialog;

namespace {
using bqtest::U;
using bqtest::W;

// Windows-1251 bytes from a UTF-8 literal.
struct Caret {
    // Both count from 0 and are filled from the editor's line and column, so {1, 2} stands before
    // the third character of the second line.
    int line, index;
    bool operator==(const Caret&) const = default;
};
// GoogleTest finds this by the type's namespace, so it has to stay beside Caret; without it a
// failed comparison would print the raw bytes of the struct.
void PrintTo(const Caret& c, std::ostream* os) {
    *os << "(" << c.line << ", " << c.index << ")";
}

} // namespace

// A test loads a text, sets the caret or selection, queues the answers and only then clicks the
// menu item. The answers have to be queued first, because the dialogs are asked and answered
// during the click.
class TextCommandsLineEditsTest : public GuiTest {
protected:
    // GoogleTest runs this even when an ASSERT has ended the test body early, so the lock is
    // checked on those paths too. The checks come before the base class's own teardown.
    void TearDown() override {
        // Every command lowers the repaint lock it raised, whichever way it ended.
        EXPECT_EQ(editor()->UpdateLockCount(), 0);
        EXPECT_TRUE(editor()->Repaints());
        GuiTest::TearDown();
    }
    // A document that is not modified and has no undo history.
    // The text as a freshly opened document: nothing to undo.
    void SetText(const std::string& cp1251) {
        editor()->LoadDocument(bq::DocumentToEditor(cp1251));
        editor()->SetModified(false);
    }
    // The text read back has a CR LF after its last line even when the loaded text had none:
    // "keep" comes back as "keep\r\n". A document without lines gives "".
    std::string Text() const { return editor()->WholeText(); }
    Caret CaretAt() const {
        Caret c{};
        c.line = editor()->Caret().line, c.index = editor()->Caret().column;
        return c;
    }
    // One answer is used up by each input dialog, in the order given. The strings are UTF-8, while
    // SetText takes Windows-1251 bytes.
    void Answer(std::initializer_list<const char*> inputs) {
        for (const char* s : inputs)
            script().AnswerInput(QString::fromUtf8(s));
    }
};

// ---------------------------------------------------------------- dialogs and cancel

TEST_F(TextCommandsLineEditsTest, DialogsAndCancelOfEachOneChangeNothing) {
    struct Dialog {
        const char *caption, *prompt, *initial;
    };
    // The dialogs stand in the order they are shown, and their number also sets how many runs an
    // item gets: N90 with three dialogs is cancelled at the first, the second and the third.
    struct Case {
        const char* item;
        std::vector<Dialog> dialogs;
    } cases[] = {
        {"N62", {{"Добавление справа", "Введите символы для добавления...", ""}}},
        {"N63", {{"Добавление слева", "Введите символы для добавления...", ""}}},
        {"N76",
         {{"Обрамление текста", "Введите символы для обрамления слева", ""},
          {"Обрамление текста", "Введите символы для обрамления справа", ""}}},
        {"N90",
         {{"Добавление последовательности", "Введите шаблон...", "file"},
          {"Добавление последовательности", "Введите начальное значение...", "0"},
          {"Добавление последовательности", "Введите конечное значение...", "10"}}},
        {"N80",
         {{"Замена символов", "Введите символы, которые заменяем...", ""},
          {"Замена символов", "Введите символы, на которые заменяем...", ""}}},
        {"N83", {{"Удаление символов", "Введите символы, которые удаляем...", ""}}},
        {"N29", {{"Удаление строки", "Введите удаляемую строку...", ""}}},
    };
    // It ends in CR LF already, so Text() must give back exactly the same bytes when nothing was
    // changed.
    const std::string text = W("Мама мыла\r\nраму\r\n");
    for (const Case& c : cases) {
        for (std::size_t cancelAt = 0; cancelAt < c.dialogs.size(); ++cancelAt) {
            SCOPED_TRACE(std::string(c.item) + " cancelled at dialog " + std::to_string(cancelAt));
            SetText(text);
            editor()->Select({0, 0}, {0, 4}); // the selection branch must not run either
            // The script keeps what earlier clicks have shown; the count and the indexes below are
            // for this click alone.
            script().shown.clear();
            // For N90 cancelled at its last dialog this also answers the start value with a
            // letter. No error box may appear then: the numbers are not to be judged before all
            // three dialogs are answered.
            for (std::size_t i = 0; i < cancelAt; ++i)
                script().AnswerInput("а");
            script().AnswerCancel();
            Click(c.item);
            // Fatal on a mismatch, because the loop below indexes the list up to cancelAt.
            ASSERT_EQ(script().shown.size(), cancelAt + 1);
            for (std::size_t i = 0; i <= cancelAt; ++i) {
                const ShownDialog& s = script().shown[i];
                EXPECT_EQ(s.type, ShownDialog::Input);
                EXPECT_EQ(s.caption, QString::fromUtf8(c.dialogs[i].caption));
                EXPECT_EQ(s.prompt, QString::fromUtf8(c.dialogs[i].prompt));
                EXPECT_EQ(s.value, QString::fromUtf8(c.dialogs[i].initial));
            }
            EXPECT_EQ(Text(), text);
            EXPECT_FALSE(editor()->Modified());
            EXPECT_EQ(editor()->SelectedText(), W("Мама"));
            EXPECT_EQ(editor()->UpdateLockCount(), 0);
        }
    }
    EXPECT_TRUE(script().QueueEmpty());
}

// ---------------------------------------------------------------- "Добавление"

TEST_F(TextCommandsLineEditsTest, AddRightAndLeftRewriteEveryLineKeepingCaret) {
    struct Case {
        const char* item;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"N62", "!!", "ab!!\r\nкот!!\r\n!!\r\nz!!\r\n"},
        {"N63", "> ", "> ab\r\n> кот\r\n> \r\n> z\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        SetText(W("ab\r\nкот\r\n\r\nz"));
        // Column 2 lies inside "кот", before its last letter. After N63 has put "> " in front, the
        // same column stands before the first letter: the caret keeps its numbers, not its
        // neighbouring character.
        editor()->PutCaret({1, 2});
        script().AnswerInput(QString::fromUtf8(c.typed));
        Click(c.item);
        EXPECT_EQ(Text(), W(c.expected));
        EXPECT_TRUE(editor()->Modified());
        EXPECT_EQ(CaretAt(), (Caret{1, 2})) << "the caret keeps its line and column";
        editor()->Undo(); // all the lines written are one step
        EXPECT_EQ(Text(), W("ab\r\nкот\r\n\r\nz\r\n"));
        EXPECT_FALSE(editor()->CanUndo());
    }
}

// The adding and framing commands set the modified flag even when there is no line to write to,
// while the commands in the second loop leave it clear.
TEST_F(TextCommandsLineEditsTest, EmptyDocumentStillBecomesModified) {
    struct Case {
        const char* item;
        std::vector<const char*> typed;
    } cases[] = {{"N62", {"x"}}, {"N63", {"x"}}, {"N76", {"L", "R"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        editor()->ClearAll();
        editor()->SetModified(false);
        for (const char* t : c.typed)
            script().AnswerInput(QString::fromUtf8(t));
        Click(c.item);
        // A single empty line would read back as "\r\n", so both checks tell a document without
        // lines from one with an empty line.
        EXPECT_TRUE(editor()->NoLines()) << "no line was made";
        EXPECT_EQ(Text(), "");
        EXPECT_TRUE(editor()->Modified());
    }
    EXPECT_TRUE(script().QueueEmpty());
    // The other per-line and whole-text commands leave an empty document alone.
    for (const char* item : {"SortMnu", "SortEx1", "ReversMnu", "DelSpace", "DelSpaceEx"}) {
        SCOPED_TRACE(item);
        editor()->ClearAll();
        editor()->SetModified(false);
        Click(item);
        EXPECT_TRUE(editor()->NoLines());
        EXPECT_FALSE(editor()->Modified());
    }
}

// The selection is treated as one piece even across a line break: "<" goes before its first
// character and ">" after its last, and nothing is added at the break between them.
TEST_F(TextCommandsLineEditsTest, FrameWrapsTheWholeSelectionOnceAsOneUndoStep) {
    SetText("one\r\ntwo\r\nthree");
    editor()->Select({0, 1}, {1, 2}); // "ne" CR LF "tw"
    Answer({"<", ">"});
    Click("N76");
    EXPECT_EQ(Text(), "o<ne\r\ntw>o\r\nthree\r\n");
    EXPECT_TRUE(editor()->Modified());
    EXPECT_FALSE(editor()->HasSelection());
    EXPECT_EQ(CaretAt(), (Caret{1, 3})) << "after the inserted text";
    editor()->Undo();
    EXPECT_EQ(Text(), "one\r\ntwo\r\nthree\r\n");
    EXPECT_FALSE(editor()->CanUndo()) << "exactly one step";
}

// Without a selection each line gets both marks, an empty one included, and the caret keeps its
// line and column instead of moving behind new text.
TEST_F(TextCommandsLineEditsTest, FrameWithoutSelectionWrapsEveryLine) {
    SetText(W("один\r\n\r\nтри"));
    editor()->PutCaret({2, 1});
    Answer({"«", "»"});
    Click("N76");
    EXPECT_EQ(Text(), W("«один»\r\n«»\r\n«три»\r\n"));
    EXPECT_TRUE(editor()->Modified());
    EXPECT_EQ(CaretAt(), (Caret{2, 1}));
}

// Zeros go before the number: two before 5, one before 99, none before 101. A negative number gets
// them before its sign, so -3 gives 00-3, four characters and not three.
TEST_F(TextCommandsLineEditsTest, SequenceAppendsNumberedLinesWithoutMarkingTheDocument) {
    struct Case {
        const char *tpl, *start, *end;
        std::string added;
    } cases[] = {
        {"file", "0", "10",
         "file000\r\nfile001\r\nfile002\r\nfile003\r\nfile004\r\nfile005\r\nfile006\r\nfile007\r\nfile008\r\n"
         "file009\r\nfile010\r\n"},
        {"n", "99", "101", "n099\r\nn100\r\nn101\r\n"},
        {"k", "-3", "-1", "k00-3\r\nk00-2\r\nk00-1\r\n"},
        {"", "5", "5", "005\r\n"},
        {"x", "10", "9", ""}, // end below start: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + ".." + c.end);
        SetText("head");
        editor()->PutCaret({0, 2});
        Answer({c.tpl, c.start, c.end});
        Click("N90");
        EXPECT_EQ(Text(), "head\r\n" + c.added);
        EXPECT_FALSE(editor()->Modified());
        // Undo and the modified flag part ways here: the added lines can be undone although the
        // document still counts as unmodified.
        EXPECT_EQ(editor()->CanUndo(), !c.added.empty()) << "the lines added are one step";
        EXPECT_EQ(CaretAt(), (Caret{0, 2}));
    }
    // An empty document gets its lines too.
    editor()->ClearAll();
    Answer({"f", "1", "2"});
    Click("N90");
    EXPECT_EQ(Text(), "f001\r\nf002\r\n");
    EXPECT_TRUE(script().QueueEmpty());
    EXPECT_TRUE(script().MessageTexts().isEmpty());
}

TEST_F(TextCommandsLineEditsTest, SequenceRefusesBadNumbersAndAbsurdRangesBeforeAddingAnything) {
    // The count in the message is end - start + 1. For the full 32-bit range that is 2147483647 +
    // 2147483648 + 1 = 4294967296, which no 32-bit integer holds, so it has to be computed in a
    // wider type. The range 1 to 1000001 is just one line over the limit.
    struct Case {
        const char *start, *end;
        const char* message;
    } cases[] = {
        {"abc", "10", "'abc' is not a valid integer value"},
        {"1", "1.5", "'1.5' is not a valid integer value"},
        {"q1", "y", "'q1' is not a valid integer value"}, // the start value is read first
        {"", "3", "'' is not a valid integer value"},
        {"1", "1000001",
         "Слишком длинная последовательность: 1000001 строк. За один раз можно добавить не больше 1000000 "
         "строк."},
        {"0", "2000000000",
         "Слишком длинная последовательность: 2000000001 строк. За один раз можно добавить не больше 1000000 "
         "строк."},
        {"-2147483648", "2147483647",
         "Слишком длинная последовательность: 4294967296 строк. За один раз можно добавить не больше 1000000 "
         "строк."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SetText("keep");
        script().shown.clear();
        Answer({"file", c.start, c.end});
        Click("N90");
        // Three input dialogs and then the error box, which is why the box is at index 3.
        ASSERT_EQ(script().shown.size(), 4u);
        const ShownDialog& box = script().shown[3];
        EXPECT_EQ(box.type, ShownDialog::Message);
        EXPECT_EQ(box.message.kind, bq::BoxKind::Error);
        EXPECT_EQ(box.message.text, QString::fromUtf8(c.message));
        EXPECT_EQ(Text(), "keep\r\n");
        EXPECT_FALSE(editor()->Modified());
        EXPECT_EQ(editor()->UpdateLockCount(), 0);
    }
}

// 7000 lines are far below the limit of 1000000, so only the length of the text can refuse them.
// The message must name the lowered limit, not the usual one.
TEST_F(TextCommandsLineEditsTest, SequenceLimitShrinksWithALongTemplate) {
    SetText("keep");
    const std::string tpl(10000, 't');
    script().AnswerInput(QString::fromStdString(tpl));
    Answer({"1", "7000"}); // 70 MB of text
    Click("N90");
    EXPECT_EQ(script().MessageTexts(),
              QStringList{QStringLiteral("Слишком длинная последовательность: 7000 строк. За один раз можно "
                                         "добавить не больше 6700 строк.")});
    EXPECT_EQ(Text(), "keep\r\n");
}

// Each character is written together with its successor and the last one alone: "abc" gives ab,
// bc, c. A pair of two blanks is not written, and the walk goes on behind both. In "a  b" that
// leaves "a " and "b"; in "a   b" it leaves "a ", " b" and "b".
TEST_F(TextCommandsLineEditsTest, DoubleCharsWritesThePairsOfTheSelection) {
    struct Case {
        const char *text, *expected;
        bool modified;
    } cases[] = {
        {"abc", "abbcc", true},
        {"a  b", "a b", true},    // the double blank is dropped with its pair
        {"a   b", "a  bb", true}, // three blanks: a pair dropped, the third one written with b
        {"  ", "  ", false},      // no piece at all: nothing is written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetText(std::string("<") + c.text + ">");
        editor()->Select({0, 1}, {0, 1 + static_cast<int>(std::strlen(c.text))});
        Click("N94");
        EXPECT_EQ(Text(), std::string("<") + c.expected + ">\r\n");
        EXPECT_EQ(editor()->Modified(), c.modified);
        if (c.modified) {
            EXPECT_EQ(CaretAt(), (Caret{0, 1 + static_cast<int>(std::strlen(c.expected))}));
            editor()->Undo();
            EXPECT_EQ(Text(), std::string("<") + c.text + ">\r\n") << "one undo step";
        }
    }
    // Nothing selected: nothing happens.
    SetText("abc");
    editor()->PutCaret({0, 1});
    Click("N94");
    EXPECT_EQ(Text(), "abc\r\n");
    EXPECT_FALSE(editor()->Modified());
}

TEST_F(TextCommandsLineEditsTest, DoubleCharsOnALargeSelectionIsExactAndOneStep) {
    // 100 KB over many lines, single blanks only: every character is written
    // with its successor, the last one alone. The pieces that hold half a line
    // break make breaks of their own, as they would when written one by one.
    std::string text;
    // The blanks are seven steps apart, so no two of them meet and no pair is dropped. That lets
    // the expected text be built below by a plain loop without the rule for blanks.
    for (int i = 0; text.size() < 100 * 1024; ++i)
        text += (i % 50 == 49) ? std::string("\r\n") : std::string(i % 7 ? "\xE6" : " ");
    text += "end";
    std::string pairs;
    for (std::size_t i = 0; i < text.size(); ++i) {
        pairs += text[i];
        if (i + 1 < text.size()) pairs += text[i + 1];
    }
    std::string expected; // every CR LF, lone CR and lone LF as one CR LF
    // One break in the text grows to three: x CR LF y is written as x CR, CR LF, LF y, which reads
    // as a lone CR, a CR LF and a lone LF.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i] == '\r' || pairs[i] == '\n') {
            if (pairs[i] == '\r' && i + 1 < pairs.size() && pairs[i + 1] == '\n') ++i;
            expected += "\r\n";
        } else {
            expected += pairs[i];
        }
    }
    SetText(text);
    editor()->SelectAll();
    Click("N94");
    EXPECT_EQ(Text(), expected + "\r\n");
    editor()->Undo();
    EXPECT_EQ(Text(), text + "\r\n");
}

// ---------------------------------------------------------------- "Замена", "Удаление"

TEST_F(TextCommandsLineEditsTest, ReplaceAndDeleteIgnoreCaseOverTheWholeText) {
    // In the first case the replacement contains the searched text. Each "а" becomes "аа" once and
    // what was inserted is not searched again, or the command would never end.
    struct Case {
        const char* item;
        std::vector<const char*> typed;
        const char *text, *expected;
    } cases[] = {
        {"N80", {"а", "аа"}, "мама\r\nпапа\r\nАнна", "маамаа\r\nпаапаа\r\nааннаа"},
        {"N80", {"ё", "Е"}, "Ёлка ёж", "Елка Еж"},
        {"N80", {"ab", "X"}, "aBAbab", "XXX"},
        {"N83", {"А"}, "Анна ела\r\nарбуз", "нн ел\r\nрбуз"},
        {"N83", {"ль"}, "ЛЬВЫ и льды", "ВЫ и ды"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.typed[0]);
        SetText(W(c.text));
        editor()->PutCaret({1, 2});
        for (const char* t : c.typed)
            script().AnswerInput(QString::fromUtf8(t));
        Click(c.item);
        EXPECT_EQ(Text(), W(c.expected) + "\r\n");
        EXPECT_TRUE(editor()->Modified());
        EXPECT_EQ(CaretAt(), (Caret{0, 0}));
        editor()->Undo(); // one step
        EXPECT_EQ(Text(), W(c.text) + "\r\n");
        EXPECT_FALSE(editor()->CanUndo());
    }
}

TEST_F(TextCommandsLineEditsTest, ReplaceAndDeleteInsideTheSelectionOnly) {
    SetText(W("мама\r\nмама"));
    // Both lines hold the same word, so a command that went beyond the selection would show in the
    // other one. The second half of the test selects the second line instead.
    editor()->Select({0, 0}, {0, 4});
    Answer({"М", "п"});
    Click("N80");
    EXPECT_EQ(Text(), W("папа\r\nмама\r\n"));
    EXPECT_EQ(CaretAt(), (Caret{0, 4}));
    editor()->Undo();
    EXPECT_EQ(Text(), W("мама\r\nмама\r\n"));

    SetText(W("мама\r\nмама"));
    editor()->Select({1, 0}, {1, 4});
    Answer({"а"});
    Click("N83");
    EXPECT_EQ(Text(), W("мама\r\nмм\r\n"));
    EXPECT_TRUE(editor()->Modified());
}

// Removing "ab" can bring a new "ab" together: "xaabby" becomes "xaby" and then "xy", and "aabb"
// becomes "ab" and then nothing.
TEST_F(TextCommandsLineEditsTest, DeleteStringRepeatsUntilNoneIsLeft) {
    SetText("xaabby\r\naabb");
    editor()->PutCaret({1, 1});
    Answer({"ab"});
    Click("N29");
    EXPECT_EQ(Text(), "xy\r\n\r\n") << "the second line becomes empty, not removed";
    EXPECT_FALSE(editor()->Modified()) << "the whole-text write leaves the flag alone";
    EXPECT_TRUE(editor()->CanUndo()) << "one step takes it back";
    EXPECT_EQ(CaretAt(), (Caret{0, 0}));

    // Case significant: AB stays.
    SetText("xaABabby");
    // Only the lowercase pair goes, which leaves "xaABby"; the letters that meet there form no new
    // "ab", so the search ends.
    Answer({"ab"});
    Click("N29");
    EXPECT_EQ(Text(), "xaABby\r\n");

    // With a selection: one undoable step that marks the document.
    SetText("aabb|aabb");
    // Only the part behind the bar is selected; the equal text before it has to stay.
    editor()->Select({0, 5}, {0, 9});
    Answer({"ab"});
    Click("N29");
    EXPECT_EQ(Text(), "aabb|\r\n");
    EXPECT_TRUE(editor()->Modified());
    editor()->Undo();
    EXPECT_EQ(Text(), "aabb|aabb\r\n");
}

TEST_F(TextCommandsLineEditsTest, SpaceRemovalRewritesTheWholeTextUnmodified) {
    // Tabs are not blanks to either command's expected result here: DelSpace keeps both of them.
    // DelSpaceEx takes all leading blanks from the first line but leaves one at its end.
    struct Case {
        const char* item;
        const char *text, *expected;
    } cases[] = {
        {"DelSpace", "a b  c\r\n\tx y\t", "abc\r\n\txy\t"},
        {"DelSpaceEx", "  a   b", "a b"},
        {"DelSpaceEx", "   x  \r\n   y   z  ", "x \r\n y z "}, // other lines keep one blank at each end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.text);
        SetText("");
        editor()->ReplaceSelection(c.text); // typed: an undo step that stays
        // The typing has marked the document, so the flag is cleared to show what the command
        // itself does to it.
        editor()->SetModified(false);
        Click(c.item);
        EXPECT_EQ(Text(), std::string(c.expected) + "\r\n");
        EXPECT_FALSE(editor()->Modified());
        EXPECT_EQ(CaretAt(), (Caret{0, 0}));
        editor()->Undo(); // the command is one step, the typing another
        EXPECT_EQ(Text(), std::string(c.text) + "\r\n");
        editor()->Undo();
        EXPECT_FALSE(editor()->CanUndo());
    }
}

// ---------------------------------------------------------------- "Сортировка"

TEST_F(TextCommandsLineEditsTest, SortAndReverseEachLineLeavingTheDocumentUnmodified) {
    // The characters are sorted within their line and the lines keep their places. The order is
    // that of the Windows-1251 codes, not of the alphabet: Ё (A8) and ё (B8) come before А (C0).
    struct Case {
        const char* item;
        const char* expected;
    } cases[] = {
        {"SortMnu", " abc\r\n\r\nz\r\n19AZaz\xA8\xB8\xC0\xE0\r\n"},
        {"SortEx1", "cba \r\n\r\nz\r\n\xE0\xC0\xB8\xA8zaZA91\r\n"},
        {"ReversMnu", "ac b\r\n\r\nz\r\n\xA8\xC0Za9\xE0\xB8"
                      "Az1\r\n"},
    };
    // The literal is split after \xE0 because a hex escape takes in every hex digit that follows,
    // and 9 and a are such digits.
    const std::string text = "b ca\r\n\r\nz\r\n1zA\xB8\xE0"
                             "9aZ\xC0\xA8"; // Ё, ё, А, а
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        SetText(text);
        // The selection starts and ends inside lines, yet those lines are expected to be rewritten
        // whole: it does not limit these commands.
        editor()->Select({0, 1}, {3, 2});
        Click(c.item);
        EXPECT_EQ(Text(), c.expected);
        EXPECT_FALSE(editor()->Modified());
        const bq::TextEditor::SelectionState s = editor()->SaveSelection();
        EXPECT_EQ((Caret{s.anchor.line, s.anchor.column}), (Caret{0, 1})) << "the selection stays";
        EXPECT_EQ((Caret{s.caret.line, s.caret.column}), (Caret{3, 2}));
    }
    // Ctrl+Alt+S reaches "Сортировать".
    EXPECT_EQ(form()->Item("SortMnu")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+S")));
}

// Every edit asks exactly as many questions as its function takes answers.
TEST(LineEditDialogs, OneDialogPerAnswer) {
    // The dialog list and the answer count are held separately, so a command changed in only one
    // of them fails here, named by its id.
    for (const bq::LineEditCommand& c : bq::LineEditCommands())
        EXPECT_EQ(bq::LineEditDialogs(c.id).size(), c.answerCount) << static_cast<int>(c.id);
}
