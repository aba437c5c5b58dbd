#include <tavorin/filedialog/folder/FolderProxyModel_p.h>

#include <tavorin/filedialog/folder/KFolderModel.h>

namespace tavorin::filedialog {

FolderProxyModel::FolderProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // The folder watcher reports changes one by one; the rows of the source stay in its own order.
    setDynamicSortFilter(true);
}

void FolderProxyModel::setFoldersOnly(bool foldersOnly)
{
    if (m_foldersOnly == foldersOnly)
        return;
    m_foldersOnly = foldersOnly;
    invalidateFilter();
}

void FolderProxyModel::sort(int column, Qt::SortOrder order)
{
    if (sourceModel())
        sourceModel()->sort(column, order);
}

bool FolderProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_foldersOnly)
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, KFolderModel::NameColumn, sourceParent);
    return index.data(KFolderModel::IsFolderRole).toBool();
}

} // namespace tavorin::filedialog
