// Compressed documents through their menu items: the save window, opening a
// ".zup" file, and one named on the command line.
#include "GuiFixture.h"

#include "app/CommandHost.h"
#include "zup/SaveZupForm.h"
#include "support/PackedZeros.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <zlib.h>

using namespace bqtest;
using bq::SaveZupForm;
using bq::ShownDialog;

namespace {

// The caption of the window while its document has no file name. Tests compare it whole after
// opening a compressed file, which must not leave a name behind.
const QString kUntitled = QStringLiteral("Brisquill QV 1.35");
// This is the whole message when the folder or the name is empty; a failed write adds a line break
// and more text after it. It is compared literally, so the spelling here has to match the
// program's.
const QString kCannotCreate = QStringLiteral("Brisquill QV can not create zup arhive!");

// compressBound gives the largest size the packed data can take, so compress2 has room for any
// input. The call then sets size to the real length, and the resize cuts off the unused zero
// bytes, which would otherwise end up in the test files. Level 0 stores the text as it is, 9 packs
// it tightest.
std::string Compress(const std::string& text, int level) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                        static_cast<uLong>(text.size()), level),
              Z_OK);
    out.resize(size);
    return out;
}

// The buffer is 16 bytes larger than the expected text, so a result that is slightly too long
// still unpacks and shows up as a difference. For the 26 bytes of kRussian it holds 42. A longer,
// damaged or cut stream makes uncompress fail, and the marker returned then differs from kRussian.
std::string Uncompress(const std::string& packed, std::size_t expected) {
    std::string out(expected + 16, '\0');
    // On entry this is the room in the buffer, on return the number of bytes unpacked.
    uLongf size = out.size();
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK)
        return "<not a zlib stream>";
    out.resize(size);
    return out;
}

// "Привет, мир" and a line of Latin text, in Windows-1251.
const std::string kRussian = "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0\r\nsecond line\r\n";

class ZupCommandsTest : public GuiTest {
protected:
    // Opens the save window through its menu item and fills it in, but leaves it open: the caller
    // presses BitBtn1 to save or BitBtn2 to cancel. The level is a position in the list, 0 to 3,
    // not a zlib level. A failed ASSERT here ends this helper only, and the calling test goes on.
    void FillSaveWindow(const QString& folder, const QString& name, int level) {
        Click("zup1");
        ASSERT_TRUE(SaveZupForm->isVisible());
        SaveZupForm->SaveDir->setText(folder);
        SaveZupForm->FileNameEdit->setText(name);
        SaveZupForm->LevelEdit->setCurrentIndex(level);
    }
};

} // namespace

