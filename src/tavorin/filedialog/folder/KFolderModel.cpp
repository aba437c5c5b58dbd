/*
 * Holds the entries of one place as a flat table and keeps it in step with the disk. setLocation()
 * empties the rows and asks a FolderLister for a listing; its batches come back through
 * takeBatch(), which appends them or, for a refresh, merges them. The file watcher starts the
 * refresh timer, and onFolderChanged() then reads again or notes that a reading is due. Request
 * numbers tie it together: an answer counts only if it bears the latest one. Renaming and making
 * folders change the disk first and then the rows, without waiting for the watcher.
 */
#include <tavorin/filedialog/folder/KFolderModel.h>

#include <tavorin/filedialog/folder/FolderNames_p.h>

#include "FileNameCodec_p.h"
#include "FolderEntry_p.h"
#include "FolderIcons_p.h"
#include "FolderLister_p.h"

#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/platform/RecentlyUsed.h>
#include <tavorin/runtime/tasks/Threads_p.h>

#include <QDateTime>
#include <QDir>
#include <QFileSystemWatcher>
#include <QLocale>
#include <QSet>
#include <QTimer>

#include <algorithm>

using namespace tavorin::filedialog;
using namespace std::chrono_literals;

namespace {

/// Changes to the folder shown come in bursts (a copy of many files); one reading follows each pause this long.
constexpr int kRefreshDelayMs = 150;
/// How long the thread of a model that goes may take to finish the entry at hand; a hung volume is left to it.
constexpr std::chrono::milliseconds kStopWait = 200ms;
/// "New Folder (2)" up to this number is tried before making a folder is given up.
constexpr int kMaxNewFolderNumber = 9999;

// QFileInfo::exists() follows links and answers false for one whose target is gone, yet such a
// link still occupies the name.
bool existsAt(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

// The state behind the model, used in the model's own thread; the lister's thread gets copies in
// its requests. An entry that passes isShown() belongs in `rows`, a listed file that does not in
// `hidden`, and `rows` changes only between the matching begin and end calls of the model.
struct KFolderModel::Private
{
    explicit Private(KFolderModel *model)
        : q(model)
    {
    }

    // Masks apply to files alone; a folder always stays visible, so the user can go on into it.
    [[nodiscard]] bool isShown(const FolderEntry &entry) const { return entry.folder || masks.matches(entry.name); }
    // An entry's own path wins, as volumes and recent files do not lie below the location. The
    // root is a case of its own: "etc" in "/" gives "/etc", where plain joining would give
    // "//etc".
    [[nodiscard]] QString pathOf(const FolderEntry &entry) const
    {
        if (!entry.path.isEmpty())
            return entry.path;
        return location.path == u'/' ? u'/' + entry.name : location.path + u'/' + entry.name;
    }
    /// What tells an entry from the others of its place: the name, or the whole path in the recent place, whose
    /// files of different folders may have one name.
    [[nodiscard]] static const QString &keyOf(const FolderEntry &entry)
    {
        // A reference into the entry, so it must not be kept once the entry is moved or erased.
        return entry.path.isEmpty() ? entry.name : entry.path;
    }
    // A linear search among the shown rows; a file that the masks hide is not found. Where names
    // repeat, as they may in the recent place, the first row wins.
    [[nodiscard]] int rowOf(const QString &name) const
    {
        const auto found =
            std::find_if(rows.begin(), rows.end(), [&](const FolderEntry &entry) { return entry.name == name; });
        return found == rows.end() ? -1 : int(found - rows.begin());
    }

    void startListing(bool refresh);
    void takeBatch(const std::shared_ptr<ListingBatch> &batch);
    void takeFailure(quint64 id, const QString &message);
    void append(std::vector<FolderEntry> &&entries);
    void mergeRefresh(std::vector<FolderEntry> &&fresh);
    void removeRun(int first, int last);
    void sortRows();
    void clearRows();
    void watch();
    void onFolderChanged();
    void changedHere();

    KFolderModel *q;
    Location location;
    QStringList maskTexts;
    NameMasks masks;
    SortSpec sort;
    /// The entries shown, in their order.
    std::vector<FolderEntry> rows;
    /// The files that the masks leave out, kept for when they change.
    std::vector<FolderEntry> hidden;
    // Null until the first listing, so a model that is given no location starts no thread.
    std::unique_ptr<FolderLister> lister;
    // Numbers are raised before use and so begin at 1, which leaves 0 free to mean that nothing is
    // under way.
    quint64 lastRequest = 0;
    /// The listing of setLocation() under way, or 0.
    quint64 loadingRequest = 0;
    /// The refresh under way, or 0.
    quint64 refreshRequest = 0;
    /// A change came while the place was being listed or read again.
    bool refreshPending = false;
    QFileSystemWatcher watcher;
    QTimer refreshTimer;
    // For entries made in the model's thread; the lister's run() has an EntryMaker of its own, so
    // the two threads share none.
    EntryMaker maker;
    FolderIcons icons;
};

void KFolderModel::Private::startListing(bool refresh)
{
    if (!lister) {
        lister = std::make_unique<FolderLister>();
        // The lister emits from its thread and `q` lives in another, so Qt queues these calls. A
        // batch can therefore still arrive after a newer request has been made.
        connect(lister.get(), &FolderLister::batchReady, q,
                [this](const std::shared_ptr<ListingBatch> &batch) { takeBatch(batch); });
        connect(lister.get(), &FolderLister::listingFailed, q,
                [this](quint64 id, const QString &message) { takeFailure(id, message); });
    }
    ListingRequest request{++lastRequest, location, sort, refresh};
    (refresh ? refreshRequest : loadingRequest) = request.id;
    // A refresh of the former place will never be taken, as its number is no longer the latest.
    // Left set, it would make onFolderChanged() wait for an end that does not come.
    if (!refresh)
        refreshRequest = 0;
    lister->request(std::move(request));
}

void KFolderModel::Private::takeBatch(const std::shared_ptr<ListingBatch> &batch)
{
    // Drops what was already queued when a newer request replaced this one.
    if (batch->id != lastRequest)
        return;
    // A refresh comes in one batch, so it is complete here and `last` need not be looked at.
    if (batch->id == refreshRequest) {
        refreshRequest = 0;
        mergeRefresh(std::move(batch->entries));
        // After a refresh the next one waits for the timer, so a folder in constant change is not
        // read without a pause.
        if (std::exchange(refreshPending, false))
            refreshTimer.start();
        return;
    }
    append(std::move(batch->entries));
    if (!batch->last)
        return;
    // Cleared before the signal, so that isLoading() is already false for whoever receives
    // loaded(). A receiver that sets another location also resets refreshPending, and the refresh
    // below then does not start.
    loadingRequest = 0;
    Q_EMIT q->loaded();
    if (std::exchange(refreshPending, false))
        startListing(true);
}

// A failed refresh ends here as well, for instance when the folder shown has been deleted: its
// rows go too. They are cleared before failed() is sent, so a receiver finds an empty model.
void KFolderModel::Private::takeFailure(quint64 id, const QString &message)
{
    if (id != lastRequest)
        return;
    loadingRequest = 0;
    refreshRequest = 0;
    refreshPending = false;
    clearRows();
    Q_EMIT q->failed(message);
}

void KFolderModel::Private::append(std::vector<FolderEntry> &&entries)
{
    // Entries made or renamed here while the place was being listed may come again.
    if (!rows.empty() || !hidden.empty()) {
        // Hidden entries count as present too, or a file that the masks leave out could be stored
        // twice. The copy already here stays and the listed one is dropped.
        QSet<QString> present;
        for (const std::vector<FolderEntry> *list : {&rows, &hidden})
            for (const FolderEntry &entry : *list)
                present.insert(keyOf(entry));
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const FolderEntry &entry) { return present.contains(keyOf(entry)); }),
                      entries.end());
    }
    std::vector<FolderEntry> shown;
    shown.reserve(entries.size());
    for (FolderEntry &entry : entries)
        (isShown(entry) ? shown : hidden).push_back(std::move(entry));
    // Files for `hidden` have been stored by now. With no row to add, the range below would end
    // before it begins, which beginInsertRows() does not allow.
    if (shown.empty())
        return;
    const bool wasEmpty = rows.empty();
    // The last row is inclusive: three rows and two new ones give the range 3 to 4.
    q->beginInsertRows({}, int(rows.size()), int(rows.size() + shown.size()) - 1);
    std::move(shown.begin(), shown.end(), std::back_inserter(rows));
    q->endInsertRows();
    // A batch comes sorted, so only a later one needs merging in.
    if (!wasEmpty)
        sortRows();
}

