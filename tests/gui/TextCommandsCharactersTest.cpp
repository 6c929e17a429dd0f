// Letter case, keyboard layout, transliteration and Base64 through their menu items.
#include "GuiFixture.h"

#include "core/formats/DocumentText.h"

#include "core/codec/Cp1251.h"
#include "support/Cp1251Text.h"

using namespace bqtest;

namespace {
using bqtest::U;
using bqtest::W;
} // namespace

class TextCommandsCharactersTest : public GuiTest {
protected:
    void SetText(const std::string& cp1251) {
        editor()->LoadDocument(bq::DocumentToEditor(cp1251)); // as opened: nothing to undo
        editor()->SetModified(false);
    }
    std::string Text() const { return editor()->WholeText(); }
};

// Selection mode: the converted selection replaces it as one undoable step that
// marks the document, and the caret stands after the new text.
TEST_F(TextCommandsCharactersTest, SelectionCommandsConvertTheSelectedText) {
    struct Case {
        const char* item;
        const char *text, *expected;
    } cases[] = {
        {"N27", "ёжик і Ўіц abc", "ЁЖИК І ЎІЦ ABC"}, // the system rules know і and ў
        {"N28", "ЁЖИК І ЎІЦ ABC", "ёжик і ўіц abc"},
        {"N34", "Ёлка ёж і Abc", "ёЛКА ЁЖ і aBC"}, // the own rules leave і alone
        {"N35", "мама мыла раму. ёлка", "Мама Мыла Раму. Ёлка"},
        {"N35", "один два\r\nтри", "Один Два\r\nТри"},
        {"N35", "a*b a-b «слово» 2ND і", "A*b A-B «слово» 2nd і"},
        {"EngRus1", "ghbdtn", "привет"},
        {"EngRus1", "Ghbdtn,", "Приветб"},
        {"RusEng1", "Привет, мир!", "Ghbdtn, vbh!"},
        {"ToLatMnu", "Щука и ёж\r\nЪЬ", "Shchuka i yozh\r\n''"},
        {"ToCyrrMnu", "Jazz Quick zh", "Джазз Кууикк зх"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.text);
        SetText(W(std::string("[") + c.text + "]"));
        const std::string selected = W(c.text);
        // Select between the brackets.
        const std::size_t start = 1;
        editor()->SetSelectionOffsets(start, start + selected.size());
        ASSERT_EQ(editor()->SelectedText(), selected);
        Click(c.item);
        EXPECT_EQ(Text(), W(std::string("[") + c.expected + "]\r\n"));
        EXPECT_TRUE(editor()->Modified());
        EXPECT_FALSE(editor()->HasSelection());
        std::size_t anchor = 0, caret = 0;
        editor()->SelectionOffsets(anchor, caret);
        EXPECT_EQ(caret, start + W(c.expected).size());
        editor()->Undo();
        EXPECT_EQ(Text(), W(std::string("[") + c.text + "]\r\n"));
        EXPECT_FALSE(editor()->CanUndo()) << "one step";
    }
}

TEST_F(TextCommandsCharactersTest, NothingSelectedChangesNoCharacter) {
    const std::string text = W("Мама мыла раму ghbdtn");
    for (const char* item : {"N27", "N28", "N34", "N35", "EngRus1", "RusEng1", "ToLatMnu", "ToCyrrMnu"}) {
        SCOPED_TRACE(item);
        SetText(text);
        editor()->PutCaret({0, 5});
        Click(item);
        EXPECT_EQ(Text(), text + "\r\n");
        EXPECT_EQ(editor()->Caret().column, 5);
    }
    // Upper and lower case do not even touch the document.
    for (const char* item : {"N27", "N28"}) {
        SetText(text);
        Click(item);
        EXPECT_FALSE(editor()->Modified()) << item;
        EXPECT_FALSE(editor()->CanUndo()) << item;
    }
}

TEST_F(TextCommandsCharactersTest, DigitsAndBlanksPassEveryConversion) {
    for (const char* item : {"N27", "N28", "N34", "N35", "EngRus1", "RusEng1", "ToLatMnu", "ToCyrrMnu"}) {
        SetText("12 34\t5");
        editor()->SelectAll();
        Click(item);
        EXPECT_EQ(Text(), "12 34\t5\r\n") << item;
    }
}

TEST_F(TextCommandsCharactersTest, RusEngThenEngRusIsNotARoundTripOverPunctuation) {
    SetText(W("Привет, мир!"));
    editor()->SelectAll();
    Click("RusEng1");
    editor()->SelectAll();
    Click("EngRus1");
    EXPECT_EQ(Text(), W("Приветб мир!\r\n"));
}

TEST_F(TextCommandsCharactersTest, Base64EncodesAndDecodesTheWholeTextKeepingTheModifiedFlag) {
    for (bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        SetText("abc");
        editor()->SetModified(modified);
        editor()->PutCaret({0, 2});
        Click("Base641");
        EXPECT_EQ(Text(), "YWJjDQo=\r\n");
        EXPECT_EQ(editor()->Modified(), modified);
        EXPECT_EQ(editor()->Caret(), (bq::TextEditor::CaretPlace{0, 0})) << "caret at the start";
        Click("Base642");
        EXPECT_EQ(Text(), "abc\r\n");
        EXPECT_EQ(editor()->Modified(), modified);
        editor()->Undo(); // each is one step
        EXPECT_EQ(Text(), "YWJjDQo=\r\n");
    }
}

TEST_F(TextCommandsCharactersTest, Base64DecodingIsLenient) {
    struct Case {
        const char *text, *expected;
    } cases[] = {
        {"YWJjDQo=", "abc\r\n"},    // without the editor's final break too
        {"YW Jj\r\nZA", "abc\r\n"}, // blanks and breaks skipped, the incomplete group dropped
        {"QQ==QUJD", "A\r\n"},      // stops at the pad characters
        {"YQBi", "a\r\n"},          // a decoded 00 byte ends the text the editor takes
        {"\t", ""},                 // nothing to decode: no lines at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetText(c.text);
        Click("Base642");
        EXPECT_EQ(Text(), c.expected);
        EXPECT_FALSE(editor()->Modified());
    }
    editor()->ClearAll();
    Click("Base641");
    EXPECT_EQ(Text(), "") << "an empty document stays empty";
}
