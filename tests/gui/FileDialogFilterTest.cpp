// The file dialogs' filters as the program writes them, turned into the name
// filters a Linux dialog takes: "*.*" must show names without a dot; and the real
// dialog offers the files whose names are not UTF-8.
#include "platform/Dialogs.h"
#include "platform/FileNames.h"

#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(FileDialogFilterTest, AllFilesShowsNamesWithoutADot) {
    struct Case {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Все файлы|*.*", {QStringLiteral("Все файлы (*)")}},
        {"Text|*.txt;*.htm|All files (*.*)|*.*", {"Text (*.txt *.htm)", "All files (*)"}},
        {"All Text Files|*.txt;*.!!!;*.me", {"All Text Files (*.txt *.!!! *.me)"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bq::ParseFilter(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

// Qt's own file dialog leaves out names that are not UTF-8; the real dialog lists
// them under its filter, and picking one gives the file's real bytes back.
TEST(FileDialogFilterTest, TheRealDialogListsAndPicksWindows1251Names) {
    QTemporaryDir home;
    const std::string folder = bq::LocalFileName(home.path());
    for (const char* name : {"\xcf\xf0\xe8\xe2\xe5\xf2.txt", "\xcf\xf0.dat", "plain.txt"}) {
        const int fd = ::open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
    }
    const QString lossy = QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD.txt");
    const std::unique_ptr<bq::Dialogs> real = bq::MakeQtDialogs();
    QStringList listed;
    int looks = 0;
    std::function<void()> look = [&] {
        QFileDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
        auto* view = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
        listed.clear();
        if (view)
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
        // Qt fills its model in the background: look again until its own file is there.
        if (view && listed.contains(QStringLiteral("plain.txt"))) {
            const int row = int(listed.indexOf(lossy));
            if (row >= 0) {
                view->setCurrentIndex(view->model()->index(row, 0, view->rootIndex()));
                QTest::keyClick(view, Qt::Key_Return); // as the user picks it
                if (dialog->isVisible()) dialog->reject();
                return;
            }
        }
        if (++looks < 100) QTimer::singleShot(50, look);
        else if (dialog) dialog->reject();
    };
    QTimer::singleShot(50, look);
    QString path;
    ASSERT_TRUE(real->OpenFileName({QString(), QStringLiteral("Plain text files (*.txt)|*.txt|All files (*.*)|*.*"),
                                    QString(), home.path(), QString()},
                                   path))
        << listed.join('|').toStdString();
    EXPECT_EQ(bq::LocalFileName(path), folder + "/\xcf\xf0\xe8\xe2\xe5\xf2.txt");
    EXPECT_FALSE(listed.contains(QStringLiteral("\uFFFD\uFFFD.dat"))) << "the filter holds for them too";
}
