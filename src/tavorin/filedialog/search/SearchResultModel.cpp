/*
 * Serves the search results as a table that fills in two steps: name and folder come straight from
 * the results, while type, size, date and icon follow from a SearchRowReader on its own thread.
 * want() tells the reader which rows matter, its batches come back to onRowsRead(), and
 * dataChanged() then has the cells drawn again. m_results and m_rows run in parallel by row
 * number, so they must change together. The generation separates batches for the current results
 * from those of a set since replaced.
 */
#include "SearchResultModel_p.h"

#include "../folder/FolderIcons_p.h"
#include <tavorin/runtime/tasks/Threads_p.h>

#include <QPixmap>

#include <algorithm>

namespace tavorin::filedialog {
namespace {

using namespace std::chrono_literals;

/// How long the list waits for its reader to stop before it leaves it to end by itself.
constexpr std::chrono::milliseconds kStopWait = 200ms;

} // namespace

SearchResultModel::SearchResultModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_reader(std::make_unique<SearchRowReader>())
    , m_icons(new FolderIcons(this))
{
    // headerData() and setColumnTitle() index m_titles directly, so it needs an entry for each
    // column from the start.
    for (int column = 0; column < ColumnCount; ++column)
        m_titles.append(QString());
    // The reader object belongs to the thread that makes the model but emits from run(), so Qt
    // queues the call. onRowsRead() therefore runs on the model's thread, possibly after the
    // results have changed.
    connect(m_reader.get(), &SearchRowReader::rowsRead, this, &SearchResultModel::onRowsRead);
    // Icons that stood in for those of new suffixes have been replaced.
    connect(m_icons, &FolderIcons::arrived, this, [this] {
        if (!m_results.isEmpty())
            Q_EMIT dataChanged(index(0, NameColumn), index(int(m_results.size()) - 1, NameColumn),
                               {Qt::DecorationRole});
    });
}

SearchResultModel::~SearchResultModel()
{
    // The stop request has to come before the bounded wait, as an idle reader would otherwise
    // sleep through it.
    m_reader->stop();
    tavorin::joinOrAbandon(std::move(m_reader), tavorin::shutdownWait(kStopWait));
}

void SearchResultModel::setColumnTitle(int column, const QString &title)
{
    if (column < 0 || column >= ColumnCount)
        return;
    m_titles[column] = title;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

// Compares name and folder in order: {a, b} continues as {a, b, c} or as {a, b}, but not as {b, a,
// c}. An empty `before` never continues, so first results, like clear(), take the reset path.
bool SearchResultModel::continues(const QVector<KSearchResult> &before, const QVector<KSearchResult> &after)
{
    if (before.isEmpty() || after.size() < before.size())
        return false;
    return std::equal(before.cbegin(), before.cend(), after.cbegin(),
                      [](const auto &a, const auto &b) { return a.name == b.name && a.path == b.path; });
}

void SearchResultModel::setResults(const QVector<KSearchResult> &results)
{
    // A search that goes on delivers what it found so far and then more: the rows shown, and what was read of them,
    // stay.
    if (continues(m_results, results)) {
        const int first = int(m_results.size());
        const int last = int(results.size()) - 1;
        // The reader gets the longer list before the rows are announced, so that a want() made in
        // answer to the insertion is not cut to the old count. The generation stays the same, and
        // batches under way remain valid.
        m_generation = m_reader->setResults(results, true);
        // With three rows shown and the same three delivered, first is 3 and last is 2: there is
        // nothing to insert, and beginInsertRows() must not get such a range.
        if (first > last) {
            m_results = results;
            return;
        }
        beginInsertRows({}, first, last);
        m_results = results;
        m_rows.resize(size_t(results.size()));
        endInsertRows();
        return;
    }
    beginResetModel();
    m_results = results;
    m_rows.assign(size_t(results.size()), Row());
    // This drops the reader's current wish, so it has to precede endResetModel(): a want() made in
    // answer to the reset would be lost otherwise.
    m_generation = m_reader->setResults(results, false);
    endResetModel();
}

void SearchResultModel::clear()
{
    setResults({});
}

void SearchResultModel::want(int first, int last, int margin)
{
    if (!m_results.isEmpty())
        m_reader->want(first, last, margin);
}

// A row whose file does not exist counts as read too, once the reader has looked for it.
bool SearchResultModel::isRead(int row) const
{
    return row >= 0 && size_t(row) < m_rows.size() && m_rows[size_t(row)].read;
}

void SearchResultModel::setIconSize(int pixels)
{
    m_reader->setIconSize(pixels);
}

void SearchResultModel::onRowsRead(quint64 generation, const QVector<SearchRowRead> &rows)
{
    // A batch queued before a reset carries the older generation; its row numbers would point at
    // other results now.
    if (generation != m_generation || rows.isEmpty())
        return;
    // Starts as an empty range and grows to span the batch: rows 5, 3 and 9 give one signal for 3
    // to 9. If no row is accepted, last stays -1 and nothing is emitted.
    int first = int(m_rows.size());
    int last = -1;
    for (const SearchRowRead &read : rows) {
        if (read.row < 0 || size_t(read.row) >= m_rows.size())
            continue;
        Row &row = m_rows[size_t(read.row)];
        row.read = true;
        row.facts = read.facts;
        // The reader hands over a QImage because a QPixmap belongs on the GUI thread, so the
        // conversion waits until here.
        if (!read.facts.ownIcon.isNull())
            row.ownIcon = QIcon(QPixmap::fromImage(read.facts.ownIcon));
        first = std::min(first, read.row);
        last = std::max(last, read.row);
    }
    if (first <= last)
        Q_EMIT dataChanged(index(first, NameColumn), index(last, ModifiedColumn));
}

int SearchResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_results.size());
}

int SearchResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// A row that is unread or whose file is missing has no icon. An icon file without a readable
// picture falls through to the icon that FolderIcons gives for its name.
QIcon SearchResultModel::icon(int row) const
{
    const Row &facts = m_rows[size_t(row)];
    if (!facts.read || !facts.facts.exists)
        return {};
    if (facts.facts.folder)
        return m_icons->folderIcon();
    if (!facts.ownIcon.isNull())
        return facts.ownIcon;
    const KSearchResult &result = m_results.at(row);
    return m_icons->fileIcon(result.filePath(), result.name);
}

QVariant SearchResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_results.size())
        return {};
    const int row = index.row();
    const KSearchResult &result = m_results.at(row);
    // An unread row has default facts, so its type, size and date cells stay empty until
    // onRowsRead() fills them.
    const SearchRowFacts &facts = m_rows[size_t(row)].facts;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return result.name;
        case PathColumn:
            return result.path;
        case TypeColumn:
            return facts.typeText;
        case SizeColumn:
            return facts.sizeText;
        case ModifiedColumn:
            return facts.modifiedText;
        default:
            return {};
        }
    case Qt::DecorationRole:
        return index.column() == NameColumn ? QVariant(icon(row)) : QVariant();
    case IconFileRole:
        return isIconFileName(result.name);
    default:
        return {};
    }
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return m_titles.at(section);
}

} // namespace tavorin::filedialog
