// The document's life: new, open, reopen, save, save as, save block, insert
// file, the automatic saves and the questions before changes are discarded.
#include "app/MainForm.h"

#include "core/formats/FileIO.h"
#include "platform/Dialogs.h"
#include "settings/OptionsForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QTimer>

namespace bq {

namespace {

// Captions and masks alternate between the bars, and semicolons part the masks of one entry, so a
// new entry needs both halves.
const char* kOpenFilter =
    "All text files|*.txt;*.htm;*.html;*.inf;*.ini;*.cfg;*.!!!;*.lst;*.me;*.alg;*.bat;*.lng;*.shtm;*.shtml;*.wri;*.nhf"
    "|Web files (*.html; *.htm; *.shtml; *.shtm)|*.html; *.htm; *.shtml; *.shtm|Plain text files (*.txt)|*.txt"
    "|Configuration files (*.cfg;*.ini)|*.cfg;*.ini|Readme files (*.!!!;*.me)|*.!!!;*.me|All files (*.*)|*.*";
const char* kSaveFilter = "HTML files (*.htm;*.html)|*.htm;*.html|Plain text files (*.txt)|*.txt|LST file (*.lst)|*.lst"
                          "|Configuration files (*.cfg;*.ini)|*.cfg;*.ini|All files (*.*)|*.*";

// The file functions take byte strings, so the path is put into the encoding Qt uses for file
// names.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace

// ---------------------------------------------------------------- reading and writing

EditorText TMainForm::ReadDocument(const QString& path) {
    std::string bytes;
    IoResult r = ReadFileBytes(LocalPath(path), bytes);
    // Failure leaves by exception: FileOpen catches it and asks again, while ReopenBtnClick lets
    // it pass to its caller.
    if (!r) throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, QString::fromLocal8Bit(r.error.c_str())).toStdString());
    return DocumentToEditor(bytes);
}

// Unlike ReadDocument this reports failure by its result, which lets FileSave offer another name
// before giving up. The error text is written only on failure, and the pointer may be null.
bool TMainForm::WriteDocument(const QString& path, std::string_view bytes, QString* error) {
    IoResult r = WriteFileAtomic(LocalPath(path), bytes);
    if (!r && error)
        *error = QStringLiteral("Cannot create file \"%1\". %2").arg(path, QString::fromLocal8Bit(r.error.c_str()));
    return r.ok;
}

void TMainForm::SetCaption(const QString& caption) { setWindowTitle(caption); }

// ---------------------------------------------------------------- questions

SaveAnswer TMainForm::AskSaveChanges(const QString& caption) {
    const QString text = QStringLiteral("Текст в Файле \"%1\" был изменён, сохранить изменения?").arg(DocFileName);
    int r = dialogs().Ask(BoxKind::System, caption, text, BoxIcon::Question, Yes | No | Cancel);
    // Only asks; saving is left to the caller. Any result but Yes or No counts as Cancel, the
    // answer that keeps the text.
    return r == Yes ? SaveAnswer::Yes : r == No ? SaveAnswer::No : SaveAnswer::Cancel;
}

bool TMainForm::NewTpl(bool KeepText) {
    // The question repeats until the text is unmodified. A save that failed or was cancelled
    // leaves the mark set, so the user is asked again; No clears the mark, which ends the loop.
    // Any other answer returns false with the text and DocFileName kept.
    while (RichEdit1->Modified()) {
        const QString text = QStringLiteral("Файл \"%1\" был изменён! Сохранить его?").arg(DocFileName);
        int r = dialogs().Ask(BoxKind::Custom, AppTitle(), text, BoxIcon::None, Yes | No | Cancel);
        if (r == Yes) Item("Save")->trigger();
        else if (r == No) RichEdit1->SetModified(false);
        else return false;
    }
    if (!KeepText) RichEdit1->ClearAll();
    DocFileName.clear();
    return true;
}

// ---------------------------------------------------------------- open

