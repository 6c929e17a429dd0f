// The recovery copy as the running editor keeps it: after every kind of edit the
// files on disk give back exactly the text the pane holds, without waiting for
// a pause in typing; and a copy is offered only when its editor has ended.
#include "GuiFixture.h"

#include "app/Recovery.h"
#include "app/TextEditor.h"
#include "core/formats/FileIO.h"
#include "core/formats/RecoveryFormat.h"
#include "platform/FileNames.h"
#include "settings/OptionsForm.h"
#include "support/Cp1251Text.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using bqtest::W;

class RecoveryJournalTest : public bqtest::GuiTest {
protected:
    QDir Folder() const { return QDir(bq::RecoveryKeeper::Folder()); }
    QStringList Files(const QString& pattern) const { return Folder().entryList({pattern}, QDir::Files); }

    // The text the copy on disk holds now, once any base under way is in place
    // (a base is written between events; the journal follows every edit at once).
    std::optional<bq::EditorText> OnDisk() {
        for (int i = 0; i < 250 && (Files("*.copy.part").size() || Files("*.copy").isEmpty()); ++i) QTest::qWait(20);
        QTest::qWait(0);
        const QStringList bases = Files("recovery-*.copy");
        if (bases.size() != 1) return std::nullopt;
        std::string base, journal;
        bq::ReadFileBytes(bq::LocalFileName(Folder().filePath(bases[0])), base);
        const std::optional<std::uint64_t> generation = bq::recovery::BaseGeneration(base);
        if (!generation) return std::nullopt;
        QString name = bases[0];
        name.replace(QStringLiteral(".copy"), QStringLiteral(".%1.journal").arg(*generation));
        bq::ReadFileBytes(bq::LocalFileName(Folder().filePath(name)), journal);
        return bq::recovery::Restore(std::move(base), journal);
    }
    // The generation of the base on disk now (a new base is a new generation).
    std::optional<std::uint64_t> BaseGeneration() {
        OnDisk();
        const QStringList bases = Files("recovery-*.copy");
        if (bases.size() != 1) return std::nullopt;
        std::string base;
        bq::ReadFileBytes(bq::LocalFileName(Folder().filePath(bases[0])), base);
        return bq::recovery::BaseGeneration(base);
    }
    std::string PaneText() const { return std::string(editor()->StoredBytes(0, editor()->StoredLength())); }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(editor(), Qt::Key(key), mods); }
    // Typed key by key, whatever the characters (QTest's own typing takes Latin-1 only).
    void Keys(const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor(), &release);
        }
    }
};

