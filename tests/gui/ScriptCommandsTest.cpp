// Macro scripts in the editor: the script API against the menu commands, a
// failing script, a runaway one stopped, one undo step, and the scripts window.
#include "GuiFixture.h"

#include "codepages/CodepageCommands.h"
#include "core/codepages/Converters.h"
#include "scripts/ScriptCommands.h"
#include "scripts/ScriptsForm.h"
#include "settings/Options.h"
#include "settings/ParamIni.h"
#include "support/Cp1251Text.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace bqtest;

namespace {

struct Scene {
    const char* text;   // UTF-8, CR LF between lines
    int selFromLine, selFromCol, selToLine, selToCol; // all -1: nothing selected
};

} // namespace

class ScriptCommandsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        QDir(Home()).mkpath("Scripts");
    }
    // Writes the script and makes it the one F9 runs.
    void UseScript(const QString& name, const std::string& utf8) {
        WriteFile("Scripts/" + name, utf8);
        ASSERT_TRUE(bq::Options::SetScript(name));
    }
    void Prepare(const Scene& s) {
        editor()->SetWholeText(W(s.text));
        editor()->SetModified(false);
        if (s.selFromLine >= 0) editor()->Select({s.selFromLine, s.selFromCol}, {s.selToLine, s.selToCol});
    }
    std::string Text() const { return editor()->WholeText(); }
    bq::ScriptsForm* Window() const { return form()->findChild<bq::ScriptsForm*>("ScriptsForm"); }
};

// Each call of the API does what the menu command it binds does: the same
// starting text and selection, once through the menu and once through F9.
TEST_F(ScriptCommandsTest, TheApiGivesWhatTheMenuGives) {
    const Scene words{"Привет, wORLD!\r\nghbdtn vbh\r\n", 0, 0, 1, 6};
    const Scene number{"итого 1234567 штук\r\n", 0, 6, 0, 13};
    const Scene html{"<p>Цена&nbsp;<b>100</b></p>\r\n", -1, -1, -1, -1};
    const Scene lines{"dcba\r\nзыв  а\r\n", -1, -1, -1, -1};
    const bq::ConverterItemEntry& conv = bq::ConverterItems().at(0);
    const std::string convItem = conv.name.toStdString();
    const std::string convScript = "editor.setText(bq.convert(editor.text(), '" +
                                   bq::ConverterName(conv.converter) + "'))";
    struct Case {
        const char* item;
        Scene setup;
        std::string script;
    };
    const Case cases[] = {
        {"N27", words, "editor.replaceSelection(bq.upper(editor.selection()))"},
        {"N28", words, "editor.replaceSelection(bq.lower(editor.selection()))"},
        {"N34", words, "editor.replaceSelection(bq.invertCase(editor.selection()))"},
        {"N35", words, "editor.replaceSelection(bq.capitalizeWords(editor.selection()))"},
        {"EngRus1", words, "editor.replaceSelection(bq.layoutToRussian(editor.selection()))"},
        {"RusEng1", words, "editor.replaceSelection(bq.layoutToLatin(editor.selection()))"},
        {"ToLatMnu", words, "editor.replaceSelection(bq.translitToLatin(editor.selection()))"},
        {"ToCyrrMnu", words, "editor.replaceSelection(bq.translitToCyrillic(editor.selection()))"},
        {"Base641", words, "editor.setText(bq.base64Encode(editor.text()))"},
        {"IntWord", number, "editor.replaceSelection(bq.numberToWords(editor.selection()))"},
        {"p1", number, "editor.replaceSelection(bq.usCommas(editor.selection()))"},
        {"N99", html, "editor.setText(bq.stripHtml(editor.text()))"},
        {"DelSpaceEx", lines, "editor.setText(bq.collapseSpaces(editor.text()))"},
        {"SortMnu", lines, "for (var i = 0; i < editor.lineCount(); i++) editor.setLine(i, bq.sortLine(editor.line(i)))"},
        {"ReversMnu", lines, "for (var i = 0; i < editor.lineCount(); i++) editor.setLine(i, bq.reverseLine(editor.line(i)))"},
        {convItem.c_str(), words, convScript},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Prepare(c.setup);
        Click(c.item);
        const std::string byMenu = Text();
        Prepare(c.setup);
        UseScript("api.js", c.script);
        Click("Execute");
        EXPECT_EQ(Text(), byMenu);
        EXPECT_NE(Text(), W(c.setup.text)); // the case shows a change
        EXPECT_TRUE(script().MessageTexts().isEmpty()) << script().MessageTexts().join("|").toStdString();
    }
}

