#include "formula/FormulaCommands.h"

#include "app/MainForm.h"
#include "formula/FormulForm.h"

#include <QAction>

namespace bq {

FormulaCommands::FormulaCommands(TMainForm* form) : QObject(form) {}

void FormulaCommands::N96Click() {
    FormulForm->show();
    FormulForm->raise();
    FormulForm->activateWindow();
}

void InstallFormulaCommands(TMainForm* form) {
    auto* obj = new FormulaCommands(form);
    QObject::connect(form->Item(QStringLiteral("N96")), &QAction::triggered, obj,
                     [obj] { TMainForm::Guard([obj] { obj->N96Click(); }); });
}

} // namespace bq
