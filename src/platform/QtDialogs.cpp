// The real dialogs, shown modally over the active window.
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/LossyNamesProxy.h"

#include <QMainWindow>
#include <algorithm>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>

namespace bq {
namespace {

// Looked up anew for each dialog; null when no window of the program is active, and the dialog
// then has no parent.
QWidget* parentWindow() { return QApplication::activeWindow(); }

// Maps any amount of work onto a fixed scale of kSteps, so 64-bit totals fit the int range of
// QProgressDialog. The window lasts as long as this object.
class QtProgress final : public ProgressWindow {
public:
    explicit QtProgress(const QString& what)
        : dialog_(what, QStringLiteral("Отмена"), 0, kSteps, parentWindow()) {
        dialog_.setWindowTitle(AppTitle());
        dialog_.setObjectName(QStringLiteral("ProgressWindow"));
        dialog_.setWindowModality(Qt::WindowModal);
        // Otherwise reaching the maximum would reset and hide the window while its owner may still
        // be working.
        dialog_.setAutoReset(false);
        dialog_.setAutoClose(false);
        dialog_.setMinimumDuration(0); // shown only for work known to be long
        dialog_.setValue(0);
    }

    bool Step(std::uint64_t done, std::uint64_t total) override {
        // `done` is capped at `total`, so the result stays within 0 to 1000: 250 of 2000 gives
        // 125. A total of zero shows as finished and avoids a division by zero.
        const int value = total == 0 ? kSteps : static_cast<int>(std::min(done, total) * kSteps / total);
        // Many small steps share one value; only a change is passed on.
        if (value != dialog_.value()) dialog_.setValue(value);
        // Other pending events are handled inside this call too, so the caller's data must be in a
        // consistent state whenever it calls Step.
        QCoreApplication::processEvents(); // paint, and take the click on "Отмена"
        // False tells the caller to stop; the work itself is not interrupted from here.
        return !dialog_.wasCanceled();
    }

private:
    static constexpr int kSteps = 1000;
    QProgressDialog dialog_;
};

// Keeps no state between calls: each dialog is built, run to its end and dropped, apart from the
// progress window, which the caller owns. The text, path, font and colour arguments are changed
// only when the user accepts, so a cancelled call leaves the caller's value as it was.
class QtDialogs final : public Dialogs {
public:
    int Message(const MessageRequest& r) override {
        NotifyOwnWindow(r.kind);
        QMessageBox box(parentWindow());
        box.setWindowTitle(r.caption);
        box.setText(r.text);
        switch (r.icon) {
        case BoxIcon::Question: box.setIcon(QMessageBox::Question); break;
        case BoxIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case BoxIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case BoxIcon::Information: box.setIcon(QMessageBox::Information); break;
        case BoxIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        }
        // Pairs our button flags with Qt's; the table serves to add the buttons and to translate
        // the result back.
        struct Map {
            int ours;
            QMessageBox::StandardButton qt;
        };
        const Map maps[] = {{Yes, QMessageBox::Yes}, {No, QMessageBox::No}, {Ok, QMessageBox::Ok},
                            {Cancel, QMessageBox::Cancel}};
        // `buttons` is a set of flags, so Yes | No | Cancel adds three buttons.
        for (const Map& m : maps)
            if (r.buttons & m.ours) box.addButton(m.qt);
        // button() returns null for a button that was not added, so custom text for an absent
        // button is ignored.
        if (!r.yesText.isEmpty() && box.button(QMessageBox::Yes)) box.button(QMessageBox::Yes)->setText(r.yesText);
        if (!r.noText.isEmpty() && box.button(QMessageBox::No)) box.button(QMessageBox::No)->setText(r.noText);
        // Makes Escape and closing the window count as Cancel when that is offered.
        if (r.buttons & Cancel) box.setEscapeButton(QMessageBox::Cancel);
        int res = box.exec();
        for (const Map& m : maps)
            if (res == m.qt) return m.ours;
        // Reached when the result is none of the four buttons. The mildest answer on offer is
        // taken: Cancel, then No, then Ok. ScriptedDialogs::Message uses the same order as its
        // default.
        if (r.buttons & Cancel) return Cancel;
        if (r.buttons & No) return No;
        return Ok;
    }

    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override {
        NotifyOwnWindow(BoxKind::Custom);
        QInputDialog dlg(parentWindow());
        dlg.setWindowTitle(caption);
        dlg.setLabelText(prompt);
        dlg.setTextValue(value);
        dlg.setOkButtonText(QStringLiteral("OK"));
        dlg.setCancelButtonText(QStringLiteral("Cancel"));
        if (dlg.exec() != QDialog::Accepted) return false;
        value = dlg.textValue();
        return true;
    }

