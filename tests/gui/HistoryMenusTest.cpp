// The recent-files and favorites submenus on real list files in the temporary
// program folder: the orders after opens, reopens and the favorites editor, paths
// that differ only in case, hand-edited files, and entries whose file has gone.
#include "GuiFixture.h"

#include "history/FavoriteForm.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace bqtest;
using bq::FavoriteForm;

// The tests work through menu items and scripted dialogs, then compare the submenu captions, the
// rows of the editor window and the list files. These can differ: a menu runs newest first, the
// editor in the order of adding, and a list file may hold more than its menu shows.
class HistoryMenusTest : public GuiTest {
protected:
    // The submenu's entries after its fixed items and the separator, as captions.
    QStringList Entries(const char* menu, int kept) const {
        // With just the fixed items in the menu the loop does not run: the result is empty and no
        // separator is expected.
        QStringList out;
        const QList<QAction*> items = form()->Menu(menu)->actions();
        for (int i = kept; i < items.size(); ++i) {
            if (i == kept)
                EXPECT_TRUE(items[i]->isSeparator()) << "a separator follows the fixed items";
            else
                out << items[i]->text();
        }
        return out;
    }
    // The number is how many fixed items come first: one in the recent list, two in the favorites.
    QStringList Recent() const { return Entries("LastMnu", 1); }
    QStringList Favorites() const { return Entries("FavoriteMnu", 2); }
    // Index 0 is the first file, which is action 2 in the recent list. Past the end value() gives
    // a null pointer, so the entry must exist before it is triggered.
    QAction* Entry(const char* menu, int kept, int index) const {
        return form()->Menu(menu)->actions().value(kept + 1 + index);
    }
    // The name goes into the contents, so a test can tell from the editor's text which file was
    // loaded.
    QString NewFile(const QString& name) { return WriteFile(name, "text of " + name.toStdString() + "\r\n"); }
    void Open(const QString& path) {
        script().AnswerPath(path);
        Click("Open");
    }
    std::string List(const char* name) const { return ReadFile(Path(name)); }
    QStringList EditorLines() const {
        QStringList out;
        for (int i = 0; i < FavoriteForm->FavList->count(); ++i)
            out << FavoriteForm->FavList->item(i)->text();
        return out;
    }
};

TEST_F(HistoryMenusTest, OpensGoOnTopAndTheListKeepsTheLastTen) {
    QStringList paths;
    for (int i = 1; i <= 11; ++i)
        paths << NewFile(QStringLiteral("f%1.txt").arg(i));
    for (const QString& p : paths)
        Open(p);

    QStringList expected;
    // Eleven files are one more than the list holds. paths counts from zero, so this runs from
    // f11.txt at index 10 down to f2.txt at index 1, without f1.txt.
    for (int i = 10; i >= 1; --i)
        expected << paths[i];
    EXPECT_EQ(Recent(), expected);
    const std::string file = List("History.lst");
    EXPECT_NE(file.find("Count=10"), std::string::npos) << file;
    EXPECT_NE(file.find("File1=" + paths[10].toStdString()), std::string::npos);
    EXPECT_EQ(file.find(paths[0].toStdString() + "\r\n"), std::string::npos)
        << "the first open has dropped out";

    // The same file again moves to the top and is listed once.
    Open(paths[4]);
    // paths[4] is f5.txt; the order becomes f5, f11, f10, f9, f8, f7, f6, f4, f3, f2, still ten
    // entries.
    expected.removeAll(paths[4]);
    expected.prepend(paths[4]);
    EXPECT_EQ(Recent(), expected);

    // Clicking an entry opens it, and it goes to the top.
    Entry("LastMnu", 1, 5)->trigger();
    // Position 5 is f7.txt; expected is not updated after the click, so it still names the file by
    // its old place.
    EXPECT_EQ(doc().FileName(), expected[5]);
    EXPECT_EQ(Recent().first(), expected[5]);

    Click("ClearMnu");
    EXPECT_TRUE(Recent().isEmpty());
    EXPECT_EQ(form()->Menu("LastMnu")->actions().size(), 1) << "only \"Очистить\" is left";
    EXPECT_EQ(List("History.lst").find("[History]"), std::string::npos);
    // Neither the click on an entry nor clearing the list may bring up a dialog.
    EXPECT_TRUE(script().shown.size() == 12) << "eleven open dialogs and one more, nothing else";
}