void TMainForm::OpenFile(const QString& path) {
    if (RichEdit1->Modified() && !NewTpl(false)) return;
    // One read and conversion serve both panes. A failed read throws here, before the caption,
    // DocFileName or the history take the new path.
    const EditorText doc = ReadDocument(path);
    RichEdit1->LoadDocument(doc);
    if (Item("SplitBtn")->isChecked()) CompText->LoadDocument(doc);
    SetCaption(QStringLiteral("Brisquill QV 1.35 - ") + QFileInfo(path).fileName());
    DocFileName = path;
    RichEdit1->SetModified(false);
    if (addToHistory) addToHistory(path);
}

void TMainForm::FileOpen() {
    // Only a FileError leads round again, after the warning. Cancelling the dialog ends the loop,
    // and so does OpenFile returning normally, even when the user chose there to keep the old
    // text.
    for (;;) {
        FileDialogRequest req{QString(), QString::fromUtf8(kOpenFilter), QString(), openDialog_.folder, openDialog_.name};
        QString path;
        if (!dialogs().OpenFileName(req, path)) break;
        // Remembered before the file is opened, so after a failure the dialog starts from the same
        // folder and name.
        openDialog_ = {QFileInfo(path).absolutePath(), QFileInfo(path).fileName()};
        try {
            OpenFile(path);
            break;
        } catch (const FileError&) {
            dialogs().Warning(QStringLiteral("Произошла ошибка при чтении! Возможно вы указали неверное имя файла!"));
        }
    }
    if (OptionsForm && OptionsForm->AutoCode->isChecked() && detectCodePage) detectCodePage();
}

// ---------------------------------------------------------------- save

void TMainForm::FileSave() {
    if (DocFileName.isEmpty()) {
        FileSaveAs();
        return;
    }
    QString error;
    // A failed write returns without reaching SetModified, so the document stays modified unless
    // FileSaveAs then succeeds. The loop in NewTpl depends on this.
    if (!WriteDocument(DocFileName, RichEdit1->DocumentBytes(), &error)) {
        int r = dialogs().Ask(BoxKind::Warning, QStringLiteral("Warning"),
                              QStringLiteral("Произошла ошибка при записи! Возможно файл предназначен только для "
                                             "чтения! Хотите сохранить файл под другим именем?"),
                              BoxIcon::Warning, Yes | No);
        if (r == Yes) FileSaveAs();
        return;
    }
    RichEdit1->SetModified(false);
}

void TMainForm::FileSaveAs() {
    const QFileInfo current(DocFileName);
    // The dialog starts from the document's own place: /docs/a.txt gives folder /docs and name
    // a.txt. Without a name it starts empty, whatever was remembered before.
    saveDialog_ = DocFileName.isEmpty() ? DialogMemory{} : DialogMemory{current.absolutePath(), current.fileName()};
    FileDialogRequest req{QString(), QString::fromUtf8(kSaveFilter), QStringLiteral("rtf"), saveDialog_.folder,
                          saveDialog_.name};
    QString path;
    if (!dialogs().SaveFileName(req, path)) return;
    saveDialog_ = {QFileInfo(path).absolutePath(), QFileInfo(path).fileName()};
    // Taken once, so the file and its .bak copy get the same bytes.
    const std::string bytes = RichEdit1->DocumentBytes();
    QString error;
    if (!WriteDocument(path, bytes, &error)) throw FileError(error.toStdString());
    if (OptionsForm && OptionsForm->CheckBox2->isChecked()) {
        // The suffix follows the whole name: a.txt gives a.txt.bak. A throw from either write
        // comes before the mark is cleared and DocFileName changes, so the document stays modified
        // under its old name.
        if (!WriteDocument(path + QStringLiteral(".bak"), bytes, &error)) throw FileError(error.toStdString());
    }
    const QString caption = QFileInfo(path).fileName() + QStringLiteral(" - Brisquill QV");
    SetCaption(caption);
    SetAppTitle(caption);
    RichEdit1->SetModified(false);
    DocFileName = path;
}