// Saving in compressed form is an export: the open document must keep its name, caption and
// modified flag. So the test opens own.txt, changes it, saves it four times, once per level, and
// checks the document at the end.
TEST_F(ZupCommandsTest, SaveWindowWritesEachLevelAndLeavesTheDocumentAlone) {
    EXPECT_EQ(SaveZupForm->windowTitle(), "Сохранение в сжатый формат");
    EXPECT_EQ(SaveZupForm->LevelEdit->count(), 4);
    EXPECT_EQ(SaveZupForm->LevelEdit->currentText(), "Нормальное сжатие (норма)");
    EXPECT_TRUE(SaveZupForm->SaveDir->text().isEmpty());
    EXPECT_TRUE(SaveZupForm->FileNameEdit->text().isEmpty());

    const QString own = WriteFile("own.txt", "own\r\n");
    script().AnswerPath(own);
    Click("Open");
    Type(kRussian.substr(0, kRussian.size() - 2)); // the editor hands lines over with CR LF after each
    // Taken after the typing, so it is the caption of the changed document that has to survive the
    // four saves.
    const QString caption = form()->windowTitle();

    // The second header byte carries zlib's level bits: fastest, default, best.
    const struct {
        int position;
        const char* name;
        // The level is in the top two bits: 0x01 gives 0, 0x9c gives 2 and 0xda gives 3. Positions
        // 0 and 1 share a value, so this byte does not tell them apart.
        unsigned char flagByte;
    } levels[] = {{0, "stored.txt", 0x01}, {1, "fast", 0x01}, {2, "normal.a.b", 0x9c}, {3, "super.zup", 0xda}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.name);
        FillSaveWindow(Home(), l.name, l.position);
        SaveZupForm->BitBtn1->click();
        EXPECT_FALSE(SaveZupForm->isVisible());
        QString base = QString::fromLatin1(l.name);
        // The last extension is replaced by ".zup", not added to: "normal.a.b" is saved as
        // "normal.a.zup" and "super.zup" keeps its name. A name without a dot, such as "fast",
        // just gets the extension.
        if (base.contains('.')) base = base.left(base.lastIndexOf('.'));
        const std::string packed = ReadFile(Path(base + ".zup"));
        // Two header bytes and a four-byte checksum are the least a zlib stream has around its
        // data. The ASSERT also guards the two reads by index that follow.
        ASSERT_GE(packed.size(), 6u);
        EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);
        EXPECT_EQ(static_cast<unsigned char>(packed[1]), l.flagByte);
        EXPECT_EQ(Uncompress(packed, kRussian.size()), kRussian);
        if (l.position == 0) {
            // One stored block turns the 26 bytes of text into 37: 2 for the header, 5 for the
            // block's own header, 26 of text and 4 for the checksum.
            EXPECT_GT(packed.size(), kRussian.size()) << "stored blocks carry the text as it is";
        }
    }
    // Equal byte for byte, so the file is a plain zlib stream at the default level with nothing
    // put before or after it.
    EXPECT_EQ(ReadFile(Path("normal.a.zup")), Compress(kRussian, Z_DEFAULT_COMPRESSION));
    EXPECT_EQ(doc().FileName(), own);
    EXPECT_EQ(form()->windowTitle(), caption);
    EXPECT_TRUE(editor()->Modified());
    EXPECT_TRUE(script().MessageTexts().isEmpty());

    // The boxes keep their contents for the next use; Cancel only closes.
    Click("zup1");
    // These are the values of the last round of the loop. The name box still holds what was typed,
    // not a name worked out for the file.
    EXPECT_EQ(SaveZupForm->FileNameEdit->text(), "super.zup");
    EXPECT_EQ(SaveZupForm->SaveDir->text(), Home());
    EXPECT_EQ(SaveZupForm->LevelEdit->currentIndex(), 3);
    SaveZupForm->BitBtn2->click();
    EXPECT_FALSE(SaveZupForm->isVisible());
}

// The editor ends its lines with CR LF, so "one\ntwo", 7 bytes as typed, comes back from the file
// as 10 bytes. The empty document must come back as empty text, without a line break being added.
TEST_F(ZupCommandsTest, EmptyDocumentRoundTripsAndLfLinesComeBackWithCrLf) {
    for (const std::string& typed : {std::string(), std::string("one\ntwo")}) {
        SCOPED_TRACE(typed);
        Click("NewBtn");
        if (!typed.empty()) Type(typed);
        FillSaveWindow(Home(), "doc", 1);
        SaveZupForm->BitBtn1->click();
        script().AnswerPath(Path("doc.zup"));
        // Saving to ".zup" leaves the typed text modified, so opening asks about it and needs an
        // answer. The empty document is not modified and raises no question; an answer queued for
        // it would be left over for a later dialog.
        if (editor()->Modified()) script().AnswerButton(bq::No);
        Click("N97");
        EXPECT_EQ(editor()->WholeText(), typed.empty() ? "" : "one\r\ntwo\r\n");
    }
}

