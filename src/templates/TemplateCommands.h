#pragma once
// Documents from templates and a template inserted at the end: the commands of
// the "&Файл" and "Вст&авка" menus that use the Templates and HTMLTemplate
// folders. The macros run over the text by F9 are a shipped macro script
// (Scripts/Макросы.js, see scripts/ScriptCommands.h).
#include <QObject>

namespace bq {

class CommandHost;

class TTemplateCommands : public QObject {
    Q_OBJECT
public:
    explicit TTemplateCommands(CommandHost& host);

public slots:
    void Template1Click(); // "Создать по шаблону"
    void TemplMnuClick();  // "Шаблон"
    void HTML1Click();     // "Создать HTML"

private:
    // Asks about a modified document before it is replaced; false when the user
    // cancelled or the save did not happen.
    bool MayDiscard();
    // An empty untitled document, as after New.
    void StartUntitled();
    CommandHost& host_;
};

void InstallTemplateCommands(CommandHost& host);

} // namespace bq
