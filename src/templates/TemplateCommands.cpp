/*
 * Commands that replace the document ask through MayDiscard before anything is cleared and leave
 * everything as it was on false. StartUntitled then resets text, file names, modified flag and
 * caption together, and the new content comes after it. Inserting a template keeps the current
 * text, so it does not ask.
 */
#include "templates/TemplateCommands.h"
#include "app/Caption.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/Highlighters.h"
#include "app/TextEditor.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "settings/OptionsForm.h"
#include "templates/TplForm.h"

#include <QAction>
#include <QMainWindow>

namespace bq {

TTemplateCommands::TTemplateCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

bool TTemplateCommands::MayDiscard() {
    return host_.Doc().MayDiscard(ProgramName());
}

void TTemplateCommands::StartUntitled() {
    Document& doc = host_.Doc();
    host_.Editor()->ClearAll();
    host_.Editor()->SetDocumentLineBreak(LineBreak::CRLF);
    doc.SetFileName(QString());
    doc.SetExportFileName(QString());
    doc.SetModified(false);
    host_.SetCaption(ProgramCaption());
}

void TTemplateCommands::Template1Click() {
    if (!MayDiscard()) return;
    StartUntitled();
    TplForm->ShowChooser();
}

void TTemplateCommands::TemplMnuClick() {
    TplForm->ShowChooser();
    host_.Doc().SetModified(true);
}

void TTemplateCommands::HTML1Click() {
    if (!MayDiscard()) return;
    host_.SecondPane()->ClearAll();
    StartUntitled();
    // A read error reaches the error box; the document stays empty and untitled.
    const EditorText doc =
        Document::ReadDocument(ProgramFile(QStringLiteral("HTMLTemplate/HTMLTemplate.tpl")));
    host_.Editor()->LoadDocument(doc);
    // The syntax is switched by triggering its menu item, looked up by component name, so the same
    // path runs as when the user picks it.
    host_.Item(QString::fromLatin1(Syntaxes()[SyntaxIndexByComponent(QStringLiteral("HtmlH"))].mainItem))
        ->trigger();
    // Reset after the load and the syntax switch, so the untouched new page does not count as
    // modified.
    host_.Doc().SetModified(false);
}

void InstallTemplateCommands(CommandHost& host) {
    // Owned by the host's window through its QObject parent, so no pointer is kept here.
    auto* c = new TTemplateCommands(host);
    host.Connect("Template1", c, &TTemplateCommands::Template1Click);
    host.Connect("TemplMnu", c, &TTemplateCommands::TemplMnuClick);
    host.Connect("HTML1", c, &TTemplateCommands::HTML1Click);
}

} // namespace bq
