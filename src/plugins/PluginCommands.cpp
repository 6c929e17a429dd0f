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
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QProgressDialog>
#include <QWindow>
#include <functional>
#include <memory>

namespace bq {

namespace {

// Holds back what the user does (keys, clicks, wheel, drops, shortcuts) from
// every window but the wait window while a plugin runs: the text the plugin was
// given must stay the text it writes back into, and a second click must not start
// a second run inside the first.
class InputBlock final : public QObject {
public:
    explicit InputBlock(std::function<QWidget*()> waitWindow) : waitWindow_(std::move(waitWindow)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputBlock() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* target, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close: {
            QWidget* wait = waitWindow_();
            if (!wait) return true;
            if (auto* w = qobject_cast<QWidget*>(target)) return !(w == wait || wait->isAncestorOf(w));
            // The wait window's own QWindow hands the input on to its widgets, which come here again.
            return target != wait->windowHandle();
        }
        default:
            return false;
        }
    }

private:
    std::function<QWidget*()> waitWindow_;
};

} // namespace

PluginHost& ThePluginHost() {
    static PluginHost host(LocalFileName(HelperProgram(QStringLiteral("brisquill-plugin-runner"))));
    return host;
}

PluginWait UserWait(QWidget* parent, const QString& what) {
    struct State {
        QElapsedTimer clock;
        std::unique_ptr<QProgressDialog> dialog;
        std::unique_ptr<InputBlock> block;
    };
    auto state = std::make_shared<State>();
    state->clock.start();
    State* raw = state.get();
    state->block = std::make_unique<InputBlock>([raw]() -> QWidget* { return raw->dialog.get(); });
    PluginWait wait;
    wait.keepWaiting = [state, parent, what] {
        if (!state->dialog && state->clock.elapsed() > 500) {
            state->dialog = std::make_unique<QProgressDialog>(what, QStringLiteral("Остановить"), 0, 0, parent);
            state->dialog->setObjectName("PluginWait");
            state->dialog->setWindowModality(Qt::ApplicationModal);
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
    // A click that reaches here while a run is waiting for its plugin is not a new run.
    if (running_) return;
    running_ = true;
    const struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running_};
    // Whatever the plugin writes, and however it ends, one undo step takes it back.
    const TextEditor::UndoStep step(host_.Editor());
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
