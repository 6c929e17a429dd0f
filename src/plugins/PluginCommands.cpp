#include "plugins/PluginCommands.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "core/extensions/ExtensionLists.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "plugins/EditorPluginText.h"
#include "plugins/ExtensionMenu.h"
#include "settings/ConfigFiles.h"
#include "settings/Options.h"
#include "settings/SettingsWindow.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QProgressDialog>
#include <memory>

namespace bq {

namespace {
} // namespace

PluginHost& ThePluginHost() {
    static PluginHost host(LocalFileName(HelperProgram(QStringLiteral("brisquill-plugin-runner"))));
    return host;
}

PluginWait UserWait(QWidget* parent, const QString& what) {
    struct State {
        QElapsedTimer clock;
        std::unique_ptr<QProgressDialog> dialog;
    };
    auto state = std::make_shared<State>();
    state->clock.start();
    PluginWait wait;
    wait.keepWaiting = [state, parent, what] {
        if (!state->dialog && state->clock.elapsed() > 500) {
            state->dialog = std::make_unique<QProgressDialog>(what, QStringLiteral("Остановить"), 0, 0, parent);
            state->dialog->setObjectName("PluginWait");
            state->dialog->setWindowModality(Qt::WindowModal);
            state->dialog->setMinimumDuration(0);
            state->dialog->show();
        }
        QCoreApplication::processEvents();
        return !(state->dialog && state->dialog->wasCanceled());
    };
    return wait;
}

PluginCommands::PluginCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

void PluginCommands::UpdatePluginsMenu() {
    std::vector<std::string> paths;
    const std::string folder = LocalFileName(ProgramFolder());
    for (const NamedFile& row : ReadPluginsIni())
        paths.push_back(ResolveRegisteredPath(folder, LocalFileName(row.file)));
    std::vector<ExtensionMenuItem> items;
    for (const PluginMenuItem& item : ThePluginHost().MenuItems(paths))
        items.push_back({ToQt(item.caption), FileNameFromLocal(item.file)});
    RebuildExtensionMenu(host_.Menu(QStringLiteral("PluginsMnu")), items, this,
                         [this](const QString& file) { RunPlugin(file); });
}

void PluginCommands::RunPlugin(const QString& path) {
    EditorPluginText text(host_.Editor());
    const auto id = static_cast<std::uint64_t>(host_.Window()->winId());
    const PluginResult r = ThePluginHost().RunPlugin(LocalFileName(path), text, PluginWindows{id, id},
                                                     UserWait(host_.Window(), QStringLiteral("Работает плагин...")));
    if (!r.ok) dialogs().Error(QString::fromStdString(r.message));
}

void PluginCommands::N104Click() { ShowOptionsPage(OptionsPage::Plugins); }

void InstallPluginCommands(CommandHost& host) {
    auto* commands = new PluginCommands(host);
    host.Connect("N104", commands, &PluginCommands::N104Click);
    host.OnFirstShow([commands] {
        if (Options::EnablePlugins()) commands->UpdatePluginsMenu();
    });
    // The options window rebuilds the menu when it shows and after its OK.
    SetPluginsMenuUpdater([commands] { commands->UpdatePluginsMenu(); });
}

} // namespace bq
