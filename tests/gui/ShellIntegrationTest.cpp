// The "Ассоциации" page: conf/extensions.lst, the desktop entry and default
// applications in a temporary XDG tree, and the file-manager action.
#include "GuiFixture.h"

#include "platform/ProgramFolder.h"
#include "settings/OptionsForm.h"
#include "settings/ShellIntegration.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace bqtest;
using bq::OptionsForm;

namespace {

// The arguments of a desktop entry's Exec value as a launcher reads them: the
// string's escapes first, then the quoting of each argument.
QStringList ExecArguments(const QString& value) {
    QString s;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const QChar n = value[++i];
            s += n == 's' ? QChar(' ') : n == 't' ? QChar('\t') : n;
        } else {
            s += value[i];
        }
    }
    QStringList args;
    QString cur;
    // quoted tells whether a quote is open, any whether an argument has begun. The second is
    // needed because cur alone cannot tell an empty "" argument, which counts, from a run of
    // blanks, which does not.
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (quoted) {
            if (c == '\\' && i + 1 < s.size())
                cur += s[++i];
            else if (c == '"')
                quoted = false;
            else
                cur += c;
        } else if (c == '"') {
            // cur is not cleared here, so quoted and bare parts join: a"b c" is the single
            // argument ab c.
            quoted = any = true;
        } else if (c == ' ') {
            if (any) args << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) args << cur;
    return args;
}

// Finds the key by the line break before it, so a key that is just the tail of another name does
// not match, and one on the first line is not found. Returns a null string for a missing key. In
// "[Desktop Entry]\nExec=x" the break is at 15, and 15 + 4 + 2 = 21 is where x stands.
QString ValueOf(const std::string& file, const std::string& key) {
    const size_t at = file.find("\n" + key + "=");
    if (at == std::string::npos) return {};
    const size_t start = at + key.size() + 2;
    // Without a closing line break find gives npos, and substr cuts the huge count down to the end
    // of the text.
    return QString::fromStdString(file.substr(start, file.find('\n', start) - start));
}

} // namespace

// Runs the program with XDG_DATA_HOME pointing at a temporary folder, so the desktop entry and the
// file-manager action are written there and not to the user's own data. The variable is set before
// the base SetUp and put back after the base TearDown, so that the program sees the same folder
// for its whole run.
class ShellIntegrationTest : public GuiTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(data_.isValid());
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
        GuiTest::SetUp();
        QDir(Home()).mkpath("HTMLTemplate");
        QDir(Home()).mkpath("Macros");
        WriteFile("HTMLTemplate/HTMLTemplate.tpl", "");
        WriteFile("Macros/local.mcf", "");
    }
    void TearDown() override {
        GuiTest::TearDown();
        // qgetenv gives a null array for a variable that was not set and an empty one for an empty
        // value; the two must be put back differently.
        if (oldDataHome_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldDataHome_);
    }
    QString Data(const QString& name) const { return data_.filePath(name); }
    QString Config(const QString& name) const {
        return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + '/' + name;
    }
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < OptionsForm->Extensions->topLevelItemCount(); ++i)
            rows << OptionsForm->Extensions->topLevelItem(i)->text(0);
        return rows;
    }
    QTemporaryDir data_;
    QByteArray oldDataHome_;
};

