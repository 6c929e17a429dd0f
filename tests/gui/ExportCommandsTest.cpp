// HTML and RTF exports, the plain copy under another name and the e-mail
// message, through their menu items.
#include "GuiFixture.h"

#include "app/Highlighters.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QThread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bqtest;
using bq::ShownDialog;

namespace {

// "Привет" in Windows-1251.
const std::string kPrivet = "\xcf\xf0\xe8\xe2\xe5\xf2";


class ExportCommandsTest : public GuiTest {};

} // namespace

TEST_F(ExportCommandsTest, HtmlCarriesTitleColoursAndCyrillicAndLeavesTheDocumentAlone) {
    editor()->SetSyntax(bq::SyntaxIndexByComponent("CppH"));
    editor()->SetBackground(QColor(0x12, 0x34, 0x56));
    editor()->SetTextFont(QFont(QStringLiteral("DejaVu Sans"), 15));
    Type("int x; // " + kPrivet);
    script().AnswerPath(Path("page"));
    Click("HTML3");
    ASSERT_EQ(script().shown.size(), 1u);
    const ShownDialog& d = script().shown[0];
    EXPECT_EQ(d.type, ShownDialog::Save);
    EXPECT_EQ(d.caption, "Экспортировать в HTML как...");
    EXPECT_EQ(d.file.filter, "HTML Document (*.htm,*.html)|*.htm;*.html");
    EXPECT_EQ(d.file.defaultExtension, "html");

    const std::string page = ReadFile(Path("page.html"));
    EXPECT_NE(page.find("<title>Untitled</title>"), std::string::npos);
    EXPECT_NE(page.find("windows-1251"), std::string::npos);
    EXPECT_NE(page.find(kPrivet), std::string::npos) << "Cyrillic as Windows-1251 bytes";
    EXPECT_NE(page.find("#123456"), std::string::npos) << "the editor's background";
    EXPECT_NE(page.find("'Courier New'"), std::string::npos) << "the export's own font, not the editor's";
    EXPECT_NE(page.find("font-size: 10pt"), std::string::npos);
    EXPECT_EQ(page.find("DejaVu"), std::string::npos);
    // The C++ lexer colours a keyword and a comment differently from plain text.
    for (int style : {5, 2}) {
        const std::string colour = editor()->StyleColor(style).name().toUpper().toStdString();
        EXPECT_NE(page.find("color: " + colour), std::string::npos) << "style " << style << " " << colour;
    }

    EXPECT_TRUE(editor()->Modified());
    EXPECT_TRUE(doc().FileName().isEmpty());
    EXPECT_EQ(form()->windowTitle(), "Brisquill QV 1.35");
}

TEST_F(ExportCommandsTest, RtfCarriesTheFileNameAsTitleAndCyrillicCodePage) {
    const QString own = WriteFile("own.txt", kPrivet + "\r\n");
    script().AnswerPath(own);
    Click("Open");
    script().AnswerPath(Path("out.rtf"));
    Click("RTF1");
    ASSERT_EQ(script().shown.size(), 2u);
    EXPECT_EQ(script().shown[1].caption, "Экспортировать в RTF как...");
    EXPECT_EQ(script().shown[1].file.filter, "Rich Text Format (*.rtf)|*.rtf");
    EXPECT_EQ(script().shown[1].file.defaultExtension, "rtf");
    const std::string rtf = ReadFile(Path("out.rtf"));
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("\\ansicpg1251"), std::string::npos);
    EXPECT_NE(rtf.find(own.toStdString()), std::string::npos) << "title";
    EXPECT_NE(rtf.find("\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2"), std::string::npos);
}

