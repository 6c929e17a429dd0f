// The "Кодировки" menu: every converter item in the whole-text mode, and the two
// detectors on real Russian prose (the menu command and Open with AutoCode).
#include "GuiFixture.h"

#include "codepages/CodepageCommands.h"
#include "core/formats/DocumentText.h"

#include "core/codepages/Converters.h"
#include "core/codepages/Detect.h"
#include "core/codepages/DetectCodePage.h"
#include "support/Cp1251Text.h"
#include "settings/OptionsForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace bqtest;
using bq::Converter;
using K = bq::ConverterKind;

namespace {

// Every byte from 20 to FF, in lines of 32, with CR LF after each line.
std::string AllUpperBytes() {
    std::string s;
    for (int b = 0x20; b <= 0xFF; ++b) {
        s += static_cast<char>(b);
        if (b % 32 == 31) s += "\r\n";
    }
    return s;
}

// The Windows-1251 prose fixture, lines ending in CR LF as WholeText gives them.
std::string Prose() {
    // Beside this source file; failing that, from a build folder inside the source tree.
    auto path = std::filesystem::path(BRISQUILL_TEST_DATA) / "prose_ru.txt";
    if (!std::filesystem::exists(path))
        path = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / ".." /
               "tests" / "data" / "prose_ru.txt";
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string crlf;
    for (char c : ss.str()) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

std::string Replace(std::string s, char from, char to) {
    for (char& c : s)
        if (c == from) c = to;
    return s;
}

const std::string kCaption134 = "Brisquill QV 1.34 - ";

} // namespace

class CodepageCommandsTest : public GuiTest {
protected:
    // A fresh document: the text is there, nothing to undo, not modified.
    void Load(const std::string& text) {
        editor()->LoadDocument(bq::DocumentToEditor(text)); // as opened: nothing to undo
        editor()->SetModified(false);
    }
};

TEST_F(CodepageCommandsTest, EveryMenuConverterRunsOnTheWholeTextLeavingNoUndoAndNoModifiedFlag) {
    struct Case {
        const char* item;
        Converter converter;
    };
    std::vector<Case> cases = {
        {"WinToKoi", {K::WinToKoi}},     {"WinToCp866", {K::WinToCp866}}, {"KoiToWin", {K::KoiToWin}},
        {"KoiToCp866", {K::KoiToCp866}}, {"Cp866ToWin", {K::Cp866ToWin}}, {"Cp866ToKoi", {K::Cp866ToKoi}},
        {"AnsiToKoi", {K::AnsiToKoi}},   {"KoiToAnsi", {K::KoiToAnsi}},   {"AnsiToIbm", {K::AnsiToIbm}},
        {"IbmToAnsi", {K::IbmToAnsi}},   {"AnsiToMac", {K::AnsiToMac}},   {"MacToAnsi", {K::MacToAnsi}},
        {"AnsiToIso", {K::AnsiToIso}},   {"IsoToAnsi", {K::IsoToAnsi}},
    };
    // Submenu = source, item = target: ALT ISO KOI MAC WIN, each to the other four.
    static const char* const itemNames[20] = {
        "Letters1",  "Letters2",  "Letters3",  "Letters4",  "Letters5",  "Letters6",  "Letters7",
        "Letters8",  "Letters9",  "Letters10", "Letters11", "Letters12", "Letters13", "Letters14",
        "Letters15", "Letters16", "Letters17", "Letters18", "Letters19", "Letters20"};
    for (int pair = 1; pair <= 20; ++pair)
        cases.push_back({itemNames[pair - 1], {K::RecodeLetters, static_cast<std::uint8_t>(pair)}});

    const std::string text = AllUpperBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Load(text);
        editor()->Select({1, 2}, {2, 5}); // a selection does not narrow the command
        Click(c.item);
        EXPECT_EQ(editor()->WholeText(), bq::Convert(text, c.converter));
        EXPECT_FALSE(editor()->Modified());
        EXPECT_FALSE(editor()->HasSelection());
        EXPECT_EQ(editor()->Caret(), (bq::TextEditor::CaretPlace{0, 0}));
        editor()->Undo(); // one step takes the conversion back
        EXPECT_EQ(editor()->WholeText(), text);
        EXPECT_FALSE(editor()->CanUndo());
    }
    EXPECT_TRUE(script().shown.empty());
}

