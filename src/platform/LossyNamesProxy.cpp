/*
 * Adds rows after the source model's own under one folder and answers the model calls for them
 * itself, while other indexes go on to QIdentityProxyModel. An added index carries the address of
 * extra_ as its internal pointer, which is how it is recognised throughout. Install ties the proxy
 * to a dialog, ShowFolder rebuilds the rows when the folder or filter changes, and eventFilter
 * turns a pick into the dialog's accept. The source model must be set before ShowFolder, which
 * otherwise does nothing.
 */
#include "platform/LossyNamesProxy.h"

#include "platform/FileNames.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <dirent.h>
#include <sys/stat.h>

namespace bq {

namespace {

// The names of the folder's regular files that are not valid UTF-8, as Qt would
// show them, in byte order.
QStringList ForeignNames(const QString& folder) {
    QStringList names;
    const std::string dir = LocalFileName(folder);
    DIR* d = ::opendir(dir.c_str());
    // An unreadable folder simply adds no rows.
    if (!d) return names;
    std::vector<std::string> found;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // Decoding turns an invalid byte into U+FFFD, which does not encode back to that byte, so
        // only a valid name survives the round trip unchanged.
        if (LocalFileName(QString::fromUtf8(name.data(), qsizetype(name.size()))) == name) continue; // Qt lists it
        struct stat st;
        // stat follows links, so a link to a regular file counts; folders and entries that have
        // vanished meanwhile are dropped.
        if (::stat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) found.push_back(name);
    }
    ::closedir(d);
    // readdir promises no order; sorting keeps the rows the same from one listing to the next.
    std::sort(found.begin(), found.end());
    for (const std::string& name : found) names << QString::fromUtf8(name.data(), qsizetype(name.size()));
    return names;
}

bool Matches(const QString& name, const QStringList& patterns) {
    if (patterns.isEmpty()) return true;
    for (const QString& p : patterns) {
        // The converted pattern is anchored at both ends: "*.txt" takes "a.txt" but not
        // "a.txt.bak".
        const QRegularExpression rx(QRegularExpression::wildcardToRegularExpression(p),
                                    QRegularExpression::CaseInsensitiveOption);
        if (rx.match(name).hasMatch()) return true;
    }
    return false;
}

} // namespace

LossyNamesProxy::LossyNamesProxy(QObject* parent) : QIdentityProxyModel(parent) {}

LossyNamesProxy* LossyNamesProxy::Install(QFileDialog& dialog) {
    // The dialog is the parent and so owns the proxy; the caller must not delete it.
    auto* proxy = new LossyNamesProxy(&dialog);
    proxy->dialog_ = &dialog;
    // This gives the proxy its source model, so it has to come before refresh().
    dialog.setProxyModel(proxy);
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        if (view->objectName() != QLatin1String("listView") && view->objectName() != QLatin1String("treeView")) continue;
        // Keys arrive at the view itself but mouse events at its viewport, so both are watched.
        view->installEventFilter(proxy);
        view->viewport()->installEventFilter(proxy);
    }
    const auto refresh = [&dialog, proxy] {
        // The patterns come from the source model, so added rows obey the same filter as Qt's own.
        const auto* model = qobject_cast<const QFileSystemModel*>(proxy->sourceModel());
        proxy->ShowFolder(dialog.directory().absolutePath(), model ? model->nameFilters() : QStringList());
    };
    QObject::connect(&dialog, &QFileDialog::directoryEntered, proxy, refresh);
    QObject::connect(&dialog, &QFileDialog::filterSelected, proxy, refresh);
    // The signals report later changes only; the folder already on display is filled here.
    refresh();
    return proxy;
}

bool LossyNamesProxy::eventFilter(QObject* watched, QEvent* event) {
    const bool enter = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (!dialog_ || (!enter && !doubleClick)) return false;
    auto* view = qobject_cast<QAbstractItemView*>(watched);
    // For a double click `watched` is the viewport, and the view is its parent.
    if (!view && watched->parent()) view = qobject_cast<QAbstractItemView*>(watched->parent());
    if (!view) return false;
    // The event position is in viewport coordinates, which indexAt expects.
    const QModelIndex at = doubleClick ? view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint())
                                       : view->currentIndex();
    // Qt's own rows keep their normal handling.
    if (!IsExtra(at)) return false;
    view->setCurrentIndex(at);
    QMetaObject::invokeMethod(dialog_, "accept"); // protected in QFileDialog, a slot of QDialog
    // Consumes the event, so the view does not also act on the row.
    return true;
}

int LossyNamesProxy::SourceRows() const {
    // Without the check an invalid index would count the rows of the model's root.
    return folderSource_.isValid() ? sourceModel()->rowCount(folderSource_) : 0;
}

