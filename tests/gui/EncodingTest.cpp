// Documents with characters beyond Windows-1251: saving asks, commands refuse,
// UTF-8 and UTF-16 files come back byte for byte, the status bar names the encoding.
#include "GuiFixture.h"

#include "app/Recovery.h"
#include "settings/OptionsForm.h"
#include "core/codepages/PageChars.h"
#include "support/Cp1251Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <algorithm>

using namespace bqtest;
using bq::ShownDialog;
using namespace std::string_literals;

namespace {

// Writes known bytes to disk, opens them through the scripted file dialog, and compares three
// things: the characters shown, the encoding named in the status bar and the bytes a save puts
// back. Dialog answers are queued, so a test has to supply them in the order the dialogs appear
// and before the click that raises them. Several tests run a table of cases in one session, where
// each case must leave the document unmodified or the next Open would stop to ask about it. Others
// restart the program to see what settings, files and the recovery copy carry over.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

class EncodingTest : public GuiTest {
protected:
    // Types as the user does: the widget gets the characters, whatever they are.
    void TypeUnicode(const QString& text) {
        // With everything selected first, the typed text replaces the document instead of joining
        // it, so a test can compare Shown() with exactly what it typed.
        editor()->SelectAll();
        editor()->TypeText(text);
    }
    void AutoCode(bool on) { bq::OptionsForm->AutoCode->setChecked(on); }
    QString OpenFile(const QString& name, const std::string& bytes) {
        const QString p = WriteFile(name, bytes);
        // The path has to be queued before the click, because the Open dialog takes its answer
        // while the command runs.
        script().AnswerPath(p);
        Click("Open");
        return p;
    }
    QString EncodingPanel() const { return form()->PanelText(5); }
    QString Shown() const { return editor()->ShownText(); }
};

TEST_F(EncodingTest, SavingTextThatDoesNotFitAsksAndEachAnswerWritesItsBytes) {
    struct Case {
        int answer;
        std::string disk;
        QString shown, panel;
        bool modified;
    } cases[] = {
        {bq::Cancel, "old\r\n", QStringLiteral("café ≠"), QStringLiteral("Windows-1251"), true},
        {bq::Yes, "caf\xC3\xA9 \xE2\x89\xA0\r\n", QStringLiteral("café ≠"), QStringLiteral("UTF-8"), false},
        {bq::No, "caf? ?\r\n", QStringLiteral("caf? ?"), QStringLiteral("Windows-1251"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const QString p = OpenFile("cafe.txt", "old\r\n");
        TypeUnicode(QStringLiteral("café ≠"));
        // Opening has already recorded its file dialog; clearing the record makes shown[0] the
        // save question.
        script().shown.clear();
        script().AnswerButton(c.answer);
        Click("Save");
        ASSERT_EQ(script().shown.size(), 1u);
        const bq::MessageRequest& ask = script().shown[0].message;
        EXPECT_EQ(ask.buttons, bq::Yes | bq::No | bq::Cancel);
        EXPECT_TRUE(ask.text.contains(QStringLiteral("2 (é, ≠)"))) << ask.text.toStdString();
        EXPECT_EQ(ask.yesText, QStringLiteral("Сохранить в UTF-8"));
        EXPECT_EQ(ReadFile(p), c.disk);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(editor()->Modified(), c.modified);
        EXPECT_EQ(EncodingPanel(), c.panel);
        // The Cancel row ends with unsaved text. Without this the next row's Open would raise its
        // own question and use up the answer meant for Save.
        editor()->SetModified(false);
    }
    // The replacement is one step the user can take back.
    editor()->Undo();
    EXPECT_EQ(Shown(), QStringLiteral("café ≠"));
}

TEST_F(EncodingTest, SaveAsOfTextThatDoesNotFitWritesNothingWhenCancelled) {
    TypeUnicode(QStringLiteral("ß"));
    script().AnswerPath(Path("new.txt"));
    // The encoding question comes after the file name is chosen, so Cancel has to undo that choice
    // as well: no file, no back-up copy, and the document stays untitled.
    script().AnswerButton(bq::Cancel);
    Click("SaveAs");
    EXPECT_FALSE(QFile::exists(Path("new.txt")));
    EXPECT_FALSE(QFile::exists(Path("new.txt.bak")));
    EXPECT_TRUE(editor()->Modified());
    EXPECT_TRUE(doc().FileName().isEmpty());
}

TEST_F(EncodingTest, AutomaticSavesNeverAskAndNeverWriteStandIns) {
    const QString p = OpenFile("auto.txt", "old\r\n");
    TypeUnicode(QStringLiteral("naïve"));
    script().shown.clear();
    // Calls the timer's handler directly, so the test doesn't wait for an interval. The ï has no
    // Windows-1251 byte and an automatic save can't ask, so it has to skip the file and leave the
    // text marked as modified.
    doc().Timer2Timer();
    EXPECT_TRUE(script().shown.empty());
    EXPECT_EQ(ReadFile(p), "old\r\n");
    EXPECT_TRUE(editor()->Modified());
    // Text that fits is saved as before.
    TypeUnicode(QStringLiteral("наивный"));
    doc().Timer2Timer();
    EXPECT_EQ(ReadFile(p), W("наивный\r\n"));
    EXPECT_FALSE(editor()->Modified());
}

TEST_F(EncodingTest, Utf8AndUtf16FilesRoundTripByteForByte) {
    AutoCode(true);
    // In the UTF-16 rows 16 04 is Ж (U+0416) with the low byte first, and 04 16 the same letter
    // with the high byte first. An edit adds a second pair after the byte-order mark, never before
    // it. The s suffix matters: a plain literal would end at the first zero byte, cutting the line
    // break in half.
    struct Case {
        const char* name;
        std::string disk;
        QString panel, shown;
        std::string edited; // after typing "Ж" at the start of the text
    } cases[] = {
        {"plain.txt", "Привет, é\n", QStringLiteral("UTF-8"), QStringLiteral("Привет, é"), "ЖПривет, é\n"},
        {"bom.txt", kUtf8Mark + "Ёж\r\nÿ\r\n", QStringLiteral("UTF-8 BOM"), QStringLiteral("Ёж\r\nÿ"),
         kUtf8Mark + "ЖЁж\r\nÿ\r\n"},
        {"le.txt", "\xFF\xFE\x16\x04\x0A\x00"s, QStringLiteral("UTF-16LE BOM"), QStringLiteral("Ж"),
         "\xFF\xFE\x16\x04\x16\x04\x0A\x00"s},
        {"be.txt", "\xFE\xFF\x04\x16\x00\x0A"s, QStringLiteral("UTF-16BE BOM"), QStringLiteral("Ж"),
         "\xFE\xFF\x04\x16\x04\x16\x00\x0A"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString p = OpenFile(c.name, c.disk);
        EXPECT_EQ(EncodingPanel(), c.panel);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_FALSE(editor()->Modified());
        // Saved once before any edit, so a difference here comes from reading and writing alone
        // and not from typing.
        Click("Save");
        EXPECT_EQ(ReadFile(p), c.disk);
        editor()->PutCaret({0, 0});
        editor()->TypeText(QStringLiteral("Ж"));
        Click("Save");
        EXPECT_EQ(ReadFile(p), c.edited);
        // Save As keeps the encoding.
        script().AnswerPath(Path(QStringLiteral("copy-") + c.name));
        Click("SaveAs");
        EXPECT_EQ(ReadFile(Path(QStringLiteral("copy-") + c.name)), c.edited);
        EXPECT_EQ(EncodingPanel(), c.panel);
    }
    EXPECT_TRUE(script().QueueEmpty());
    EXPECT_TRUE(script().MessageTexts().isEmpty());
}

// A Russian text in one of the 8-bit pages, character by character.
std::string InPage(const std::string& utf8, bq::CodePage page) {
    // Goes through the character: a Windows-1251 byte gives its character, and the position of
    // that character in the other page's table is the byte wanted. П is CF in Windows-1251 and F0
    // in KOI8-R. The text may hold only characters both pages have, since a failed search would
    // give the table's size instead of a byte. Reading b as unsigned keeps Cyrillic bytes from
    // becoming negative indexes.
    const std::string win = W(utf8);
    std::string out;
    for (unsigned char b : win) {
        const char32_t c = bq::PageChars(bq::CodePage::Win1251)[b];
        const auto& to = bq::PageChars(page);
        out += static_cast<char>(std::find(to.begin(), to.end(), c) - to.begin());
    }
    return out;
}

TEST_F(EncodingTest, UnicodeFilesOpenByTheirEncodingWhateverTheDetectionOptionSays) {
    const std::string ru = "Утро выдалось холодным и ясным. Над рекой висел туман, а в низинах трава была "
                           "белой от инея. Лодку поставили рано, в тысяча девятьсот восемьдесят седьмом году. "
                           "Отец долго смотрел на воду, потом сказал, что зима будет ранней и снежной, и никто "
                           "с ним не спорил: он всегда угадывал погоду лучше любого календаря.\n";
    // Shown() leaves out the break that ends the last line, so the expected text drops it too.
    const QString ruShown = QString::fromUtf8(ru).chopped(1);
    // The same text read byte for byte as Windows-1251, as the option left it before.
    auto asCp1251 = [](const std::string& bytes) { return QString::fromStdString(U(bytes)).remove('\n'); };
    std::string binary;
    // Bytes 1 to 255, with both line-break bytes replaced by x so that the content is a single
    // line and mixed breaks can't be rewritten on saving. Zero is left out because the editor
    // treats it as a line end and would not write it back.
    for (int b = 1; b < 256; ++b)
        binary += static_cast<char>(b == '\n' || b == '\r' ? 'x' : b);
    binary += '\n'; // every line ends with a break, so saving adds none
    // The panel column is the same with detection off and on: an 8-bit page that is recognised is
    // turned into Windows-1251 text, so only the characters shown differ. A null shownOn means
    // that the result is not checked, which is why the loop tests isNull() and not isEmpty().
    struct Case {
        const char* name;
        std::string disk;
        QString panel;
        QString shownOff, shownOn; // with the option off and on
    } cases[] = {
        {"utf8.txt", ru, QStringLiteral("UTF-8"), ruShown, ruShown},
        {"utf8-bom.txt", kUtf8Mark + ru, QStringLiteral("UTF-8 BOM"), ruShown, ruShown},
        {"le.txt", "\xFF\xFE\x1F\x04\x40\x04\x38\x04\x32\x04\n\x00"s, QStringLiteral("UTF-16LE BOM"),
         QStringLiteral("Прив"), QStringLiteral("Прив")},
        {"be.txt", "\xFE\xFF\x04\x1F\x04\x40\x04\x38\x04\x32\x00\n"s, QStringLiteral("UTF-16BE BOM"),
         QStringLiteral("Прив"), QStringLiteral("Прив")},
        {"ascii.txt", "plain text\n", QStringLiteral("Windows-1251"), QStringLiteral("plain text"),
         QStringLiteral("plain text")},
        {"cp1251.txt", W(ru), QStringLiteral("Windows-1251"), ruShown, ruShown},
        // The option still governs the 8-bit pages: off, the bytes show as they are.
        {"koi.txt", InPage(ru, bq::CodePage::Koi8R), QStringLiteral("Windows-1251"),
         asCp1251(InPage(ru, bq::CodePage::Koi8R)), ruShown},
        {"dos.txt", InPage(ru, bq::CodePage::Dos866), QStringLiteral("Windows-1251"),
         asCp1251(InPage(ru, bq::CodePage::Dos866)), ruShown},
        {"iso.txt", InPage(ru, bq::CodePage::Iso), QStringLiteral("Windows-1251"),
         asCp1251(InPage(ru, bq::CodePage::Iso)), ruShown},
        {"mac.txt", InPage(ru, bq::CodePage::Mac), QStringLiteral("Windows-1251"),
         asCp1251(InPage(ru, bq::CodePage::Mac)), ruShown},
        // Not text in any encoding: read byte for byte, never refused.
        {"binary.bin", binary, QStringLiteral("Windows-1251"), asCp1251(binary), QString()},
    };
    for (bool detect : {false, true}) {
        AutoCode(detect);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (detect ? " detecting" : " not detecting"));
            // The file is written afresh for each pass, so the detecting pass starts from the
            // original bytes whatever the first pass saved.
            const QString p = OpenFile(c.name, c.disk);
            EXPECT_EQ(EncodingPanel(), c.panel);
            const QString& shown = detect ? c.shownOn : c.shownOff;
            if (!shown.isNull()) {
                EXPECT_EQ(Shown(), shown);
            }
            EXPECT_FALSE(editor()->Modified());
            // The caption names the file (a binary file may get a doubtful detector's verdict).
            if (!shown.isNull()) {
                EXPECT_EQ(form()->windowTitle(), QStringLiteral("Brisquill QV 1.35 - ") + c.name);
            }
            // Saved back the same way, unless detection repaired an 8-bit page.
            if (!detect || c.panel != QStringLiteral("Windows-1251") || shown == asCp1251(c.disk)) {
                // With detection on, koi.txt shows the repaired Russian text, which differs from
                // its bytes read as Windows-1251, so a save would not give the old bytes and is
                // skipped. cp1251.txt shows the same text either way and is saved. The binary row
                // is skipped too, as its expected text is null.
                Click("Save");
                EXPECT_EQ(ReadFile(p), c.disk);
            }
        }
    }
    EXPECT_TRUE(script().QueueEmpty());
    EXPECT_TRUE(script().MessageTexts().isEmpty());
}

TEST_F(EncodingTest, TextSavedAsUtf8ByTheSaveQuestionOpensAsUtf8AtTheNextStart) {
    const QString p = OpenFile("notes.txt", W("Заметки\r\n"));
    TypeUnicode(QStringLiteral("Заметки — 日本"));
    script().AnswerButton(bq::Yes); // "Сохранить в UTF-8"
    Click("Save");
    // The bytes carry no byte-order mark, so at the next start the encoding has to be recognised
    // from the content. The rest of the test depends on this file, hence the assertion.
    ASSERT_EQ(ReadFile(p), "Заметки — 日本\r\n");
    Stop();
    Start({p});
    EXPECT_EQ(EncodingPanel(), QStringLiteral("UTF-8"));
    EXPECT_EQ(Shown(), QStringLiteral("Заметки — 日本"));
    // Opened again from the menu, and saved untouched: the same bytes.
    OpenFile("notes.txt", ReadFile(p));
    EXPECT_EQ(EncodingPanel(), QStringLiteral("UTF-8"));
    Click("Save");
    EXPECT_EQ(ReadFile(p), "Заметки — 日本\r\n");
    EXPECT_TRUE(script().QueueEmpty());
}

TEST_F(EncodingTest, NewDocumentsTakeTheChosenEncodingWhichSurvivesARestart) {
    auto* choice = bq::OptionsForm->findChild<QComboBox*>(QStringLiteral("NewEncoding"));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->currentText(), QStringLiteral("Windows-1251"));
    EXPECT_EQ(EncodingPanel(), QStringLiteral("Windows-1251"));
    choice->setCurrentIndex(choice->findText(QStringLiteral("UTF-8")));
    // The new choice is confirmed through the form's OK handler before New is clicked, as a user
    // would do it.
    bq::OptionsForm->OkBtnClick();
    Click("NewBtn");
    EXPECT_EQ(EncodingPanel(), QStringLiteral("UTF-8"));
    // Characters Windows-1251 lacks are saved without a question.
    TypeUnicode(QStringLiteral("日本"));
    script().AnswerPath(Path(QStringLiteral("new.txt")));
    Click("SaveAs");
    EXPECT_EQ(ReadFile(Path(QStringLiteral("new.txt"))), "日本\r\n");
    EXPECT_TRUE(script().MessageTexts().isEmpty());

    Stop();
    Start();
    EXPECT_EQ(bq::OptionsForm->findChild<QComboBox*>(QStringLiteral("NewEncoding"))->currentText(),
              QStringLiteral("UTF-8"));
    // The empty document present at start takes the saved choice too, without New being clicked.
    EXPECT_EQ(EncodingPanel(), QStringLiteral("UTF-8"));
    // An opened Windows-1251 file stays Windows-1251; New goes back to the choice.
    OpenFile("old.txt", W("Старый\r\n"));
    EXPECT_EQ(EncodingPanel(), QStringLiteral("Windows-1251"));
    Click("NewBtn");
    EXPECT_EQ(EncodingPanel(), QStringLiteral("UTF-8"));
}

TEST_F(EncodingTest, CommandsOnUtf8TextWorkThroughWindows1251) {
    AutoCode(true);
    const QString p = OpenFile("ru.txt", "мир\n");
    editor()->SelectAll();
    Click("N27"); // upper case
    // The result returns to the document without changing its encoding: the save below is still
    // UTF-8 and keeps the single LF.
    EXPECT_EQ(Shown(), QStringLiteral("МИР"));
    Click("Save");
    EXPECT_EQ(ReadFile(p), "МИР\n");
}

// Each command's input holds a character with no Windows-1251 byte: it refuses,
// names how many and which, and leaves the text and its undo history alone.
TEST_F(EncodingTest, CommandsRefuseTextThatDoesNotFitAndChangeNothing) {
    // The rows differ in how a command takes its input: the selection, one line at a time, the
    // whole text or both panes. In the line-by-line row "b" would convert and "ä" would not, so a
    // command that checked each line as it reached it would already have changed the first.
    struct Case {
        const char* item;
        QString text;
        bool selectAll;
        const char* input; // the command's own question, when it has one
        const char* named;
    } cases[] = {
        {"IntWord", QStringLiteral("１２"), true, nullptr, "2 (１, ２)"},   // selection
        {"N27", QStringLiteral("éa"), true, nullptr, "1 (é)"},
        {"N62", QStringLiteral("b\r\nä\r\na"), false, "!", "1 (ä)"},     // line by line: not even line one
        {"WinToKoi", QStringLiteral("Ωмега"), false, nullptr, "1 (Ω)"},   // whole text
        {"CompBtn1", QStringLiteral("αβγ"), false, nullptr, "3 (α, β, γ)"}, // both panes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        TypeUnicode(c.text);
        editor()->SetModified(false);
        if (c.selectAll) editor()->SelectAll();
        else editor()->PutCaret({0, 0});
        // Typing the case's text can itself leave an undo step, so the state is compared with what
        // it was before the command and not with a fixed value.
        const bool undo = editor()->CanUndo();
        script().shown.clear();
        if (c.input) script().AnswerInput(QString::fromUtf8(c.input));
        Click(c.item);
        const QStringList texts = script().MessageTexts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts.last().contains(QString::fromUtf8(c.named))) << texts.last().toStdString();
        EXPECT_TRUE(texts.last().contains(QStringLiteral("Windows-1251")));
        EXPECT_EQ(Shown(), c.text);
        EXPECT_FALSE(editor()->Modified());
        EXPECT_EQ(editor()->CanUndo(), undo);
        // A refusal must also release any update lock the command took; a count left above zero
        // would keep the editor from repainting.
        EXPECT_EQ(editor()->UpdateLockCount(), 0);
    }
}

