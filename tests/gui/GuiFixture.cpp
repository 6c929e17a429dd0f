/*
 * Runs each window test against the real program windows, but with temporary folders and scripted
 * dialogs in place of the user's. SetUp points the environment, the program folder and the dialogs
 * at the test's own before Start creates the windows, and TearDown destroys the windows before it
 * takes the dialogs away. Tests then act through menu items, the editor and files in the temporary
 * folder.
 */
#include "GuiFixture.h"

#include "app/CommandLineFile.h"
#include "core/codec/Cp1251.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace bqtest {

void GuiTest::SetUp() {
    ASSERT_TRUE(home_.isValid());
    ASSERT_TRUE(config_.isValid());
    oldConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", (config_.path() + QStringLiteral("/state")).toLocal8Bit());
    bq::SetProgramFolder(home_.path());
    auto d = std::make_unique<bq::ScriptedDialogs>();
    // Taken before the move empties `d`; the pointer is for use only until TearDown replaces the
    // dialogs.
    dialogs_ = d.get();
    bq::SetDialogs(std::move(d));
    Start();
}

void GuiTest::TearDown() {
    Stop();
    bq::SetDialogs(nullptr);
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so each is put back as it was.
    if (oldConfigHome_.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", oldConfigHome_);
}

void GuiTest::Start(const QStringList& arguments, const std::function<void(bq::CommandHost&)>& subscribe) {
    bq::CreateWindows(arguments, subscribe);
    bq::MainForm->show();
    bq::MainForm->RichEdit1->setFocus();
    QApplication::processEvents();
    // A file named on the command line is read once the window shows.
    (void)QTest::qWaitFor([] { return !bq::CommandLineFilePending(); }, 10000);
}

void GuiTest::Stop() {
    if (bq::MainForm) bq::DestroyWindows();
}

void GuiTest::Click(const char* itemName) {
    QAction* a = bq::MainForm->Item(QString::fromLatin1(itemName));
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_NE(a, nullptr) << itemName;
    a->trigger();
}

QString GuiTest::WriteFile(const QString& name, const std::string& bytes) const {
    const QString p = name.startsWith('/') ? name : home_.filePath(name);
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return p;
}

std::string GuiTest::ReadFile(const QString& path) const {
    QFile f(path);
    // Tells a missing file from an empty one.
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

void GuiTest::Type(const std::string& text) {
    editor()->SelectAll();
    editor()->ReplaceSelection(text);
}

void GuiTest::RestartWithPlugins(const QStringList& files) {
    std::string ini = "[PLUGINS]\r\nCount=" + std::to_string(files.size()) + "\r\n";
    // Keys count from 1: two files give Count=2, Plugin1File and Plugin2File.
    for (int i = 0; i < files.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        ini += "Plugin" + n + "File=" + files[i].toStdString() + "\r\nPlugin" + n + "Name=x\r\n";
    }
    QDir(Home()).mkpath(QStringLiteral("conf"));
    WriteFile(QStringLiteral("conf/Plugins.ini"), ini);
    Stop();
    Start();
}

} // namespace bqtest
