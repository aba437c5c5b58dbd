/*
 * Turns records into items with ready-made texts and keeps them in one vector sorted by falling
 * time. addRecord() finds the place by binary search and cuts the surplus off the end, while
 * lookups by document or file id walk the vector. Views and the row delegate read the items
 * through data(), whose extra roles carry the state, progress and kind of a row. RecentKindFilter
 * sits on top as a proxy and compares the kind role with the key of the tab, so filtering never
 * alters the items themselves.
 */
#include "RecentListModel_p.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/platform/Paths.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace tavorin::filedialog::recent {
namespace {

/// The column titles are the page's texts.
constexpr char kPageContext[] = "KRecentvisitContainter";
// In the order of the Column enum, since headerData() uses the section number as the index.
constexpr const char *kColumnTitles[RecentRecordModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("KRecentvisitContainter", "name"),
    QT_TRANSLATE_NOOP("KRecentvisitContainter", "path"),
    QT_TRANSLATE_NOOP("KRecentvisitContainter", "size"),
    QT_TRANSLATE_NOOP("KRecentvisitContainter", "modifytime"),
};

} // namespace

RecentItem RecentItem::fromRecord(const RecordInfo &record)
{
    RecentItem item;
    item.name = record.name;
    item.sizeText = recent::sizeText(record.size);
    item.timeText = recent::timeText(record.modifyTime);
    item.noSize = record.noSize;
    item.available = record.available;
    item.recordType = record.recordType;
    item.appKind = record.appKind;
    item.fileId = record.fileId;
    // A record without a valid time counts as 1970, so it sinks below those with later dates and
    // is dropped when the list is already full of them.
    item.time = record.modifyTime.isValid() ? record.modifyTime.toSecsSinceEpoch() : 0;
    switch (record.recordType) {
    case RecordType::LocalFile:
        item.pathText = record.folder;
        // isSameDocument() compares paths with ==, so the slashes have to be brought to one form
        // here, for kept items and for those made just to search.
        item.localPath = platform::withForwardSlashes(record.localPath);
        break;
    case RecordType::CloudDocument:
        item.pathText = cloudPathText(record.cloudPath);
        item.localPath = platform::withForwardSlashes(record.localPath);
        item.groupId = record.groupId;
        item.roamingId = record.roamingId;
        // Only cloud documents get a state; a local file keeps RowState::None, for which the
        // delegate draws nothing.
        item.state = stateOfSyncStatus(record.syncStatus);
        break;
    default:
        // Shown without a path or a state.
        break;
    }
    return item;
}

bool RecentItem::isSameDocument(const RecentItem &other) const
{
    // A local file and a cloud document are two documents even when their local paths agree.
    if (recordType != other.recordType)
        return false;
    switch (recordType) {
    case RecordType::LocalFile:
        return localPath == other.localPath;
    case RecordType::CloudDocument:
        // Without the test for an empty id, two cloud documents that both lack one would count as
        // the same.
        return !fileId.isEmpty() && fileId == other.fileId;
    default:
        return false;
    }
}

RecentRecordModel::RecentRecordModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // The signal is taken as news for the whole name column, so views ask for its icons again. In
    // an empty list the last row would be -1, hence the check.
    connect(&m_fileIcons, &FolderIcons::arrived, this, [this] {
        if (!m_items.empty())
            Q_EMIT dataChanged(index(0, NameColumn), index(int(m_items.size()) - 1, NameColumn), {Qt::DecorationRole});
    });
}

RecentRecordModel::~RecentRecordModel() = default;

bool RecentRecordModel::addRecord(const RecordInfo &record)
{
    RecentItem item = RecentItem::fromRecord(record);
    // Before the first that is not newer, so before those of the same time.
    const auto place = std::partition_point(m_items.begin(), m_items.end(),
                                            [&](const RecentItem &kept) { return kept.time > item.time; });
    // The search needs the items sorted by falling time, so a change() must leave an item's time
    // alone. With kept times 50, 40, 40 and 10, a record of time 40 gets row 1.
    const int row = int(place - m_items.begin());
    // Reached when the list is full and every kept item is newer; returning before
    // beginInsertRows() spares the views a row that would vanish at once.
    if (row >= kMaxItems)
        return false;
    beginInsertRows({}, row, row);
    m_items.insert(place, std::move(item));
    endInsertRows();
    // The surplus row goes in a removal of its own, after the insertion is finished, because each
    // begin call must match exactly one change of the vector. With a limit of 40, a record for row
    // 3 makes 41 rows, and then row 40, the oldest, is removed.
    if (int(m_items.size()) > kMaxItems) {
        beginRemoveRows({}, kMaxItems, int(m_items.size()) - 1);
        m_items.resize(kMaxItems);
        endRemoveRows();
    }
    return true;
}

