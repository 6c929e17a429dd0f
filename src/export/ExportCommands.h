#pragma once
// The ways the document leaves the editor other than by saving and printing:
// HTML and RTF exports of the highlighted text, the plain copy under another
// name ("&Экспорт в другие файлы") and the e-mail message.
#include "core/export/ExportDialogSetup.h"

#include <QObject>

namespace bq {

class CommandHost;

class ExportCommands : public QObject {
    Q_OBJECT
public:
    explicit ExportCommands(CommandHost& host);

    // Kind 1 is HTML, 2 is RTF.
    void ExportFile(int Kind);
    // The shared export dialog's filter, extension and title as they stand.
    const ExportDialogSetup& ExportDialog() const { return exSaveDialog_; }

public slots:
    void HTML3Click();
    void RTF1Click();
    void ExportBtnClick();
    void Email1Click();

private:
    CommandHost& host_;
    ExportDialogSetup exSaveDialog_ = InitialExportDialog();
};

void InstallExportCommands(CommandHost& host);

} // namespace bq