TEST_F(CodepageCommandsTest, MenuConversionsOnKnownBytesAndStates) {
    // "ALT" then "ISO" moves the letters А, а, р, я and leaves Ё, ё (F0, F1) alone.
    Load("\x80\xA0\xE0\xEF\xF0\xF1 x\r\n");
    Click("Letters1");
    EXPECT_EQ(editor()->WholeText(), "\xB0\xD0\xE0\xEF\xF0\xF1 x\r\n");

    // "WIN" then "KOI" on a selection of one word still converts every line.
    Load("\xC0\xE1\r\n\xFF\r\n");
    editor()->Select({0, 0}, {0, 2}); // "А"
    Click("Letters19");
    EXPECT_EQ(editor()->WholeText(), "\xE1\xC2\r\n\xD1\r\n");

    // A modified document stays modified; the command only never sets the flag.
    Type("\xE0\xE1");
    ASSERT_TRUE(editor()->Modified());
    Click("WinToKoi");
    EXPECT_EQ(editor()->WholeText(), "\xC1\xC2\r\n");
    EXPECT_TRUE(editor()->Modified());

    // No lines stays no lines; one empty line stays one empty line.
    editor()->ClearAll();
    Click("WinToCp866");
    EXPECT_TRUE(editor()->NoLines());
    EXPECT_EQ(editor()->WholeText(), "");
    Load("\r\n");
    Click("Cp866ToWin");
    EXPECT_EQ(editor()->WholeText(), "\r\n");
    EXPECT_EQ(editor()->LineCount(), 1);
}

TEST_F(CodepageCommandsTest, ConvertingAFreshlyOpenedFileKeepsItUnmodified) {
    const QString p = WriteFile("koi.txt", "\xF0\xD2\xC9\xD7\xC5\xD4\n");
    script().AnswerPath(p);
    Click("Open");
    Click("KoiToWin");
    EXPECT_EQ(editor()->WholeText(), "\xCF\xF0\xE8\xE2\xE5\xF2\r\n");
    EXPECT_FALSE(editor()->Modified());
    Click("Save"); // the document's own LF style is kept
    EXPECT_EQ(ReadFile(p), "\xCF\xF0\xE8\xE2\xE5\xF2\n");
}

TEST_F(CodepageCommandsTest, DetectCommandRepairsProseConvertedThroughTheMenu) {
    const std::string prose = Prose();
    ASSERT_GT(prose.size(), 3000u);
    ASSERT_NE(prose.find('\xB8'), std::string::npos) << "the fixture has ё";
    struct Case {
        const char* item; // the page the prose is damaged into, or nullptr for none
        std::string repaired;
    } cases[] = {
        {nullptr, prose},
        // KOI8-R Ё and ё (B3, A3) stay as they are.
        {"WinToKoi", Replace(Replace(prose, '\xA8', '\xB3'), '\xB8', '\xA3')},
        // The CP866 reading repairs Ё and ё (F0, F1) too.
        {"AnsiToIbm", prose},
        // WinToCp866 keeps Ё and ё at A8 and B8, where CP866 has и and a box line.
        {"WinToCp866", Replace(prose, '\xA8', '\xE8')},
        // The ISO reading turns ё (F1) into B1 and leaves Ё (A1).
        {"AnsiToIso", Replace(Replace(prose, '\xA8', '\xA1'), '\xB8', '\xB1')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item ? c.item : "as is");
        Load(prose);
        form()->SetCaption("before");
        if (c.item) {
            Click(c.item);
            ASSERT_NE(editor()->WholeText(), prose);
        }
        Click("N58");
        EXPECT_EQ(editor()->WholeText(), c.repaired);
        // The quick guess already repaired the letters, so the whole-text detector keeps them.
        EXPECT_EQ(form()->windowTitle().toStdString(), kCaption134 + "win ->win");
        EXPECT_FALSE(editor()->Modified());
        EXPECT_EQ(editor()->CanUndo(), c.item != nullptr) << "the conversions can be taken back";
    }
}