TEST_F(ZupCommandsTest, SaveRefusesAnEmptyFolderOrNameAndReportsAFailedWrite) {
    Type("text");
    const struct {
        // The name ".txt" is not empty, but cutting it at its last dot leaves nothing to name the
        // file with, so it is refused like an empty one.
        QString folder, name;
    } refused[] = {{QString(), "named"}, {Home(), QString()}, {Home(), ".txt"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.folder.toStdString() + " | " + r.name.toStdString());
        // Cleared in each round so that the message list and shown[0] belong to this round alone.
        script().shown.clear();
        FillSaveWindow(r.folder, r.name, 2);
        SaveZupForm->BitBtn1->click();
        ASSERT_EQ(script().MessageTexts(), QStringList{kCannotCreate});
        EXPECT_EQ(script().shown[0].message.kind, bq::BoxKind::Error);
        EXPECT_TRUE(SaveZupForm->isVisible()) << "kept open so the missing box can be filled in";
    }
    // Hidden files are listed too, because a file written with an empty base name would be called
    // ".zup" and a plain listing would miss it.
    EXPECT_EQ(QDir(Home()).entryList({"*.zup"}, QDir::Files | QDir::Hidden), QStringList{}) << "nothing written";

    script().shown.clear();
    // Both boxes are filled in, so the check for empty ones passes and it is the write itself that
    // fails, the folder being absent.
    FillSaveWindow(Path("no/such/folder"), "doc", 2);
    SaveZupForm->BitBtn1->click();
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].startsWith(kCannotCreate + "\n"));
    SaveZupForm->BitBtn2->click();
}

// The button and Ctrl+Ins in the folder box both lead to the folder picker. The first use accepts
// a path and the second is cancelled, which shows that the box changes only on acceptance.
TEST_F(ZupCommandsTest, FolderPickerFromTheButtonAndCtrlIns) {
    Click("zup1");
    script().AnswerPath(Path("picked"));
    SaveZupForm->SaveDirButton->click();
    EXPECT_EQ(SaveZupForm->SaveDir->text(), Path("picked"));
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(script().shown[0].type, ShownDialog::Folder);
    EXPECT_EQ(script().shown[0].caption, "Select directory");

    script().AnswerCancel();
    QTest::keyClick(SaveZupForm->SaveDir, Qt::Key_Insert, Qt::ControlModifier);
    // The second entry proves that the key did open a picker; the unchanged text alone would also
    // fit a key that does nothing.
    EXPECT_EQ(script().shown.size(), 2u);
    EXPECT_EQ(SaveZupForm->SaveDir->text(), Path("picked")) << "a cancelled picker changes nothing";
    SaveZupForm->BitBtn2->click();
}

// own.txt is opened first so that there is a file name to forget. If it were kept, Save would
// write the unpacked text over own.txt instead of asking for a name.
TEST_F(ZupCommandsTest, OpenMakesTheDocumentUntitledAndSaveGoesToSaveAs) {
    const QString own = WriteFile("own.txt", "own\r\n");
    script().AnswerPath(own);
    Click("Open");
    // NUL bytes follow the document reader's rule: a NUL ends a line.
    const QString packed = WriteFile("packed.zup", Compress(kRussian + std::string("a\0b\r\n", 5), 9));
    script().AnswerPath(packed);
    Click("N97");
    // Entry 0 is the dialog of Open and entry 1 that of the compressed file. No question stands
    // between them, because own.txt was not changed.
    ASSERT_EQ(script().shown.size(), 2u);
    EXPECT_EQ(script().shown[1].file.filter, "Zup file (*.zup)|*.zup|All files (*.*)|*.*");
    // The five packed bytes "a", NUL, "b", CR, LF come back as six: the NUL has become a CR LF of
    // its own. The length 5 given above is what keeps the NUL and the bytes after it in the
    // string.
    EXPECT_EQ(editor()->WholeText(), kRussian + "a\r\nb\r\n");
    EXPECT_TRUE(doc().FileName().isEmpty());
    EXPECT_EQ(form()->windowTitle(), kUntitled);
    EXPECT_FALSE(editor()->Modified());

    // Answers the Save As dialog that the next click is expected to raise.
    script().AnswerCancel();
    Click("Save");
    ASSERT_EQ(script().shown.size(), 3u);
    EXPECT_EQ(script().shown[2].type, ShownDialog::Save) << "never written over own.txt";
    EXPECT_EQ(ReadFile(own), "own\r\n");
}

