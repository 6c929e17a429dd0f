/*
 * Rebuilds the variable part of a menu, keeping its first action and replacing the rest by a
 * separator and one action per item.
 */
#include "plugins/ExtensionMenu.h"

#include "app/CommandHost.h"

#include <QAction>
#include <QMenu>

namespace bq {

void RebuildExtensionMenu(QMenu* menu, const std::vector<ExtensionMenuItem>& items, QObject* context,
                          const std::function<void(const QString& file)>& run) {
    if (!menu) return;
    // Everything after the fixed first item goes.
    const QList<QAction*> actions = menu->actions();
    for (int i = 1; i < actions.size(); ++i) {
        menu->removeAction(actions[i]);
        // Removing an action does not delete it, and deferred deletion lets a signal it is still
        // sending finish.
        actions[i]->deleteLater();
    }
    if (!items.empty()) menu->addSeparator();
    for (const ExtensionMenuItem& item : items) {
        QAction* a = menu->addAction(item.caption);
        a->setStatusTip(item.file);
        a->setToolTip(item.file);
        a->setData(item.file);
        const QString file = item.file;
        // Copies of run and file outlive this call; the connection ends with context.
        QObject::connect(a, &QAction::triggered, context, [run, file] { Guard([&] { run(file); }); });
    }
}

} // namespace bq
