// The build installed into a temporary prefix: every file in its place, a desktop
// entry and metainfo that the desktop's own validators accept, and an installed
// editor that keeps its files in the user's data folder.
#include "GuiFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <iostream>
#include <optional>

namespace {

const QString kAppId = QStringLiteral(BRISQUILL_APP_ID);

QString Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Installs once for all tests of this file.
class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = new QTemporaryDir;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(BRISQUILL_CMAKE),
                {"--install", QStringLiteral(BRISQUILL_BUILD_DIR), "--prefix", prefix_->path()});
        p.waitForFinished(120000);
        installLog_ = new QString(QString::fromLocal8Bit(p.readAll()));
        installed_ = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    static void TearDownTestSuite() {
        delete prefix_;
        delete installLog_;
    }
    void SetUp() override { ASSERT_TRUE(installed_) << installLog_->toStdString(); }
    static QString Prefix(const QString& relative) { return prefix_->filePath(relative); }

    // Runs a validator on a file; empty when it is not installed (the test says so).
    static std::optional<QString> Validate(const QString& program, const QStringList& args) {
        const QString exe = QStandardPaths::findExecutable(program);
        if (exe.isEmpty()) return std::nullopt;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(exe, args);
        p.waitForFinished(60000);
        const QString out = QString::fromLocal8Bit(p.readAll());
        return p.exitCode() == 0 ? QString() : QStringLiteral("exit %1: %2").arg(p.exitCode()).arg(out);
    }

    static inline QTemporaryDir* prefix_ = nullptr;
    static inline QString* installLog_ = nullptr;
    static inline bool installed_ = false;
};

TEST_F(InstallTest, EveryFileLandsInItsPlace) {
    QStringList expected = {"bin/brisquill",
                            "bin/brisquill-tool",
                            "libexec/brisquill/brisquill-plugin-runner",
                            "lib/brisquill/Plugins/SortLines.so",
                            "share/applications/" + kAppId + ".desktop",
                            "share/metainfo/" + kAppId + ".metainfo.xml",
                            "share/icons/hicolor/scalable/apps/brisquill.svg",
                            "include/brisquill/brisquill_plugin.h"};
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/brisquill.png").arg(size);
    // Every shipped data file, the help pages among them.
    const QDir data(QStringLiteral(BRISQUILL_SOURCE_DIR "/data"));
    QDirIterator it(data.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        expected << "share/brisquill/" + data.relativeFilePath(it.next());
    ASSERT_TRUE(expected.contains("share/brisquill/help/index.html"));
    ASSERT_TRUE(expected.contains("share/brisquill/conf/Plugins.ini"));
    for (const QString& file : expected)
        EXPECT_TRUE(QFileInfo(Prefix(file)).isFile()) << file.toStdString();
    for (const char* exe : {"bin/brisquill", "bin/brisquill-tool", "libexec/brisquill/brisquill-plugin-runner"})
        EXPECT_TRUE(QFileInfo(Prefix(exe)).isExecutable()) << exe;

    // The shared string allocator goes to the library folder, whatever its name here.
    QStringList libraries;
    QDirIterator libs(prefix_->path(), {"libbrisquillmm.so*"}, QDir::Files, QDirIterator::Subdirectories);
    while (libs.hasNext())
        libraries << QDir(prefix_->path()).relativeFilePath(libs.next());
    ASSERT_EQ(libraries.size(), 1) << libraries.join(' ').toStdString();
    EXPECT_TRUE(libraries[0].startsWith("lib")) << libraries[0].toStdString();
    // Nothing lands next to the executables but executables.
    EXPECT_EQ(QDir(Prefix("bin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
}

TEST_F(InstallTest, DesktopEntryAndMetainfoValidate) {
    const QString desktop = Prefix("share/applications/" + kAppId + ".desktop");
    const QString metainfo = Prefix("share/metainfo/" + kAppId + ".metainfo.xml");
    const auto entryCheck = Validate("desktop-file-validate", {desktop});
    const auto metaCheck = Validate("appstreamcli", {"validate", "--no-net", metainfo});
    if (!entryCheck)
        std::cout << "[  NOTE    ] desktop-file-validate is not installed; entry not validated\n";
    else
        EXPECT_EQ(entryCheck->toStdString(), "");
    if (!metaCheck)
        std::cout << "[  NOTE    ] appstreamcli is not installed; metainfo not validated\n";
    else
        EXPECT_EQ(metaCheck->toStdString(), "");

    // The entry and the metainfo name the same program, icon and types.
    const QString entry = Read(desktop);
    const QString meta = Read(metainfo);
    EXPECT_TRUE(entry.contains("\nIcon=brisquill\n"));
    EXPECT_TRUE(entry.contains("\nTryExec=brisquill\n"));
    EXPECT_TRUE(meta.contains("<id>" + kAppId + "</id>"));
    EXPECT_TRUE(meta.contains("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"));
    const QRegularExpression mimeLine("\nMimeType=([^\n]*)\n");
    const QStringList entryTypes = mimeLine.match(entry).captured(1).split(';', Qt::SkipEmptyParts);
    QStringList metaTypes;
    auto m = QRegularExpression("<mediatype>([^<]*)</mediatype>").globalMatch(meta);
    while (m.hasNext())
        metaTypes << m.next().captured(1);
    EXPECT_TRUE(entryTypes.contains("text/plain"));
    EXPECT_TRUE(entryTypes.contains("text/html"));
    EXPECT_EQ(entryTypes, metaTypes);
}

// The installed editor, started by a user with an empty data folder, fills its
// program folder there, writes its settings there, and nothing next to itself.
TEST_F(InstallTest, AnInstalledEditorKeepsItsFilesInTheUserDataFolder) {
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    const QString dataHome = user.filePath("data"), folder = dataHome + "/brisquill";
    QDir().mkpath(dataHome);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", user.path());
    env.insert("XDG_DATA_HOME", dataHome);
    env.insert("XDG_CONFIG_HOME", user.filePath("config"));
    env.insert("XDG_STATE_HOME", user.filePath("state"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("BRISQUILL_HOME");
    QProcess editor;
    editor.setProcessEnvironment(env);
    editor.setWorkingDirectory(user.path());
    editor.start(Prefix("bin/brisquill"), {});
    ASSERT_TRUE(editor.waitForStarted(20000));
    // The seed is done before any window is created.
    for (int i = 0; i < 200 && !QFileInfo::exists(folder + "/.seeded-version"); ++i)
        QThread::msleep(50);
    QThread::msleep(500); // let the windows come up
    ::kill(static_cast<pid_t>(editor.processId()), SIGTERM);
    ASSERT_TRUE(editor.waitForFinished(20000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit) << editor.readAllStandardError().toStdString();

    EXPECT_EQ(Read(folder + "/conf/Plugins.ini"), Read(Prefix("share/brisquill/conf/Plugins.ini")));
    EXPECT_TRUE(QFileInfo(folder + "/Plugins/SortLines.so").isFile());
    EXPECT_TRUE(QFileInfo(folder + "/origin.lst").isFile());
    EXPECT_FALSE(QFileInfo::exists(folder + "/help"));
    // What the program wrote on the way out went to its folder too.
    EXPECT_TRUE(QFileInfo(folder + "/Autocorrect.lst").isFile())
        << QDir(folder)
               .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
               .join(' ')
               .toStdString();
    EXPECT_EQ(QDir(Prefix("bin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_EQ(QDir(user.path()).entryList(QDir::Files).size(), 0);
}

} // namespace
