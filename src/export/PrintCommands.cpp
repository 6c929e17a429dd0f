/*
 * Runs the print, printer setup and preview commands. Printing and preview take the window's
 * editor and file name at the moment of the click, and printing starts only after the printer
 * dialog is accepted.
 */
#include "export/PrintCommands.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"
#include "export/DocumentPrinter.h"
#include "export/PreviewForm.h"
#include "platform/Dialogs.h"

#include <QMainWindow>

namespace bq {

PrintCommands::PrintCommands(CommandHost& host)
    : QObject(host.Window()), host_(host), printer_(std::make_unique<DocumentPrinter>()) {}

// Defined here, where DocumentPrinter is a complete type, as unique_ptr needs to delete it.
PrintCommands::~PrintCommands() = default;

void PrintCommands::PrintClick() {
    if (!dialogs().ChoosePrinter(*printer_, DocumentPrinter::PdfFileFor(host_.Doc().FileName()))) return;
    printer_->PrintOrReport(host_.Editor(), host_.Doc().FileName());
}

void PrintCommands::PrintSetupClick() { dialogs().PrinterSetup(*printer_); }

void PrintCommands::PrevBtnClick() { PreviewForm->Execute(printer_.get(), host_.Editor(), host_.Doc().FileName()); }

void InstallPrintCommands(CommandHost& host) {
    // The host's window is the parent and deletes the object.
    auto* obj = new PrintCommands(host);
    obj->setObjectName("PrintCommands");
    host.Connect("Print", obj, &PrintCommands::PrintClick);
    host.Connect("PrintSetup", obj, &PrintCommands::PrintSetupClick);
    host.Connect("PrevBtn", obj, &PrintCommands::PrevBtnClick);
}

} // namespace bq
