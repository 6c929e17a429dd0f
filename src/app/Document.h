#pragma once
// The document: its file name, its modified state (the main pane's flag), and its
// whole life — new, open, reopen, save, save as with the back-up copy, save block,
// insert file, the automatic saves and the questions asked before a modified text
// is discarded.
//
// Others learn of its life through signals and never get called by name from
// here: the recent-files list subscribes to Opened, detection to
// OpenDialogFinished, the compressed-document reader to ReadRequested.
#include "core/codec/TextEncoding.h"
#include "core/formats/DocumentText.h"
#include "core/formats/FileIO.h"

#include <QObject>
#include <QString>
#include <optional>
#include <stdexcept>
#include <string_view>

class QTimer;

namespace bq {

class PieceReader;

class CommandHost;
class TextEditor;

enum class SaveAnswer { Yes, No, Cancel };

// The error that reading or writing a file raises; its text is what the standard error box shows.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Handed to the subscribers of ReadRequested: one that reads the file itself
// (a compressed document, say) marks it handled, and the document leaves it alone.
struct ReadRequest {
    bool handled = false;
};

class Document : public QObject {
    Q_OBJECT
public:
    Document(CommandHost& host, QObject* parent);

    // ---- state
    const QString& FileName() const { return fileName_; } // empty for an untitled document
    // Naming no file makes the document untitled, in the new documents' encoding
    // (AppOptions::NewDocumentEncoding, Windows-1251 unless chosen otherwise).
    void SetFileName(const QString& path);
    // The document is now that file's text (a restored recovery copy): its name and
    // the caption as after opening it.
    void AdoptFileName(const QString& path);
    const QString& ExportFileName() const { return exportFileName_; }
    void SetExportFileName(const QString& path) { exportFileName_ = path; }
    bool Modified() const;
    void SetModified(bool modified);
    // ---- automatic saves: one switch and one interval, set here alone; the menu
    // item and the options window follow AutoSaveChanged.
    void SetAutoSave(bool on, int minutes);
    bool AutoSaveOn() const;
    int AutoSaveMinutes() const;
    // The auto-save timer (Timer2), to look at.
    const QTimer* AutoSaveTimer() const { return timer2_; }
    // The encoding the file is read and written in (DocumentEncoding.cpp).
    TextEncoding Encoding() const { return encoding_; }
    void SetEncoding(TextEncoding e);
    // The text as its file would hold it; throws UnfitTextError (app/UnfitText.h)
    // when a Windows-1251 document holds characters that encoding has no byte for.
    std::string EncodedText() const;

    // ---- operations other commands use
    void OpenFile(const QString& path); // throws FileError when reading fails
    bool NewTpl(bool KeepText);
    SaveAnswer AskSaveChanges(const QString& caption);
    // Before the text is replaced or the program ends: asks AskSaveChanges when the
    // document is modified and saves on Yes. False on Cancel, and when the save
    // did not happen, so the caller stops rather than losing the text.
    bool MayDiscard(const QString& caption);
    // Reads a file the way documents are read (throws FileError); only regular
    // files are read. `nulBytes`, when given, receives the number of NUL bytes
    // (each ends a line and is dropped).
    static EditorText ReadDocument(const QString& path, std::size_t* nulBytes = nullptr);

