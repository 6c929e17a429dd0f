#pragma once
// Shared set-up for the offscreen window tests: a temporary program folder and
// config folder, scripted dialogs, and the program's windows created as at start-up.
#include "main/Application.h"
#include "app/MainForm.h"
#include "app/TextEditor.h"
#include "platform/ScriptedDialogs.h"

#include <QAction>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace bq {
// A caret place as a failing test prints it.
inline void PrintTo(const TextEditor::CaretPlace& p, std::ostream* os) {
    *os << "{line " << p.line << ", column " << p.column << "}";
}
} // namespace bq

namespace bqtest {

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the windows (call again after DestroyWindows for a restart test).
    // `subscribe` is installed as one more module before the command-line file is read.
    void Start(const QStringList& arguments = {}, const std::function<void(bq::CommandHost&)>& subscribe = {});
    void Stop();

    bq::TMainForm* form() const { return bq::MainForm; }
    bq::TextEditor* editor() const { return bq::MainForm->RichEdit1; }
    bq::Document& doc() const { return bq::MainForm->Doc(); }
    bq::ScriptedDialogs& script() { return *dialogs_; }
    // Clicks a menu item exactly as the user would.
    void Click(const char* itemName);

    // Files in the temporary folders.
    QString Path(const QString& name) const { return home_.filePath(name); }
    QString WriteFile(const QString& name, const std::string& bytes) const;
    std::string ReadFile(const QString& path) const;
    QString Home() const { return home_.path(); }

    // Replaces the editor's text as if the user had typed it (Windows-1251 bytes,
    // CR LF between lines); the document becomes modified.
    void Type(const std::string& text);

    // Registers the libraries in conf/Plugins.ini and starts the program again, so
    // the plugins menu is built as at a real start.
    void RestartWithPlugins(const QStringList& files);

private:
    QTemporaryDir home_;
    QTemporaryDir config_;
    bq::ScriptedDialogs* dialogs_ = nullptr;
    QByteArray oldConfigHome_;
};

} // namespace bqtest