    bool OpenFileName(const FileDialogRequest& r, QString& path) override {
        return Run(r, QFileDialog::AcceptOpen, path);
    }
    bool SaveFileName(const FileDialogRequest& r, QString& path) override {
        return Run(r, QFileDialog::AcceptSave, path);
    }

    bool ChooseFont(QFont& font) override {
        bool ok = false;
        QFont f = QFontDialog::getFont(&ok, font, parentWindow());
        // On cancel getFont returns the font it was given, so only `ok` tells whether the user
        // chose.
        if (ok) font = f;
        return ok;
    }

    bool ChooseFolder(const QString& caption, QString& folder) override {
        const QString chosen = QFileDialog::getExistingDirectory(parentWindow(), caption, folder);
        // An empty path is how Qt reports a cancel.
        if (chosen.isEmpty()) return false;
        folder = chosen;
        return true;
    }

    bool ChoosePrinter(QPrinter& printer, const QString& pdfFileName) override {
        QPrintDialog dlg(&printer, parentWindow());
        // Qt's dialog offers the home folder joined with the job's name, which is the
        // document's whole path; offer the document's own folder and name instead.
        if (auto* field = dlg.findChild<QLineEdit*>(QStringLiteral("filename")); field && !pdfFileName.isEmpty())
            field->setText(pdfFileName);
        return dlg.exec() == QDialog::Accepted;
    }

    bool PrinterSetup(QPrinter& printer) override {
        QPageSetupDialog dlg(&printer, parentWindow());
        return dlg.exec() == QDialog::Accepted;
    }

    bool ChooseColor(QColor& color) override {
        QColor c = QColorDialog::getColor(color, parentWindow());
        // getColor returns an invalid colour on cancel.
        if (!c.isValid()) return false;
        color = c;
        return true;
    }

    std::unique_ptr<ProgressWindow> ShowProgress(const QString& what) override {
        return std::make_unique<QtProgress>(what);
    }

private:
    // Shared by opening and saving; only the accept mode differs. The order matters: the folder is
    // set before the file name, which is looked up in it, and the proxy is installed last because
    // it reads the folder and filters as they are then. The proxy also depends on Qt's own dialog,
    // as a native one has no Qt views to extend.
    bool Run(const FileDialogRequest& r, QFileDialog::AcceptMode mode, QString& path) {
        QFileDialog dlg(parentWindow(), r.caption);
        dlg.setAcceptMode(mode);
        dlg.setFileMode(QFileDialog::AnyFile); // the chosen file need not exist
        // An existing file is returned with no question asked here, so a caller that saves must
        // ask before overwriting.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        // Qt's own dialog matches the patterns without regard to case ("*.txt" shows
        // NOTES.TXT), as the filters are written to be read; a desktop's native one may not.
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(ParseFilter(r.filter));
        if (!r.folder.isEmpty()) dlg.setDirectory(r.folder);
        if (!r.fileName.isEmpty()) dlg.selectFile(r.fileName);
        if (!r.defaultExtension.isEmpty()) dlg.setDefaultSuffix(r.defaultExtension);
        // Files whose names are not UTF-8 are listed too (Qt's model leaves them out).
        LossyNamesProxy::Install(dlg);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
        // The name of an added row holds U+FFFD in place of foreign bytes and would not open as it
        // is; the real name is recovered before it reaches the caller.
        path = RecoverLossyFileName(dlg.selectedFiles().first());
        return true;
    }
};

} // namespace

std::unique_ptr<Dialogs> MakeQtDialogs() { return std::make_unique<QtDialogs>(); }

} // namespace bq
