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
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kPlugins = QStringLiteral(BRISQUILL_TEST_PLUGINS);

QString PluginPath(const char* name) { return kPlugins + '/' + QString::fromLatin1(name) + QStringLiteral(".so"); }

class ExtensionsTest : public bqtest::GuiTest {
protected:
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

// The shipped "Сортировать строки" (whole text) and a line plugin that fails half
// way: each run is one step that Ctrl+Z takes back, the failed one with the lines it
// had already changed (they keep their change until then).
TEST_F(ExtensionsTest, APluginRunIsOneUndoStep) {
    RestartWithPlugins({QStringLiteral(BRISQUILL_BUILD_DIR "/bin/Plugins/SortLines.so"), PluginPath("CrashExample")});
    Type("pear\r\napple\r\nfig");
    const std::string list = editor()->WholeText();
    QAction* sort = MenuItem("PluginsMnu", QStringLiteral("Сортировать строки"));
    ASSERT_NE(sort, nullptr);
    sort->trigger();
    EXPECT_EQ(editor()->WholeText(), "apple\r\nfig\r\npear\r\n");
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor()->WholeText(), list);
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor()->WholeText(), "apple\r\nfig\r\npear\r\n");

    Type("one\r\ntwo\r\nboom\r\nfour");
    MenuItem("PluginsMnu", QStringLiteral("Crash example"))->trigger();
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(editor()->WholeText(), "ONE\r\nTWO\r\nboom\r\nfour\r\n");
    editor()->Undo();
    EXPECT_EQ(editor()->WholeText(), "one\r\ntwo\r\nboom\r\nfour\r\n");
}

// While a plugin works on the text, what the user types does not reach the text: the
// line plugin writes each result into the line it was given; and a second click does
// not start a second run inside the first.
TEST_F(ExtensionsTest, InputWhileAPluginRunsIsHeldBack) {
    RestartWithPlugins({PluginPath("EditLineExample")});
    qputenv("BRQV_TEST_DELAY_MS", "150");
    Type("one\r\ntwo\r\nthree");
    editor()->PutCaret({0, 0});
    QAction* item = MenuItem("PluginsMnu", QStringLiteral("EditLine example"));
    const QString log = Path(QStringLiteral("calls.log"));
    qputenv("BRQV_TEST_LOG", log.toLocal8Bit());
    // Enter at the start of the first line and a letter, as typed while it works.
    QTimer::singleShot(100, [&] {
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::keyClick(editor(), Qt::Key_X);
    });
    // A second click on the item while the first run waits.
    QTimer::singleShot(200, [&] { item->trigger(); });
    item->trigger();
    qunsetenv("BRQV_TEST_DELAY_MS");
    qunsetenv("BRQV_TEST_LOG");
    EXPECT_EQ(editor()->WholeText(), "ONE\r\nTWO\r\nTHREE\r\n");
    EXPECT_EQ(QString::fromStdString(ReadFile(log)).count(QStringLiteral("EditLine ")), 3) << "one run only";
    EXPECT_TRUE(script().shown.empty());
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

// The shipped "Сортировать строки" answers its own "О плагине...": its About prints
// the text, the editor shows it; a plugin whose About prints nothing shows no box.
TEST_F(ExtensionsTest, AboutShowsWhatThePluginPrints) {
    // Registered as the shipped list does: relative to the program folder.
    QDir(Home()).mkpath(QStringLiteral("Plugins"));
    QDir(Home()).mkpath(QStringLiteral("conf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRISQUILL_BUILD_DIR "/bin/Plugins/SortLines.so"), Path("Plugins/SortLines.so")));
    WriteFile(QStringLiteral("conf/Plugins.ini"), "[PLUGINS]\r\nCount=1\r\nPlugin1File=Plugins/SortLines.so\r\n"
                                                  "Plugin1Name=Sort\r\n");
    Stop();
    Start();
    bq::OptionsForm->ShowOnPage(bq::TOptionsForm::PluginsPage);
    script().AnswerPath(PluginPath("AboutExample"));
    bq::OptionsForm->AddPluginBtnClick();
    ASSERT_EQ(bq::OptionsForm->PluginRows().size(), 2u);
    script().shown.clear();

    bq::OptionsForm->Plugins->setCurrentItem(bq::OptionsForm->Plugins->topLevelItem(0));
    bq::OptionsForm->AboutPluginBtnClick();
    ASSERT_EQ(script().shown.size(), 1u);
    const bq::MessageRequest& box = script().shown[0].message;
    EXPECT_EQ(box.caption, QStringLiteral("О плагине"));
    EXPECT_EQ(box.icon, bq::BoxIcon::Information);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Сортировать строки\n\nСортирует строки"))) << box.text.toStdString();
    EXPECT_FALSE(box.text.contains(QStringLiteral("проседуры")));

    script().shown.clear();
    bq::OptionsForm->Plugins->setCurrentItem(bq::OptionsForm->Plugins->topLevelItem(1));
    bq::OptionsForm->AboutPluginBtnClick();
    EXPECT_TRUE(script().MessageTexts().isEmpty()) << script().MessageTexts().join('|').toStdString();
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