// An error names the script's file and line and the engine's message, and the
// document is as it was, even after changes the script made before the error.
TEST_F(ScriptCommandsTest, AnErrorShowsTheLineAndChangesNothing) {
    struct Case {
        const char* script;
        const char* shown; // a part of the message
    };
    const Case cases[] = {
        {"editor.setLine(0, 'changed');\neditor.insert('more');\nnoSuchFunction();\n",
         "bad.js, строка 3: ReferenceError: noSuchFunction is not defined"},
        {"editor.setText('x');\n\neditor.line(99);\n", "bad.js, строка 3: Error: editor.line: строки 99 в тексте нет"},
        {"editor.setText('a');\nbq.formula('1/0');\n", "bad.js, строка 2"},
        {"editor.setText('a');\neditor.setText('☃');\n", "строка 2: Error: editor.setText: символа «☃» (U+2603) нет"},
        {"editor.setText('a');\nthrow 'своя ошибка';\n", "bad.js, строка 2: своя ошибка"},
        {"var x = ;\n", "bad.js, строка 1: SyntaxError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        editor()->SetWholeText(W("первая\r\nвторая\r\n"));
        editor()->SetModified(false);
        script().shown.clear();
        UseScript("bad.js", c.script);
        Click("Execute");
        EXPECT_EQ(Text(), W("первая\r\nвторая\r\n"));
        EXPECT_FALSE(editor()->Modified());
        ASSERT_EQ(script().shown.size(), 1u);
        EXPECT_EQ(script().shown[0].message.kind, bq::BoxKind::Error);
        EXPECT_TRUE(script().shown[0].message.text.contains(QString::fromUtf8(c.shown)))
            << script().shown[0].message.text.toStdString();
        EXPECT_TRUE(script().shown[0].message.text.contains(QStringLiteral("Документ не изменён")));
    }
}

// A script that never ends gets its progress window; "Отмена" there stops it
// and the document survives as it was, undo history included.
TEST_F(ScriptCommandsTest, AnEndlessLoopIsStopped) {
    Type(W("мой текст"));
    UseScript("loop.js", "editor.setText('испорчено');\nwhile (true) {}\n");
    script().cancelProgressAtStep = 2;
    Click("Execute");
    EXPECT_EQ(Text(), W("мой текст\r\n"));
    EXPECT_TRUE(editor()->Modified());
    ASSERT_FALSE(script().progressSteps.empty());
    EXPECT_EQ(script().progressSteps.back(), 2);
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_EQ(script().MessageTexts()[0], QStringLiteral("Скрипт loop.js остановлен. Документ не изменён."));
    // The user's own typing is still the step undo takes back.
    editor()->Undo();
    EXPECT_NE(Text(), W("мой текст\r\n"));
}

// However many edits a script makes, one undo takes them all back and one redo
// brings them again.
TEST_F(ScriptCommandsTest, ARunIsOneUndoStep) {
    Type("one\r\ntwo\r\nthree");
    UseScript("many.js",
              "editor.setLine(0, 'ONE');\n"
              "editor.setCaret(1, 3); editor.insert('!');\n"
              "editor.select(editor.find('three'), editor.find('three') + 5);\n"
              "editor.replaceSelection('3\\n4');\n"
              "editor.replace(0, 1, 'o');\n");
    Click("Execute");
    EXPECT_EQ(Text(), "oNE\r\ntwo!\r\n3\r\n4\r\n");
    editor()->Undo();
    EXPECT_EQ(Text(), "one\r\ntwo\r\nthree\r\n");
    editor()->Redo();
    EXPECT_EQ(Text(), "oNE\r\ntwo!\r\n3\r\n4\r\n");
}

// Offsets count a line break as one character whatever the document keeps.
TEST_F(ScriptCommandsTest, OffsetsCountABreakAsOneCharacter) {
    Type("ab\r\ncd");
    UseScript("offsets.js",
              "var t = editor.text();\n"
              "var at = t.indexOf('c');\n"
              "if (editor.find('c') !== at) throw 'find ' + editor.find('c') + ' != ' + at;\n"
              "editor.replace(at, at + 1, 'X');\n");
    Click("Execute");
    EXPECT_TRUE(script().MessageTexts().isEmpty()) << script().MessageTexts().join("|").toStdString();
    EXPECT_EQ(Text(), "ab\r\nXd\r\n");
}

// The boxes go through the dialogs layer: a message, an input answered, one cancelled.
TEST_F(ScriptCommandsTest, MessageAndInputBoxes) {
    Type("x");
    UseScript("ask.js",
              "var name = dialogs.input('Имя', 'Как вас зовут?', 'гость');\n"
              "var none = dialogs.input('Второе', 'Ещё?');\n"
              "dialogs.message('Здравствуйте, ' + name + (none === null ? '' : '?'));\n"
              "editor.setText(name);\n");
    script().AnswerInput(QStringLiteral("Иван"));
    script().AnswerCancel();
    script().AnswerButton(bq::Ok);
    Click("Execute");
    EXPECT_EQ(Text(), W("Иван\r\n"));
    ASSERT_EQ(script().shown.size(), 3u);
    EXPECT_EQ(script().shown[0].caption, QStringLiteral("Имя"));
    EXPECT_EQ(script().shown[0].value, QStringLiteral("гость"));
    EXPECT_EQ(script().shown[2].message.text, QStringLiteral("Здравствуйте, Иван"));
}

TEST_F(ScriptCommandsTest, F9WithoutAScriptSaysSo) {
    Type("text");
    ASSERT_TRUE(bq::Options::SetScript(QString()));
    Click("Execute");
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].startsWith(QStringLiteral("Скрипт не выбран")));

    script().shown.clear();
    ASSERT_TRUE(bq::Options::SetScript(QStringLiteral("нет такого.js")));
    Click("Execute");
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(script().shown[0].message.kind, bq::BoxKind::Error);
    EXPECT_TRUE(script().shown[0].message.text.contains(QStringLiteral("не найден")));
    EXPECT_EQ(Text(), "text\r\n");
}

