#include "settings/SettingsCommands.h"

#include "app/MainForm.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "settings/AutoCorrect.h"
#include "settings/Completion.h"
#include "settings/MainFormStorage.h"
#include "settings/OptionsForm.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>

namespace bq {

namespace {

QStringList Lines(const QPlainTextEdit* box) {
    const QString t = box->toPlainText();
    return t.isEmpty() ? QStringList() : t.split('\n');
}

// Runs a list of entries over the main editor's whole text (a whole-text write).
void ApplyToWholeText(TMainForm* form, const QStringList& items) {
    TextEditor* ed = form->RichEdit1;
    const std::string before = ed->WholeText();
    const std::string after = FromQt(ApplyReplaceList(ToQt(before), items));
    if (after != before) ed->SetWholeText(after);
}

} // namespace

SettingsCommands::SettingsCommands(TMainForm* form) : QObject(form), form_(form) {
    setObjectName("SettingsCommands");
}

void SettingsCommands::OptionsMnuClick() {
    if (OptionsForm) OptionsForm->ShowOnPage(TOptionsForm::EditorPage);
}

void SettingsCommands::N87Click() {
    if (TAutoCorrect* c = AutoCorrectList()) ApplyToWholeText(form_, c->ReplaceItems);
    form_->Item(QStringLiteral("HTML2"))->trigger();
    form_->RichEdit1->setFocus();
}

void SettingsCommands::AutoRepBtnClick() {
    if (!OptionsForm || !OptionsForm->OkRep->isChecked()) return;
    if (TAutoCorrect* r = AutoReplaceList()) ApplyToWholeText(form_, r->ReplaceItems);
    form_->RichEdit1->setFocus();
}

void SettingsCommands::MainFormFirstShow() {
    RestoreMainFormStorage(form_);
    if (TAutoCorrect* c = AutoCorrectList()) c->Load();
    if (TAutoCorrect* r = AutoReplaceList()) r->Load();
    TCompletionProposal* popup = CompletionProposal();
    if (popup && OptionsForm) {
        popup->InsertList << Lines(OptionsForm->InsertMemo);
        popup->ItemList << Lines(OptionsForm->ItemMemo);
        popup->SetEditor(OptionsForm->AutoInsertOk->isChecked() ? form_->RichEdit1 : nullptr);
    }
}

void SettingsCommands::MainFormClose() {
    // Each store is written on its own, so one that fails costs nothing of the others.
    QStringList errors;
    QString error;
    if (!WriteMainFormStorage(form_, &error)) errors << error;
    for (TAutoCorrect* list : {AutoCorrectList(), AutoReplaceList()})
        if (list && !list->Save(&error)) errors << error;
    if (OptionsForm && !OptionsForm->StoreRegistry(&error)) errors << error;
    if (!errors.isEmpty()) dialogs().Error(errors.join('\n'));
}

void InstallSettingsCommands(TMainForm* form) {
    auto* commands = new SettingsCommands(form);
    auto* autoCorrect = new TAutoCorrect("sacAutoCorrect", "sacAutoCorrect.ReplaceItems", form);
    autoCorrect->StoreFile = ProgramFile(QStringLiteral("Autocorrect.lst"));
    autoCorrect->SetEditor(form->RichEdit1);
    auto* autoReplace = new TAutoCorrect("AutoRep", "AutoRep.ReplaceItems", form);
    autoReplace->StoreFile = ProgramFile(QStringLiteral("Autoreplace.lst"));
    new TCompletionProposal(form);

    auto bind = [&](const char* item, void (SettingsCommands::*slot)()) {
        QObject::connect(form->Item(QString::fromLatin1(item)), &QAction::triggered, commands,
                         [commands, slot] { TMainForm::Guard([&] { (commands->*slot)(); }); });
    };
    bind("OptionsMnu", &SettingsCommands::OptionsMnuClick);
    bind("N87", &SettingsCommands::N87Click);
    bind("AutoRepBtn", &SettingsCommands::AutoRepBtnClick);

    // The settings come first when the window shows and are written last when it closes.
    auto firstShow = form->onFirstShow;
    form->onFirstShow = [commands, firstShow] {
        TMainForm::Guard([commands] { commands->MainFormFirstShow(); });
        if (firstShow) firstShow();
    };
    auto onClose = form->onClose;
    form->onClose = [commands, onClose] {
        if (onClose) onClose();
        TMainForm::Guard([commands] { commands->MainFormClose(); });
    };
}

} // namespace bq
