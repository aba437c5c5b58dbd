#pragma once

#include <tavorin/comm/services/KRecentFileProxy.h>
#include <tavorin/platform/RecentlyUsed.h>

#include <QFileSystemWatcher>
#include <QTimer>

/// The host's recent documents: the files of the desktop's list of those opened lately (recently-used.xbel), as local
/// file records, and their folders, newest first, as folder records. It reads the list when it is first asked to
/// load, and again whenever the desktop changes it, and then tells that both lists have changed.
class DemoRecentFiles : public KRecentFileProxy
{
    Q_OBJECT

public:
    explicit DemoRecentFiles(QObject *parent = nullptr);

    bool isRecordLoaded(RecordType type) override;
    void loadRecentRecords(RecordType type) override;
    RecordInfoList recentRecords(RecordType types, int count, bool) override;
    QStringList getRecentLocalFiles() override;

private:
    void reload();

    QList<tavorin::platform::RecentlyUsedEntry> m_entries;
    bool m_loaded = false;
    QFileSystemWatcher m_watcher;
    /// The desktop writes its list in a few steps; it is read once they are done.
    QTimer m_settle;
};