// The script's answers are queued in the order the dialogs come: first the file to open, then the
// answer about the unsaved text, then, after Yes, the name to save under. Cancelling at either
// later step must leave the text as it was.
TEST_F(ZupCommandsTest, ModifiedDocumentIsAskedAboutFirst) {
    const QString packed = WriteFile("packed.zup", Compress("packed\r\n", 6));
    Type("unsaved edits");

    script().AnswerPath(packed);
    script().AnswerButton(bq::Cancel);
    Click("N97");
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].contains("сохранить изменения"));
    EXPECT_EQ(editor()->WholeText(), "unsaved edits\r\n");
    EXPECT_TRUE(editor()->Modified());

    // Yes runs Save; an untitled text goes to Save As, and cancelling that keeps the text.
    script().AnswerPath(packed);
    script().AnswerButton(bq::Yes);
    script().AnswerCancel();
    Click("N97");
    EXPECT_EQ(editor()->WholeText(), "unsaved edits\r\n");

    script().AnswerPath(packed);
    script().AnswerButton(bq::Yes);
    // With a name given, Yes saves the old text first and only then is the compressed file loaded,
    // so both results can be checked.
    script().AnswerPath(Path("kept.txt"));
    Click("N97");
    EXPECT_EQ(ReadFile(Path("kept.txt")), "unsaved edits\r\n");
    EXPECT_EQ(editor()->WholeText(), "packed\r\n");

    Type("more edits");
    script().AnswerPath(packed);
    script().AnswerButton(bq::No);
    Click("N97");
    EXPECT_EQ(editor()->WholeText(), "packed\r\n");
    EXPECT_FALSE(editor()->Modified());
    // An empty queue shows that every answer was used, so no expected dialog was skipped.
    EXPECT_TRUE(script().QueueEmpty());
}

// Each bad file is opened over the same modified text, typed once before the loop. Every case
// therefore also relies on the ones before it having left that text and its modified flag alone.
TEST_F(ZupCommandsTest, FilesThatCannotBeOpenedLeaveTheEditorAlone) {
    std::string gzip, raw;
    {
        // The same text as a gzip member and as a bare deflate stream.
        for (int bits : {31, -15}) {
            // The braces zero the structure, and null allocator fields tell zlib to use its own.
            z_stream zs{};
            // The window bits choose the wrapper: 31 is 15 plus 16, which asks for a gzip header,
            // and the negative -15 asks for no header at all.
            ASSERT_EQ(deflateInit2(&zs, 6, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY), Z_OK);
            std::string out(256, '\0');
            const std::string in = "text\r\n";
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
            zs.avail_in = static_cast<uInt>(in.size());
            zs.next_out = reinterpret_cast<Bytef*>(out.data());
            zs.avail_out = static_cast<uInt>(out.size());
            // 256 bytes are ample for six bytes of text, so one call with Z_FINISH completes the
            // stream.
            ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
            out.resize(zs.total_out);
            deflateEnd(&zs);
            (bits > 0 ? gzip : raw) = out;
        }
    }
    std::string badChecksum = Compress("text\r\n", 6);
    // The last byte belongs to the checksum. Flipping one bit of it leaves the header and the
    // packed data readable, so the damage comes to light only at the end of unpacking.
    badChecksum.back() ^= 1;
    // A file that is no compressed document is refused before the question about
    // the unsaved text; a damaged stream is found while unpacking, after it.
    const struct {
        const char* name;
        std::string bytes;
        bool asks;
        const char* reason; // the second line, in the window's language
    } cases[] = {{"gzip.zup", gzip, false, "Файл не является сжатым документом."},
                 {"raw.zup", raw, false, "Файл не является сжатым документом."},
                 {"plain.zup", "plain text", false, "Файл не является сжатым документом."},
                 {"empty.zup", "", false, "Файл пуст: в нём нет сжатых данных."},
                 {"checksum.zup", badChecksum, true, "Сжатые данные повреждены."}};
    Type("kept");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script().shown.clear();
        const QString p = WriteFile(c.name, c.bytes);
        script().AnswerPath(p);
        // Queued only where the question comes; in the other cases the answer would stay in the
        // queue and reach a later dialog.
        if (c.asks) script().AnswerButton(bq::No);
        Click("N97");
        // Two messages are the question and the error, one is the error alone.
        ASSERT_EQ(script().MessageTexts().size(), c.asks ? 2 : 1);
        EXPECT_EQ(script().MessageTexts().back(),
                  "Brisquill QV can not open \"" + p + "\"!\n" + QString::fromUtf8(c.reason));
        EXPECT_EQ(script().shown.back().message.kind, bq::BoxKind::Error);
        EXPECT_EQ(editor()->WholeText(), "kept\r\n");
        EXPECT_TRUE(editor()->Modified());
    }
    script().shown.clear();
    // This file was never written. It too must be refused with a single message, without the
    // question.
    script().AnswerPath(Path("missing.zup"));
    Click("N97");
    EXPECT_EQ(script().MessageTexts().size(), 1);
    EXPECT_EQ(editor()->WholeText(), "kept\r\n");
}