void TMainForm::SavSelAsClick() {
    const std::string selected = RichEdit1->SelectedText();
    if (selected.empty()) {
        dialogs().Warning(QStringLiteral("Нечего сохранять!"));
        return;
    }
    FileDialogRequest req{QString(), QString::fromUtf8(kSaveFilter), QStringLiteral("rtf"), saveDialog_.folder,
                          saveDialog_.name};
    QString path;
    if (!dialogs().SaveFileName(req, path)) return;
    // The dialog memory is shared with FileSaveAs, but DocFileName and the modified mark are left
    // alone: a saved block does not become the document.
    saveDialog_ = {QFileInfo(path).absolutePath(), QFileInfo(path).fileName()};
    // The selection's lines, each followed by CR LF.
    QString error;
    if (!WriteDocument(path, JoinLinesCrLf(selected, false), &error)) throw FileError(error.toStdString());
}

// ---------------------------------------------------------------- new, reopen, insert

void TMainForm::NewBtnClick() {
    if (RichEdit1->Modified()) {
        switch (AskSaveChanges(QStringLiteral("Brisquill QV"))) {
        case SaveAnswer::Cancel: return;
        case SaveAnswer::Yes: Item("Save")->trigger(); break;
        case SaveAnswer::No: break;
        }
    }
    RichEdit1->ClearAll();
    CompText->ClearAll();
    // A new document starts with CR LF whatever breaks the previous one had.
    RichEdit1->SetDocumentLineBreak(LineBreak::CRLF);
    DocFileName.clear();
    ExportFileName.clear();
    // Comes after the clearing and the line break change, so the empty document counts as
    // unmodified whatever those steps did to the mark.
    RichEdit1->SetModified(false);
    SetCaption(QStringLiteral("Brisquill QV 1.35"));
}

void TMainForm::ReopenBtnClick() {
    if (RichEdit1->Modified()) {
        switch (AskSaveChanges(QStringLiteral("Brisquill"))) {
        case SaveAnswer::Cancel: return;
        case SaveAnswer::Yes: Item("Save")->trigger(); break;
        case SaveAnswer::No: break;
        }
    } else {
        RichEdit1->ClearAll();
    }
    // Checked after the question, because saving an unnamed document through FileSaveAs gives it a
    // name.
    if (DocFileName.isEmpty()) throw FileError("Cannot open file \"\". No such file or directory");
    RichEdit1->LoadDocument(ReadDocument(DocFileName));
    RichEdit1->SetModified(false);
}

void TMainForm::N107Click() {
    FileDialogRequest req{QString(), QString::fromUtf8(kOpenFilter), QString(), openDialog_.folder, openDialog_.name};
    QString path;
    if (!dialogs().OpenFileName(req, path)) return;
    openDialog_ = {QFileInfo(path).absolutePath(), QFileInfo(path).fileName()};
    // The raw bytes are read here, not through ReadDocument, because the insertion needs CR LF
    // lines instead of an EditorText. DocFileName stays as it was.
    std::string bytes;
    IoResult r = ReadFileBytes(LocalPath(path), bytes);
    if (!r) throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, QString::fromLocal8Bit(r.error.c_str())).toStdString());
    // Read as a document is read (any of the three breaks, NUL ends a line), inserted as pasting would.
    RichEdit1->ReplaceSelection(DocumentLinesCrLf(bytes));
}

// ---------------------------------------------------------------- automatic saves

void TMainForm::Timer2Timer() {
    // An unnamed document is skipped: saving it would open the Save As dialog on a timer tick.
    if (!DocFileName.isEmpty()) Item("Save")->trigger();
}

void TMainForm::AutoSaveClick() {
    if (Item("AutoSave")->isChecked()) Timer2->start();
    else Timer2->stop();
}

void TMainForm::DeactivateAutoSave() {
    // The flag stops re-entry: the save may show a message box, and the focus change from that
    // could lead back here.
    if (inDeactSave_ || !OptionsForm || !OptionsForm->AutoDeact->isChecked()) return;
    // Only a move of the focus from the main window counts, not one between the program's dialogs.
    QWidget* active = QApplication::activeWindow();
    // A null active window means that no window of this program has the focus, so the save goes
    // on. One of the program's other windows being active ends the call.
    if (active && active != this) return;
    if (DocFileName.isEmpty()) return;
    inDeactSave_ = true;
    Guard([this] { Item("Save")->trigger(); });
    // Left set, the flag would block every later save on deactivation.
    inDeactSave_ = false;
}

} // namespace bq