TEST_F(ShellIntegrationTest, ExtensionListIsCreatedReadWithEmptyLinesAndWrittenByOk) {
    ASSERT_FALSE(QDir(Path("conf")).exists());
    OptionsForm->ShowOnPage(7);
    EXPECT_EQ(ReadFile(Path("conf/extensions.lst")), "") << "created empty, with its folder";
    OptionsForm->CancelBtnClick();

    // Mixed line ends and a last line without one: all four lines must come in as rows, the empty
    // one included.
    WriteFile("conf/extensions.lst", ".txt\r\n\r\n.ini\n.log");
    OptionsForm->ShowOnPage(7);
    EXPECT_EQ(Rows(), (QStringList{".txt", "", ".ini", ".log"}));
    // "Добавить" takes any non-empty text; "Удалить" removes every selected row.
    script().AnswerInput(".md");
    // Answers are queued ahead, one for each click on the add button; the empty one adds no row.
    script().AnswerInput("");
    OptionsForm->AddExtBtnClick();
    OptionsForm->AddExtBtnClick();
    EXPECT_EQ(script().shown[0].caption, "Добавить расширение");
    EXPECT_EQ(script().shown[0].prompt, "Расширение (с точкой!):");
    // With .md added the rows are .txt, empty, .ini, .log, .md, so indexes 1 and 3 are the empty
    // row and .log.
    OptionsForm->Extensions->topLevelItem(1)->setSelected(true);
    OptionsForm->Extensions->topLevelItem(3)->setSelected(true);
    OptionsForm->DelExtBtnClick();
    EXPECT_EQ(Rows(), (QStringList{".txt", ".ini", ".md"}));
    OptionsForm->OkBtnClick();
    EXPECT_EQ(ReadFile(Path("conf/extensions.lst")), ".txt\r\n.ini\r\n.md\r\n");
}

TEST_F(ShellIntegrationTest, AssociateWritesTheEntryAndMakesItTheDefaultForEachType) {
    // A program folder with blanks in its path must survive the command line.
    QTemporaryDir spaced(QDir::tempPath() + "/bq home XXXXXX");
    ASSERT_TRUE(spaced.isValid());
    bq::SetProgramFolder(spaced.path());
    WriteFile(Config("mimeapps.list"), "[Added Associations]\ntext/plain=gedit.desktop;\n");
    for (const char* dir : {"conf", "HTMLTemplate", "Macros"})
        QDir(spaced.path()).mkpath(dir);
    for (const char* file : {"HTMLTemplate/HTMLTemplate.tpl", "Macros/local.mcf"})
        WriteFile(spaced.filePath(file), "");
    QFile f(spaced.filePath("conf/extensions.lst"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(".txt\r\n.html\r\n\r\ntxt\r\n");
    f.close();
    OptionsForm->ShowOnPage(7);
    OptionsForm->AssocBtnClick();

    const std::string entry = ReadFile(Data("applications/brisquill-file.desktop"));
    ASSERT_NE(entry, "<missing>");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
    // Reading the value back as a launcher does proves that the blanks in the folder's path did
    // not split it into several arguments.
    const QStringList args = ExecArguments(ValueOf(entry, "Exec"));
    EXPECT_EQ(args, (QStringList{QCoreApplication::applicationFilePath(), "--home", spaced.path(), "%f"}));
    // Run from the build folder the icon is a file of its own, and one that exists.
    const QString icon = ValueOf(entry, "Icon");
    EXPECT_EQ(icon, spaced.path() + "/DefaultIcon/brisquill.png");
    EXPECT_FALSE(QImage(icon).isNull()) << icon.toStdString();

    const std::string apps = ReadFile(Config("mimeapps.list"));
    EXPECT_NE(apps.find("[Default Applications]\ntext/plain=brisquill-file.desktop;\n"), std::string::npos)
        << apps;
    EXPECT_NE(apps.find("text/html=brisquill-file.desktop;"), std::string::npos) << apps;
    EXPECT_NE(apps.find("[Added Associations]\ntext/plain=brisquill-file.desktop;gedit.desktop;\n"),
              std::string::npos)
        << apps;
    // An extension without its full stop names no type: said once, nothing written for it.
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].endsWith(": txt")) << script().MessageTexts()[0].toStdString();

    // Associating again changes nothing more.
    OptionsForm->AssocBtnClick();
    // Equal to the byte: the second run must not add the entry to either group again.
    EXPECT_EQ(ReadFile(Config("mimeapps.list")), apps);
    // The folder goes away with spaced at the end of the test, so the program must not keep
    // pointing at it.
    bq::SetProgramFolder(Home());
}

