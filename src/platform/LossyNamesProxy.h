#pragma once
// Qt's file system model leaves out every file whose name is not valid UTF-8: it
// decodes the name lossily and then cannot find the file under the decoded name. A
// Windows-1251 name copied from an old disk could then never be picked in the file
// dialog. This proxy shows such files of the folder on display as rows after Qt's
// own, under their lossy names (U+FFFD for each foreign byte), filtered by the
// dialog's patterns. Picking one hands back that lossy name, which
// RecoverLossyFileName (FileNames.h) turns into the file's real bytes.
#include <QIdentityProxyModel>
#include <QPersistentModelIndex>
#include <QStringList>

class QFileDialog;

namespace bq {

class LossyNamesProxy : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit LossyNamesProxy(QObject* parent = nullptr);

    // Sets itself as `dialog`'s proxy model and follows the folder and the filter
    // the dialog shows. Call once the dialog's folder and filters are set.
    static LossyNamesProxy* Install(QFileDialog& dialog);
    // Shows the files of `folder` whose names are not UTF-8 and match one of
    // `patterns` (wildcards, any letter case; none, or "*", for all).
    void ShowFolder(const QString& folder, const QStringList& patterns);
    const QStringList& ExtraNames() const { return extra_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;

protected:
    // Enter or a double click on one of the added rows picks it (Qt's dialog would
    // take a row it cannot map for "My Computer").
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsExtra(const QModelIndex& i) const { return i.isValid() && i.internalPointer() == &extra_; }
    bool IsFolder(const QModelIndex& proxyParent) const;
    int SourceRows() const;

    QFileDialog* dialog_ = nullptr;
    QString folder_;
    QPersistentModelIndex folderSource_;
    QStringList extra_;
};

} // namespace bq