// The text is 228,890 bytes long and half of the packed file is kept. The test does not fix how
// much comes back, only that it is more than 1000 bytes, less than everything, and starts like the
// original.
TEST_F(ZupCommandsTest, TruncatedFileOpensWhatWasRecoveredAndSaysSo) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\r\n";
    const std::string packed = Compress(text, 0); // stored blocks: a cut keeps a readable prefix
    const QString p = WriteFile("cut.zup", packed.substr(0, packed.size() / 2));
    script().AnswerPath(p);
    Click("N97");
    const std::string shown = editor()->WholeText();
    EXPECT_GT(shown.size(), 1000u);
    EXPECT_LT(shown.size(), text.size());
    EXPECT_EQ(text.compare(0, 1000, shown, 0, 1000), 0);
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].contains("неполон"));
    EXPECT_EQ(script().shown.back().message.kind, bq::BoxKind::Warning);
}

TEST_F(ZupCommandsTest, CommandLineZupIsUnpackedBeforeAnythingElse) {
    const QString packed = WriteFile("start.zup", Compress(kRussian, 1));
    QStringList opened;
    auto recent = [&](bq::CommandHost& host) {
        // The list is captured by reference, so it has to outlive the program runs that report to
        // it.
        QObject::connect(&host.Doc(), &bq::Document::Opened, [&](const QString& path) { opened << path; });
    };
    // The fixture already runs the program without arguments, so it has to be stopped before it
    // can start with a file.
    Stop();
    Start({packed}, recent);
    EXPECT_EQ(editor()->WholeText(), kRussian);
    EXPECT_TRUE(doc().FileName().isEmpty());
    EXPECT_EQ(form()->windowTitle(), kUntitled);
    EXPECT_FALSE(editor()->Modified());
    EXPECT_TRUE(opened.isEmpty()) << "not a text document: no recent-files entry";

    // Capitals are not the extension: the file is opened as text.
    const QString upper = WriteFile("START.ZUP", "as text\r\n");
    Stop();
    // Unlike start.zup, this file gives the document its name, as any text file does.
    Start({upper}, recent);
    EXPECT_EQ(editor()->WholeText(), "as text\r\n");
    EXPECT_EQ(doc().FileName(), upper);

    const QString damaged = WriteFile("damaged.zup", "not zlib at all");
    Stop();
    // Drops the dialogs of the earlier runs, so the count below covers this start alone.
    script().shown.clear();
    Start({damaged});
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].startsWith("Brisquill QV can not open \"" + damaged + "\"!"));
    EXPECT_EQ(editor()->WholeText(), "");
}

