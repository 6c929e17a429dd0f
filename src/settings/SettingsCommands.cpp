/*
 * Ties the settings to the main window: the options, auto-correct and auto-replace commands, and
 * the loading and saving around the window's life. InstallSettingsCommands creates the replacement
 * lists and the completion popup and registers two callbacks. The first show then loads the lists
 * and fills the popup; closing saves the window's store, the lists and the options. The handlers
 * fetch the lists, the popup and the options window when they need them and test them for null, as
 * each may be absent.
 */
#include "settings/SettingsCommands.h"

#include "app/AppOptions.h"
#include "app/CommandHost.h"
#include <QMainWindow>
#include "app/Document.h"
#include "app/TextEditor.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "settings/AutoCorrect.h"
#include "settings/Completion.h"
#include "settings/MainFormStorage.h"
#include "settings/Options.h"
#include "settings/OptionsForm.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>

namespace bq {

namespace {

QStringList Lines(const QPlainTextEdit* box) {
    const QString t = box->toPlainText();
    // Splitting an empty text would give one empty entry instead of none. A final line break still
    // counts: "a\nb\n" gives "a", "b" and an empty entry.
    return t.isEmpty() ? QStringList() : t.split('\n');
}

// Runs a list of entries over the main editor's whole text (a whole-text write).
void ApplyToWholeText(CommandHost& host, const QStringList& items) {
    TextEditor* ed = host.Editor();
    const std::string before = ed->WholeText();
    const std::string after = FromQt(ApplyReplaceList(ToQt(before), items));
    // A run that replaces nothing skips the whole-text write and leaves the editor alone.
    if (after != before) ed->SetWholeText(after);
}

} // namespace

// The main window is the parent and deletes this object; the host is held by reference and must
// outlive it.
SettingsCommands::SettingsCommands(CommandHost& host) : QObject(host.Window()), host_(host) {
    setObjectName("SettingsCommands");
}

void SettingsCommands::OptionsMnuClick() {
    if (OptionsForm) OptionsForm->ShowOnPage(TOptionsForm::EditorPage);
}

void SettingsCommands::N87Click() {
    if (TAutoCorrect* c = AutoCorrectList()) ApplyToWholeText(host_, c->ReplaceItems);
    // Triggered even when there is no list to apply, so the command still does this part.
    host_.Item(QStringLiteral("HTML2"))->trigger();
    host_.Editor()->setFocus();
}

void SettingsCommands::AutoRepBtnClick() {
    if (!Options::OkRep()) return;
    if (TAutoCorrect* r = AutoReplaceList()) ApplyToWholeText(host_, r->ReplaceItems);
    host_.Editor()->setFocus();
}

void SettingsCommands::MainFormFirstShow() {
    RestoreMainFormStorage(host_);
    if (TAutoCorrect* c = AutoCorrectList()) c->Load();
    if (TAutoCorrect* r = AutoReplaceList()) r->Load();
    TCompletionProposal* popup = CompletionProposal();
    if (popup && OptionsForm) {
        // These lines are appended, so a second run would double the popup's entries.
        popup->InsertList << Lines(OptionsForm->InsertMemo);
        popup->ItemList << Lines(OptionsForm->ItemMemo);
        // With the option off the popup is given no editor to work on.
        popup->SetEditor(Options::AutoInsertOk() ? host_.Editor() : nullptr);
    }
}

void SettingsCommands::MainFormClose() {
    // Each store is written on its own, so one that fails costs nothing of the others.
    QStringList errors;
    QString error;
    if (!WriteMainFormStorage(host_, &error)) errors << error;
    for (TAutoCorrect* list : {AutoCorrectList(), AutoReplaceList()})
        if (list && !list->Save(&error)) errors << error;
    if (OptionsForm && !OptionsForm->StoreRegistry(&error)) errors << error;
    // The failures are shown together, one to a line, after every store has had its turn.
    if (!errors.isEmpty()) dialogs().Error(errors.join('\n'));
}

void InstallSettingsCommands(CommandHost& host) {
    // The document and the main window read these options through app's own door.
    AppOptions::Getters getters;
    getters.autoDeact = &Options::AutoDeact;
    getters.autoExit = &Options::AutoExit;
    getters.autoCode = &Options::AutoCode;
    getters.escExit = &Options::EscExit;
    getters.backupCopies = &Options::BackupCopies;
    getters.newDocumentEncoding = &Options::NewDocumentEncoding;
    AppOptions::Install(getters);
    QObject* owner = host.Window();
    auto* commands = new SettingsCommands(host);
    auto* autoCorrect = new TAutoCorrect("sacAutoCorrect", "sacAutoCorrect.ReplaceItems", owner);
    // Has to be set before the window's first show, when Load is called.
    autoCorrect->StoreFile = ProgramFile(QStringLiteral("Autocorrect.lst"));
    autoCorrect->SetEditor(host.Editor());
    auto* autoReplace = new TAutoCorrect("AutoRep", "AutoRep.ReplaceItems", owner);
    autoReplace->StoreFile = ProgramFile(QStringLiteral("Autoreplace.lst"));
    new TCompletionProposal(owner);

    host.Connect("OptionsMnu", commands, &SettingsCommands::OptionsMnuClick);
    host.Connect("N87", commands, &SettingsCommands::N87Click);
    host.Connect("AutoRepBtn", commands, &SettingsCommands::AutoRepBtnClick);

    // Installed first, so the settings come first when the window shows and are
    // written last when it closes.
    host.OnFirstShow([commands] { commands->MainFormFirstShow(); });
    host.OnClose([commands] { commands->MainFormClose(); });
}

} // namespace bq