TEST_F(EncodingTest, CoreErrorsQuotingTheUsersTextReadRight) {
    Type("keep");
    for (const char* answer : {"file", "десять", "20"})
        script().AnswerInput(QString::fromUtf8(answer));
    // The second answer is a word where a number is expected. The error quotes it, so the message
    // reads right only if the quoted Cyrillic is converted on its way to the dialog.
    Click("N90");
    EXPECT_EQ(script().MessageTexts(), QStringList{QStringLiteral("'десять' is not a valid integer value")});
}

TEST_F(EncodingTest, ConvertItemsChangeTheFilesEncodingNotTheText) {
    const QString p = OpenFile("doc.txt", W("Дом\r\n"));
    Click("ToUtf8");
    EXPECT_EQ(EncodingPanel(), QStringLiteral("UTF-8"));
    // No character has changed, but the bytes a save would write have, so the document counts as
    // modified.
    EXPECT_TRUE(editor()->Modified());
    Click("Save");
    EXPECT_EQ(ReadFile(p), "Дом\r\n");

    // Back to Windows-1251 only while every character fits.
    TypeUnicode(QStringLiteral("€ ✓ Дом"));
    // Saving clears the modified flag, so the check after the refused conversion can show that the
    // refusal didn't set it.
    Click("Save");
    script().shown.clear();
    Click("ToWin1251");
    ASSERT_EQ(script().MessageTexts().size(), 1);
    // The euro sign has a Windows-1251 byte, 88, and is not counted; the check mark has none. With
    // the check mark gone the conversion goes through, and the file begins with that byte.
    EXPECT_TRUE(script().MessageTexts()[0].contains(QStringLiteral("1 (✓)")));
    EXPECT_EQ(EncodingPanel(), QStringLiteral("UTF-8"));
    EXPECT_FALSE(editor()->Modified());
    TypeUnicode(QStringLiteral("€ Дом"));
    Click("ToWin1251");
    EXPECT_EQ(EncodingPanel(), QStringLiteral("Windows-1251"));
    Click("Save");
    EXPECT_EQ(ReadFile(p), "\x88 " + W("Дом\r\n"));
}