// The scripts window: choosing the current script (kept in Param.ini), adding a
// file, removing one.
TEST_F(ScriptCommandsTest, TheScriptsWindowChoosesAddsAndRemoves) {
    WriteFile("Scripts/a.js", "editor.setText('a');");
    WriteFile("Scripts/b.js", "editor.setText('b');");
    WriteFile("Scripts/notes.txt", "not a script");
    Click("N100");
    bq::ScriptsForm* w = Window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(w->ScriptList->count(), 2);
    EXPECT_EQ(w->ScriptList->item(1)->text(), QStringLiteral("b.js"));

    w->ScriptList->setCurrentRow(1);
    w->ChooseBtn->click();
    EXPECT_EQ(bq::Options::Script(), QStringLiteral("b.js"));
    EXPECT_TRUE(w->ScriptList->item(1)->font().bold());
    EXPECT_NE(ReadFile(bq::ParamIniPath()).find("Script=b.js"), std::string::npos);
    Click("Execute");
    EXPECT_EQ(Text(), "b\r\n");

    const QString outside = Path("outside.js");
    WriteFile(outside, "editor.setText('c');");
    script().AnswerPath(outside);
    w->AddBtn->click();
    ASSERT_EQ(w->ScriptList->count(), 3);
    EXPECT_EQ(ReadFile(Path("Scripts/outside.js")), "editor.setText('c');");

    w->ScriptList->setCurrentRow(1); // b.js, the current one
    script().AnswerButton(bq::Yes);
    w->RemoveBtn->click();
    EXPECT_FALSE(QFile::exists(Path("Scripts/b.js")));
    EXPECT_EQ(w->ScriptList->count(), 2);
    EXPECT_TRUE(bq::Options::Script().isEmpty());
    EXPECT_TRUE(w->CurrentLabel->text().endsWith(QStringLiteral("не выбран")));
}

// "Открыть для правки" opens the script as the document, read as UTF-8.
TEST_F(ScriptCommandsTest, EditOpensTheScriptAsUtf8) {
    WriteFile("Scripts/ру.js", "// Привет\n");
    Click("N100");
    Window()->ScriptList->setCurrentRow(0);
    Window()->EditBtn->click();
    EXPECT_EQ(doc().FileName(), Path("Scripts/ру.js"));
    EXPECT_EQ(Text(), W("// Привет\r\n"));
}