TEST_F(ExportCommandsTest, OverwriteQuestionLoopsAndWriteErrorsStartAgain) {
    Type("text");
    const QString existing = WriteFile("old.html", "old");
    // No: the dialog again; then a new name is written.
    script().AnswerPath(existing);
    script().AnswerButton(bq::No);
    script().AnswerPath(Path("new.html"));
    Click("HTML3");
    ASSERT_EQ(script().shown.size(), 3u);
    const ShownDialog& q = script().shown[1];
    EXPECT_EQ(q.message.kind, bq::BoxKind::Custom);
    EXPECT_EQ(q.message.caption, bq::AppTitle());
    EXPECT_EQ(q.message.text, "Файл \"" + existing + "\" уже существует! Перезаписать его?");
    EXPECT_EQ(q.message.buttons, bq::Yes | bq::No | bq::Cancel);
    EXPECT_EQ(ReadFile(existing), "old");
    EXPECT_NE(ReadFile(Path("new.html")).find("<html"), std::string::npos);

    // Cancel ends the export without writing; Yes overwrites.
    script().AnswerPath(existing);
    script().AnswerButton(bq::Cancel);
    Click("HTML3");
    EXPECT_EQ(ReadFile(existing), "old");
    script().AnswerPath(existing);
    script().AnswerButton(bq::Yes);
    Click("RTF1");
    EXPECT_EQ(ReadFile(existing).rfind("{\\rtf1", 0), 0u);

    // A file that cannot be written: the warning, then the export starts again.
    script().shown.clear();
    script().AnswerPath(Path("no/such/dir/x.html"));
    script().AnswerButton(bq::Ok);
    script().AnswerCancel();
    Click("HTML3");
    ASSERT_EQ(script().shown.size(), 3u);
    EXPECT_EQ(script().shown[1].message.kind, bq::BoxKind::Warning);
    EXPECT_EQ(script().shown[1].message.text,
              "Произошла ошибка при записи! Возможно файл предназначен только для чтения!");
    EXPECT_EQ(script().shown[2].caption, "Экспортировать в HTML как...");
    EXPECT_TRUE(script().QueueEmpty());
}

TEST_F(ExportCommandsTest, ExportToOtherFilesFollowsTheDialogStateAndKeepsTheModifiedFlag) {
    const QString own = WriteFile("own.txt", "own\r\n");
    script().AnswerPath(own);
    Click("Open");
    Type("one\ntwo");

    // Before any HTML or RTF export the dialog adds ".pas".
    script().AnswerPath(Path("copy"));
    Click("ExportBtn");
    ShownDialog d = script().shown.back();
    EXPECT_EQ(d.caption, "Экспорт в другие файлы...");
    EXPECT_EQ(d.file.defaultExtension, "pas");
    EXPECT_EQ(ReadFile(Path("copy.pas")), "one\r\ntwo\r\n");
    EXPECT_EQ(form()->windowTitle(), "copy.pas - Brisquill QV 1.35");
    EXPECT_EQ(bq::AppTitle(), "copy.pas - Brisquill QV 1.35");
    EXPECT_EQ(doc().ExportFileName(), Path("copy.pas"));
    EXPECT_TRUE(editor()->Modified()) << "the document's own file still lacks the edits";

    // After an HTML export: all files, ".txt"; a ".html" name gets plain text.
    script().AnswerCancel();
    Click("HTML3");
    script().AnswerPath(Path("plain"));
    Click("ExportBtn");
    d = script().shown.back();
    EXPECT_EQ(d.file.filter, "Все файлы|*.*");
    EXPECT_EQ(d.file.defaultExtension, "txt");
    EXPECT_EQ(d.file.folder, Home()) << "starts where the last copy went";
    EXPECT_EQ(d.file.fileName, "copy.pas");
    EXPECT_EQ(ReadFile(Path("plain.txt")), "one\r\ntwo\r\n");
    script().AnswerPath(Path("page.html"));
    Click("ExportBtn");
    EXPECT_EQ(ReadFile(Path("page.html")), "one\r\ntwo\r\n");

    Click("Save");
    EXPECT_EQ(ReadFile(own), "one\r\ntwo\r\n") << "Save still writes the document's own file";
    EXPECT_FALSE(editor()->Modified());
    bq::SetAppTitle("Brisquill QV");

    // A write error goes to the standard error box and changes nothing.
    script().shown.clear();
    script().AnswerPath(Path("no/such/dir/x.txt"));
    Click("ExportBtn");
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_EQ(script().shown.back().message.kind, bq::BoxKind::Error);
    EXPECT_EQ(doc().ExportFileName(), Path("page.html"));
}

