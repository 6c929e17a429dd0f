// The document's life: new, open, reopen, save, save as, save block, insert
// file, the automatic saves and the questions before changes are discarded.
#include "app/Document.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "core/formats/FileIO.h"
#include "platform/Dialogs.h"
#include "settings/Options.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>

namespace bq {

namespace {

const char* kOpenFilter =
    "All text files|*.txt;*.htm;*.html;*.inf;*.ini;*.cfg;*.!!!;*.lst;*.me;*.alg;*.bat;*.lng;*.shtm;*.shtml;*.wri;*.nhf"
    "|Web files (*.html; *.htm; *.shtml; *.shtm)|*.html; *.htm; *.shtml; *.shtm|Plain text files (*.txt)|*.txt"
    "|Configuration files (*.cfg;*.ini)|*.cfg;*.ini|Readme files (*.!!!;*.me)|*.!!!;*.me|All files (*.*)|*.*";
const char* kSaveFilter = "HTML files (*.htm;*.html)|*.htm;*.html|Plain text files (*.txt)|*.txt|LST file (*.lst)|*.lst"
                          "|Configuration files (*.cfg;*.ini)|*.cfg;*.ini|All files (*.*)|*.*";

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace

Document::Document(CommandHost& host, QObject* parent) : QObject(parent), host_(host) {
    setObjectName("Document");
    timer2_ = new QTimer(this);
    timer2_->setObjectName("Timer2");
    timer2_->setInterval(300000);
    connect(timer2_, &QTimer::timeout, this, [this] { Guard([this] { Timer2Timer(); }); });
}

TextEditor* Document::editor() const { return host_.Editor(); }

bool Document::Modified() const { return editor()->Modified(); }
void Document::SetModified(bool modified) { editor()->SetModified(modified); }

// ---------------------------------------------------------------- reading and writing

EditorText Document::ReadDocument(const QString& path) {
    std::string bytes;
    IoResult r = ReadFileBytes(LocalPath(path), bytes);
    if (!r)
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2")
                            .arg(path, QString::fromLocal8Bit(r.error.c_str()))
                            .toStdString());
    return DocumentToEditor(bytes);
}

bool Document::WriteDocument(const QString& path, std::string_view bytes, QString* error) {
    IoResult r = WriteFileAtomic(LocalPath(path), bytes);
    if (!r && error)
        *error = QStringLiteral("Cannot create file \"%1\". %2").arg(path, QString::fromLocal8Bit(r.error.c_str()));
    return r.ok;
}

// ---------------------------------------------------------------- questions

SaveAnswer Document::AskSaveChanges(const QString& caption) {
    const QString text = QStringLiteral("Текст в Файле \"%1\" был изменён, сохранить изменения?").arg(fileName_);
    int r = dialogs().Ask(BoxKind::System, caption, text, BoxIcon::Question, Yes | No | Cancel);
    return r == Yes ? SaveAnswer::Yes : r == No ? SaveAnswer::No : SaveAnswer::Cancel;
}

bool Document::NewTpl(bool KeepText) {
    while (Modified()) {
        const QString text = QStringLiteral("Файл \"%1\" был изменён! Сохранить его?").arg(fileName_);
        int r = dialogs().Ask(BoxKind::Custom, AppTitle(), text, BoxIcon::None, Yes | No | Cancel);
        if (r == Yes) host_.Item("Save")->trigger();
        else if (r == No) SetModified(false);
        else return false;
    }
    if (!KeepText) editor()->ClearAll();
    fileName_.clear();
    return true;
}

// ---------------------------------------------------------------- open

void Document::OpenFile(const QString& path) {
    if (Modified() && !NewTpl(false)) return;
    const EditorText doc = ReadDocument(path);
    editor()->LoadDocument(doc);
    if (host_.Item("SplitBtn")->isChecked()) host_.SecondPane()->LoadDocument(doc);
    host_.SetCaption(QStringLiteral("Brisquill QV 1.35 - ") + QFileInfo(path).fileName());
    fileName_ = path;
    SetModified(false);
    emit Opened(path);
}

void Document::OpenCommandLineFile(const QStringList& arguments) {
    if (arguments.isEmpty()) return;
    const QString path = arguments.first();
    if (!QFileInfo(path).isFile()) return; // names nothing: start untitled, no message
    Guard([&] {
        ReadRequest request;
        emit ReadRequested(path, &request);
        if (!request.handled) OpenFile(path);
    });
}

void Document::FileOpen() {
    for (;;) {
        FileDialogRequest req{QString(), QString::fromUtf8(kOpenFilter), QString(), openDialog_.folder,
                              openDialog_.name};
        QString path;
        if (!dialogs().OpenFileName(req, path)) break;
        openDialog_ = {QFileInfo(path).absolutePath(), QFileInfo(path).fileName()};
        try {
            OpenFile(path);
            break;
        } catch (const FileError&) {
            dialogs().Warning(QStringLiteral("Произошла ошибка при чтении! Возможно вы указали неверное имя файла!"));
        }
    }
    emit OpenDialogFinished();
}

// ---------------------------------------------------------------- save

void Document::FileSave() {
    if (fileName_.isEmpty()) {
        FileSaveAs();
        return;
    }
    QString error;
    if (!WriteDocument(fileName_, editor()->DocumentBytes(), &error)) {
        int r = dialogs().Ask(BoxKind::Warning, QStringLiteral("Warning"),
                              QStringLiteral("Произошла ошибка при записи! Возможно файл предназначен только для "
                                             "чтения! Хотите сохранить файл под другим именем?"),
                              BoxIcon::Warning, Yes | No);
        if (r == Yes) FileSaveAs();
        return;
    }
    SetModified(false);
}

void Document::FileSaveAs() {
    const QFileInfo current(fileName_);
    saveDialog_ = fileName_.isEmpty() ? DialogMemory{} : DialogMemory{current.absolutePath(), current.fileName()};
    FileDialogRequest req{QString(), QString::fromUtf8(kSaveFilter), QStringLiteral("rtf"), saveDialog_.folder,
                          saveDialog_.name};
    QString path;
    if (!dialogs().SaveFileName(req, path)) return;
    saveDialog_ = {QFileInfo(path).absolutePath(), QFileInfo(path).fileName()};
    const std::string bytes = editor()->DocumentBytes();
    QString error;
    if (!WriteDocument(path, bytes, &error)) throw FileError(error.toStdString());
    if (Options::BackupCopies()) {
        if (!WriteDocument(path + QStringLiteral(".bak"), bytes, &error)) throw FileError(error.toStdString());
    }
    const QString caption = QFileInfo(path).fileName() + QStringLiteral(" - Brisquill QV");
    host_.SetCaption(caption);
    SetAppTitle(caption);
    SetModified(false);
    fileName_ = path;
}

void Document::SavSelAsClick() {
    const std::string selected = editor()->SelectedText();
    if (selected.empty()) {
        dialogs().Warning(QStringLiteral("Нечего сохранять!"));
        return;
    }
    FileDialogRequest req{QString(), QString::fromUtf8(kSaveFilter), QStringLiteral("rtf"), saveDialog_.folder,
                          saveDialog_.name};
    QString path;
    if (!dialogs().SaveFileName(req, path)) return;
    saveDialog_ = {QFileInfo(path).absolutePath(), QFileInfo(path).fileName()};
    // The selection's lines, each followed by CR LF.
    QString error;
    if (!WriteDocument(path, JoinLinesCrLf(selected, false), &error)) throw FileError(error.toStdString());
}

// ---------------------------------------------------------------- new, reopen, insert

void Document::NewBtnClick() {
    if (Modified()) {
        switch (AskSaveChanges(QStringLiteral("Brisquill QV"))) {
        case SaveAnswer::Cancel: return;
        case SaveAnswer::Yes: host_.Item("Save")->trigger(); break;
        case SaveAnswer::No: break;
        }
    }
    editor()->ClearAll();
    host_.SecondPane()->ClearAll();
    editor()->SetDocumentLineBreak(LineBreak::CRLF);
    fileName_.clear();
    exportFileName_.clear();
    SetModified(false);
    host_.SetCaption(QStringLiteral("Brisquill QV 1.35"));
}

void Document::ReopenBtnClick() {
    if (Modified()) {
        switch (AskSaveChanges(QStringLiteral("Brisquill"))) {
        case SaveAnswer::Cancel: return;
        case SaveAnswer::Yes: host_.Item("Save")->trigger(); break;
        case SaveAnswer::No: break;
        }
    } else {
        editor()->ClearAll();
    }
    if (fileName_.isEmpty()) throw FileError("Cannot open file \"\". No such file or directory");
    editor()->LoadDocument(ReadDocument(fileName_));
    SetModified(false);
}

void Document::N107Click() {
    FileDialogRequest req{QString(), QString::fromUtf8(kOpenFilter), QString(), openDialog_.folder, openDialog_.name};
    QString path;
    if (!dialogs().OpenFileName(req, path)) return;
    openDialog_ = {QFileInfo(path).absolutePath(), QFileInfo(path).fileName()};
    std::string bytes;
    IoResult r = ReadFileBytes(LocalPath(path), bytes);
    if (!r)
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2")
                            .arg(path, QString::fromLocal8Bit(r.error.c_str()))
                            .toStdString());
    // Read as a document is read (any of the three breaks, NUL ends a line), inserted as pasting would.
    editor()->ReplaceSelection(DocumentLinesCrLf(bytes));
}

// ---------------------------------------------------------------- automatic saves

void Document::Timer2Timer() {
    if (!fileName_.isEmpty()) host_.Item("Save")->trigger();
}

void Document::AutoSaveClick() {
    if (host_.Item("AutoSave")->isChecked()) timer2_->start();
    else timer2_->stop();
}

void Document::DeactivateAutoSave() {
    if (inDeactSave_ || !Options::AutoDeact()) return;
    // Only a move of the focus from the main window counts, not one between the program's dialogs.
    QWidget* active = QApplication::activeWindow();
    if (active && active != host_.Window()) return;
    if (fileName_.isEmpty()) return;
    inDeactSave_ = true;
    Guard([this] { host_.Item("Save")->trigger(); });
    inDeactSave_ = false;
}

} // namespace bq