bool RecentRecordModel::removeRecord(const RecordInfo &record)
{
    // Going through fromRecord() gives the record's path the same slashes as the kept ones.
    const int row = rowOfDocument(RecentItem::fromRecord(record));
    if (row < 0)
        return false;
    beginRemoveRows({}, row, row);
    m_items.erase(m_items.begin() + row);
    endRemoveRows();
    return true;
}

void RecentRecordModel::clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

int RecentRecordModel::rowOfFile(const QString &fileId) const
{
    // An empty id would otherwise match the first item that has none.
    if (fileId.isEmpty())
        return -1;
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [&](const RecentItem &item) { return item.fileId == fileId; });
    return found == m_items.end() ? -1 : int(found - m_items.begin());
}

int RecentRecordModel::rowOfDocument(const RecentItem &item) const
{
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [&](const RecentItem &kept) { return kept.isSameDocument(item); });
    return found == m_items.end() ? -1 : int(found - m_items.begin());
}

int RecentRecordModel::rowCount(const QModelIndex &parent) const
{
    // A tree view asks for the children of each row too; answering 0 under a valid parent keeps
    // the table flat.
    return parent.isValid() ? 0 : int(m_items.size());
}

int RecentRecordModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecentRecordModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes that are invalid, out of range or of another model, such as the filter's, so
    // the unchecked access below stays within the vector.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const RecentItem &item = m_items[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return item.name;
        case PathColumn:
            return item.pathText;
        case SizeColumn:
            return item.noSize ? QString() : item.sizeText;
        case TimeColumn:
            return item.timeText;
        default:
            return {};
        }
    case Qt::DecorationRole:
        return index.column() == NameColumn ? QVariant(iconOf(item)) : QVariant();
    // The roles from here on ignore the column, so any cell of a row answers for its document.
    case StateRole:
        return int(item.state);
    case ProgressRole:
        return item.progress;
    case AvailableRole:
        return item.available;
    case CloudRole:
        return item.recordType == RecordType::CloudDocument;
    case KindRole:
        return item.appKind;
    case CancellableRole:
        // fromRecord() sets no task id, so a row that shows a download cannot be cancelled until a
        // change() has stored the task.
        return item.state == RowState::Downloading && !item.taskId.isEmpty();
    default:
        return {};
    }
}

QVariant RecentRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QCoreApplication::translate(kPageContext, kColumnTitles[section]);
}

QIcon RecentRecordModel::iconOf(const RecentItem &item) const
{
    // An online document has no file: the type icon of its kind stands for it, one for each kind.
    if (const QString online = onlineIconName(item.appKind); !online.isEmpty()) {
        // Painting asks for icons over and over, so each kind's icon is loaded once and kept; the
        // cache is mutable because data() is const.
        auto icon = m_onlineIcons.find(item.appKind);
        if (icon == m_onlineIcons.end())
            icon = m_onlineIcons.insert(item.appKind, KDrawHelper::loadIcon(QFileInfo(online), false, false));
        return *icon;
    }
    // Without a local path the name stands in for it.
    return m_fileIcons.fileIcon(item.localPath.isEmpty() ? item.name : item.localPath, item.name);
}

void RecentKindFilter::setKind(const QString &kind)
{
    // Choosing the same kind again costs nothing, whereas invalidateFilter() tests every row anew.
    if (kind == m_kind)
        return;
    m_kind = kind;
    invalidateFilter();
}

bool RecentKindFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    return passesFilter(row.data(RecentRecordModel::KindRole).toString(), m_kind);
}

} // namespace tavorin::filedialog::recent