// Removes the rows from `first` to `last`, both included, hence the + 1 for the half-open range of
// erase(). References into `rows` at or after `first` are invalid afterwards.
void KFolderModel::Private::removeRun(int first, int last)
{
    q->beginRemoveRows({}, first, last);
    rows.erase(rows.begin() + first, rows.begin() + last + 1);
    q->endRemoveRows();
}

// Brings the rows to the state of a complete reading with row by row changes instead of a reset,
// so views keep their selection and scroll position. Gone rows are removed, changed ones replaced
// in place, new ones appended, and the sort at the end puts all in order.
void KFolderModel::Private::mergeRefresh(std::vector<FolderEntry> &&fresh)
{
    QHash<QString, int> freshByName;
    freshByName.reserve(int(fresh.size()));
    for (int i = 0; i < int(fresh.size()); ++i)
        freshByName.insert(keyOf(fresh[i]), i);
    // Marks the fresh entries that a row already shows; the others are new or belong in `hidden`.
    std::vector<bool> placed(fresh.size(), false);

    // From the end, so that the rows still to look at keep their numbers; gone rows go in runs.
    int runEnd = -1;
    for (int row = int(rows.size()) - 1; row >= 0; --row) {
        FolderEntry &entry = rows[row];
        const int index = freshByName.value(keyOf(entry), -1);
        const bool stays = index >= 0 && isShown(fresh[index]);
        if (stays) {
            placed[index] = true;
            const FolderEntry &now = fresh[index];
            // Only a row whose content differs is reported, so a refresh that finds nothing new
            // causes no repainting.
            if (now.folder != entry.folder || now.size != entry.size || now.modified != entry.modified
                || now.typeText != entry.typeText) {
                entry = now;
                Q_EMIT q->dataChanged(q->index(row, 0), q->index(row, ColumnCount - 1));
            }
        }
        if (!stays && runEnd < 0)
            runEnd = row;
        // The first staying row below a run closes it. With rows A B C D and only A and D left, C
        // sets runEnd to 2, B extends the run, and A removes rows 1 to 2 in one step.
        if (stays && runEnd >= 0) {
            removeRun(row + 1, runEnd);
            runEnd = -1;
        }
    }
    // A run that reaches the top has no staying row to close it.
    if (runEnd >= 0)
        removeRun(0, runEnd);

    // The reading covers the whole place, so the hidden files are built anew from it rather than
    // merged.
    hidden.clear();
    std::vector<FolderEntry> added;
    for (size_t i = 0; i < fresh.size(); ++i) {
        if (!placed[i])
            (isShown(fresh[i]) ? added : hidden).push_back(std::move(fresh[i]));
    }
    if (!added.empty()) {
        q->beginInsertRows({}, int(rows.size()), int(rows.size() + added.size()) - 1);
        std::move(added.begin(), added.end(), std::back_inserter(rows));
        q->endInsertRows();
    }
    // Needed even when nothing was added, as a changed size or date can move a row.
    sortRows();
}

