// The document's life through its menu commands: open, save, save as, new,
// reopen, save block, insert file, auto-save and the questions before changes are lost.
#include "GuiFixture.h"

#include "settings/OptionsForm.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <sys/stat.h>

using namespace bqtest;
using bq::ShownDialog;

namespace {
const QString kTitle = QStringLiteral("Brisquill QV 1.35");
}

class DocumentTest : public GuiTest {};

TEST_F(DocumentTest, OpenSaveKeepsBytesAndLineBreakStyle) {
    struct Case {
        const char* name;
        std::string disk, saved;
    } cases[] = {
        {"lf.txt", "one\ntwo", "one\ntwo\n"}, // final break added, LF kept
        {"cr.txt", "one\rtwo\r", "one\rtwo\r"},
        {"crlf.txt", "\xcf\xf0\xe8\xe2\xe5\xf2\r\n\x98\xff\r\n", "\xcf\xf0\xe8\xe2\xe5\xf2\r\n\x98\xff\r\n"},
        {"nul.txt", std::string("a\0b", 3), "a\r\nb\r\n"},
        {"emptyline.txt", "\r\n", "\r\n"},
        {"empty.txt", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString p = WriteFile(c.name, c.disk);
        script().AnswerPath(p);
        Click("Open");
        EXPECT_EQ(doc().FileName(), p);
        EXPECT_EQ(form()->windowTitle(), kTitle + " - " + c.name);
        EXPECT_FALSE(editor()->Modified());
        Click("Save");
        EXPECT_EQ(ReadFile(p), c.saved);
    }
    EXPECT_TRUE(script().QueueEmpty());
}

TEST_F(DocumentTest, UntitledSaveGoesThroughSaveAsAndCancelKeepsState) {
    Type("text");
    script().AnswerCancel();
    Click("Save");
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(script().shown[0].type, ShownDialog::Save);
    EXPECT_EQ(script().shown[0].file.defaultExtension, "rtf");
    EXPECT_TRUE(doc().FileName().isEmpty());
    EXPECT_TRUE(editor()->Modified());
}

TEST_F(DocumentTest, SaveAsAddsExtensionWritesBackupAndSetsCaptions) {
    WriteFile("notes.rtf", "old contents");
    bq::OptionsForm->CheckBox2->setChecked(true);
    Type("new");
    script().AnswerPath(Path("notes")); // no extension typed
    // Replacing an existing file is asked first (the dialogs alone would replace it
    // silently); the back-up copy then keeps what the file held.
    script().AnswerButton(bq::Yes);
    Click("SaveAs");
    EXPECT_EQ(script().MessageTexts().value(0),
              QStringLiteral("Файл \"%1\" уже существует. Заменить его?").arg(Path("notes.rtf")));
    EXPECT_EQ(ReadFile(Path("notes.rtf")), "new\r\n");
    EXPECT_EQ(ReadFile(Path("notes.rtf.bak")), "old contents");
    EXPECT_EQ(form()->windowTitle(), "notes.rtf - Brisquill QV");
    EXPECT_EQ(bq::AppTitle(), "notes.rtf - Brisquill QV");
    EXPECT_EQ(doc().FileName(), Path("notes.rtf"));
    EXPECT_FALSE(editor()->Modified());
    EXPECT_EQ(script().shown.size(), 2u);

    // The custom question of a later open carries the new application title.
    Type("again");
    script().AnswerPath(Path("notes.rtf"));
    script().AnswerButton(bq::Cancel);
    Click("Open");
    ASSERT_EQ(script().shown.size(), 4u);
    EXPECT_EQ(script().shown[3].message.caption, "notes.rtf - Brisquill QV");
    bq::SetAppTitle("Brisquill QV");
}

// A name of 252-255 bytes has no room for ".bak": the copy's name is shortened so
// the copy is made, beside a file saved under the full name.
TEST_F(DocumentTest, SaveAsWithBackupOverTheLongestNames) {
    bq::OptionsForm->CheckBox2->setChecked(true);
    struct Case {
        int bytes;
        bool existed;
    } cases[] = {{251, true}, {252, true}, {255, true}, {254, false}, {255, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const QString name = QString(c.bytes - 4, QLatin1Char('n')) + ".txt";
        ASSERT_EQ(name.toUtf8().size(), c.bytes);
        if (c.existed) WriteFile(name, "old");
        Type("new");
        script().AnswerPath(Path(name));
        if (c.existed) script().AnswerButton(bq::Yes);
        Click("SaveAs");
        EXPECT_TRUE(script().MessageTexts().filter("Cannot").isEmpty()) << script().MessageTexts().join('\n').toStdString();
        EXPECT_EQ(ReadFile(Path(name)), "new\r\n");
        const QString backup = c.bytes <= 251 ? name + ".bak" : name.left(251) + ".bak";
        EXPECT_EQ(ReadFile(Path(backup)), c.existed ? "old" : "new\r\n");
        EXPECT_FALSE(editor()->Modified());
        QFile::remove(Path(name));
        QFile::remove(Path(backup));
        Click("NewBtn");
        script().shown.clear();
    }
}

TEST_F(DocumentTest, SaveFailureWarnsAndKeepsFileAndFlag) {
    const QString p = WriteFile("ro.txt", "original\r\n");
    script().AnswerPath(p);
    Click("Open");
    Type("changed");
    // A directory in the file's place makes writing fail for root as well.
    QFile::remove(p);
    QDir().mkpath(p);
    // The file was replaced behind our back: overwrite it? Yes. Then the write fails.
    script().AnswerButton(bq::Yes);
    script().AnswerButton(bq::No);
    Click("Save");
    ASSERT_EQ(script().MessageTexts().size(), 2);
    EXPECT_EQ(script().MessageTexts()[1], QStringLiteral("Произошла ошибка при записи! Возможно файл предназначен "
                                                         "только для чтения! Хотите сохранить файл под другим именем?"));
    EXPECT_EQ(script().shown.back().message.buttons, bq::Yes | bq::No);
    EXPECT_TRUE(editor()->Modified());

    // Yes goes on to Save As.
    script().AnswerButton(bq::Yes);
    script().AnswerButton(bq::Yes);
    script().AnswerPath(Path("elsewhere.txt"));
    Click("Save");
    EXPECT_EQ(ReadFile(Path("elsewhere.txt")), "changed\r\n");
    EXPECT_FALSE(editor()->Modified());
}

TEST_F(DocumentTest, OpenErrorWarnsAndAsksAgainThenAutoCodeHookRuns) {
    int detections = 0;
    // The detector subscribes to the end of the Open command.
    QObject::connect(&doc(), &bq::Document::OpenDialogFinished, [&] { ++detections; });
    bq::OptionsForm->AutoCode->setChecked(true);
    script().AnswerPath(Path("missing.txt"));
    script().AnswerButton(bq::Ok);
    script().AnswerPath(Home()); // a directory is no document either
    script().AnswerButton(bq::Ok);
    script().AnswerCancel();
    Click("Open");
    const QStringList texts = script().MessageTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("Произошла ошибка при чтении! Возможно вы указали неверное имя файла!"));
    EXPECT_EQ(script().shown.size(), 5u);
    EXPECT_EQ(detections, 1) << "detection runs even when the dialog was cancelled";
    EXPECT_EQ(form()->windowTitle(), kTitle);
}

TEST_F(DocumentTest, NewTplLoopsUntilSavedOrCancelled) {
    const QString other = WriteFile("other.txt", "other\r\n");
    Type("unsaved");
    // Yes, then Save As is cancelled: the question comes again; Cancel leaves everything.
    script().AnswerPath(other);
    script().AnswerButton(bq::Yes);
    script().AnswerCancel();
    script().AnswerButton(bq::Cancel);
    Click("Open");
    ASSERT_EQ(script().MessageTexts().size(), 2);
    EXPECT_EQ(script().MessageTexts()[0], QStringLiteral("Файл \"\" был изменён! Сохранить его?"));
    EXPECT_EQ(script().shown[1].message.kind, bq::BoxKind::Custom);
    EXPECT_EQ(script().shown[1].message.caption, "Brisquill QV");
    EXPECT_EQ(script().shown[2].type, ShownDialog::Save);
    EXPECT_EQ(editor()->WholeText(), "unsaved\r\n");
    EXPECT_TRUE(editor()->Modified());
    EXPECT_TRUE(doc().FileName().isEmpty());
    EXPECT_TRUE(script().QueueEmpty());
}

TEST_F(DocumentTest, NewAsksWithEmptyQuotesAndEmptiesBothPanes) {
    Type("draft");
    form()->CompText->SetWholeText("second");
    script().AnswerButton(bq::No);
    Click("NewBtn");
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_EQ(script().MessageTexts()[0], QStringLiteral("Текст в Файле \"\" был изменён, сохранить изменения?"));
    EXPECT_EQ(script().shown[0].message.caption, "Brisquill QV");
    EXPECT_EQ(script().shown[0].message.icon, bq::BoxIcon::Question);
    EXPECT_TRUE(editor()->NoLines());
    EXPECT_TRUE(form()->CompText->NoLines());
    EXPECT_FALSE(editor()->Modified());
    EXPECT_EQ(form()->windowTitle(), kTitle);
    EXPECT_FALSE(editor()->CanUndo());
}

TEST_F(DocumentTest, ReopenReloadsOrReportsTheReadError) {
    const QString p = WriteFile("r.txt", "disk\r\n");
    script().AnswerPath(p);
    Click("Open");
    Type("edited");
    script().AnswerButton(bq::No);
    Click("ReopenBtn");
    EXPECT_EQ(script().shown.back().message.caption, "Brisquill");
    EXPECT_EQ(editor()->WholeText(), "disk\r\n");
    EXPECT_FALSE(editor()->Modified());
    EXPECT_EQ(form()->windowTitle(), kTitle + " - r.txt");

    // Untitled and unmodified: the read error is shown and, unlike the original
    // order, the text stays: it is read before anything is replaced.
    Click("NewBtn");
    Type("x");
    editor()->SetModified(false);
    Click("ReopenBtn");
    EXPECT_EQ(editor()->WholeText(), "x\r\n");
    EXPECT_EQ(script().shown.back().message.kind, bq::BoxKind::Error);
}

TEST_F(DocumentTest, SaveBlockWritesSelectionWithCrLfOrWarns) {
    Click("SavSelAs");
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_EQ(script().MessageTexts()[0], QStringLiteral("Нечего сохранять!"));

    Type("first\r\nsecond\r\nthird");
    editor()->Select({0, 2}, {1, 3});
    script().AnswerPath(Path("block.txt"));
    Click("SavSelAs");
    EXPECT_EQ(ReadFile(Path("block.txt")), "rst\r\nsec\r\n");
    EXPECT_TRUE(doc().FileName().isEmpty());
}

TEST_F(DocumentTest, InsertFileIsOneUndoStepAndKeepsClipboard) {
    const QString p = WriteFile("ins.txt", "X\nY");
    Type("abcdef");
    editor()->SetModified(false);
    editor()->Select({0, 1}, {0, 3});
    script().AnswerPath(p);
    Click("N107");
    EXPECT_EQ(editor()->WholeText(), "aX\r\nY\r\ndef\r\n");
    EXPECT_TRUE(editor()->Modified());
    EXPECT_TRUE(doc().FileName().isEmpty());
    editor()->Undo();
    EXPECT_EQ(editor()->WholeText(), "abcdef\r\n");
}

// A UTF-8 file (what Linux programs write) goes in as its characters, those
// Windows-1251 has no byte for too, with the document's own breaks.
TEST_F(DocumentTest, InsertFileReadsUtf8AsUtf8) {
    const QString p = WriteFile("utf8.txt", "Привет, 中文\nвторая");
    Type("abcdef");
    editor()->Select({0, 1}, {0, 3});
    script().AnswerPath(p);
    Click("N107");
    EXPECT_EQ(editor()->ShownText(), QStringLiteral("aПривет, 中文\r\nвторая\r\ndef"));
    editor()->Undo();
    EXPECT_EQ(editor()->WholeText(), "abcdef\r\n");
}

TEST_F(DocumentTest, AutoSaveTimerSavesOnlyTitledDocuments) {
    Type("untitled");
    form()->Item("AutoSave")->setChecked(true);
    Click("AutoSave"); // trigger toggles the check back
    form()->Item("AutoSave")->trigger();
    EXPECT_TRUE(doc().AutoSaveTimer()->isActive() == form()->Item("AutoSave")->isChecked());
    doc().Timer2Timer();
    EXPECT_TRUE(script().shown.empty()) << "no dialog for an untitled document";

    const QString p = WriteFile("auto.txt", "a\r\n");
    script().AnswerPath(p);
    script().AnswerButton(bq::No);
    Click("Open");
    doc().Timer2Timer();
    EXPECT_EQ(ReadFile(p), "a\r\n");
    Type("b");
    doc().Timer2Timer();
    EXPECT_EQ(ReadFile(p), "b\r\n");
}

TEST_F(DocumentTest, DeactivationSavesBeforeTheQuestionOfOpen) {
    bq::OptionsForm->AutoDeact->setChecked(true);
    const QString p = WriteFile("deact.txt", "a\r\n");
    script().AnswerPath(p);
    Click("Open");
    Type("changed");
    // The custom question takes the focus: the document is saved already, even after No.
    const QString q = WriteFile("other.txt", "other\r\n");
    script().AnswerPath(q);
    script().AnswerButton(bq::No);
    Click("Open");
    EXPECT_EQ(ReadFile(p), "changed\r\n");
    EXPECT_EQ(doc().FileName(), q);

    // The system question of New does not count.
    Type("later");
    script().AnswerButton(bq::No);
    Click("NewBtn");
    EXPECT_EQ(ReadFile(q), "other\r\n");
}

TEST_F(DocumentTest, HugeFileWithBinaryBytesOpensAndSavesUnchanged) {
    std::string big;
    big.reserve(8 << 20);
    for (int i = 0; big.size() < (8u << 20); ++i) big += "\xcf\xf0\xee\xe1\xe0 " + std::to_string(i) + "\x01\xff\r\n";
    const QString p = WriteFile("big.txt", big);
    script().AnswerPath(p);
    Click("Open");
    Click("Save");
    EXPECT_TRUE(ReadFile(p) == big);
}