TEST_F(HistoryMenusTest, NamesDifferingInCaseOrHoldingAmpersandAreTheirOwnEntries) {
    // Both spellings must exist side by side, so this needs a file system that tells upper from
    // lower case.
    const QString lower = NewFile("notes.txt"), upper = NewFile("NOTES.txt"), amp = NewFile("R&D.txt");
    Open(lower);
    Open(upper);
    Open(amp);
    Open(lower);
    // Qt reads a single & in a caption as the mark of a shortcut letter, so the menu text doubles
    // it. The path behind the entry keeps the single one, as the click below shows.
    EXPECT_EQ(Recent(), (QStringList{lower, QString(amp).replace("&", "&&"), upper}));
    Entry("LastMnu", 1, 1)->trigger();
    EXPECT_EQ(doc().FileName(), amp);
    EXPECT_EQ(editor()->WholeText(), "text of R&D.txt\r\n");
}

TEST_F(HistoryMenusTest, TheCommandLineFileIsListedWithItsFullPath) {
    const QString path = NewFile("start.txt");
    Stop();
    const QString oldDir = QDir::currentPath();
    // The argument is a bare name, to be resolved against the current folder. That folder belongs
    // to the whole process, so it is put back afterwards for the later tests.
    QDir::setCurrent(Home());
    Start({"start.txt"});
    QDir::setCurrent(oldDir);
    EXPECT_EQ(Recent(), QStringList{path});
}

TEST_F(HistoryMenusTest, AHandEditedListShowsItsFirstTenAndAMissingFileStaysListed) {
    std::string list = "[History]\r\nCount=12\r\n";
    QStringList paths;
    for (int i = 1; i <= 12; ++i) {
        paths << Path(QStringLiteral("h%1.txt").arg(i));
        if (i != 3) NewFile(QStringLiteral("h%1.txt").arg(i)); // h3.txt is gone
        list += "File" + std::to_string(i) + "=" + paths.last().toStdString() + "\r\n";
    }
    // The list is put in place while the editor still runs, so the checks after the restart also
    // cover that closing leaves the edited file alone.
    WriteFile("History.lst", list);
    Stop();
    Start();
    EXPECT_EQ(Recent(), paths.mid(0, 10));

    Entry("LastMnu", 1, 2)->trigger();
    // This has to end the test on failure, since back() below needs at least one dialog.
    ASSERT_EQ(
        script().MessageTexts(),
        QStringList{QStringLiteral("Произошла ошибка при чтении! Возможно вы указали неверное имя файла!")});
    EXPECT_EQ(script().shown.back().message.kind, bq::BoxKind::Warning);
    EXPECT_EQ(Recent(), paths.mid(0, 10)) << "the entry keeps its place";
    EXPECT_EQ(List("History.lst"), list) << "the file is not rewritten";
    EXPECT_TRUE(doc().FileName().isEmpty());
}

TEST_F(HistoryMenusTest, AddingFavoritesPutsThemOnTopAndWarnsAboutRepeats) {
    const QString a = NewFile("a.txt"), b = NewFile("b.txt"), bUpper = NewFile("B.TXT");
    script().AnswerPath(a);
    Click("N92");
    script().AnswerPath(b);
    Click("N92");
    script().AnswerPath(bUpper);
    Click("N92");
    EXPECT_EQ(Favorites(), (QStringList{bUpper, b, a}));
    EXPECT_TRUE(script().MessageTexts().isEmpty());
    EXPECT_TRUE(script().shown[0].file.filter.startsWith("All Text Files|*.txt;*.rtf;"));

    script().AnswerPath(a);
    Click("N92");
    EXPECT_EQ(script().MessageTexts(), QStringList{QStringLiteral("Этот файл уже занесен в избранное!")});
    EXPECT_EQ(Favorites(), (QStringList{a, bUpper, b})) << "still moved to the top";

    // A cancelled dialog changes nothing.
    script().AnswerCancel();
    Click("N92");
    EXPECT_EQ(Favorites(), (QStringList{a, bUpper, b}));

    // Clicking an entry opens it.
    Entry("FavoriteMnu", 2, 2)->trigger();
    EXPECT_EQ(doc().FileName(), b);

    // The editor was never open, yet it lists every file added, in the order added.
    Click("N93");
    // The repeated add moved a.txt up in the menu but not here, so the editor's order is no longer
    // the plain reverse of the menu's.
    EXPECT_EQ(EditorLines(), (QStringList{a, b, bUpper}));
}

