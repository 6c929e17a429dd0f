// A failed save never leads to discarding the text; files that are no documents
// are refused; questions come before anything on disk is replaced.
#include "GuiFixture.h"

#include "main/Application.h"
#include "app/Recovery.h"
#include "core/formats/FileIO.h"
#include "platform/FileNames.h"
#include "support/Cp1251Text.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QMimeData>
#include <QUrl>
#include <cstdio>
#include <sys/stat.h>
#include <utime.h>

namespace {

class NothingLostTest : public bqtest::GuiTest {
protected:
    // A titled, modified document whose file cannot be written: its folder is gone.
    void UnsavableDocument() {
        doc().SetFileName(Path("gone/notes.txt"));
        Type("precious");
    }
    const QString kWriteError = QStringLiteral(
        "Произошла ошибка при записи! Возможно файл предназначен только для чтения! Хотите сохранить файл под "
        "другим именем?");
};

TEST_F(NothingLostTest, AFailedSaveStopsNewReopenExitAndClose) {
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"New", [&] { Click("NewBtn"); }},
        {"Reopen", [&] { Click("ReopenBtn"); }},
        {"Exit", [&] { Click("Exit1"); }},
        {"close", [&] { form()->close(); }},
    };
    for (const Case& c : cases) {
        UnsavableDocument();
        script().shown.clear();
        script().AnswerButton(bq::Yes); // save the changes?
        script().AnswerButton(bq::No);  // the save failed: save under another name? No
        c.run();
        EXPECT_EQ(script().MessageTexts().value(1), kWriteError) << c.what;
        EXPECT_EQ(editor()->WholeText(), "precious\r\n") << c.what;
        EXPECT_TRUE(editor()->Modified()) << c.what;
        EXPECT_FALSE(form()->Ended()) << c.what;
        EXPECT_TRUE(form()->isVisible()) << c.what;
    }
}

TEST_F(NothingLostTest, SaveBlockOfASelectionEndingAtABreakWritesOneLine) {
    Type("one\r\ntwo");
    editor()->Select({0, 0}, {1, 0}); // "one" and its line break
    script().AnswerPath(Path("block.txt"));
    Click("SavSelAs");
    EXPECT_EQ(ReadFile(Path("block.txt")), "one\r\n");
}

TEST_F(NothingLostTest, SaveBlockAsksBeforeReplacingAFile) {
    WriteFile("block.txt", "keep me");
    Type("new");
    editor()->SelectAll();
    script().AnswerPath(Path("block.txt"));
    script().AnswerButton(bq::No);
    Click("SavSelAs");
    EXPECT_EQ(ReadFile(Path("block.txt")), "keep me");
}

TEST_F(NothingLostTest, OnlyRegularFilesOpen) {
    const QString fifo = Path("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        script().shown.clear();
        script().AnswerPath(path);
        script().AnswerButton(bq::Ok);
        script().AnswerCancel();
        Click("Open"); // must come back at once, not hang or run out of memory
        EXPECT_EQ(script().MessageTexts().value(0),
                  QStringLiteral("Произошла ошибка при чтении! Возможно вы указали неверное имя файла!"))
            << path.toStdString();
        EXPECT_TRUE(doc().FileName().isEmpty()) << path.toStdString();
    }
}

TEST_F(NothingLostTest, OpeningAFileWithNulBytesWarnsTheyWillBeDropped) {
    const QString p = WriteFile("nul.txt", std::string("a\0b\0\0c\r\n", 8));
    script().AnswerPath(p);
    Click("Open");
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].contains(QStringLiteral("(3)"))) << script().MessageTexts()[0].toStdString();
    EXPECT_EQ(doc().FileName(), p);
}

TEST_F(NothingLostTest, SaveAsksWhenAnotherProgramChangedTheFile) {
    const QString p = WriteFile("shared.txt", "mine\r\n");
    script().AnswerPath(p);
    Click("Open");
    Type("my edit");
    WriteFile("shared.txt", "theirs, written meanwhile\r\n");
    const utimbuf later{time(nullptr) + 5, time(nullptr) + 5};
    utime(QFile::encodeName(p).constData(), &later);

    script().AnswerButton(bq::No);
    Click("Save");
    EXPECT_EQ(ReadFile(p), "theirs, written meanwhile\r\n");
    EXPECT_TRUE(editor()->Modified());

    script().AnswerButton(bq::Yes);
    Click("Save");
    EXPECT_EQ(ReadFile(p), "my edit\r\n");
    // Saved by us: the next save asks nothing.
    script().shown.clear();
    Click("Save");
    EXPECT_TRUE(script().shown.empty());
}

TEST_F(NothingLostTest, ACaptionShowsTheFileNameAsItIs) {
    const QString p = WriteFile("a[*]b.txt", "x\r\n");
    script().AnswerPath(p);
    Click("Open");
    form()->setWindowModified(false);
    EXPECT_EQ(form()->windowTitle().replace(QStringLiteral("[*][*]"), QStringLiteral("[*]")),
              QStringLiteral("Brisquill QV 1.35 - a[*]b.txt"));
}

