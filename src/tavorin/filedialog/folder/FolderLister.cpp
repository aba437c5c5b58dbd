#include "FolderLister_p.h"

#include "FileNameCodec_p.h"

#include <tavorin/platform/RecentlyUsed.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QStorageInfo>

namespace tavorin::filedialog {
namespace {

constexpr char kContext[] = "KFolderModel";
/// A listing that takes longer shows what it has after this long, and then more at each interval.
constexpr qint64 kFirstBatchMs = 100;
constexpr qint64 kBatchIntervalMs = 250;
/// A listing looks this often whether it has been cancelled.
constexpr int kCancelCheckInterval = 256;

/// Mounts of these file systems are another computer's disks.
const QStringList kNetworkFileSystems{"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "fuse.sshfs", "davfs"};
/// Mounts below these are the user's: removable media and what the user mounted by hand.
const QStringList kUserMountFolders{"/media/", "/run/media/", "/mnt/"};

/// A list of hidden names longer than this is no such list.
constexpr qint64 kLargestHiddenList = 1 << 20;

/// The names that the folder's ".hidden" file lists, one a line. File managers leave them out as they leave out dot
/// files, and the suite hides its own folders in the user's documents so (platform::hideFromFileManagers()).
QSet<QString> hiddenNames(const QString &folder)
{
    QFile list(folder + QLatin1String("/.hidden"));
    if (list.size() > kLargestHiddenList || !list.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> names;
    for (const QByteArray &line : list.readAll().split('\n')) {
        if (!line.isEmpty())
            names.insert(QFile::decodeName(line));
    }
    return names;
}

QString translate(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

bool isUserVolume(const QStorageInfo &volume, const QString &home)
{
    const QString root = volume.rootPath();
    if (root == u'/' || root == home)
        return false;
    if (kNetworkFileSystems.contains(QString::fromLatin1(volume.fileSystemType())))
        return true;
    return root.startsWith(home + u'/')
        || std::any_of(kUserMountFolders.begin(), kUserMountFolders.end(),
                       [&](const QString &folder) { return root.startsWith(folder); });
}

} // namespace

FolderLister::FolderLister()
{
    qRegisterMetaType<std::shared_ptr<ListingBatch>>();
}

FolderLister::~FolderLister()
{
    stop();
    wait();
}

void FolderLister::request(ListingRequest request)
{
    {
        const QMutexLocker lock(&m_mutex);
        m_wanted = request.id;
        m_next = std::move(request);
        m_wake.wakeOne();
    }
    if (!isRunning())
        start();
}

void FolderLister::stop()
{
    const QMutexLocker lock(&m_mutex);
    m_quit = true;
    m_wanted = 0;
    m_wake.wakeOne();
}

std::optional<QString> FolderLister::problemOf(const QString &folder, bool shown)
{
    const QFileInfo info(folder);
    const QString name = displayedFileName(folder);
    if (!info.exists()) {
        return (shown ? translate("The folder \"%1\" no longer exists.")
                      : translate("The folder \"%1\" does not exist."))
            .arg(name);
    }
    if (!info.isDir())
        return translate("\"%1\" is not a folder.").arg(name);
    if (!info.isReadable() || !info.isExecutable())
        return translate("You have no permission to open the folder \"%1\".").arg(name);
    return std::nullopt;
}

void FolderLister::run()
{
    EntryMaker maker;
    for (;;) {
        ListingRequest request;
        {
            QMutexLocker lock(&m_mutex);
            while (!m_quit && !m_next)
                m_wake.wait(&m_mutex);
            if (m_quit)
                return;
            request = std::move(*m_next);
            m_next.reset();
        }
        list(request, maker);
    }
}

bool FolderLister::isCancelled(const ListingRequest &request) const
{
    return m_wanted != request.id;
}

void FolderLister::list(const ListingRequest &request, EntryMaker &maker)
{
    switch (request.location.kind) {
    case Location::Kind::Folder:
        listFolder(request, maker);
        return;
    case Location::Kind::Computer:
        listComputer(request, maker);
        return;
    case Location::Kind::Recent:
        listRecent(request, maker);
        return;
    default:
        // The search and cloud places have no entries of their own here.
        send(request, {}, true, maker.collator());
        return;
    }
}

void FolderLister::listFolder(const ListingRequest &request, EntryMaker &maker)
{
    const QString &folder = request.location.path;
    if (const std::optional<QString> problem = problemOf(folder, request.whole)) {
        Q_EMIT listingFailed(request.id, *problem);
        return;
    }

    QElapsedTimer clock;
    clock.start();
    qint64 nextBatchAt = request.whole ? std::numeric_limits<qint64>::max() : kFirstBatchMs;
    std::vector<FolderEntry> entries;
    // Without QDir::Hidden, names that begin with a dot are left out; QDir::System brings sockets, pipes and links
    // whose target has gone, which are names of the folder all the same.
    QDirIterator names(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    const QSet<QString> hidden = hiddenNames(folder);
    for (int count = 1; names.hasNext(); ++count) {
        names.next();
        if (!hidden.contains(names.fileName()))
            entries.push_back(maker.make(names.fileInfo()));
        if (count % kCancelCheckInterval != 0)
            continue;
        if (isCancelled(request))
            return;
        if (clock.elapsed() >= nextBatchAt) {
            send(request, std::move(entries), false, maker.collator());
            entries = {};
            nextBatchAt = clock.elapsed() + kBatchIntervalMs;
        }
    }
    if (!isCancelled(request))
        send(request, std::move(entries), true, maker.collator());
}

void FolderLister::listComputer(const ListingRequest &request, EntryMaker &maker)
{
    const QString home = QDir::homePath();
    std::vector<FolderEntry> entries;
    const auto add = [&](const QString &name, const QString &path, const QString &type, qint64 size) {
        FolderEntry entry = maker.makeNamed(name, true);
        entry.path = path;
        entry.typeText = type;
        entry.size = size;
        entries.push_back(std::move(entry));
    };
    const QString localDisk = translate("Local Disk");
    add(translate("File System"), QStringLiteral("/"), localDisk, QStorageInfo::root().bytesTotal());
    add(translate("Home"), home, translate("Folder"), -1);
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (isCancelled(request))
            return;
        if (!volume.isValid() || !volume.isReady() || !isUserVolume(volume, home))
            continue;
        const bool network = kNetworkFileSystems.contains(QString::fromLatin1(volume.fileSystemType()));
        add(volume.displayName(), volume.rootPath(), network ? translate("Network Drive") : localDisk,
            volume.bytesTotal());
    }
    send(request, std::move(entries), true, maker.collator());
}

void FolderLister::listRecent(const ListingRequest &request, EntryMaker &maker)
{
    std::vector<FolderEntry> entries;
    for (const platform::RecentlyUsedEntry &recent : platform::readRecentlyUsed()) {
        if (isCancelled(request))
            return;
        FolderEntry entry = maker.make(QFileInfo(recent.path));
        // The files of many folders: each keeps its whole path. Its time is when it was last used, as the recent
        // place sorts them.
        entry.path = recent.path;
        if (recent.time.isValid())
            entry.modified = recent.time.toMSecsSinceEpoch();
        entries.push_back(std::move(entry));
    }
    send(request, std::move(entries), true, maker.collator());
}

void FolderLister::send(const ListingRequest &request, std::vector<FolderEntry> &&entries, bool last,
                        const QCollator &collator)
{
    auto batch = std::make_shared<ListingBatch>();
    batch->id = request.id;
    batch->last = last;
    batch->entries.reserve(entries.size());
    for (const int index : sortedOrder(entries, request.sort, collator))
        batch->entries.push_back(std::move(entries[index]));
    Q_EMIT batchReady(std::move(batch));
}

} // namespace tavorin::filedialog
