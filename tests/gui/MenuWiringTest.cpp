// Every menu item either runs a handler or stands on the pending list.
#include "GuiFixture.h"

#include "app/PendingItems.h"

#include <QMenuBar>
#include <QMetaMethod>
#include <set>

namespace {

// QObject keeps receivers() protected; the test only asks. A menu connects to
// its own items' signal, so an item runs a handler when it has more receivers
// than an item that only sits in a menu.
struct ConnectionProbe : QAction {
    static int Receivers(const QAction* a) {
        return static_cast<const ConnectionProbe*>(a)->receivers(SIGNAL(triggered(bool)));
    }
    static int Baseline() {
        QMenu menu;
        QAction* bare = menu.addAction(QStringLiteral("bare"));
        return Receivers(bare);
    }
};

// The items of the main menu and the toolbar's New drop-down, submenus left out.
void Collect(const QMenu* menu, std::vector<QAction*>& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu()) Collect(a->menu(), out);
        else out.push_back(a);
    }
}

class MenuWiringTest : public bqtest::GuiTest {};

TEST_F(MenuWiringTest, EveryItemIsConnectedOrPending) {
    std::vector<QAction*> items;
    for (QAction* top : form()->menuBar()->actions())
        if (top->menu()) Collect(top->menu(), items);
    ASSERT_GT(items.size(), 150u);

    const std::set<std::string> pending(bq::kPendingItems.begin(), bq::kPendingItems.end());
    const int baseline = ConnectionProbe::Baseline();
    std::vector<std::string> inert, listedButConnected;
    for (QAction* a : items) {
        const std::string name = a->objectName().toStdString();
        const bool connected = ConnectionProbe::Receivers(a) > baseline;
        if (!connected && !pending.count(name)) inert.push_back(name);
        if (connected && pending.count(name)) listedButConnected.push_back(name);
    }
    EXPECT_TRUE(inert.empty()) << "inert items not on the pending list: " << [&] { std::string s; for (auto& n : inert) s += "\"" + n + "\", "; return s; }();
    EXPECT_TRUE(listedButConnected.empty())
        << "connected items still on the pending list: " << ::testing::PrintToString(listedButConnected);
}

} // namespace
