/*
 * Ties the script menu commands to the scripts window and to running a script file over the
 * editor. ExecuteClick takes the script's name from the options and passes its full path to
 * RunFile, which reads the file, runs it and tells the user when it did not finish.
 */
#include "scripts/ScriptCommands.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "scripts/ScriptRun.h"
#include "scripts/ScriptsForm.h"
#include "settings/Options.h"

#include <QDir>
#include <QMainWindow>

namespace bq {

QString ScriptsFolder() { return ProgramFile(QStringLiteral("Scripts")); }

ScriptCommands::ScriptCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

ScriptsForm* ScriptCommands::Form() {
    // Made on first use and then kept; the main window is its parent and deletes it.
    if (!form_) form_ = new ScriptsForm(host_, *this, host_.Window());
    return form_;
}

void ScriptCommands::ExecuteClick() {
    const QString name = Options::Script();
    if (name.isEmpty()) {
        dialogs().Information(
            QStringLiteral("Скрипт не выбран. Выберите его в окне \"Сервис - Масро-скрипт - Настроить\"."));
        return;
    }
    // The options hold a name relative to the Scripts folder; QDir returns an absolute path
    // unchanged.
    RunFile(QDir(ScriptsFolder()).filePath(name));
}

void ScriptCommands::RunFile(const QString& path) {
    QString source, error;
    if (!ReadScriptFile(path, source, error)) {
        dialogs().Error(error);
        return;
    }
    const ScriptOutcome outcome = RunScriptOnEditor(host_.Editor(), source, path);
    switch (outcome.kind) {
    // A finished script shows no box here.
    case ScriptOutcome::Kind::Done: break;
    case ScriptOutcome::Kind::Failed:
        dialogs().Error(QStringLiteral("Ошибка в скрипте %1\n\nДокумент не изменён.").arg(outcome.Describe()));
        break;
    case ScriptOutcome::Kind::Stopped:
        dialogs().Information(QStringLiteral("Скрипт %1 остановлен. Документ не изменён.").arg(outcome.file));
        break;
    }
}

void ScriptCommands::N100Click() { Form()->ShowScripts(); }

void InstallScriptCommands(CommandHost& host) {
    auto* c = new ScriptCommands(host);
    // The name lets findChild pick this object out among the window's children.
    c->setObjectName(QStringLiteral("ScriptCommands"));
    host.Connect("Execute", c, &ScriptCommands::ExecuteClick);
    host.Connect("N100", c, &ScriptCommands::N100Click);
}

} // namespace bq
