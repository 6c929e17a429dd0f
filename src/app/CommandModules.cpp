/*
 * Hands the same main window to the installer of each command group in a fixed order; an exception
 * from one keeps the later ones from running.
 */
#include "app/CommandModules.h"

#include "app/MainForm.h"
#include "codepages/CodepageCommands.h"
#include "settings/SettingsCommands.h"
#include "formula/FormulaCommands.h"
#include "textops/CompareCommands.h"
#include "textops/NumberCommands.h"
#include "textops/TextCommands.h"

namespace bq {

void InstallCommandModules(TMainForm* form) {
    (void)form;
    InstallCodepageCommands(form);
    InstallSettingsCommands(form);
    InstallNumberCommands(form);
    InstallFormulaCommands(form);
    InstallCompareCommands(form);
    InstallTextCommands(form);
}

} // namespace bq
