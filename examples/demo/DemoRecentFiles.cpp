#include "DemoRecentFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

/// The list holds more than any view shows; the newest are enough.
constexpr int kEntriesKept = 200;
constexpr int kSettleMs = 200;

/// The application of the suite that opens a file, by its suffix; none for the others.
QString kindOf(const QFileInfo &file)
{
    static const QHash<QString, QString> kinds = {
        {"qpx", "qpx"}, {"docx", "qpx"}, {"doc", "qpx"}, {"txt", "qpx"},  {"vcs", "vcs"}, {"xlsx", "vcs"},
        {"xls", "vcs"}, {"csv", "vcs"},  {"pzx", "pzx"}, {"pptx", "pzx"}, {"ppt", "pzx"}, {"pdf", "pdf"},
    };
    return kinds.value(file.suffix().toLower());
}

RecordInfo fileRecord(const tavorin::platform::RecentlyUsedEntry &entry)
{
    const QFileInfo file(entry.path);
    RecordInfo record;
    record.recordType = RecordType::LocalFile;
    record.appKind = kindOf(file);
    record.name = file.fileName();
    record.folder = file.path();
    record.localPath = entry.path;
    record.size = file.size();
    record.modifyTime = entry.time;
    record.available = true;
    return record;
}

RecordInfo folderRecord(const QString &folder, const QDateTime &time)
{
    RecordInfo record;
    record.recordType = RecordType::Folder;
    record.name = QFileInfo(folder).fileName();
    record.localPath = folder;
    record.modifyTime = time;
    record.available = true;
    return record;
}

} // namespace

DemoRecentFiles::DemoRecentFiles(QObject *parent)
    : KRecentFileProxy(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &DemoRecentFiles::reload);
    const auto changed = [this] {
        // A replaced list is a new file, which is watched again.
        tavorin::platform::watchRecentlyUsed(m_watcher);
        m_settle.start();
    };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, changed);
}

bool DemoRecentFiles::isRecordLoaded(RecordType)
{
    return m_loaded;
}

void DemoRecentFiles::loadRecentRecords(RecordType)
{
    if (m_loaded)
        return;
    // As a service answers: once the caller has gone on.
    QMetaObject::invokeMethod(this, &DemoRecentFiles::reload, Qt::QueuedConnection);
}

RecordInfoList DemoRecentFiles::recentRecords(RecordType types, int count, bool)
{
    const bool files = qint32(types) & qint32(RecordType::LocalFile);
    const bool folders = qint32(types) & qint32(RecordType::Folder);
    RecordInfoList records;
    QStringList folderPaths;
    for (const tavorin::platform::RecentlyUsedEntry &entry : std::as_const(m_entries)) {
        if (records.size() >= count)
            break;
        const QFileInfo file(entry.path);
        if (files && file.isFile())
            records.append(fileRecord(entry));
        // The folder of a file, once, at the place of its newest file.
        if (const QString folder = file.path(); folders && file.isFile() && !folderPaths.contains(folder)) {
            folderPaths.append(folder);
            records.append(folderRecord(folder, entry.time));
        }
    }
    return records.mid(0, count);
}

QStringList DemoRecentFiles::getRecentLocalFiles()
{
    QStringList paths;
    for (const tavorin::platform::RecentlyUsedEntry &entry : std::as_const(m_entries))
        paths.append(entry.path);
    return paths;
}

void DemoRecentFiles::reload()
{
    m_entries = tavorin::platform::readRecentlyUsed(kEntriesKept);
    tavorin::platform::watchRecentlyUsed(m_watcher);
    m_loaded = true;
    Q_EMIT sigRecentFileListChanged();
    Q_EMIT sigRecentFoldersListChanged();
}

#include "moc_DemoRecentFiles.cpp"
