// Text commands on a column (rectangular) selection change the pieces where they
// stand: no line is reshaped, no break is added.
#include "GuiFixture.h"

#include "support/Cp1251Text.h"

#include <stdexcept>

using namespace bqtest;

namespace {

// Runs text commands on a column selection over three lines and checks that each piece changes
// inside its own line. The fixture helper makes the selection through the editor, a menu item or a
// direct replacement rewrites it, and the whole text is then compared. Replacement text is matched
// to the selected lines piece by piece, so its number of pieces matters.
class ColumnSelectionTest : public GuiTest {
protected:
    // The column of lines 0..2 from `from` to `to` (columns), as Alt+drag makes it.
    void SelectColumn(int from, int to) {
        editor()->SelectColumn({0, from}, {2, to});
        ASSERT_TRUE(editor()->ColumnSelection());
    }
};

TEST_F(ColumnSelectionTest, CommandsRewriteEachPieceInPlace) {
    struct Case {
        const char* item;
        std::vector<const char*> answers;
        const char* text;
        // In the N76 row the two answers wrap the selection as a whole: "<" lands before the first
        // piece and ">" after the last, leaving the middle line as it was.
        const char* expected;
    } cases[] = {
        {"N27", {}, "abc def xyz\r\nghi jkl xyz\r\nmno pqr xyz", "abc DEF xyz\r\nghi JKL xyz\r\nmno PQR xyz\r\n"},
        {"EngRus1", {}, "abc ghb xyz\r\nghi dtn xyz\r\nmno vbh xyz", "abc при xyz\r\nghi вет xyz\r\nmno мир xyz\r\n"},
        {"ToLatMnu", {}, "abc шар xyz\r\nghi жук xyz\r\nmno чай xyz", "abc shar xyz\r\nghi zhuk xyz\r\nmno chay xyz\r\n"},
        {"N76", {"<", ">"}, "abc def xyz\r\nghi jkl xyz\r\nmno pqr xyz", "abc <def xyz\r\nghi jkl xyz\r\nmno pqr> xyz\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        editor()->SetWholeText(W(c.text));
        SelectColumn(4, 7);
        // Three pieces of three characters plus two CR LF pairs give 13.
        EXPECT_EQ(editor()->SelectedText().size(), 3 * 3 + 2 * 2)
            << "the pieces, one per line, no break after the last";
        for (const char* a : c.answers)
            script().AnswerInput(QString::fromUtf8(a));
        Click(c.item);
        EXPECT_TRUE(script().MessageTexts().isEmpty());
        EXPECT_EQ(editor()->WholeText(), W(c.expected));
        EXPECT_EQ(editor()->LineCount(), 3);
        editor()->Undo();
        // The text is set without a final break, but WholeText ends each line with CR LF, hence
        // the added one.
        EXPECT_EQ(editor()->WholeText(), W(std::string(c.text) + "\r\n")) << "one undo step";
    }
}

TEST_F(ColumnSelectionTest, AReplacementWithAnotherNumberOfLinesIsRefused) {
    editor()->SetWholeText("abc def\r\nghi jkl\r\nmno pqr");
    SelectColumn(4, 7);
    EXPECT_EQ(editor()->SelectedText(), "def\r\njkl\r\npqr");
    EXPECT_THROW(editor()->ReplaceSelection("one line"), std::runtime_error);
    EXPECT_EQ(editor()->WholeText(), "abc def\r\nghi jkl\r\nmno pqr\r\n");
    editor()->ReplaceSelection("1\r\n22\r\n");
    // Splits into "1", "22" and an empty third piece, so the count matches and "pqr" is replaced
    // by nothing.
    EXPECT_EQ(editor()->WholeText(), "abc 1\r\nghi 22\r\nmno \r\n") << "an empty last line is a piece";
}

} // namespace
