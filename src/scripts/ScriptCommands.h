#pragma once
// The "Масро-скрипт" menu: "Выполнить" (F9) runs the current macro script over
// the document, "Настроить" opens the scripts window. Scripts are the .js files
// of the Scripts folder of the program folder.
#include <QObject>
#include <QString>

namespace bq {

class CommandHost;
class ScriptsForm;

// The Scripts folder of the program folder, without a trailing slash.
QString ScriptsFolder();

class ScriptCommands : public QObject {
    Q_OBJECT
public:
    explicit ScriptCommands(CommandHost& host);

    void ExecuteClick(); // "Выполнить": the current script over the document
    void N100Click();    // "Настроить": the scripts window
    // Runs the script file `path` over the document, telling the user of an error or a stop.
    void RunFile(const QString& path);
    ScriptsForm* Form();

private:
    CommandHost& host_;
    ScriptsForm* form_ = nullptr;
};

void InstallScriptCommands(CommandHost& host);

} // namespace bq