// A gigabyte of zero bytes in a file of under a megabyte: each NUL would be a line.
// The question about the unsaved text comes before any unpacking; after "Нет" the
// file is refused for its lines (early, not after gigabytes) and the text, its
// modified state and so its recovery copy are all still there.
TEST_F(ZupCommandsTest, GigabyteOfZerosIsRefusedAfterTheQuestionAndTheTextStays) {
    // At one line per NUL this would be a thousand million lines, about thirty times the limit of
    // 33554432.
    const QString zeros = WriteFile("zeros.zup", PackedZeros(1000000000));
    Type("unsaved edits");
    script().AnswerPath(zeros);
    script().AnswerButton(bq::No);
    Click("N97");
    // The file dialog, the question, (the progress window of a large text), the error.
    ASSERT_GE(script().shown.size(), 3u);
    EXPECT_EQ(script().shown[1].type, ShownDialog::Message);
    EXPECT_TRUE(script().shown[1].message.text.contains("сохранить изменения")) << "asked first";
    // A reference into the list of dialogs, so it must not be used after the clear further down.
    const ShownDialog& error = script().shown.back();
    EXPECT_EQ(error.type, ShownDialog::Message);
    EXPECT_EQ(error.message.kind, bq::BoxKind::Error);
    EXPECT_EQ(error.message.text,
              QStringLiteral("Brisquill QV can not open \"%1\"!\nВ распакованном тексте больше 33554432 строк: "
                             "столько строк редактор не вместит.")
                  .arg(zeros));
    EXPECT_EQ(editor()->WholeText(), "unsaved edits\r\n");
    EXPECT_TRUE(editor()->Modified()) << "the recovery copy is kept while the text is modified";
    EXPECT_TRUE(script().QueueEmpty());

    // From the command line too: refused, and the program starts empty.
    Stop();
    script().shown.clear();
    Start({zeros});
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].contains("33554432"));
    EXPECT_EQ(editor()->WholeText(), "");
}

// A large compressed document unpacks with the progress window of large files;
// "Отмена" leaves the text that was there, modified flag and all, and says nothing.
TEST_F(ZupCommandsTest, LargeFileShowsProgressAndCancelKeepsTheText) {
    std::string text;
    // 20u << 20 is 20,971,520 bytes, so the loop stops at the first line that reaches 20 MiB.
    for (int i = 0; text.size() < (20u << 20); ++i) text += "line " + std::to_string(i) + " of the big one\r\n";
    const QString big = WriteFile("big.zup", Compress(text, 1));
    Type("unsaved edits");
    script().AnswerPath(big);
    script().AnswerButton(bq::No);
    script().cancelProgressAtStep = 3;
    Click("N97");
    // The file dialog, the question and the progress window; a message after the cancel would be a
    // fourth.
    ASSERT_EQ(script().shown.size(), 3u);
    EXPECT_EQ(script().shown[2].type, ShownDialog::Progress);
    EXPECT_EQ(script().shown[2].prompt, QStringLiteral("Открытие файла..."));
    EXPECT_EQ(editor()->WholeText(), "unsaved edits\r\n");
    EXPECT_TRUE(editor()->Modified());

    script().shown.clear();
    // Zero lets the progress run through.
    script().cancelProgressAtStep = 0;
    script().AnswerPath(big);
    script().AnswerButton(bq::No);
    Click("N97");
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of 20 MB.
    EXPECT_TRUE(editor()->WholeText() == text);
    EXPECT_FALSE(editor()->Modified());
    EXPECT_EQ(form()->windowTitle(), kUntitled);
    EXPECT_GE(script().progressSteps.back(), 3);
}
