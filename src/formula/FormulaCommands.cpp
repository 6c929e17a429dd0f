/*
 * Connects the N96 command to the one shared formula window, through an object parented to the
 * main window.
 */
#include "formula/FormulaCommands.h"

#include "app/CommandHost.h"
#include <QMainWindow>
#include "app/Document.h"
#include "app/TextEditor.h"
#include "formula/FormulForm.h"

#include <QAction>

namespace bq {

FormulaCommands::FormulaCommands(CommandHost& host) : QObject(host.Window()) {}

void FormulaCommands::N96Click() {
    // FormulForm must already be created. If the window is open, show() changes nothing and the
    // next two calls bring it forward.
    FormulForm->show();
    FormulForm->raise();
    FormulForm->activateWindow();
}

void InstallFormulaCommands(CommandHost& host) {
    auto* obj = new FormulaCommands(host);
    host.Connect("N96", obj, &FormulaCommands::N96Click);
}

} // namespace bq
