#pragma once
// Documents from templates, a template inserted at the end, and the macros run
// over the text: the commands of the "&Файл", "Вст&авка" and "Масро-скрипт" menus
// that use the Templates, HTMLTemplate and Macros folders.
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
    void ExecuteClick();   // "Выполнить": the macros over the selection or the text
    void N100Click();      // "Настроить": the macros page of the options window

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