TEST_F(CodepageCommandsTest, DetectCommandOnEmptyTextChangesNothing) {
    form()->SetCaption("untouched");
    Click("N58");
    EXPECT_TRUE(editor()->NoLines());
    EXPECT_EQ(form()->windowTitle(), "untouched");

    // A text of a few bytes passes the quick guess unchanged.
    Load("ab\r\n");
    Click("N58");
    EXPECT_EQ(editor()->WholeText(), "ab\r\n");
    EXPECT_EQ(form()->windowTitle().toStdString(), kCaption134 + "win ->win");
}

TEST_F(CodepageCommandsTest, OpenWithAutoCodeRepairsAKoiFileAndNamesTheVerdict) {
    const std::string prose = Prose();
    const std::string koi = bq::Convert(prose, {K::WinToKoi});
    const QString p = WriteFile("koi.txt", koi);
    const QString empty = WriteFile("empty.txt", "");

    // Off: the file is shown as it is.
    script().AnswerPath(p);
    Click("Open");
    EXPECT_EQ(editor()->WholeText(), koi);
    EXPECT_EQ(form()->windowTitle(), "Brisquill QV 1.35 - koi.txt");

    bq::OptionsForm->AutoCode->setChecked(true);
    script().AnswerPath(p);
    Click("Open");
    // Sure of KOI8-R, the third detector converts the whole page, Ё and ё too; the
    // caption stays the document's.
    EXPECT_EQ(editor()->WholeText(), prose);
    EXPECT_EQ(form()->windowTitle(), "Brisquill QV 1.35 - koi.txt");
    EXPECT_EQ(doc().FileName(), p);
    EXPECT_FALSE(editor()->Modified());
    EXPECT_TRUE(editor()->CanUndo()) << "the conversion is one step";

    // Two letters are too few to be sure of: the letter-frequency detector decides,
    // as it always did, and names its verdict.
    const std::string shortKoi = "\xC4\xC1\r\n"; // "да"
    ASSERT_LT(bq::DetectCodePage(shortKoi).confidence, bq::kConfidentDetection);
    script().AnswerPath(WriteFile("short.txt", shortKoi));
    Click("Open");
    EXPECT_EQ(editor()->WholeText(), bq::DetectByLetterFrequency(shortKoi)->text);
    // The verdict, the file's name after it.
    EXPECT_EQ(form()->windowTitle().toStdString(),
              bq::FrequencyCaption(bq::ChooseByLetterFrequency(shortKoi)) + " - short.txt");

    // An empty file: nothing to detect, the caption stays the document's.
    script().AnswerPath(empty);
    Click("Open");
    EXPECT_TRUE(editor()->NoLines());
    EXPECT_EQ(form()->windowTitle(), "Brisquill QV 1.35 - empty.txt");
    EXPECT_TRUE(script().QueueEmpty());
}

