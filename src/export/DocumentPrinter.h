#pragma once
// The print component: one printer for the program's life, so the printer and
// page chosen in the dialogs stay for the next print. It lays out the main
// editor's text with its font and highlighting on white paper within fixed
// margins (millimetres from the paper's edge: left 25, right 15, top 25, bottom 25).
#include <Qsci/qsciprinter.h>

#include <QString>


namespace bq {

class TextEditor;

class DocumentPrinter : public QsciPrinter {
public:
    DocumentPrinter();

    // Binds the printer to `editor`, names the job after the document
    // (`docFileName`, "Untitled" for none), and prints every page, the copy
    // count included. Returns false when nothing could be printed.
    bool PrintDocument(TextEditor* editor, const QString& docFileName);
    // The same, telling the user in a message box when nothing could be printed.
    bool PrintOrReport(TextEditor* editor, const QString& docFileName);
    // The file offered for printing to a file: the document's folder and name with
    // ".pdf" in place of its extension ("Untitled.pdf" in the home folder for none).
    static QString PdfFileFor(const QString& docFileName);
    // The pages alone, for the preview, which has switched the printer to
    // recording them and named the job itself. Stopped by the user, it leaves the
    // pages made so far.
    void DrawDocument(TextEditor* editor);

    // A job that runs longer than this shows a progress window, whose "Отмена"
    // stops it after the page being made; Stopped() then says so.
    int ProgressAfterMs() const { return progressAfterMs_; }
    void SetProgressAfterMs(int ms) { progressAfterMs_ = ms; }
    bool Stopped() const { return stopped_; }

private:
    // Prints the editor's pages, with the progress window for a long job.
    bool PrintPages(TextEditor* editor);

    bool printing_ = false; // a print job, not the preview
    bool stopped_ = false;
    int progressAfterMs_ = 500;
};

} // namespace bq