    // What the file on disk looked like when we last read or wrote it.
    struct DiskStamp {
        bool exists = false;
        qint64 modified = 0, size = 0;
        quint64 inode = 0;
    };
    static DiskStamp StampOf(const QString& path);
    // The bytes of a regular file (throws FileError with the standard message).
    static std::string ReadFileOrThrow(const QString& path);
    // Reads Windows-1251 document bytes from `reader` into the editor in two passes
    // (what the whole text decides, then the text), with the progress window and
    // its "Отмена" once the text proves large. The editor's text is replaced only
    // when the new one is complete: a stopped, failed or refused load leaves it,
    // its undo history and the modified flag as they were. Neither the file name
    // nor the flag is set here. `nulBytes` receives the NULs read (each ended a line).
    // With `unicodeCheck`, a text with a byte-order mark or valid UTF-8 with non-ASCII
    // bytes loads nothing and gives Unicode (the caller reads it in its encoding).
    enum class LoadResult { Loaded, Stopped, Failed, TooManyLines, Unicode };
    LoadResult LoadCp1251(PieceReader& reader, std::size_t& nulBytes, bool unicodeCheck = false);
    // Opens the file named first on the command line, if it names one. Start-up
    // calls this once every module has subscribed.
    void OpenCommandLineFile(const QStringList& arguments);

public slots:
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void NewBtnClick();
    void ReopenBtnClick();
    void SavSelAsClick();
    void N107Click();
    void Timer2Timer();
    void AutoSaveClick();
    // The main window lost the focus to one of the program's own windows.
    void DeactivateAutoSave();
    // The encoding items: the text stays, the file will be written in the other
    // encoding (the document becomes modified); or the file is read again in `e`.
    void ConvertToUtf8Click();
    void ConvertToCp1251Click();
    void ReopenIn(bq::TextEncoding e);

signals:
    // A file named on the command line is about to be read as a document.
    void ReadRequested(const QString& path, bq::ReadRequest* request);
    // A file was opened as the document (not by Reopen).
    void Opened(const QString& path);
    // The Open command ended, whether or not a file was chosen.
    void OpenDialogFinished();
    void EncodingChanged(bq::TextEncoding e);
    void AutoSaveChanged(bool on, int minutes);

private:
    // What a save writes: the encoding of the bytes, and whether the
    // characters that did not fit are to be replaced in the editor as well.
    struct SavePlan {
        TextEncoding encoding;
        bool replaceUnfit = false;
    };
    // Nothing when the user cancels, or when an automatic save meets characters
    // the document's encoding cannot hold (it never asks, and never writes '?').
    std::optional<SavePlan> PlanSave(bool automatic);
    // After a successful write of `plan`.
    void SaveDone(const SavePlan& plan);
    // Loads the file's bytes as the document's text in `e`, unmodified; false,
    // changing nothing, when they are not text in that encoding.
    bool LoadIn(const std::string& bytes, TextEncoding e);
    // Saves the document under its name; an automatic save (the timer, leaving
    // the window) never asks about characters the encoding cannot hold.
    void Save(bool automatic);
    // Saves run by the timer or by leaving the window.
    void AutomaticSave();
    // Writes crash-safely; false with the standard message in `error`.
    bool WriteDocument(const QString& path, const PieceSource& bytes, QString* error);
    bool WriteDocument(const QString& path, std::string_view bytes, QString* error);
    // The editor's text in the plan's encoding, written piece by piece.
    bool WriteDocument(const QString& path, const SavePlan& plan, QString* error);
    // Reads a Windows-1251 file into the editor a piece at a time, with progress
    // for a large one. Stopped when the user stopped it: the editor keeps what it
    // had; Unicode, loading nothing, when the file has a byte-order mark or is
    // valid UTF-8 with non-ASCII bytes (EncodingOnOpen decides). Throws FileError
    // when reading fails, the editor again unchanged.
    enum class PieceLoad { Loaded, Stopped, Unicode };
    PieceLoad LoadCp1251Pieces(const QString& path, std::size_t& nulBytes);
    // Save As and save block over an existing file ask first.
    bool MayReplace(const QString& path);
    // The save dialog of Save As and save block, in the folder and with the name
    // last used: false when cancelled or an existing file is not to be replaced.
    bool AskSaveName(QString& path);
    TextEditor* editor() const;

    CommandHost& host_;
    bool loading_ = false; // a file is going into the editor: automatic saves wait
    QString fileName_;
    QString exportFileName_;
    QTimer* timer2_ = nullptr;
    DiskStamp stamp_;
    struct DialogMemory {
        QString folder, name;
    } openDialog_, saveDialog_;
    bool inDeactSave_ = false;
    TextEncoding encoding_ = TextEncoding::Cp1251;
};

} // namespace bq
