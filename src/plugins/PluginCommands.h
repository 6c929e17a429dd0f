#pragma once
// The plugins menu ("П&лагины"): rebuilt from conf/Plugins.ini when the window is
// first shown (with plugin support on), when the options window shows and after
// its OK; a click runs the plugin on the document through the plugin host, whose
// helper process keeps a crashing or hanging plugin away from the user's text.
#include "pluginhost/PluginHost.h"

#include <QObject>
#include <QString>

class QWidget;

namespace bq {

class CommandHost;

// The one plugin host of the program; its helper sits next to the executable.
PluginHost& ThePluginHost();
// Waiting for a plugin: after half a second a window with "Остановить" appears,
// and the plugin is stopped when the user presses it. From the start until the
// last copy of the result is gone, the user's keys and clicks reach only that
// window: the document and the other windows take none.
PluginWait UserWait(QWidget* parent, const QString& what);

class PluginCommands : public QObject {
    Q_OBJECT
public:
    explicit PluginCommands(CommandHost& host);

    void UpdatePluginsMenu();
    void RunPlugin(const QString& path);

public slots:
    void N104Click(); // "&Настроить": the options window on its plugins page

private:
    CommandHost& host_;
    bool running_ = false;
};

void InstallPluginCommands(CommandHost& host);

} // namespace bq
