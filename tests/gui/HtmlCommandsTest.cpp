// The HTML menu through its items: tag stripping, the HTML template as the text,
// and the colour code, with the template file in the temporary program folder.
#include "GuiFixture.h"

#include "core/formats/DocumentText.h"

#include "app/Highlighters.h"
#include "support/Cp1251Text.h"

#include <QDir>

using namespace bqtest;
using bq::ShownDialog;

class HtmlCommandsTest : public GuiTest {
protected:
    void SetText(const std::string& cp1251) {
        editor()->LoadDocument(bq::DocumentToEditor(cp1251)); // as opened: nothing to undo
        editor()->SetModified(false);
    }
    std::string Text() const { return editor()->WholeText(); }
};

namespace {
std::pair<int, int> CaretOf(const bq::TextEditor* e) {
    return {e->Caret().line, e->Caret().column};
}
} // namespace

// The three passes as one step: tags out (across lines too), entities decoded,
// blanks collapsed; the caret at the start; one undo brings the HTML back.
TEST_F(HtmlCommandsTest, StripTagsIsOneUndoableStep) {
    struct Case {
        const char *html, *plain;
    } cases[] = {
        {"<p>Hello</p>&nbsp;&copy &NBSP;2004", "Hello (c) 2004\r\n"},
        {"&copy; &Copy &COPY &reg;", "(c); (c) (c) (r);\r\n"},
        {"one<b\r\nclass=x>two\r\nthree", "onetwo\r\nthree\r\n"}, // the tag's break goes with it
        {"a < b\r\nmore", "a\r\n"}, // an unclosed "<" takes the rest of the text
        {"   lead  <i>in</i>   between", "lead in between\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        SetText(W(c.html));
        editor()->PutCaret({0, 3});
        Click("N99");
        EXPECT_EQ(U(Text()), c.plain);
        EXPECT_EQ(CaretOf(editor()), std::make_pair(0, 0));
        EXPECT_TRUE(editor()->Modified()) << "the text differs from the file now";
        editor()->Undo();
        EXPECT_EQ(Text(), W(c.html) + "\r\n");
        EXPECT_FALSE(editor()->CanUndo()) << "one step";
    }
}

TEST_F(HtmlCommandsTest, StripTagsOnPlainTextChangesNothing) {
    for (const char* text : {"plain text", "a > b"}) {
        SetText(text);
        editor()->PutCaret({0, 2});
        Click("N99");
        EXPECT_EQ(Text(), std::string(text) + "\r\n");
        EXPECT_FALSE(editor()->Modified());
        EXPECT_FALSE(editor()->CanUndo());
    }
}

TEST_F(HtmlCommandsTest, ShiftDelStripsTheDocument) {
    EXPECT_EQ(form()->Item("N99")->shortcut(), QKeySequence(QStringLiteral("Shift+Del")));
}

// The template replaces the text as one undoable step, keeps the file name and
// switches the colouring to HTML; the user's text can be brought back.
TEST_F(HtmlCommandsTest, HtmlHeaderReplacesTheTextRecoverably) {
    QDir(Home()).mkpath("HTMLTemplate");
    WriteFile("HTMLTemplate/HTMLTemplate.tpl", W("<html>\n<title>Заголовок</title>\n</html>\n"));
    const QString file = WriteFile("mine.txt", "my text\r\n");
    script().AnswerPath(file);
    Click("Open");
    Type("my edited text");
    Click("HTML4");
    EXPECT_EQ(U(Text()), "<html>\r\n<title>Заголовок</title>\r\n</html>\r\n");
    EXPECT_EQ(doc().FileName(), file);
    EXPECT_TRUE(form()->Item("HTML2")->isChecked());
    EXPECT_EQ(editor()->Syntax(), bq::SyntaxIndexByComponent("HtmlH"));
    EXPECT_TRUE(editor()->Modified());
    editor()->Undo();
    EXPECT_EQ(Text(), "my edited text\r\n");
    EXPECT_TRUE(script().shown.empty() || script().shown.back().type == ShownDialog::Open);
}

TEST_F(HtmlCommandsTest, HtmlHeaderWithoutTemplateShowsTheErrorAndKeepsTheText) {
    SetText("keep");
    Click("HTML4");
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(script().shown[0].message.kind, bq::BoxKind::Error);
    EXPECT_TRUE(script().shown[0].message.text.contains("HTMLTemplate.tpl"));
    EXPECT_EQ(Text(), "keep\r\n");
    EXPECT_FALSE(editor()->Modified());
    EXPECT_TRUE(form()->Item("TxtH")->isChecked());
}

// The code of the chosen colour at the caret; the dialog opens on the last colour.
TEST_F(HtmlCommandsTest, ColourCodeAndTheDialogKeepsTheLastColour) {
    SetText("ab");
    editor()->PutCaret({0, 1});
    script().AnswerColor(QColor(18, 52, 86));
    Click("HEX1");
    EXPECT_EQ(Text(), "a#123456b\r\n");
    EXPECT_EQ(CaretOf(editor()), std::make_pair(0, 8));

    script().AnswerColor(QColor(255, 0, 0));
    Click("HEX1");
    EXPECT_EQ(Text(), "a#123456#FF0000b\r\n");

    script().AnswerCancel();
    Click("HEX1");
    EXPECT_EQ(Text(), "a#123456#FF0000b\r\n");

    ASSERT_EQ(script().shown.size(), 3u);
    EXPECT_EQ(script().shown[0].value, QColor(Qt::black).name()); // black at start
    EXPECT_EQ(script().shown[1].value, QColor(18, 52, 86).name());
    EXPECT_EQ(script().shown[2].value, QColor(255, 0, 0).name());
}
