#pragma once

#include <tavorin/plugin/KPluginIndexParser_p.h>
#include <tavorin/plugin/KPluginLoadLock_p.h>
#include <tavorin/plugin/download/KDownloadTask.h>

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <optional>

class QThreadPool;

namespace tavorin {

/// The cipher text of the application's list, if there is one with a valid signature. One that fails is reported and
/// deleted, so that the next update writes it anew.
[[nodiscard]] std::optional<QByteArray> checkConfigFile();

/// Brings the list files on disk up to date: fetches the index, and, under a lock that all processes share, the
/// package if that has changed. The lock is released before the signal that ends an update.
class ListUpdate : public QObject
{
    Q_OBJECT

public:
    /// Work on `pool` must have ended before this object is destroyed.
    explicit ListUpdate(QThreadPool *pool);

    void repeatEvery(std::chrono::milliseconds interval);
    /// Takes the place of an update that is under way.
    void start();
    /// For good, and without a signal.
    void stop();

Q_SIGNALS:
    /// A new package has brought this application a list.
    void endedWithNewList();
    /// Every other end.
    void endedOtherwise();

private:
    enum class Stage { Idle, FetchingIndex, Locking, UnpackingKept, FetchingPackage, UnpackingNew, Stopped };

    void downloadIndexFile();
    void onDownloadSuccess();
    void onDownloadFailed(TASKID, const KDownloadErrorInfo &error);
    void onConfigFileLocked();
    void downloadPackage();
    void unpack(Stage stage);
    void onUnpackFinished(bool ok);
    [[nodiscard]] bool startDownload(const QString &url, const QString &savePath);
    void release();
    void finish();

    QThreadPool *const m_pool;
    QTimer m_timer;
    KDownloadTask m_task;
    KPluginLoadLock m_lock;
    QStringList m_servers;
    KPluginIndexParser m_index;
    /// The folder fixer asks on the pool's thread.
    std::atomic<Stage> m_stage = Stage::Idle;
    bool m_startAfterUnpack = false;
};

} // namespace tavorin
