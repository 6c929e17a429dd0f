/*
 * Builds the menu of registered programs and starts the one that is clicked. UpdateProgsMenu turns
 * the rows of the list into items whose files are resolved against the program folder, and gives
 * the menu a callback into RunProg. RunProg gathers the arguments and passes them to
 * StartRegisteredProgram, which hands back a reason on failure for RunProg to show.
 */
#include "plugins/ProgramCommands.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "core/extensions/ExtensionLists.h"
#include "core/extensions/ProgramArguments.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "pluginhost/ProgramLauncher.h"
#include "plugins/ExtensionMenu.h"
#include "settings/ConfigFiles.h"
#include "settings/Options.h"
#include "settings/SettingsWindow.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>

namespace bq {

bool StartRegisteredProgram(const QString& path, const std::vector<std::string>& arguments, QString* error) {
    const QFileInfo info(path);
    // Both tests are needed: a folder usually has its execute bit set as well, and must go on to
    // the default application instead of being launched.
    if (info.isFile() && info.isExecutable()) {
        const ProgramStart started = StartProgram(LocalFileName(path), arguments);
        // A failed launch ends here with its own reason; the file is not then tried as a document.
        if (!started.ok) {
            if (error) *error = QString::fromLocal8Bit(started.error.c_str());
            return false;
        }
        LetProgramRun(started.pid);
        return true;
    }
    // A document or a script without the execute bit opens with its default application.
    if (info.exists() && OpenDocument(path)) return true;
    if (error) *error = info.exists() ? QStringLiteral("нет программы, которая открывает такие файлы")
                                      : QStringLiteral("файл не найден");
    return false;
}

ProgramCommands::ProgramCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

void ProgramCommands::UpdateProgsMenu() {
    // Programs are not tested: every registered entry gets an item.
    std::vector<ExtensionMenuItem> items;
    const std::string folder = LocalFileName(ProgramFolder());
    for (const NamedFile& row : ReadProgramsIni()) {
        QString caption = row.name;
        // Qt takes a single & in an item's text as a shortcut mark, so "R&D" is passed as "R&&D"
        // to be shown as written.
        items.push_back({caption.replace('&', QStringLiteral("&&")),
                         FileNameFromLocal(
                             ResolveRegisteredPath(folder, LocalFileName(row.file)))});
    }
    RebuildExtensionMenu(host_.Menu(QStringLiteral("ProgsMnu")), items, this,
                         [this](const QString& file) { RunProg(file); });
}

void ProgramCommands::RunProg(const QString& path) {
    std::vector<std::string> arguments;
    // With the option off the list stays empty and the selection is not read.
    if (Options::RunParams()) arguments = ProgramArgumentsFromSelection(host_.Editor()->SelectedText());
    QString why;
    if (!StartRegisteredProgram(path, arguments, &why))
        dialogs().Error(QStringLiteral("Не удалось запустить программу \"%1\": %2").arg(path, why));
}

void ProgramCommands::EditProgsClick() { ShowOptionsPage(OptionsPage::Programs); }

void InstallProgramCommands(CommandHost& host) {
    // The constructor makes the window its parent, so Qt deletes it and the lambda below may keep
    // a plain pointer.
    auto* commands = new ProgramCommands(host);
    host.Connect("EditProgs", commands, &ProgramCommands::EditProgsClick);
    // Built once: a program added in the options reaches the menu at the next start.
    host.OnFirstShow([commands] { commands->UpdateProgsMenu(); });
}

} // namespace bq