// Puts the rows in the order of `sort` and takes the persistent indexes along, so the selection
// and an open editor stay with their entries.
void KFolderModel::Private::sortRows()
{
    const std::vector<int> order = sortedOrder(rows, sort, maker.collator());
    // The order is a permutation of the row numbers, so when it ascends each row is already in its
    // place and the views are spared a layout change.
    if (std::is_sorted(order.begin(), order.end()))
        return;
    Q_EMIT q->layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(order.size());
    std::vector<FolderEntry> sorted;
    sorted.reserve(rows.size());
    for (size_t row = 0; row < order.size(); ++row) {
        // `order` gives the old row for each new one; the indexes need the reverse. An order of 2,
        // 0, 1 sends old row 2 to 0, row 0 to 1 and row 1 to 2.
        newRowOf[order[row]] = int(row);
        sorted.push_back(std::move(rows[order[row]]));
    }
    rows = std::move(sorted);
    // Read after layoutAboutToBeChanged(), because views and proxies may make persistent indexes
    // in answer to that signal.
    const QModelIndexList before = q->persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after += q->index(newRowOf[index.row()], index.column());
    q->changePersistentIndexList(before, after);
    Q_EMIT q->layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The hidden files must go as well: append() drops entries whose key is present, so leftovers of
// the former place would keep out files of the same name in the new one.
void KFolderModel::Private::clearRows()
{
    q->beginResetModel();
    rows.clear();
    hidden.clear();
    q->endResetModel();
}

void KFolderModel::Private::watch()
{
    // Qt warns when it is asked to remove an empty list of paths.
    if (const QStringList watched = watcher.directories() + watcher.files(); !watched.isEmpty())
        watcher.removePaths(watched);
    if (location.isFolder() && !location.path.isEmpty())
        watcher.addPath(location.path);
    else if (location.kind == Location::Kind::Recent)
        tavorin::platform::watchRecentlyUsed(watcher);
}

// To be called after the disk has changed, so that the new reading sees the change. A first
// listing is left alone: append() sorts out entries that come twice.
void KFolderModel::Private::changedHere()
{
    // A reading under way may have missed the change, and would take the entry away again: read once more.
    if (refreshRequest != 0)
        startListing(true);
}

// A change during a reading is only noted, and takeBatch() reads again once that reading has
// ended. However many changes come, one further reading follows.
void KFolderModel::Private::onFolderChanged()
{
    // A folder that keeps changing would otherwise cancel each reading before it ends.
    if (loadingRequest != 0 || refreshRequest != 0)
        refreshPending = true;
    else
        startListing(true);
}

KFolderModel::KFolderModel(QObject *parent)
    : QAbstractItemModel(parent)
    , d(std::make_unique<Private>(this))
{
    keepFileNamesIntact();
    d->refreshTimer.setSingleShot(true);
    d->refreshTimer.setInterval(kRefreshDelayMs);
    const auto changed = [this] {
        // The desktop replaces its list of recent files, and the file that was watched is gone.
        if (d->location.kind == Location::Kind::Recent)
            tavorin::platform::watchRecentlyUsed(d->watcher);
        // A running timer is not started afresh: signals at 0, 50 and 100 ms lead to one reading
        // at about 150 ms. Restarting it each time would put the reading off for as long as
        // signals keep coming.
        if (!d->refreshTimer.isActive())
            d->refreshTimer.start();
    };
    connect(&d->watcher, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(&d->watcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&d->refreshTimer, &QTimer::timeout, this, [this] { d->onFolderChanged(); });
    // The signal does not say which icons came, so the whole name column is refreshed, limited to
    // the decoration. Without rows there is no valid index to name.
    connect(&d->icons, &FolderIcons::arrived, this, [this] {
        if (!d->rows.empty())
            Q_EMIT dataChanged(index(0, NameColumn), index(int(d->rows.size()) - 1, NameColumn), {Qt::DecorationRole});
    });
}

KFolderModel::~KFolderModel()
{
    // The lister's own destructor waits without a limit, which a hung volume could turn into a
    // frozen program; so the lister is told to stop and handed over with a bounded wait.
    if (d->lister) {
        d->lister->stop();
        tavorin::joinOrAbandon(std::move(d->lister), tavorin::shutdownWait(kStopWait));
    }
}

// Asking for the place already shown lists it anew from empty rows.
void KFolderModel::setLocation(const Location &location)
{
    // Cleaning turns "/home/" into "/home", so that pathOf() does not double the slash. The size
    // test leaves "/" and an empty path as they are.
    Location given = location;
    if (given.isFolder() && given.path.size() > 1)
        given.path = QDir::cleanPath(given.path);
    // Set before watch() and startListing(), which both read it.
    d->location = given;
    d->refreshTimer.stop();
    d->refreshPending = false;
    d->clearRows();
    // Watching begins before the listing, so a change made in between is noticed and leads to a
    // refresh instead of being missed.
    d->watch();
    d->startListing(false);
}

Location KFolderModel::location() const
{
    return d->location;
}

// Sorts the known entries anew into shown and hidden without reading the disk. It resets the
// model, so selections and persistent indexes are lost; the same masks again therefore change
// nothing.
void KFolderModel::setNameFilters(const QStringList &masks)
{
    if (masks == d->maskTexts)
        return;
    d->maskTexts = masks;
    d->masks = NameMasks(masks);
    beginResetModel();
    std::vector<FolderEntry> all = std::move(d->rows);
    std::move(d->hidden.begin(), d->hidden.end(), std::back_inserter(all));
    d->rows.clear();
    d->hidden.clear();
    for (FolderEntry &entry : all)
        (d->isShown(entry) ? d->rows : d->hidden).push_back(std::move(entry));
    // Files coming back from `hidden` stand behind the others: rows a, c and hidden b give a, c,
    // b, which only the sort puts right.
    std::vector<FolderEntry> sorted;
    sorted.reserve(d->rows.size());
    for (const int row : sortedOrder(d->rows, d->sort, d->maker.collator()))
        sorted.push_back(std::move(d->rows[row]));
    d->rows = std::move(sorted);
    endResetModel();
}

QStringList KFolderModel::nameFilters() const
{
    return d->maskTexts;
}

bool KFolderModel::isLoading() const
{
    return d->loadingRequest != 0;
}

QString KFolderModel::filePath(const QModelIndex &index) const
{
    return checkIndex(index, CheckIndexOption::IndexIsValid) ? d->pathOf(d->rows[index.row()]) : QString();
}

bool KFolderModel::isFolder(const QModelIndex &index) const
{
    return checkIndex(index, CheckIndexOption::IndexIsValid) && d->rows[index.row()].folder;
}

// Takes the raw name, not the text displayed. The index is invalid when no shown row has that
// name.
QModelIndex KFolderModel::indexOf(const QString &name) const
{
    const int row = d->rowOf(name);
    return row < 0 ? QModelIndex() : index(row, NameColumn);
}

// Tries "New Folder", then "New Folder (2)", "New Folder (3)" and so on until one can be made. On
// failure the index is invalid and the message goes into `error`, if given; failed() is not sent.
QModelIndex KFolderModel::makeFolder(QString *error)
{
    const auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return QModelIndex();
    };
    if (!d->location.isFolder())
        return fail(tr("No folder can be made here."));
    const QDir folder(d->location.path);
    const QString base = tr("New Folder");
    for (int number = 1; number <= kMaxNewFolderNumber; ++number) {
        const QString name = number == 1 ? base : QStringLiteral("%1 (%2)").arg(base, QString::number(number));
        // Making the folder is itself the test whether the name is free, so no other program can
        // take the name between a test and the making.
        if (folder.mkdir(name)) {
            d->append({d->maker.make(QFileInfo(folder.filePath(name)))});
            d->changedHere();
            // Looked up only now, because append() may have sorted the new row to another place.
            return indexOf(name);
        }
        // Only a name that is taken is worth another number; otherwise the folder does not take new ones.
        if (!existsAt(folder.filePath(name)))
            break;
    }
    return fail(tr("No new folder can be made in \"%1\".").arg(displayedFileName(d->location.path)));
}

QModelIndex KFolderModel::index(int row, int column, const QModelIndex &parent) const
{
    // Any valid parent gives no index: the table is flat, and folders have no child rows.
    if (parent.isValid() || row < 0 || row >= int(d->rows.size()) || column < 0 || column >= ColumnCount)
        return {};
    return createIndex(row, column);
}

QModelIndex KFolderModel::parent(const QModelIndex &child) const
{
    Q_UNUSED(child)
    return {};
}

int KFolderModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(d->rows.size());
}

int KFolderModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant KFolderModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const FolderEntry &entry = d->rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return displayedFileName(entry.name);
        case SizeColumn:
            // Folders listed in a folder show no size, while volumes, which carry a path, show
            // their capacity. A negative size means unknown, as for the home folder in the
            // Computer place.
            if (entry.size < 0 || (entry.folder && entry.path.isEmpty()))
                return QString();
            // Qt counts every size below a kilobyte in "bytes", one too.
            if (entry.size == 1)
                return tr("1 byte");
            // Counted in steps of 1024 with one decimal: 1536 bytes come to 1.5 of the next unit.
            return QLocale().formattedDataSize(entry.size, 1, QLocale::DataSizeTraditionalFormat);
        case TypeColumn:
            return entry.typeText;
        case DateColumn:
            if (entry.modified == FolderEntry::kUnknownTime)
                return QString();
            return QLocale().toString(QDateTime::fromMSecsSinceEpoch(entry.modified), QLocale::ShortFormat);
        default:
            return {};
        }
    case Qt::EditRole:
        // The raw name, so that an edit left unchanged gives back exactly what is on disk; the
        // displayed form may differ.
        return index.column() == NameColumn ? QVariant(entry.name) : QVariant();
    case Qt::DecorationRole:
        if (index.column() != NameColumn)
            return {};
        if (d->location.kind == Location::Kind::Computer)
            return entry.path == QDir::homePath() ? d->icons.homeIcon() : d->icons.driveIcon();
        return entry.folder ? d->icons.folderIcon() : d->icons.fileIcon(d->pathOf(entry), entry.name);
    case Qt::ToolTipRole:
        // The files of the recent place lie in many folders.
        if (d->location.kind == Location::Kind::Recent && index.column() == NameColumn)
            return tavorin::filedialog::plainToolTip(displayedFileName(entry.path));
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case FilePathRole:
        return d->pathOf(entry);
    case IsFolderRole:
        return entry.folder;
    // The stored number, negative when unknown, also for folders whose size column stays blank.
    case SizeRole:
        return entry.size;
    case ModifiedRole:
        return entry.modified == FolderEntry::kUnknownTime ? QDateTime()
                                                           : QDateTime::fromMSecsSinceEpoch(entry.modified);
    default:
        return {};
    }
}

