// The Insert menu through its items: special characters, smileys, the date and
// time against a fixed clock and a pinned locale, and quotations from a real file.
#include "GuiFixture.h"

#include "core/formats/DocumentText.h"

#include "core/codec/Cp1251.h"
#include "core/formats/FileIO.h"
#include "insertions/DateTimeText.h"
#include "platform/Codec.h"
#include "settings/OptionsForm.h"
#include "support/Cp1251Text.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <set>
#include <sys/stat.h>

using namespace bqtest;
using bq::ShownDialog;

class InsertionCommandsTest : public GuiTest {
protected:
    void SetText(const std::string& cp1251) {
        editor()->LoadDocument(bq::DocumentToEditor(cp1251)); // as opened: nothing to undo
        editor()->SetModified(false);
    }
    std::string Text() const { return editor()->WholeText(); }
    // Selects `count` characters from line 0, column `from`.
    void Select(int from, int count) { editor()->Select({0, from}, {0, from + count}); }
    int CaretColumn() const {
        return editor()->Caret().column;
    }
};

// Every item puts exactly its text at the caret; a selection is replaced in one
// undoable step; the clipboard is left alone.
TEST_F(InsertionCommandsTest, SpecialCharactersAndSmileysReplaceTheSelection) {
    struct Case {
        const char* item;
        std::string text;
    } cases[] = {
        {"N50", "\xA9"}, {"N1741", "\xAE"}, {"N57", "\x99"}, {"N52", "\xB1"}, {"N55", "\x89"},
        {"N56", "\xB9"}, {"N53", "\xA7"},   {"N54", "\xB6"}, {"N66", ":)"},   {"N73", ":)))"},
        {"N67", ":("},   {"N74", ":((("},   {"N68", ":-)"},  {"N69", ":-("},  {"N70", ":-\\"},
        {"o1", ";o)"},   {"oD1", ";oD"},    {"N71", ">;-}"}, {"N72", ">;-{"},
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The menu shows what the item inserts.
        EXPECT_EQ(bq::FromQt(form()->Item(c.item)->text()), c.text);

        SetText(W("абв-где"));
        Select(3, 1);
        Click(c.item);
        EXPECT_EQ(Text(), W("абв") + c.text + W("где") + "\r\n");
        EXPECT_EQ(CaretColumn(), 3 + static_cast<int>(c.text.size()));
        EXPECT_TRUE(editor()->Modified());
        editor()->Undo();
        EXPECT_EQ(Text(), W("абв-где\r\n"));
        EXPECT_FALSE(editor()->CanUndo()) << "one step";

        // Without a selection: at the caret.
        SetText("ab");
        editor()->PutCaret({0, 1});
        Click(c.item);
        EXPECT_EQ(Text(), "a" + c.text + "b\r\n");
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
}

class DateTimeInsertionTest : public InsertionCommandsTest {
protected:
    void SetUp() override {
        InsertionCommandsTest::SetUp();
        oldLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // Wednesday, 3 January 2024, 14:05:09.007.
        bq::SetClock([] { return QDateTime(QDate(2024, 1, 3), QTime(14, 5, 9, 7)); });
    }
    void TearDown() override {
        bq::SetClock({});
        QLocale::setDefault(oldLocale_);
        InsertionCommandsTest::TearDown();
    }
    std::string InsertWith(const char* picture) {
        bq::OptionsForm->DateEdit1->setText(QString::fromUtf8(picture));
        SetText("");
        Click("DateTime");
        return Text();
    }
    QLocale oldLocale_;
};

TEST_F(DateTimeInsertionTest, PictureLettersWithTheLocalesNames) {
    struct Case {
        const char* picture;
        const char* expected; // UTF-8
    } cases[] = {
        {"hh:mm dd mmm yyyy  ddd", "14:05 03 янв. 2024  ср"}, // the default picture
        {"dd.mm.yyyy", "03.01.2024"},                         // mm without hh is the month
        {"hh.mm", "14.05"},                                   // after hh it is the minutes
        {"d mmmm yyyy, dddd", "3 января 2024, среда"},
        {"h:nn:ss.zzz", "14:05:09.007"},
        {"ddddd", "03.01.2024"}, // the locale's own short date
        {"'hh' \"mm\" hh", "hh mm 14"},
        {"yy/m/d", "24.1.3"}, // "/" is the locale's date separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(U(InsertWith(c.picture)), std::string(c.expected) + "\r\n");
    }
    EXPECT_TRUE(editor()->Modified());
}

TEST_F(DateTimeInsertionTest, TheDefaultPictureComesFromTheOptionsWindow) {
    EXPECT_EQ(bq::OptionsForm->DateEdit1->text(), QStringLiteral("hh:mm dd mmm yyyy  ddd"));
    SetText("x");
    editor()->PutCaret({0, 1});
    form()->Item("DateTime")->trigger();
    EXPECT_EQ(U(Text()), "x14:05 03 янв. 2024  ср\r\n");
}

class QuotationTest : public InsertionCommandsTest {};

// Every draw finds a line of a short file: the lines are drawn among themselves.
TEST_F(QuotationTest, EveryDrawFindsALineOfAShortFile) {
    WriteFile("origin.lst", W("Первая\r\n\"Уже в кавычках\"\r\n\r\nТретья\r\n"));
    const std::set<std::string> allowed = {W("\"Первая\""), W("\"\"Уже в кавычках\"\""), W("\"Третья\"")};
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        SetText("");
        Click("N79");
        ASSERT_TRUE(script().shown.empty()) << script().MessageTexts().join('|').toStdString();
        const std::string t = Text();
        ASSERT_GE(t.size(), 2u);
        const std::string q = t.substr(0, t.size() - 2);
        EXPECT_TRUE(allowed.count(q)) << U(q);
        seen.insert(q);
        EXPECT_TRUE(editor()->Modified());
    }
    EXPECT_EQ(seen.size(), 3u) << "each line can be drawn";
}

TEST_F(QuotationTest, MissingUnreadableOrEmptyFileNamesThePath) {
    const QString missing = Path("нет/origin.lst");
    const QString empty = WriteFile("empty.lst", "\r\n  \r\n");
    const QString folder = Home();
    // Not regular files: none may hold the window (a FIFO without a writer would wait
    // in open(), /dev/zero never ends); nor may a file too large to read whole.
    const QString fifo = Path("fifo.lst");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = Path("big.lst");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(bq::kLargestFile) + 1)); // sparse
    }
    for (const QString& path : {missing, empty, folder, QStringLiteral("/dev/zero"), fifo, big}) {
        SCOPED_TRACE(path.toStdString());
        bq::OptionsForm->FilenameEdit2->setText(path);
        script().shown.clear();
        SetText("text");
        Click("N79");
        ASSERT_EQ(script().shown.size(), 1u);
        EXPECT_EQ(script().shown[0].message.text, "Brisquill can not find origins library \"" + path + "\"");
        EXPECT_EQ(script().shown[0].message.buttons, bq::Ok);
        EXPECT_EQ(Text(), "text\r\n");
        EXPECT_FALSE(editor()->Modified());
    }
}
