#include "templates/TemplateCommands.h"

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
    return host_.Doc().MayDiscard(QStringLiteral("Brisquill QV"));
}

void TTemplateCommands::StartUntitled() {
    Document& doc = host_.Doc();
    host_.Editor()->ClearAll();
    host_.Editor()->SetDocumentLineBreak(LineBreak::CRLF);
    doc.SetFileName(QString());
    doc.SetExportFileName(QString());
    doc.SetModified(false);
    host_.SetCaption(QStringLiteral("Brisquill QV 1.35"));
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
    host_.Item(QString::fromLatin1(Syntaxes()[SyntaxIndexByComponent(QStringLiteral("HtmlH"))].mainItem))
        ->trigger();
    host_.Doc().SetModified(false);
}

void TTemplateCommands::ExecuteClick() {
    TextEditor* e = host_.Editor();
    const std::string selected = e->SelectedText();
    const std::string source = selected.empty() ? e->WholeText() : selected;
    const std::optional<std::string> filled = ApplyLocalMacros(source);
    if (!filled) return;
    if (*filled == source) {
        // Without a word the command would look broken.
        dialogs().Information(QStringLiteral("Нечего заменять: в %1 нет ни одного макроса из файла макросов.")
                                  .arg(selected.empty() ? QStringLiteral("тексте") : QStringLiteral("выделенном фрагменте")));
        return;
    }
    if (selected.empty())
        e->ReplaceWholeText(*filled);
    else if (*filled != selected)
        e->ReplaceSelection(*filled);
}

void TTemplateCommands::N100Click() {
    if (OptionsForm) OptionsForm->ShowOnPage(TOptionsForm::MacrosPage);
}

void InstallTemplateCommands(CommandHost& host) {
    auto* c = new TTemplateCommands(host);
    host.Connect("Template1", c, &TTemplateCommands::Template1Click);
    host.Connect("TemplMnu", c, &TTemplateCommands::TemplMnuClick);
    host.Connect("HTML1", c, &TTemplateCommands::HTML1Click);
    host.Connect("Execute", c, &TTemplateCommands::ExecuteClick);
    host.Connect("N100", c, &TTemplateCommands::N100Click);
}

} // namespace bq