QVariant KFolderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractItemModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return tr("Name");
    case SizeColumn:
        return tr("Size");
    case TypeColumn:
        return tr("Type");
    case DateColumn:
        return tr("Date Modified");
    default:
        return {};
    }
}

// setData() relies on the editable flag: it is given only for a valid index in the name column of
// a real folder, so no other entry can reach the renaming.
Qt::ItemFlags KFolderModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    // The volumes of the Computer place are not the computer's to rename.
    if (index.column() == NameColumn && d->location.isFolder())
        result |= Qt::ItemIsEditable;
    return result;
}

// Renames on disk first and changes the row only when that has worked. Refusals are reported
// through failed(), and the row then keeps its name.
bool KFolderModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString name = value.toString();
    FolderEntry &entry = d->rows[index.row()];
    // Must come before the check below, which would find the entry itself on disk and call the
    // name taken.
    if (name == entry.name)
        return true;
    QDir folder(d->location.path);
    if (const FolderNameProblem problem = folderNameProblem(name, existsAt(folder.filePath(name)));
        problem != FolderNameProblem::None) {
        Q_EMIT failed(folderNameMessage(problem, name));
        return false;
    }
    if (!folder.rename(entry.name, name)) {
        Q_EMIT failed(
            tr("\"%1\" cannot be renamed to \"%2\".").arg(displayedFileName(entry.name), displayedFileName(name)));
        return false;
    }

    d->changedHere();
    // Built from the new name, so that what depends on it is fresh; the size and the time are
    // carried over, as a new name does not alter them.
    FolderEntry renamed = d->maker.makeNamed(name, entry.folder);
    renamed.size = entry.size;
    renamed.modified = entry.modified;
    // A listing leaves out dot names altogether, so such an entry is not kept in `hidden`, from
    // where a change of masks could bring it back.
    if (name.startsWith(u'.') || !d->isShown(renamed)) {
        // The rules of the place hide it now.
        if (!name.startsWith(u'.'))
            d->hidden.push_back(renamed);
        // `entry` refers into `rows` and must not be used after this, so the method returns at
        // once.
        d->removeRun(index.row(), index.row());
        return true;
    }
    entry = std::move(renamed);
    // Sent before the sort, while the entry is still at the row of `index`.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    d->sortRows();
    return true;
}

// Columns out of range, such as the -1 that Qt uses for no sorting, leave the order as it is. The
// choice is kept and goes along with each later listing.
void KFolderModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    d->sort = {column, order};
    d->sortRows();
}