// A file name that is not UTF-8 (here "Пр.txt" in Windows-1251, as copied from an
// old disk) opens from the command line and the file dialog, and saves in place.
TEST_F(NothingLostTest, AFileNameThatIsNotUtf8OpensAndSavesInPlace) {
    const std::string folder = bq::LocalFileName(Path(QString()));
    const std::string raw = folder + "/\xcf\xf0.txt";
    {
        std::FILE* f = std::fopen(raw.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("old\r\n", f);
        std::fclose(f);
    }
    // The command line: argv holds the bytes, the parser a lossy copy of them.
    std::string arg0 = "brisquill", arg1 = raw;
    char* argv[] = {arg0.data(), arg1.data()};
    const QStringList parsed{QString::fromLocal8Bit(raw.c_str())};
    doc().OpenCommandLineFile(bq::RawFileArguments(parsed, 2, argv));
    EXPECT_EQ(editor()->WholeText(), "old\r\n");
    EXPECT_TRUE(form()->windowTitle().contains(QStringLiteral("\uFFFD\uFFFD.txt")));
    Type("new old");
    Click("Save");
    std::string bytes;
    ASSERT_TRUE(bq::ReadFileBytes(raw, bytes).ok);
    EXPECT_EQ(bytes, "new old\r\n");
    EXPECT_EQ(QDir(Path(QString())).entryList(QDir::Files).size(), 1) << "no second file beside it";

    // The file dialog hands back Qt's lossy name; the one entry it stands for is found.
    EXPECT_EQ(bq::RecoverLossyFileName(QString::fromLocal8Bit(raw.c_str())), bq::FileNameFromLocal(raw));
    script().AnswerPath(bq::RecoverLossyFileName(QString::fromLocal8Bit(raw.c_str())));
    Click("Open");
    EXPECT_EQ(editor()->WholeText(), "new old\r\n");
    EXPECT_TRUE(script().MessageTexts().isEmpty());
}

} // namespace

namespace {

class NothingLostDropTest : public bqtest::GuiTest {};

TEST_F(NothingLostDropTest, AFileDroppedFromAFileManagerIsNotInserted) {
    Type("text");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path("dropped.txt"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor()->View(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor()->View(), &drop);
    EXPECT_EQ(editor()->WholeText(), "text\r\n");
}

} // namespace

namespace {

class RecoveryTest : public bqtest::GuiTest {
protected:
    QStringList Copies() const {
        return QDir(bq::RecoveryKeeper::Folder()).entryList({QStringLiteral("recovery-*.copy")}, QDir::Files);
    }
    void PauseInTyping() {
        QTest::qWait(2300); // the copy is written a moment after typing pauses
    }
};

TEST_F(RecoveryTest, AKilledRunsTextIsOfferedAtTheNextStart) {
    const QString p = WriteFile("work.txt", "saved\r\n");
    script().AnswerPath(p);
    Click("Open");
    editor()->PutCaret({0, 5});
    editor()->TypeText(QStringLiteral("не сохранено"));
    PauseInTyping();
    ASSERT_EQ(Copies().size(), 1);

    // Gone without closing, as a killed process goes: no closing step runs.
    bq::DestroyWindows();
    script().shown.clear();
    script().AnswerButton(bq::Yes);
    Start();
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_TRUE(script().MessageTexts()[0].contains(p));
    EXPECT_EQ(editor()->WholeText(), bqtest::W("savedне сохранено\r\n"));
    EXPECT_EQ(doc().FileName(), p);
    EXPECT_TRUE(form()->windowTitle().contains(QStringLiteral("work.txt"))) << "the caption names the file";
    EXPECT_TRUE(editor()->Modified());

    // A save removes the copy, and so does a clean close.
    Click("Save");
    EXPECT_TRUE(Copies().isEmpty());
    editor()->TypeText(QStringLiteral("x"));
    PauseInTyping();
    EXPECT_EQ(Copies().size(), 1);
    script().AnswerButton(bq::No);
    form()->close();
    EXPECT_TRUE(Copies().isEmpty());
}

TEST_F(RecoveryTest, ARefusedCopyIsNotOfferedAgain) {
    Type("draft");
    PauseInTyping();
    bq::DestroyWindows();
    script().AnswerButton(bq::No);
    Start();
    EXPECT_TRUE(editor()->NoLines());
    bq::DestroyWindows();
    script().shown.clear();
    Start();
    EXPECT_TRUE(script().shown.empty());
}

} // namespace

namespace {

class BookmarkKeysTest : public bqtest::GuiTest {};

// Ctrl+Shift+digit sets a bookmark whatever symbol the layout puts on the digit's key.
TEST_F(BookmarkKeysTest, RussianLayoutSymbolsSetBookmarks) {
    Type("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7");
    const struct {
        int key;
        int digit;
    } keys[] = {{'"', 2}, {0x2116, 3}, {';', 4}, {':', 6}, {'?', 7}, {'%', 5}};
    for (const auto& k : keys) {
        editor()->PutCaret({k.digit, 0});
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::sendEvent(editor(), &press);
        editor()->PutCaret({0, 0});
        editor()->GotoBookmark(k.digit);
        EXPECT_EQ(editor()->Caret().line, k.digit) << k.key;
    }
}

} // namespace