TEST_F(RecoveryJournalTest, TheCopyOnDiskIsThePanesTextAfterEveryKindOfEdit) {
    struct Case {
        const char* what;
        std::string file; // opened first (Windows-1251, or UTF-8 with automatic detection)
        bool utf8;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"typing", "first\r\nsecond\r\n", false,
         [this] {
             Key(Qt::Key_End);
             Keys(QStringLiteral("abc"));
             Key(Qt::Key_Return);
             Keys(QStringLiteral("новая строка"));
         }},
        {"deletions", "first\r\nsecond\r\nthird\r\n", false,
         [this] {
             Keys(QStringLiteral("xy"));
             Key(Qt::Key_Backspace);
             Key(Qt::Key_Delete);
             editor()->Select({0, 2}, {2, 1});
             Key(Qt::Key_Delete);
         }},
        {"undo and redo", "first\r\n", false,
         [this] {
             Keys(QStringLiteral("one "));
             editor()->SelectAll();
             Keys(QStringLiteral("two"));
             editor()->Undo();
             editor()->Undo();
             editor()->Redo();
         }},
        {"whole-text commands", "b\r\na\r\n", false,
         [this] {
             Keys(QStringLiteral("c"));
             editor()->ReplaceWholeText(W("undoable whole text\r\nстрока\r\n"));
             Keys(QStringLiteral("1"));
             Click("Base641"); // a whole-text write the edit notices do not follow
             Keys(QStringLiteral("2"));
             editor()->PutLine(0, "line put in place");
             Keys(QStringLiteral("3"));
         }},
        {"a document with CR line breaks", "one\rtwo\rthree\r", false,
         [this] {
             Key(Qt::Key_Down);
             Key(Qt::Key_Return);
             Keys(QStringLiteral("inserted"));
             Key(Qt::Key_Backspace);
         }},
        {"characters outside Windows-1251", "日本 😀 a\n", true,
         [this] {
             Key(Qt::Key_End);
             editor()->TypeText(QStringLiteral("中文 🙂"));
             Key(Qt::Key_Right);
             Key(Qt::Key_Backspace);
             Keys(QStringLiteral("é"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bq::OptionsForm->AutoCode->setChecked(c.utf8);
        script().AnswerPath(WriteFile("doc.txt", c.file));
        Click("Open");
        c.edit();
        ASSERT_TRUE(editor()->Modified());
        const std::optional<bq::EditorText> disk = OnDisk();
        ASSERT_TRUE(disk);
        EXPECT_EQ(disk->utf8, PaneText());
        EXPECT_EQ(disk->style, editor()->DocumentLineBreak());
        EXPECT_EQ(disk->noLines, editor()->NoLines());
        // Saved: the copy goes.
        Click("Save");
        EXPECT_TRUE(Files("recovery-*.copy").isEmpty());
        EXPECT_TRUE(Files("recovery-*.journal").isEmpty());
    }
}

// Keys typed into the split view's second pane reach the document pane edit by
// edit; the copy follows them in its journal, as it follows typing in the
// document pane, without writing the whole text again.
TEST_F(RecoveryJournalTest, TypingInTheSecondViewGoesToTheJournal) {
    script().AnswerPath(WriteFile("doc.txt", W("первая\r\nвторая\r\n")));
    Click("Open");
    Click("SplitBtn");
    Keys(QStringLiteral("x"));
    const std::optional<std::uint64_t> before = BaseGeneration();
    ASSERT_TRUE(before);
    bq::TextEditor* second = form()->CompText;
    second->PutCaret({1, 3});
    for (const QString& c : {QStringLiteral("ё"), QStringLiteral("z")}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, c);
        QApplication::sendEvent(second, &press);
    }
    QTest::keyClick(second, Qt::Key_Backspace);
    QTest::keyClick(second, Qt::Key_Delete);
    const std::optional<bq::EditorText> disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->utf8, PaneText());
    EXPECT_EQ(disk->utf8, "xпервая\r\nвтоёая");
    EXPECT_EQ(BaseGeneration(), before) << "no new base for keys typed below";
}

TEST_F(RecoveryJournalTest, ARestartTakesTheTextBackThroughTheJournal) {
    const QString p = WriteFile("notes.txt", "saved\r\n");
    script().AnswerPath(p);
    Click("Open");
    Keys(QStringLiteral("typed "));
    ASSERT_TRUE(OnDisk());
    // Typing after the base is in place goes only to the journal.
    Keys(QStringLiteral("then more"));
    QTest::qWait(0);
    const std::string pane = PaneText();
    bq::DestroyWindows(); // as a killed process goes: nothing closes
    script().shown.clear();
    script().AnswerButton(bq::Yes);
    Start();
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(PaneText(), pane);
    EXPECT_EQ(doc().FileName(), p);
    EXPECT_TRUE(editor()->Modified());
}

TEST_F(RecoveryJournalTest, AHalfWrittenBaseIsNotOffered) {
    Folder().mkpath(QStringLiteral("."));
    // Left by an editor killed while writing its first base: no whole copy.
    const std::string part = "half a base";
    bq::WriteFileAtomic(bq::LocalFileName(Folder().filePath(QStringLiteral("recovery-1-1-1.copy.part"))), part);
    bq::WriteFileAtomic(bq::LocalFileName(Folder().filePath(QStringLiteral("recovery-1-1-1.lock"))), "");
    bq::DestroyWindows();
    script().shown.clear();
    Start();
    EXPECT_TRUE(script().shown.empty());
    EXPECT_TRUE(Files("recovery-1-1-1.*").isEmpty()) << "what is left of it is cleared away";
}

// Another process may hold the id the killed editor had (after a restart of the
// computer ids begin low again): the copy is still offered. An editor that
// still runs keeps its copy to itself.
TEST_F(RecoveryJournalTest, ACopyIsOfferedOnlyWhenItsEditorHasEnded) {
    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(sleeper.waitForStarted());
    Type("draft");
    ASSERT_TRUE(OnDisk());
    bq::DestroyWindows();
    // The copy's files as if written by an editor whose id the sleeper now has.
    const QString id = QStringLiteral("%1-1-1").arg(sleeper.processId());
    for (const QString& name : Files("recovery-*")) {
        const QString renamed = QStringLiteral("recovery-") + id + name.mid(name.indexOf('.', 9));
        ASSERT_TRUE(Folder().rename(name, renamed));
    }
    const std::string lock = bq::LocalFileName(Folder().filePath(QStringLiteral("recovery-%1.lock").arg(id)));

    // Its editor still runs (here: something holds its lock).
    const int held = ::open(lock.c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    script().shown.clear();
    Start();
    EXPECT_TRUE(script().shown.empty()) << "a running editor's copy is not offered";
    EXPECT_FALSE(Files(QStringLiteral("recovery-%1.copy").arg(id)).isEmpty());
    ::close(held);

    // It has ended; the sleeper still has the id.
    bq::DestroyWindows();
    script().AnswerButton(bq::Yes);
    Start();
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(editor()->WholeText(), "draft\r\n");
    sleeper.kill();
    sleeper.waitForFinished();
}

} // namespace
