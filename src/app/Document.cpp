// The document's life: new, open, reopen, save, save as, save block, insert
// file, the automatic saves and the questions before changes are discarded.
#include "app/Document.h"
#include "app/Caption.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "app/UnfitText.h"
#include "core/formats/EncodedDocument.h"
#include "core/formats/DocumentPieces.h"
#include "core/codepages/Utf8Check.h"
#include "core/formats/FileIO.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "app/AppOptions.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace bq {

namespace {

const char* kOpenFilter =
    "All text files|*.txt;*.htm;*.html;*.inf;*.ini;*.cfg;*.!!!;*.lst;*.me;*.alg;*.bat;*.lng;*.shtm;*.shtml;*.wri;*.nhf"
    "|Web files (*.html; *.htm; *.shtml; *.shtm)|*.html; *.htm; *.shtml; *.shtm|Plain text files (*.txt)|*.txt"
    "|Configuration files (*.cfg;*.ini)|*.cfg;*.ini|Readme files (*.!!!;*.me)|*.!!!;*.me|All files (*.*)|*.*";
const char* kSaveFilter = "HTML files (*.htm;*.html)|*.htm;*.html|Plain text files (*.txt)|*.txt|LST file (*.lst)|*.lst"
                          "|Configuration files (*.cfg;*.ini)|*.cfg;*.ini|All files (*.*)|*.*";

// Files from this size on show progress while they are read, and can be stopped.
constexpr std::uint64_t kLoadProgressFrom = std::uint64_t(16) << 20;

// The standard message for a file that could not be read.
FileError ReadFailure(const QString& path, const IoResult& r) {
    return FileError(QStringLiteral("Cannot open file \"%1\". %2")
                         .arg(DisplayFileName(path), QString::fromLocal8Bit(r.error.c_str()))
                         .toStdString());
}

// Only regular files within the size limit are documents (FileIO.h): checked before
// anything is asked or emptied, so a bad name changes nothing.
void CheckIsDocument(const QString& path) {
    const IoResult r = CheckReadableFile(LocalFileName(path));
    if (!r && r.code != ENOENT) throw ReadFailure(path, r); // a missing file: the read reports it
}

bool SameStamp(const Document::DiskStamp& a, const Document::DiskStamp& b) {
    return a.exists == b.exists && a.modified == b.modified && a.size == b.size && a.inode == b.inode;
}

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

Document::DiskStamp Document::StampOf(const QString& path) {
    DiskStamp s;
    struct stat st;
    if (::stat(LocalFileName(path).c_str(), &st) != 0) return s;
    s.exists = true;
    s.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.size = st.st_size;
    s.inode = st.st_ino;
    return s;
}

std::string Document::ReadFileOrThrow(const QString& path) {
    std::string bytes;
    IoResult r = ReadFileBytes(LocalFileName(path), bytes);
    if (!r) throw ReadFailure(path, r);
    return bytes;
}

EditorText Document::ReadDocument(const QString& path, std::size_t* nulBytes) {
    const std::string bytes = ReadFileOrThrow(path);
    if (nulBytes) *nulBytes = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\0'));
    return DocumentToEditor(bytes);
}

// One pass both encodes and meets the characters a Windows-1251 document cannot
// hold: unless the plan says to replace them, the first of them stops the write
// (UnfitTextError), the file is left as it was, and the caller asks (PlanSave).
bool Document::WriteDocument(const QString& path, const SavePlan& plan, QString* error) {
    UnfitChars unfit;
    PieceSource pieces = editor()->DocumentBytePieces(plan.encoding, unfit);
    if (plan.encoding == TextEncoding::Cp1251 && !plan.replaceUnfit)
        pieces = [inner = std::move(pieces), &unfit]() -> std::optional<std::string_view> {
            std::optional<std::string_view> piece = inner();
            if (unfit.Any()) throw UnfitTextError(unfit);
            return piece;
        };
    return WriteDocument(path, pieces, error);
}

namespace {

// Writes with `write(plan)` in the document's encoding; when characters do not
// fit, asks (`ask`) and writes again as answered. False when not written: `plan`
// empty when the user cancelled (or an automatic save met such characters).
template <class Plan, class Ask, class Write>
bool WriteAsking(std::optional<Plan>& plan, Plan first, Ask&& ask, Write&& write) {
    plan = first;
    try {
        return write(*plan);
    } catch (const UnfitTextError&) {
        plan = ask();
        return plan && write(*plan);
    }
}

} // namespace

bool Document::WriteDocument(const QString& path, std::string_view bytes, QString* error) {
    return WriteDocument(path, OnePiece(bytes), error);
}

bool Document::WriteDocument(const QString& path, const PieceSource& bytes, QString* error) {
    IoResult r = WriteFileAtomic(LocalFileName(path), bytes);
    if (!r && error)
        *error = QStringLiteral("Cannot create file \"%1\". %2").arg(DisplayFileName(path), QString::fromLocal8Bit(r.error.c_str()));
    return r.ok;
}

// ---------------------------------------------------------------- questions

SaveAnswer Document::AskSaveChanges(const QString& caption) {
    const QString text = QStringLiteral("Текст в Файле \"%1\" был изменён, сохранить изменения?").arg(DisplayFileName(fileName_));
    int r = dialogs().Ask(BoxKind::System, caption, text, BoxIcon::Question, Yes | No | Cancel);
    return r == Yes ? SaveAnswer::Yes : r == No ? SaveAnswer::No : SaveAnswer::Cancel;
}

bool Document::MayDiscard(const QString& caption) {
    if (!Modified()) return true;
    switch (AskSaveChanges(caption)) {
    case SaveAnswer::Cancel: return false;
    case SaveAnswer::No: return true;
    case SaveAnswer::Yes:
        FileSave();
        return !Modified(); // a cancelled or failed save keeps the text
    }
    return false;
}

bool Document::NewTpl(bool KeepText) {
    while (Modified()) {
        const QString text = QStringLiteral("Файл \"%1\" был изменён! Сохранить его?").arg(DisplayFileName(fileName_));
        int r = dialogs().Ask(BoxKind::Custom, AppTitle(), text, BoxIcon::None, Yes | No | Cancel);
        if (r == Yes) FileSave();
        else if (r == No) SetModified(false);
        else return false;
    }
    if (!KeepText) editor()->ClearAll();
    SetFileName(QString());
    return true;
}

// ---------------------------------------------------------------- open

void Document::OpenFile(const QString& path) {
    CheckIsDocument(path);
    if (Modified() && !NewTpl(false)) return;
    std::size_t nuls = 0;
    TextEncoding encoding = TextEncoding::Cp1251;
    // A byte-order mark or valid UTF-8 decides the encoding whatever AutoCode
    // says; AutoCode governs only the guess among the 8-bit pages after Open.
    switch (LoadCp1251Pieces(path, nuls)) {
    case PieceLoad::Stopped: return; // by the user: the editor has what it had
    case PieceLoad::Loaded: break;
    case PieceLoad::Unicode: {
        const std::string bytes = ReadFileOrThrow(path);
        // Only an encoding the bytes decode in; Windows-1251 takes any bytes.
        encoding = EncodingOnOpen(bytes);
        editor()->LoadDocument(DocumentToEditor(bytes, encoding, &nuls).value());
        break;
    }
    }
    SetEncoding(encoding);
    stamp_ = StampOf(path);
    if (host_.Item("SplitBtn")->isChecked()) host_.SecondPane()->TakeTextFrom(*editor());
    host_.SetCaption(DocumentCaption(path));
    fileName_ = path;
    SetModified(false);
    emit Opened(path);
    if (nuls)
        dialogs().Warning(QStringLiteral("Файл \"%1\" содержит нулевые байты (%2). Они разделяют строки и при "
                                         "сохранении будут удалены.")
                              .arg(DisplayFileName(path))
                              .arg(nuls));
}

namespace {

// A document file as a reader of pieces.
class FilePieces final : public PieceReader {
public:
    explicit FilePieces(std::string path) : path_(std::move(path)) {}
    bool Rewind() override {
        done_ = 0;
        if (!reader_.Open(path_, kDocumentPiece)) return false;
        struct stat st;
        total_ = ::stat(path_.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
        return true;
    }
    std::optional<std::string_view> Next() override {
        const std::optional<std::string_view> piece = reader_.Next();
        if (piece) done_ += piece->size();
        return piece;
    }
    std::string Failure() const override { return reader_.Result() ? std::string() : reader_.Result().error; }
    std::uint64_t Done() const override { return done_; }
    std::uint64_t Total() const override { return std::max(total_, done_); }

private:
    std::string path_;
    FileReader reader_;
    std::uint64_t done_ = 0, total_ = 0;
};

} // namespace

Document::PieceLoad Document::LoadCp1251Pieces(const QString& path, std::size_t& nulBytes) {
    FilePieces reader(LocalFileName(path));
    switch (LoadCp1251(reader, nulBytes, true)) {
    case LoadResult::Loaded: return PieceLoad::Loaded;
    case LoadResult::Stopped: return PieceLoad::Stopped;
    case LoadResult::Unicode: return PieceLoad::Unicode;
    case LoadResult::TooManyLines:
        throw FileError(QStringLiteral("Cannot open file \"%1\". It has more than %2 lines, too many for the editor")
                            .arg(DisplayFileName(path))
                            .arg(kMostDocumentLines)
                            .toStdString());
    case LoadResult::Failed: break;
    }
    throw ReadFailure(path, IoResult{false, reader.Failure()});
}

Document::LoadResult Document::LoadCp1251(PieceReader& reader, std::size_t& nulBytes, bool unicodeCheck) {
    // A window from the start for a large input, or as soon as the text proves large
    // (a small compressed file can unpack to a great deal). The first pass fills
    // the first half of the bar, the second the rest.
    std::unique_ptr<ProgressWindow> progress;
    auto step = [&](int pass) {
        if (!progress) return true;
        const std::uint64_t total = std::max<std::uint64_t>(reader.Total(), 1);
        return progress->Step(pass * total + std::min(reader.Done(), total), 2 * total);
    };
    // First what the whole text decides (break style, exact size, lines), then the text.
    if (!reader.Rewind()) return LoadResult::Failed;
    DocumentCensus census;
    Utf8Validator utf8;
    bool marked = false, first = true;
    if (reader.Total() >= kLoadProgressFrom) progress = dialogs().ShowProgress(QStringLiteral("Открытие файла..."));
    while (const std::optional<std::string_view> piece = reader.Next()) {
        if (unicodeCheck) {
            if (first) marked = EncodingOfMark(*piece) != TextEncoding::Cp1251;
            if (!utf8.Broken()) utf8.Feed(*piece);
        }
        first = false;
        census.Add(*piece);
        // Stopped as soon as it is too long: a run of NULs unpacks to lines without end.
        if (census.Lines() > kMostDocumentLines) return LoadResult::TooManyLines;
        if (!progress && census.Size() >= kLoadProgressFrom)
            progress = dialogs().ShowProgress(QStringLiteral("Открытие файла..."));
        if (!step(0)) return LoadResult::Stopped;
    }
    if (!reader.Failure().empty()) return LoadResult::Failed;
    if (unicodeCheck && (marked || (utf8.Valid() && utf8.SawNonAscii()))) return LoadResult::Unicode;
    if (!reader.Rewind()) return LoadResult::Failed;

    Cp1251DocumentDecoder decoder(census.Style());
    std::string text;
    bool stopped = false;
    loading_ = true;
    const TextEditor::UpdateLock still(editor()); // no half-read text on screen
    const bool loaded = editor()->LoadDocumentPieces(
        census.Style(), census.Size() == 0, census.EditorSize(),
        [&]() -> std::optional<std::string_view> {
            const std::optional<std::string_view> piece = reader.Next();
            if (!piece) return std::nullopt;
            const std::string_view decoded = decoder.Decode(*piece, text);
            if (!step(1)) {
                stopped = true;
                return std::nullopt;
            }
            return decoded;
        },
        [&] { return stopped || !reader.Failure().empty(); });
    loading_ = false;
    nulBytes = static_cast<std::size_t>(census.Nuls());
    if (loaded) return LoadResult::Loaded;
    return stopped ? LoadResult::Stopped : LoadResult::Failed;
}

void Document::AdoptFileName(const QString& path) {
    SetFileName(path);
    if (!path.isEmpty())
        host_.SetCaption(DocumentCaption(path));
}

void Document::OpenCommandLineFile(const QStringList& arguments) {
    // The options are read by now: the untitled document takes their encoding.
    if (fileName_.isEmpty()) SetEncoding(AppOptions::NewDocumentEncoding());
    if (arguments.isEmpty()) return;
    const QString path = arguments.first();
    if (!IsRegularFile(path)) return; // names nothing: start untitled, no message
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

void Document::FileSave() { Save(false); }

void Document::Save(bool automatic) {
    if (fileName_.isEmpty()) {
        FileSaveAs();
        return;
    }
    // Another program changed or replaced the file since we read or wrote it.
    if (stamp_.exists && !SameStamp(stamp_, StampOf(fileName_))) {
        const int r = dialogs().Ask(BoxKind::Custom, AppTitle(),
                                    QStringLiteral("Файл \"%1\" был изменён другой программой. Перезаписать его?")
                                        .arg(DisplayFileName(fileName_)),
                                    BoxIcon::Warning, Yes | No);
        if (r != Yes) return;
    }
    std::optional<SavePlan> plan;
    QString error;
    if (!WriteAsking(plan, SavePlan{encoding_}, [this, automatic] { return PlanSave(automatic); },
                     [&](const SavePlan& p) { return WriteDocument(fileName_, p, &error); })) {
        if (!plan) return; // cancelled
        int r = dialogs().Ask(BoxKind::Warning, QStringLiteral("Warning"),
                              QStringLiteral("Произошла ошибка при записи! Возможно файл предназначен только для "
                                             "чтения! Хотите сохранить файл под другим именем?"),
                              BoxIcon::Warning, Yes | No);
        if (r == Yes) FileSaveAs();
        return;
    }
    stamp_ = StampOf(fileName_);
    SaveDone(*plan);
}

bool Document::MayReplace(const QString& path) {
    if (!FileExists(path)) return true;
    return dialogs().Ask(BoxKind::Custom, AppTitle(), QStringLiteral("Файл \"%1\" уже существует. Заменить его?").arg(DisplayFileName(path)),
                         BoxIcon::Question, Yes | No) == Yes;
}

bool Document::AskSaveName(QString& path) {
    FileDialogRequest req{QString(), QString::fromUtf8(kSaveFilter), QStringLiteral("rtf"), saveDialog_.folder,
                          saveDialog_.name};
    if (!dialogs().SaveFileName(req, path)) return false;
    saveDialog_ = {QFileInfo(path).absolutePath(), QFileInfo(path).fileName()};
    return MayReplace(path);
}

void Document::FileSaveAs() {
    const QFileInfo current(fileName_);
    saveDialog_ = fileName_.isEmpty() ? DialogMemory{} : DialogMemory{current.absolutePath(), current.fileName()};
    QString path;
    if (!AskSaveName(path)) return;
    // Save As keeps the document's encoding.
    QString error;
    // The back-up copy keeps what the file held before, where it held something.
    std::string previous;
    const bool hadFile = AppOptions::BackupCopies() && ReadFileBytes(LocalFileName(path), previous).ok;
    const QString backup = FileNameFromLocal(BackupFileName(LocalFileName(path)));
    if (hadFile && !WriteDocument(backup, previous, &error)) throw FileError(error.toStdString());
    std::optional<SavePlan> plan;
    if (!WriteAsking(plan, SavePlan{encoding_}, [this] { return PlanSave(false); },
                     [&](const SavePlan& p) { return WriteDocument(path, p, &error); })) {
        if (!plan) return; // cancelled
        throw FileError(error.toStdString());
    }
    if (AppOptions::BackupCopies() && !hadFile) {
        if (!WriteDocument(backup, *plan, &error)) throw FileError(error.toStdString());
    }
    stamp_ = StampOf(path);
    const QString caption = DisplayFileName(QFileInfo(path).fileName()) + QStringLiteral(" - ") + ProgramName();
    host_.SetCaption(caption);
    SetAppTitle(caption);
    fileName_ = path;
    SaveDone(*plan);
}

void Document::SavSelAsClick() {
    const std::string selected = editor()->SelectedText();
    if (selected.empty()) {
        dialogs().Warning(QStringLiteral("Нечего сохранять!"));
        return;
    }
    QString path;
    if (!AskSaveName(path)) return;
    // The selection's lines, each followed by CR LF; a selection that ends with a
    // line break ends its last line there.
    std::string_view lines(selected);
    if (lines.size() >= 2 && lines.substr(lines.size() - 2) == "\r\n") lines.remove_suffix(2);
    QString error;
    if (!WriteDocument(path, JoinLinesCrLf(lines, false), &error)) throw FileError(error.toStdString());
}

// ---------------------------------------------------------------- new, reopen, insert

void Document::NewBtnClick() {
    if (!MayDiscard(ProgramName())) return;
    editor()->ClearAll();
    host_.SecondPane()->ClearAll();
    editor()->SetDocumentLineBreak(LineBreak::CRLF);
    SetFileName(QString());
    exportFileName_.clear();
    stamp_ = {};
    SetModified(false);
    host_.SetCaption(ProgramCaption());
}

void Document::ReopenBtnClick() {
    if (!MayDiscard(QStringLiteral("Brisquill"))) return;
    if (fileName_.isEmpty()) throw FileError("Cannot open file \"\". No such file or directory");
    // Read before anything is replaced, so a file that is gone leaves the document as it was.
    const std::string bytes = ReadFileOrThrow(fileName_);
    // In the document's encoding while the file still is text in it.
    if (!LoadIn(bytes, encoding_)) LoadIn(bytes, EncodingOnOpen(bytes));
}

void Document::N107Click() {
    FileDialogRequest req{QString(), QString::fromUtf8(kOpenFilter), QString(), openDialog_.folder, openDialog_.name};
    QString path;
    if (!dialogs().OpenFileName(req, path)) return;
    openDialog_ = {QFileInfo(path).absolutePath(), QFileInfo(path).fileName()};
    const std::string bytes = ReadFileOrThrow(path);
    // Read as a document is read (any of the three breaks, NUL ends a line), inserted as pasting would.
    // A file with a byte-order mark, or valid UTF-8 beyond ASCII, is read in its
    // encoding, as Open reads it, whatever characters it holds.
    if (const TextEncoding e = EncodingOnOpen(bytes); e != TextEncoding::Cp1251) {
        if (const std::optional<EditorText> text = DocumentToEditor(bytes, e)) {
            QString lines = QString::fromUtf8(text->utf8.data(), static_cast<qsizetype>(text->utf8.size()));
            if (!text->noLines) lines += QLatin1Char('\n');
            editor()->TypeText(lines);
            return;
        }
    }
    editor()->ReplaceSelection(DocumentLinesCrLf(bytes));
}

// ---------------------------------------------------------------- automatic saves

void Document::Timer2Timer() {
    if (!fileName_.isEmpty()) AutomaticSave();
}

void Document::AutomaticSave() {
    if (loading_) return;
    Save(true);
}

void Document::SetAutoSave(bool on, int minutes) {
    minutes = std::max(minutes, 1);
    if (on == AutoSaveOn() && minutes == AutoSaveMinutes()) return;
    timer2_->setInterval(minutes * 60000);
    if (on) timer2_->start();
    else timer2_->stop();
    emit AutoSaveChanged(on, minutes);
}

bool Document::AutoSaveOn() const { return timer2_->isActive(); }

int Document::AutoSaveMinutes() const { return timer2_->interval() / 60000; }

void Document::AutoSaveClick() { SetAutoSave(host_.Item("AutoSave")->isChecked(), AutoSaveMinutes()); }

void Document::DeactivateAutoSave() {
    if (inDeactSave_ || !AppOptions::AutoDeact()) return;
    // Only a move of the focus from the main window counts, not one between the program's dialogs.
    QWidget* active = QApplication::activeWindow();
    if (active && active != host_.Window()) return;
    if (fileName_.isEmpty()) return;
    inDeactSave_ = true;
    Guard([this] { AutomaticSave(); });
    inDeactSave_ = false;
}

} // namespace bq
