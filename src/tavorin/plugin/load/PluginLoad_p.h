#pragma once

#include <tavorin/plugin/KPluginLoadLock_p.h>
#include <tavorin/plugin/load/PluginFetch_p.h>
#include <tavorin/plugin/load/PoolSteps_p.h>

namespace tavorin {

struct PluginData;
struct StorageChoice;

/// One load of a plug-in: takes the locks, looks at the disk, and decides between serving, failing and fetching.
///
/// The load lock is held until the answer. The download lock is held while the version is fetched, which goes
/// on after the answer when another copy stands in.
///
/// Destroying the object cancels the load, and a receiver of any of its signals may do so. Therefore, here and in its
/// parts, a call that can end in a signal is always the last thing that a function does.
class PluginLoad : public QObject
{
    Q_OBJECT

public:
    explicit PluginLoad(PluginData &plugin);

    void start();

Q_SIGNALS:
    /// Emitted once.
    void answered(bool loaded);
    void progress(qint64 totalBytes, qint64 receivedBytes);
    /// Comes before the answer, and must not cancel the load.
    void foundAbandoned();

private:
    void lookAtDisk();
    void adopt(const StorageChoice &choice);
    void doLoad(const StorageChoice &choice);
    void fetchMissingVersion();
    void finish(bool loaded);
    void refuse(const char *cause);
    [[nodiscard]] bool lockDownload(bool tryOnce);
    [[nodiscard]] QString lockName(QStringView ending) const;

    PluginData &m_plugin;
    KPluginLoadLock m_loadLock;
    KPluginLoadLock m_downloadLock;
    PoolSteps m_steps;
    PluginFetch m_fetch;
    bool m_answered = false;
};

} // namespace tavorin