namespace {

// Stand-ins for the desktop's xdg-mime and xdg-open, first on PATH: xdg-mime names
// `handler` as the mailto: program (none when empty), xdg-open records its argument
// and also prints it on standard error, as a failing opener does.
class FakeMailDesktop {
public:
    FakeMailDesktop(const QString& folder, const QString& handler) : bin_(folder + "/bin"), oldPath_(qgetenv("PATH")) {
        QDir().mkpath(bin_);
        Script("xdg-mime", handler.isEmpty() ? "#!/bin/sh\nexit 0\n" : "#!/bin/sh\necho " + handler + "\n");
        Script("xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"" + Opened() + ".part\"\nmv \"" + Opened() + ".part\" \"" +
                               Opened() + "\"\necho \"cannot open $1\" >&2\nexit 3\n");
        qputenv("PATH", (bin_ + ":").toLocal8Bit() + oldPath_);
    }
    ~FakeMailDesktop() { qputenv("PATH", oldPath_); }
    QString Opened() const { return bin_ + "/opened.txt"; }
    // What xdg-open was given, once it has run (it is started, not waited for).
    QByteArray WaitForOpened() const {
        QFile f(Opened());
        for (int i = 0; i < 500 && !f.exists(); ++i) QThread::msleep(10);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    void Script(const QString& name, const QString& body) {
        QFile f(bin_ + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body.toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString bin_;
    QByteArray oldPath_;
};

// Standard error and Qt's messages, caught while it lives.
class StderrCatcher {
public:
    explicit StderrCatcher(const QString& file) : file_(file) {
        fflush(stderr);
        saved_ = dup(2);
        const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        ::close(fd);
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
        });
    }
    ~StderrCatcher() { Release(); }
    QByteArray Text() {
        Release();
        QFile f(file_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    void Release() {
        if (saved_ < 0) return;
        qInstallMessageHandler(previous_);
        fflush(stderr);
        dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    QString file_;
    int saved_ = -1;
    QtMessageHandler previous_ = nullptr;
};

} // namespace

TEST_F(ExportCommandsTest, MailCarriesTheWholeTextOrRefusesIt) {
    FakeMailDesktop desktop(Home(), "thunderbird.desktop");
    Type(kPrivet + " & ?\nline two");
    {
        StderrCatcher err(Path("stderr.txt"));
        Click("Email1");
        const QByteArray encoded = desktop.WaitForOpened();
        EXPECT_TRUE(encoded.startsWith("mailto:?body=")) << encoded.toStdString();
        EXPECT_TRUE(encoded.contains("%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82")) << encoded.toStdString();
        EXPECT_TRUE(encoded.contains("%26")) << "an ampersand would end the body";
        EXPECT_TRUE(encoded.contains("%0D%0Aline%20two%0D%0A")) << encoded.toStdString();
        QThread::msleep(200); // the opener's own complaint would have come by now
        EXPECT_FALSE(err.Text().contains("line%20two")) << "the text went to standard error";
    }
    EXPECT_TRUE(script().MessageTexts().isEmpty());

    // Far too long for an address: refused, never sent cut short.
    QFile::remove(desktop.Opened());
    Type(std::string(200000, '\xe0'));
    Click("Email1");
    EXPECT_FALSE(QFile::exists(desktop.Opened()));
    EXPECT_EQ(script().MessageTexts(), QStringList{"Error sending mail"});
    EXPECT_EQ(script().shown.back().message.kind, bq::BoxKind::Error);
}

// No mail program set up: said so in Russian, and nothing of the text is written
// to standard error or a log.
TEST_F(ExportCommandsTest, MailWithoutAMailProgramSaysSoAndLogsNothing) {
    FakeMailDesktop desktop(Home(), QString());
    Type(kPrivet + " secret words");
    StderrCatcher err(Path("stderr.txt"));
    Click("Email1");
    const QByteArray caught = err.Text();
    EXPECT_FALSE(caught.contains("secret")) << caught.toStdString();
    EXPECT_FALSE(QFile::exists(desktop.Opened()));
    EXPECT_EQ(script().MessageTexts(),
              QStringList{"Не удалось отправить письмо: в системе не настроена почтовая программа. Выберите почтовую "
                          "программу по умолчанию в настройках рабочего стола."});
    EXPECT_EQ(script().shown.back().message.kind, bq::BoxKind::Error);
}