void LossyNamesProxy::ShowFolder(const QString& folder, const QStringList& patterns) {
    auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!model) return;
    if (!extra_.isEmpty()) {
        const int base = SourceRows();
        // The removal must name the old folder, so it runs before folderSource_ changes. With 10
        // source rows and 3 added ones, rows 10 to 12 go.
        beginRemoveRows(mapFromSource(folderSource_), base, base + int(extra_.size()) - 1);
        extra_.clear();
        endRemoveRows();
    }
    folder_ = folder;
    folderSource_ = model->index(folder);
    QStringList names;
    for (const QString& name : ForeignNames(folder))
        if (Matches(name, patterns)) names << name;
    // An insertion needs at least one row and a known parent; returning here leaves extra_ empty.
    if (names.isEmpty() || !folderSource_.isValid()) return;
    const int base = SourceRows();
    beginInsertRows(mapFromSource(folderSource_), base, base + int(names.size()) - 1);
    // Views expect the row count to change only between the begin and end calls.
    extra_ = names;
    endInsertRows();
}

bool LossyNamesProxy::IsFolder(const QModelIndex& proxyParent) const {
    // IsExtra is tested before the base mapping, which would pass the address of extra_ to the
    // source model as if it were its own pointer.
    return folderSource_.isValid() && proxyParent.isValid() && !IsExtra(proxyParent) &&
           QIdentityProxyModel::mapToSource(proxyParent) == folderSource_;
}

QModelIndex LossyNamesProxy::index(int row, int column, const QModelIndex& parent) const {
    if (IsExtra(parent)) return {};
    if (IsFolder(parent)) {
        // Added rows follow the source rows: with 10 of those and 3 names, rows 10 to 12 are made
        // here, and other rows go to the base class.
        const int base = SourceRows();
        if (row >= base && row < base + extra_.size() && column >= 0 && column < columnCount(parent))
            return createIndex(row, column, const_cast<QStringList*>(&extra_));
    }
    return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex LossyNamesProxy::parent(const QModelIndex& child) const {
    if (IsExtra(child)) return mapFromSource(folderSource_);
    return QIdentityProxyModel::parent(child);
}

QModelIndex LossyNamesProxy::sibling(int row, int column, const QModelIndex& idx) const {
    // Goes through index(), since the base class looks for siblings in the source model, where an
    // added row does not exist.
    if (IsExtra(idx)) return index(row, column, parent(idx));
    return QIdentityProxyModel::sibling(row, column, idx);
}

int LossyNamesProxy::rowCount(const QModelIndex& parent) const {
    if (IsExtra(parent)) return 0;
    return QIdentityProxyModel::rowCount(parent) + (IsFolder(parent) ? int(extra_.size()) : 0);
}

bool LossyNamesProxy::hasChildren(const QModelIndex& parent) const {
    if (IsExtra(parent)) return false;
    return QIdentityProxyModel::hasChildren(parent) || (IsFolder(parent) && !extra_.isEmpty());
}

bool LossyNamesProxy::canFetchMore(const QModelIndex& parent) const {
    return !IsExtra(parent) && QIdentityProxyModel::canFetchMore(parent);
}

QModelIndex LossyNamesProxy::mapToSource(const QModelIndex& proxyIndex) const {
    // Added rows have no source index. Base class methods rely on this mapping, so each override
    // has to deal with an added row before calling them.
    if (IsExtra(proxyIndex)) return {};
    return QIdentityProxyModel::mapToSource(proxyIndex);
}

Qt::ItemFlags LossyNamesProxy::flags(const QModelIndex& index) const {
    // Not editable or draggable, so the views offer no renaming in place for these rows.
    if (IsExtra(index)) return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    return QIdentityProxyModel::flags(index);
}

QVariant LossyNamesProxy::data(const QModelIndex& index, int role) const {
    if (!IsExtra(index)) return QIdentityProxyModel::data(index, role);
    // With 10 source rows, row 11 is extra_[1]. The count is taken afresh on each call, and the
    // check below catches an index that no longer fits it.
    const int k = index.row() - SourceRows();
    if (k < 0 || k >= extra_.size()) return {};
    const QString& name = extra_[k];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The other columns stay blank.
        return index.column() == 0 ? QVariant(name) : QVariant(QString());
    case QFileSystemModel::FileNameRole:
        return name;
    case QFileSystemModel::FilePathRole:
        return QDir(folder_).filePath(name);
    case Qt::DecorationRole:
        if (index.column() == 0) {
            const auto* model = qobject_cast<const QFileSystemModel*>(sourceModel());
            // Asks for the general file icon, since the lossy name leads to no file whose type
            // could be looked up.
            const QAbstractFileIconProvider* icons = model ? model->iconProvider() : nullptr;
            if (icons) return icons->icon(QAbstractFileIconProvider::File);
        }
        return {};
    default:
        return {};
    }
}

} // namespace bq
