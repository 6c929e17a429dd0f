#pragma once
// Every message box, question, input box and file/font/colour dialog of the
// program goes through this interface. The Qt implementation shows real
// dialogs; the scripted one (tests) records what was shown and answers from a queue.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QPrinter;

namespace bq {

// The kinds of boxes the program shows. `System` is the platform's plain message
// box (the question before discarding changes); `Custom` carries the application
// title and no icon; the others are the standard warning, error and information boxes.
enum class BoxKind { System, Custom, Warning, Error, Information, Confirmation };
enum class BoxIcon { None, Question, Warning, Error, Information };

enum Button : int { NoButton = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8 };

struct MessageRequest {
    BoxKind kind = BoxKind::System;
    QString caption;
    QString text;
    BoxIcon icon = BoxIcon::None;
    int buttons = Ok; // an OR of Button values
    // Captions for the Yes and No buttons when the choice is not a plain yes or no
    // ("Сохранить в UTF-8"); empty keeps the standard ones.
    QString yesText{}, noText{};
};

struct FileDialogRequest {
    QString caption;
    QString filter;           // "Description|*.a;*.b|All files (*.*)|*.*" as the program writes it
    QString defaultExtension; // added when the typed name has none ("" for none)
    QString folder;           // starting folder ("" keeps the dialog's own)
    QString fileName;         // starting name
};

// A long job's window: a caption, a bar and "Отмена". Shown while it exists;
// the job calls Step now and then, which keeps the program's windows painting.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    // `done` of `total` units of work; false once the user asked to stop.
    virtual bool Step(std::uint64_t done, std::uint64_t total) = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Returns the button pressed; closing the box counts as Cancel (or Ok/No when
    // the box has no Cancel button).
    virtual int Message(const MessageRequest& request) = 0;
    // The one-line input dialog: OK returns true with the edited value.
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    virtual bool OpenFileName(const FileDialogRequest& request, QString& path) = 0;
    virtual bool SaveFileName(const FileDialogRequest& request, QString& path) = 0;
    virtual bool ChooseFont(QFont& font) = 0;
    virtual bool ChooseColor(QColor& color) = 0;
    // The folder picker, starting at `folder`; true with the chosen folder.
    virtual bool ChooseFolder(const QString& caption, QString& folder) = 0;
    // The print dialog and the printer setup dialog; both change `printer` only when
    // confirmed. `pdfFileName` is the file offered for printing to a file.
    virtual bool ChoosePrinter(QPrinter& printer, const QString& pdfFileName) = 0;
    virtual bool PrinterSetup(QPrinter& printer) = 0;
    // A progress window with the text `what`, open until the result is destroyed.
    virtual std::unique_ptr<ProgressWindow> ShowProgress(const QString& what) = 0;

    // Called just before one of the program's own boxes (custom, warning,
    // information and input boxes) takes the focus; the main window's
    // deactivation auto-save listens here.
    std::function<void()> ownWindowShown;

    // Convenience forms.
    int Ask(BoxKind kind, const QString& caption, const QString& text, BoxIcon icon, int buttons);
    void Warning(const QString& text, int buttons = Ok);
    void Error(const QString& text);
    void Information(const QString& text);

protected:
    void NotifyOwnWindow(BoxKind kind);
};

// The real dialogs (what dialogs() is unless a test installs its own).
std::unique_ptr<Dialogs> MakeQtDialogs();
// The program's one instance. Tests install a scripted implementation.
Dialogs& dialogs();
void SetDialogs(std::unique_ptr<Dialogs> d);

// The application title: caption of custom-kind boxes, changed by Save As.
QString AppTitle();
void SetAppTitle(const QString& title);

// "Description|*.a;*.b|..." -> Qt's "Description (*.a *.b);;..." filter list.
QStringList ParseFilter(const QString& filter);
// The extension pattern of filter entry `index` ("*.txt"), for default extensions.
QString AddDefaultExtension(const QString& path, const QString& ext);

} // namespace bq
