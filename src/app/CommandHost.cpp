/*
 * Connects named menu items to guarded command bodies and keeps the pointer through which the
 * program reaches its current host.
 */
#include "app/CommandHost.h"

#include "platform/Codec.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <stdexcept>

namespace bq {

namespace {
CommandHost* g_host = nullptr;
} // namespace

void Guard(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        dialogs().Error(ErrorText(e.what()));
    }
}

void CommandHost::Connect(const QString& name, QObject* context, std::function<void()> body) const {
    QAction* item = Item(name);
    // A misspelt name fails while connecting instead of leaving a dead menu item.
    if (!item) throw std::logic_error("no menu item " + name.toStdString());
    QObject::connect(item, &QAction::triggered, context, [body = std::move(body)] { Guard(body); });
}

CommandHost& Host() {
    if (!g_host) throw std::logic_error("the main window does not exist");
    return *g_host;
}
bool HasHost() { return g_host != nullptr; }
// Takes no ownership; after null is stored, Host() throws and HasHost() is false.
void SetHost(CommandHost* host) { g_host = host; }

} // namespace bq
