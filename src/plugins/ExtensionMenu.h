#pragma once
// The plugins and programs menus share their shape: a fixed first item, then,
// when there is anything to list, a separator and one item per file, whose hint
// is the file and whose click runs `run` on it under the error guard.
#include <QString>
#include <functional>
#include <vector>

class QMenu;
class QObject;

namespace bq {

struct ExtensionMenuItem {
    QString caption; // as the menu shows it
    QString file;
};

void RebuildExtensionMenu(QMenu* menu, const std::vector<ExtensionMenuItem>& items, QObject* context,
                          const std::function<void(const QString& file)>& run);

} // namespace bq
