// Where the program keeps its files: next to the executable in a build folder, in
// the user's data folder when installed, filled from the installed data without
// overwriting what the user has.
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void Put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray Get(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        // A build folder: the executable's folder holds conf/ and the other data.
        build_ = tmp_.filePath("build/bin");
        Put(build_ + "/conf/Plugins.ini", "[PLUGINS]\n");
        // An installed program: nothing but executables in bin, the data in share.
        bin_ = tmp_.filePath("usr/bin");
        QDir().mkpath(bin_);
        installed_ = tmp_.filePath("usr/share/brisquill");
        Put(installed_ + "/conf/Plugins.ini", "[PLUGINS]\nCount=1\n");
        Put(installed_ + "/Templates/Note.tpl", "shipped note\n");
        Put(installed_ + "/origin.lst", "shipped list\n");
        Put(installed_ + "/help/index.html", "<html></html>\n");
        dataHome_ = tmp_.filePath("home/.local/share");
    }
    QTemporaryDir tmp_;
    QString build_, bin_, installed_, dataHome_;
};

TEST_F(ProgramFolderTest, ChoosesByOptionVariableBuildFolderOrUserData) {
    const QString user = dataHome_ + "/brisquill";
    const QString home = tmp_.filePath("chosen");
    const QString missing = tmp_.filePath("opt/share/brisquill");
    const struct {
        const char* what;
        QString option, variable, executable, installed;
        QString folder, seedFrom;
    } cases[] = {
        {"--home wins over everything", home, tmp_.filePath("other"), build_, installed_, home, {}},
        {"then BRISQUILL_HOME", {}, home, build_, installed_, home, {}},
        {"a build folder keeps its files", {}, {}, build_, installed_, build_, {}},
        {"installed: the user's data folder, seeded", {}, {}, bin_, installed_, user, installed_},
        {"installed data missing: nothing to seed", {}, {}, bin_, missing, user, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bq::ProgramFolderChoice choice =
            bq::ChooseProgramFolder(c.option, c.variable, c.executable, c.installed, dataHome_);
        EXPECT_EQ(choice.folder.toStdString(), c.folder.toStdString());
        EXPECT_EQ(choice.seedFrom.toStdString(), c.seedFrom.toStdString());
    }
}

TEST_F(ProgramFolderTest, AReadOnlyFolderWithDataSeedsTheUserFolderFromIt) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root: every folder is writable";
    ASSERT_TRUE(QFile::setPermissions(build_, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bq::ProgramFolderChoice choice = bq::ChooseProgramFolder({}, {}, build_, installed_, dataHome_);
    QFile::setPermissions(build_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(choice.folder, dataHome_ + "/brisquill");
    EXPECT_EQ(choice.seedFrom, build_);
}

TEST_F(ProgramFolderTest, SeedingCopiesWhatIsMissingAndNeverOverwrites) {
    const QString user = dataHome_ + "/brisquill";
    Put(user + "/origin.lst", "my own list\n");
    QFile::setPermissions(installed_ + "/Templates/Note.tpl",
                          QFileDevice::ReadOwner | QFileDevice::ReadOther);

    ASSERT_TRUE(bq::SeedProgramFolder(installed_, user));
    EXPECT_EQ(Get(user + "/origin.lst"), "my own list\n");
    EXPECT_EQ(Get(user + "/conf/Plugins.ini"), "[PLUGINS]\nCount=1\n");
    EXPECT_EQ(Get(user + "/Templates/Note.tpl"), "shipped note\n");
    // The copy of a read-only shipped file is the user's to edit.
    EXPECT_TRUE(QFileInfo(user + "/Templates/Note.tpl").permission(QFileDevice::WriteOwner));
    // The help is read where it was installed, never copied.
    EXPECT_FALSE(QFileInfo::exists(user + "/help"));

    // Once seeded, a file the user removed stays removed (until another version).
    QFile::remove(user + "/Templates/Note.tpl");
    ASSERT_TRUE(bq::SeedProgramFolder(installed_, user));
    EXPECT_FALSE(QFileInfo::exists(user + "/Templates/Note.tpl"));
    Put(user + "/.seeded-version", "0.1\n");
    ASSERT_TRUE(bq::SeedProgramFolder(installed_, user));
    EXPECT_EQ(Get(user + "/Templates/Note.tpl"), "shipped note\n");
    EXPECT_EQ(Get(user + "/origin.lst"), "my own list\n");
}

TEST_F(ProgramFolderTest, AFailedSeedIsRetriedAtTheNextStart) {
    const QString user = dataHome_ + "/brisquill";
    // A file where a folder should be: conf/Plugins.ini cannot be created.
    Put(user + "/conf", "not a folder");
    EXPECT_FALSE(bq::SeedProgramFolder(installed_, user));
    EXPECT_EQ(Get(user + "/origin.lst"), "shipped list\n"); // the rest still arrives
    EXPECT_FALSE(QFileInfo::exists(user + "/.seeded-version"));
    QFile::remove(user + "/conf");
    EXPECT_TRUE(bq::SeedProgramFolder(installed_, user));
    EXPECT_EQ(Get(user + "/conf/Plugins.ini"), "[PLUGINS]\nCount=1\n");
}

} // namespace