TEST_F(CodepageCommandsTest, ExactDetectionShowsTheVerdictAndConvertsOnOk) {
    const std::string prose = Prose();
    const std::string koi = bq::Convert(prose, {K::WinToKoi});

    // Nothing to detect in an empty text.
    Click("DetectExact");
    EXPECT_TRUE(script().shown.empty());

    Load(koi);
    script().AnswerButton(bq::Cancel);
    Click("DetectExact");
    ASSERT_EQ(script().shown.size(), 1u);
    const bq::MessageRequest box = script().shown[0].message;
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Кодировка текста: KOI8-R (уверенность "))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("\nДругие варианты: "))) << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("\nПерекодировать текст в Windows-1251?")));
    EXPECT_EQ(box.buttons, bq::Ok | bq::Cancel);
    EXPECT_EQ(editor()->WholeText(), koi) << "Cancel changes nothing";

    script().AnswerButton(bq::Ok);
    Click("DetectExact");
    EXPECT_EQ(editor()->WholeText(), prose) << "OK converts, Ё and ё included";
    EXPECT_FALSE(editor()->Modified());

    // Windows-1251 already: the box only says so. For а-ю alone Mac reads the same.
    Load(bqtest::W("ваша книга лежит на столе\r\n"));
    script().AnswerButton(bq::Ok);
    Click("DetectExact");
    const bq::MessageRequest same = script().shown.back().message;
    EXPECT_TRUE(same.text.startsWith(QStringLiteral("Кодировка текста: WIN1251"))) << same.text.toStdString();
    EXPECT_TRUE(same.text.contains(QStringLiteral("MAC — тот же текст"))) << same.text.toStdString();
    EXPECT_TRUE(same.text.contains(QStringLiteral("Windows-1251 и Mac читают этот текст одинаково.")));
    EXPECT_TRUE(same.text.endsWith(QStringLiteral("Текст уже в Windows-1251.")));
    EXPECT_EQ(same.buttons, bq::Ok);

    // UTF-8 bytes shown as Windows-1251: converted when every character fits...
    const std::string utf8 = bq::Cp1251ToUtf8(prose);
    Load(utf8);
    script().AnswerButton(bq::Ok);
    Click("DetectExact");
    EXPECT_TRUE(script().shown.back().message.text.startsWith(QStringLiteral("Кодировка текста: UTF-8 ")));
    EXPECT_EQ(editor()->WholeText(), prose);
    // ...and left alone, with the count, when one does not.
    Load(utf8 + "caf\xC3\xA9\r\n");
    script().AnswerButton(bq::Ok);
    Click("DetectExact");
    EXPECT_TRUE(script().shown.back().message.text.endsWith(
        QStringLiteral("Символов, которых нет в Windows-1251: 1. Текст не изменён.")));
    EXPECT_EQ(editor()->WholeText(), utf8 + "caf\xC3\xA9\r\n");
    EXPECT_TRUE(script().QueueEmpty());
}

TEST_F(CodepageCommandsTest, DetectorsOnAUnicodeDocumentSaySoAndChangeNothing) {
    const std::string prose = Prose();
    const std::string utf8 = bq::Cp1251ToUtf8(prose);
    struct Case {
        const char* how;
        std::string disk;
        const char* encoding;
    } cases[] = {
        {"valid UTF-8", utf8, "UTF-8"},
        {"byte-order mark", "\xEF\xBB\xBF" + utf8, "UTF-8 BOM"},
        {"chosen on the status panel", prose, "UTF-8"},
    };
    for (const Case& c : cases) {
        for (const char* item : {"N58", "DetectExact"}) {
            SCOPED_TRACE(std::string(c.how) + " " + item);
            const QString p = WriteFile("u.txt", c.disk);
            script().AnswerPath(p);
            Click("Open");
            if (std::string(c.how) == "chosen on the status panel") {
                Click("ToUtf8");
                editor()->SetModified(false);
            }
            const QString shown = editor()->ShownText();
            script().shown.clear();
            script().AnswerButton(bq::Ok);
            Click(item);
            ASSERT_EQ(script().shown.size(), 1u);
            EXPECT_EQ(script().shown[0].message.text,
                      QStringLiteral("Документ в кодировке %1: он прочитан по ней, определять кодировку не нужно. "
                                     "Текст не изменён.")
                          .arg(QString::fromLatin1(c.encoding)));
            EXPECT_EQ(editor()->ShownText(), shown);
            EXPECT_EQ(form()->windowTitle(), "Brisquill QV 1.35 - u.txt");
            EXPECT_FALSE(editor()->Modified());
        }
    }
    EXPECT_TRUE(script().QueueEmpty());
}

TEST_F(CodepageCommandsTest, TheDetectorsVerdictKeepsTheFileNameInTheCaption) {
    const std::string prose = Prose();
    const std::string koi = bq::Convert(prose, {K::WinToKoi});
    for (const std::string& disk : {koi, prose}) {
        script().AnswerPath(WriteFile("old.txt", disk));
        Click("Open");
        Click("N58");
        EXPECT_EQ(form()->windowTitle().toStdString(), kCaption134 + "win ->win - old.txt");
    }
    // Run alone, on the mis-read text, it names what it repaired.
    script().AnswerPath(WriteFile("old.txt", koi));
    Click("Open");
    auto* commands = form()->findChild<bq::TCodepageCommands*>(QStringLiteral("CodepageCommands"));
    ASSERT_NE(commands, nullptr);
    commands->DetectByLetterFrequency();
    EXPECT_EQ(form()->windowTitle().toStdString(), kCaption134 + "win ->koi - old.txt");
}