TEST_F(HistoryMenusTest, TheEditorsOkMakesTheMenuInReverseAndCancelStoresNothing) {
    const QString a = NewFile("A"), b = NewFile("B"), c = NewFile("C"), d = NewFile("D");
    Click("N93");
    ASSERT_TRUE(FavoriteForm->isVisible());
    // The window is not modal, so Click returns while it is open and the test can press its
    // buttons directly.
    EXPECT_FALSE(FavoriteForm->isModal());
    EXPECT_TRUE(FavoriteForm->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(FavoriteForm->windowTitle(), QStringLiteral("Редактор избранного"));
    for (const QString& p : {a, b, c}) {
        script().AnswerPath(p);
        FavoriteForm->AddBtn->click();
    }
    script().AnswerPath(b);
    FavoriteForm->AddBtn->click();
    EXPECT_EQ(script().MessageTexts(), QStringList{QStringLiteral("Этот файл уже занесен в избранное!")});
    EXPECT_EQ(EditorLines(), (QStringList{a, b, c}));
    EXPECT_TRUE(Favorites().isEmpty()) << "nothing reaches the menu before OK";

    FavoriteForm->OkBtn->click();
    EXPECT_FALSE(FavoriteForm->isVisible());
    EXPECT_EQ(Favorites(), (QStringList{c, b, a}));
    const std::string file = List("Favorites.lst");
    // The file keeps the editor's order, so Item0 is A, the entry that comes last in the menu.
    EXPECT_NE(file.find("[TFavoriteForm.FavList_Items.FavList_Items]\r\nCount=3\r\nItem0=" + a.toStdString()),
              std::string::npos)
        << file;

    // Edits left by Cancel are not stored.
    Click("N93");
    FavoriteForm->FavList->setCurrentRow(0);
    FavoriteForm->DeleteBtn->click();
    EXPECT_EQ(EditorLines(), (QStringList{b, c}));
    FavoriteForm->CancelBtn->click();
    EXPECT_EQ(List("Favorites.lst"), file);
    // Opening the window again brings back the stored rows, so the deleted A is there once more.
    Click("N93");
    EXPECT_EQ(EditorLines(), (QStringList{a, b, c}));

    // "Добавить файл" while the editor is open reaches its list, and OK keeps it.
    script().AnswerPath(d);
    Click("N92");
    EXPECT_EQ(EditorLines(), (QStringList{a, b, c, d}));
    FavoriteForm->OkBtn->click();
    EXPECT_EQ(Favorites(), (QStringList{d, c, b, a}));
}

TEST_F(HistoryMenusTest, TheEditorsButtonsMoveTheSelectionNotTheLines) {
    const QString a = NewFile("a"), b = NewFile("b"), c = NewFile("c");
    Click("N93");
    FavoriteForm->EditBtn->click();
    EXPECT_EQ(script().MessageTexts(), QStringList{QStringLiteral("Вы не выбрали файл для редактирования!")});
    for (const QString& p : {a, b}) {
        script().AnswerPath(p);
        FavoriteForm->AddBtn->click();
    }
    // Adding rows selects none of them: three presses take the selection from -1 to 0, then to 1,
    // and then leave it at 1.
    FavoriteForm->DownBtn->click();
    EXPECT_EQ(FavoriteForm->List().Selected(), 0);
    FavoriteForm->DownBtn->click();
    FavoriteForm->DownBtn->click();
    EXPECT_EQ(FavoriteForm->List().Selected(), 1) << "stays on the last line";
    EXPECT_EQ(FavoriteForm->FavList->currentRow(), 1);
    EXPECT_EQ(EditorLines(), (QStringList{a, b}));

    // "Изменить" replaces the selected line, unless the file is listed already.
    script().AnswerPath(c);
    FavoriteForm->EditBtn->click();
    EXPECT_EQ(EditorLines(), (QStringList{a, c}));
    script().AnswerPath(a);
    // The file a is in row 0 already, so row 1 keeps c.
    FavoriteForm->EditBtn->click();
    EXPECT_EQ(EditorLines(), (QStringList{a, c}));
    EXPECT_EQ(script().MessageTexts().last(), QStringLiteral("Этот файл уже занесен в избранное!"));

    // The selection goes from 1 to 0 and then to -1: unlike Down, Up does not stop at the edge.
    FavoriteForm->UpBtn->click();
    FavoriteForm->UpBtn->click();
    EXPECT_EQ(FavoriteForm->List().Selected(), -1) << "up from the first line selects nothing";
    FavoriteForm->DeleteBtn->click();
    EXPECT_EQ(EditorLines(), (QStringList{a, c})) << "nothing selected, nothing deleted";
    FavoriteForm->CancelBtn->click();
}
