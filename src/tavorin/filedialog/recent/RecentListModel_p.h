#pragma once

#include "RecentRules_p.h"

#include <tavorin/Export.h>
#include <tavorin/comm/services/RecordInfo.h>
#include <tavorin/filedialog/folder/FolderIcons_p.h>

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QSortFilterProxyModel>

#include <vector>

namespace tavorin::filedialog::recent {

/// One document of the recent list, as a row shows it.
struct RecentItem
{
    /// The row of a record of the recent-file service.
    [[nodiscard]] static RecentItem fromRecord(const RecordInfo &record);
    /// Whether both rows show one document: local files of one path, cloud documents of one file id.
    [[nodiscard]] bool isSameDocument(const RecentItem &other) const;

    QString name;
    /// The folder of a local file, the cloud path of a cloud document.
    QString pathText;
    QString sizeText;
    QString timeText;
    bool noSize = false;
    /// Otherwise the name is grey.
    bool available = false;
    RecordType recordType = RecordType::None;
    RowState state = RowState::None;
    QString appKind;
    QString fileId;
    QString groupId;
    QString roamingId;
    /// The cloud service's download while the state is Downloading.
    QString taskId;
    /// For a cloud document, that of its local copy, if any.
    QString localPath;
    /// Of the download, in percent.
    int progress = 0;
    /// Seconds since 1970, UTC.
    qint64 time = 0;
};

/// The recent documents, newest first, at most kMaxItems: rows of four columns (name, path, size, time). A record
/// goes before those of the same time or older; one older than a full list's is dropped.
class TAVORIN_AUTOTEST_EXPORT RecentRecordModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, PathColumn, SizeColumn, TimeColumn, ColumnCount };
    enum Role {
        StateRole = Qt::UserRole + 1, ///< int: a RowState
        ProgressRole, ///< int: percent
        AvailableRole, ///< bool
        CloudRole, ///< bool: a cloud document
        KindRole, ///< QString: the application kind
        CancellableRole, ///< bool: a download of this list's, which it can cancel
    };

    explicit RecentRecordModel(QObject *parent = nullptr);
    ~RecentRecordModel() override;

    /// Adds the record in its place; false when it is dropped.
    bool addRecord(const RecordInfo &record);
    /// Removes the row of the record: for a local file the one of its path, for a cloud document the one of its file
    /// id. False when there is none.
    bool removeRecord(const RecordInfo &record);
    void clear();

    [[nodiscard]] const RecentItem &item(int row) const { return m_items.at(size_t(row)); }
    /// The row of the cloud document with that file id, or -1.
    [[nodiscard]] int rowOfFile(const QString &fileId) const;
    /// The row that shows the document of `item`, or -1.
    [[nodiscard]] int rowOfDocument(const RecentItem &item) const;
    /// Changes the row and tells the views.
    template<typename Change>
    void change(int row, Change &&changeItem)
    {
        changeItem(m_items.at(size_t(row)));
        Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    [[nodiscard]] QIcon iconOf(const RecentItem &item) const;

    std::vector<RecentItem> m_items;
    /// The icons of the online kinds, by kind.
    mutable QHash<QString, QIcon> m_onlineIcons;
    mutable FolderIcons m_fileIcons;
};

/// The rows of the documents of one kind, in the order of the records: the tab's filter.
class TAVORIN_AUTOTEST_EXPORT RecentKindFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    /// A key of kKindKeys; an empty one or "all" lets every kind pass.
    void setKind(const QString &kind);
    [[nodiscard]] const QString &kind() const { return m_kind; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_kind;
};

} // namespace tavorin::filedialog::recent
