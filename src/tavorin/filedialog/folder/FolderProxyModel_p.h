#pragma once

#include <tavorin/Export.h>

#include <QSortFilterProxyModel>

namespace tavorin::filedialog {

/// What the folder view shows of its KFolderModel: every entry, or only the folders in folder-pick mode. The order
/// stays the source's, which keeps folders first: a sort is handed on to it. The cloud extension's view lists its
/// folders through it too.
class TAVORIN_EXPORT FolderProxyModel : public QSortFilterProxyModel
{
public:
    explicit FolderProxyModel(QObject *parent = nullptr);

    void setFoldersOnly(bool foldersOnly);
    [[nodiscard]] bool foldersOnly() const { return m_foldersOnly; }

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool m_foldersOnly = false;
};

} // namespace tavorin::filedialog