TEST_F(EncodingTest, ReopenInAnEncodingReadsTheFileAgain) {
    const QString p = OpenFile("doc.txt", kUtf8Mark + "Ж\n");
    // The byte-order mark decides, whatever the detection option says.
    EXPECT_EQ(Shown(), QStringLiteral("Ж"));
    Click("ReopenUtf8");
    EXPECT_EQ(EncodingPanel(), QStringLiteral("UTF-8 BOM"));
    EXPECT_EQ(Shown(), QStringLiteral("Ж"));
    Click("ReopenWin1251");
    EXPECT_EQ(EncodingPanel(), QStringLiteral("Windows-1251"));
    // The file's bytes read one by one: the mark EF BB BF shows as п»ї, and Ж, which is D0 96 in
    // UTF-8, as Р–.
    EXPECT_EQ(Shown(), QStringLiteral("п»їР–"));

    // Not text in the chosen encoding: a message, and the document as it was.
    script().shown.clear();
    // The file starts with EF BB BF, which is neither UTF-16 byte-order mark, so it is refused
    // before the text is replaced.
    Click("ReopenUtf16");
    EXPECT_EQ(script().MessageTexts(),
              QStringList{QStringLiteral("Файл \"%1\" не является текстом в кодировке UTF-16 с меткой порядка "
                                         "байтов. Документ не изменён.")
                              .arg(p)});
    EXPECT_EQ(Shown(), QStringLiteral("п»їР–"));
    // Changes the file under the open document. In Windows-1251 Жук begins C6 F3; C6 opens a
    // two-byte UTF-8 sequence that F3 can't continue, so reading it as UTF-8 has to fail.
    WriteFile("doc.txt", W("Жук\r\n"));
    script().shown.clear();
    Click("ReopenUtf8");
    EXPECT_EQ(script().MessageTexts().size(), 1);
    EXPECT_EQ(EncodingPanel(), QStringLiteral("Windows-1251"));

    // A modified document asks first; Cancel keeps everything.
    editor()->PutCaret({0, 0});
    editor()->TypeText(QStringLiteral("x"));
    script().AnswerButton(bq::Cancel);
    Click("ReopenWin1251");
    EXPECT_TRUE(Shown().startsWith(QStringLiteral("x")));
    EXPECT_TRUE(editor()->Modified());
}