TEST_F(ShellIntegrationTest, AnExtensionThatLooksLikeAPathIsRefusedBeforeAnythingIsWritten) {
    for (const char* bad : {"../../.bashrc", ".txt/../../x", "..", "a\\b"}) {
        SCOPED_TRACE(bad);
        OptionsForm->ShowOnPage(7);
        OptionsForm->Extensions->clear();
        // The valid .txt stands first, so a check made row by row while writing would already have
        // left files behind.
        OptionsForm->Extensions->addTopLevelItem(new QTreeWidgetItem(QStringList{".txt"}));
        OptionsForm->Extensions->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(bad)}));
        // Messages of the earlier turns must go, or the count of one would fail from the second
        // turn on.
        script().shown.clear();
        OptionsForm->AssocBtnClick();
        ASSERT_EQ(script().MessageTexts().size(), 1);
        EXPECT_EQ(script().MessageTexts()[0], QStringLiteral("Недопустимое расширение: \"%1\"").arg(bad));
        EXPECT_FALSE(QFileInfo::exists(Data("applications/brisquill-file.desktop")));
        EXPECT_FALSE(QFileInfo::exists(Config("mimeapps.list")));
        OptionsForm->CancelBtnClick();
    }
}

TEST_F(ShellIntegrationTest, ContextMenuEntryFollowsCheckBox3OnOkAndIsReadBackOnShow) {
    OptionsForm->ShowOnPage(7);
    EXPECT_FALSE(OptionsForm->CheckBox3->isChecked());
    // Unchecked with no entry: nothing is left behind.
    OptionsForm->OkBtnClick();
    EXPECT_FALSE(QDir(Data("file-manager")).exists());
    EXPECT_FALSE(QDir(Data("kio")).exists());

    OptionsForm->ShowOnPage(7);
    OptionsForm->CheckBox3->setChecked(true);
    OptionsForm->OkBtnClick();
    const std::string action = ReadFile(bq::ContextActionPath());
    EXPECT_NE(action.find("Name=Открыть в Brisquill QV\n"), std::string::npos);
    EXPECT_NE(action.find("MimeTypes=all/allfiles;\n"), std::string::npos);
    EXPECT_EQ(ExecArguments(ValueOf(action, "Exec")).value(0), QCoreApplication::applicationFilePath());
    EXPECT_EQ(ExecArguments(ValueOf(action, "Exec")).last(), "%f");
    EXPECT_TRUE(QFileInfo(bq::ContextServiceMenuPath()).isExecutable());

    // The check box is read from what exists at every show.
    OptionsForm->CheckBox3->setChecked(false);
    // The box was cleared without OK, so both files still exist and showing the page must check it
    // again.
    OptionsForm->ShowOnPage(7);
    EXPECT_TRUE(OptionsForm->CheckBox3->isChecked());
    OptionsForm->CheckBox3->setChecked(false);
    OptionsForm->OkBtnClick();
    EXPECT_FALSE(QFileInfo::exists(bq::ContextActionPath()));
    EXPECT_FALSE(QFileInfo::exists(bq::ContextServiceMenuPath()));
    OptionsForm->ShowOnPage(7);
    EXPECT_FALSE(OptionsForm->CheckBox3->isChecked());
    EXPECT_TRUE(script().shown.empty()) << script().MessageTexts().join('|').toStdString();
}

TEST_F(ShellIntegrationTest, UnwritableDataFolderStopsAssociatingWithItsError) {
    // A file in the folder's place makes creation fail whatever the user's rights, which
    // permission bits would not do for root.
    WriteFile(Data("applications"), "a file where the folder should be");
    OptionsForm->ShowOnPage(7);
    OptionsForm->Extensions->addTopLevelItem(new QTreeWidgetItem(QStringList{".txt"}));
    OptionsForm->AssocBtnClick();
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_TRUE(script().MessageTexts()[0].startsWith("Cannot create file"))
        << script().MessageTexts()[0].toStdString();
    // Defaults naming an entry that could not be written would point at nothing.
    EXPECT_FALSE(QFileInfo::exists(Config("mimeapps.list"))) << "stopped at the first failure";
}
