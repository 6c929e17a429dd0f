// The plugins menu and the programs menu, with the example plugins built by the
// project run through the real plugin host, and a script that records its
// arguments standing in for an external program.
#include "GuiFixture.h"

#include "settings/ConfigFiles.h"
#include "support/Cp1251Text.h"
#include "settings/OptionsForm.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QThread>
#include <QTreeWidget>

namespace {

const QString kPlugins = QStringLiteral(BRISQUILL_TEST_PLUGINS);

QString PluginPath(const char* name) { return kPlugins + '/' + QString::fromLatin1(name) + QStringLiteral(".so"); }

class ExtensionsTest : public bqtest::GuiTest {
protected:
    // Registers the libraries in conf/Plugins.ini and starts the program again, so
    // the menu is built as at a real start.
    void RestartWithPlugins(const QStringList& files) {
        std::string ini = "[PLUGINS]\r\nCount=" + std::to_string(files.size()) + "\r\n";
        for (int i = 0; i < files.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            ini += "Plugin" + n + "File=" + files[i].toStdString() + "\r\nPlugin" + n + "Name=x\r\n";
        }
        QDir(Home()).mkpath(QStringLiteral("conf"));
        WriteFile(QStringLiteral("conf/Plugins.ini"), ini);
        Stop();
        Start();
    }
    QStringList MenuTexts(const char* menu) const {
        QStringList texts;
        for (QAction* a : form()->Menu(QString::fromLatin1(menu))->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }
    QAction* MenuItem(const char* menu, const QString& text) const {
        for (QAction* a : form()->Menu(QString::fromLatin1(menu))->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
};

TEST_F(ExtensionsTest, PluginsMenuHoldsOnlyTheLibrariesThatArePlugins) {
    RestartWithPlugins({PluginPath("EditLineExample"), PluginPath("NotAPlugin"), Path("gone.so")});
    EXPECT_EQ(MenuTexts("PluginsMnu"), (QStringList{"&Настроить", "-", "EditLine example"}));

    RestartWithPlugins({});
    EXPECT_EQ(MenuTexts("PluginsMnu"), QStringList{"&Настроить"}) << "no separator without plugins";
}

TEST_F(ExtensionsTest, AClickRunsThePluginOnTheDocument) {
    RestartWithPlugins({PluginPath("EditLineExample"), PluginPath("ParseExExample")});
    Type("ab|c\r\n-x\r\nd");
    editor()->SetModified(false);
    MenuItem("PluginsMnu", QStringLiteral("EditLine example"))->trigger();
    // A result with a break becomes two lines; a line the plugin leaves without a result empties.
    EXPECT_EQ(editor()->WholeText(), "AB\r\nC\r\n\r\nD\r\n");
    EXPECT_TRUE(editor()->Modified());
    EXPECT_TRUE(script().shown.empty());
}

TEST_F(ExtensionsTest, ACrashingPluginLeavesTheTextAndSaysSo) {
    RestartWithPlugins({PluginPath("CrashExample")});
    Type("one\r\nboom\r\nthree");
    MenuItem("PluginsMnu", QStringLiteral("Crash example"))->trigger();
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(script().shown[0].message.icon, bq::BoxIcon::Error);
    // Lines done before the crash keep their change; the rest are as they were.
    EXPECT_EQ(editor()->WholeText(), "ONE\r\nboom\r\nthree\r\n");
}

TEST_F(ExtensionsTest, PluginPageAddsOnlyPluginsAndAboutNeedsARow) {
    bq::OptionsForm->ShowOnPage(bq::TOptionsForm::PluginsPage);
    script().AnswerPath(PluginPath("NotAPlugin"));
    bq::OptionsForm->AddPluginBtnClick();
    EXPECT_EQ(script().MessageTexts().back(), QStringLiteral("Этот файл не является плагином Brisquill QV!"));
    script().AnswerPath(PluginPath("AboutExample"));
    bq::OptionsForm->AddPluginBtnClick();
    ASSERT_EQ(bq::OptionsForm->PluginRows().size(), 1u);
    EXPECT_EQ(bq::OptionsForm->PluginRows()[0].name, QStringLiteral("About example"));

    bq::OptionsForm->Plugins->clearSelection();
    bq::OptionsForm->AboutPluginBtnClick();
    EXPECT_EQ(script().MessageTexts().back(), QStringLiteral("Не выбран плагин!"));
    bq::OptionsForm->hide();
}

TEST_F(ExtensionsTest, ProgramsGetTheSelectionAsLiteralArguments) {
    const QString log = Path("args.log");
    const QString recorder = WriteFile(QStringLiteral("record.sh"),
                                     "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                         log.toStdString() + "\"\n");
    QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(Home()).mkpath(QStringLiteral("conf"));
    WriteFile(QStringLiteral("conf/Programs.ini"),
              "[PROGRAMS]\r\nCount=1\r\nProgram1File=" + recorder.toStdString() + "\r\nProgram1Name=" + bqtest::W("Запись") + "\r\n");
    Stop();
    Start();
    EXPECT_EQ(MenuTexts("ProgsMnu"), (QStringList{"Настроить", "-", "Запись"}));

    const struct {
        const char* selection;
        std::string arguments;
    } cases[] = {
        {"hello world", "hello\nworld\n"},
        {"a; rm -rf ~", "a;\nrm\n-rf\n~\n"},
        {"\"two words\" $(touch x)", "two words\n$(touch\nx)\n"},
    };
    for (const auto& c : cases) {
        QFile::remove(log);
        Type(c.selection);
        editor()->SelectAll();
        MenuItem("ProgsMnu", QStringLiteral("Запись"))->trigger();
        for (int i = 0; i < 200 && !QFile::exists(log); ++i) QThread::msleep(10);
        QThread::msleep(50);
        EXPECT_EQ(ReadFile(log), c.arguments) << c.selection;
    }
    EXPECT_FALSE(QFile::exists(Path("x")));
}

TEST_F(ExtensionsTest, AProgramThatCannotStartIsReported) {
    QDir(Home()).mkpath(QStringLiteral("conf"));
    WriteFile(QStringLiteral("conf/Programs.ini"),
              "[PROGRAMS]\r\nCount=1\r\nProgram1File=" + Path("missing").toStdString() + "\r\nProgram1Name=" + bqtest::W("Нет") + "\r\n");
    Stop();
    Start();
    MenuItem("ProgsMnu", QStringLiteral("Нет"))->trigger();
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_TRUE(script().MessageTexts()[0].startsWith(QStringLiteral("Не удалось запустить программу")));
}

} // namespace