TEST_F(EncodingTest, NewDocumentsAreWindows1251) {
    AutoCode(true);
    OpenFile("u.txt", "é\n");
    EXPECT_EQ(EncodingPanel(), QStringLiteral("UTF-8"));
    // New follows the option, which is Windows-1251 here, and not the encoding of the document it
    // replaces.
    Click("NewBtn");
    EXPECT_EQ(EncodingPanel(), QStringLiteral("Windows-1251"));
}

TEST_F(EncodingTest, TheRecoveryCopyKeepsCharactersAndEncoding) {
    AutoCode(true);
    const QString p = OpenFile("u.txt", "a\n");
    // A file of plain ASCII opens as Windows-1251, so the encoding is switched by hand. The
    // recovery copy then has to carry an encoding that the file on disk doesn't show.
    Click("ToUtf8");
    editor()->PutCaret({0, 0});
    editor()->TypeText(QStringLiteral("日本 "));
    QTest::qWait(2300); // the copy is written a moment after typing pauses
    // The windows are destroyed with the text still unsaved, so the next start finds the recovery
    // copy. The Yes is queued before Start() because the offer to restore appears while the
    // program starts.
    bq::DestroyWindows();
    script().shown.clear();
    script().AnswerButton(bq::Yes);
    Start();
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(Shown(), QStringLiteral("日本 a"));
    EXPECT_EQ(EncodingPanel(), QStringLiteral("UTF-8"));
    EXPECT_EQ(doc().FileName(), p);
    // The restored document still has its path, so Save writes straight to the first file, in
    // UTF-8 and with its LF.
    Click("Save");
    EXPECT_EQ(ReadFile(p), "日本 a\n");
}

} // namespace
