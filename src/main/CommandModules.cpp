/*
 * Fills and clears the global pointers through which the subsystem windows are reached, and
 * connects each subsystem to the command host. CreateWindows calls the three functions' first and
 * last members in order: windows after the main window exists, then the handlers, and only then is
 * the command-line file read. At the end DeleteMainWindow frees the windows as children, and
 * ForgetSubsystemWindows clears the pointers left behind.
 */
#include "main/CommandModules.h"

#include "app/AboutBox.h"
#include "app/CommandHost.h"
#include "app/Recovery.h"
#include "lettertools/CodeForm.h"
#include "codepages/CodepageCommands.h"
#include "codepages/CodingForm.h"
#include "lettertools/DecodeForm.h"
#include "compare/CompareCommands.h"
#include "export/ExportCommands.h"
#include "export/PreviewForm.h"
#include "export/PrintCommands.h"
#include "find/FindCommands.h"
#include "find/FindForm.h"
#include "find/ReplaceForm.h"
#include "formula/FormulForm.h"
#include "formula/FormulaCommands.h"
#include "history/FavoriteForm.h"
#include "history/HistoryCommands.h"
#include "html/HtmlCommands.h"
#include "insertions/InsertionCommands.h"
#include "lettertools/LetterCommands.h"
#include "lineedits/LineEditCommands.h"
#include "numwords/NumberCommands.h"
#include "plugins/PluginCommands.h"
#include "plugins/ProgramCommands.h"
#include "scripts/ScriptCommands.h"
#include "settings/OptionsForm.h"
#include "settings/SettingsCommands.h"
#include "spelling/SpellingCommands.h"
#include "templates/TemplateCommands.h"
#include "templates/TplForm.h"
#include "zup/SaveZupForm.h"
#include "zup/ZupCommands.h"

#include <QMainWindow>

namespace bq {

// host.Window() must already exist, since it becomes the parent of each form. That parent owns
// them, so the globals are plain pointers nobody deletes here. A second call without the main
// window being destroyed first would overwrite the pointers while the old forms live on under the
// parent.
void CreateSubsystemWindows(CommandHost& host) {
    QMainWindow* main = host.Window();
    AboutBox = new TAboutBox(main);
    CodeForm = new TCodeForm(main);
    DecodeForm = new TDecodeForm(main);
    OptionsForm = new TOptionsForm(main);
    Coding = new TCoding(main);
    TplForm = new TTplForm(main);
    FindForm = new TFindForm(main);
    ReplaceForm = new TReplaceForm(main);
    PreviewForm = new TPreviewForm(main);
    FavoriteForm = new TFavoriteForm(main);
    FormulForm = new TFormulForm(main);
    SaveZupForm = new TSaveZupForm(main);
}

// Called after DeleteMainWindow, when the forms are already gone. Qt does not reset raw pointers,
// so without this they would dangle between two CreateWindows runs, as in tests. A window added to
// CreateSubsystemWindows needs its line here too.
void ForgetSubsystemWindows() {
    AboutBox = nullptr;
    CodeForm = nullptr;
    DecodeForm = nullptr;
    OptionsForm = nullptr;
    Coding = nullptr;
    TplForm = nullptr;
    FindForm = nullptr;
    ReplaceForm = nullptr;
    PreviewForm = nullptr;
    FavoriteForm = nullptr;
    FormulForm = nullptr;
    SaveZupForm = nullptr;
}

void InstallCommandModules(CommandHost& host) {
    // Settings first: their show steps run first and their closing steps last.
    InstallSettingsCommands(host);
    InstallRecovery(host);
    InstallCodepageCommands(host);
    InstallNumberCommands(host);
    InstallFormulaCommands(host);
    InstallCompareCommands(host);
    InstallLineEditCommands(host);
    InstallLetterCommands(host);
    InstallPluginCommands(host);
    InstallProgramCommands(host);
    InstallInsertionCommands(host);
    InstallHtmlCommands(host);
    InstallTemplateCommands(host);
    InstallScriptCommands(host);
    InstallHistoryCommands(host);
    InstallFindCommands(host);
    InstallZupCommands(host);
    InstallExportCommands(host);
    InstallPrintCommands(host);
    InstallAboutCommand(host);
    InstallSpellingCommands(host);
}

} // namespace bq
