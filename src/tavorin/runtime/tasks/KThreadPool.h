#pragma once

#include <tavorin/Export.h>

#include <QObject>

#include <memory>

namespace tavorin {

class KRunnable;
class KThreadPoolPrivate;

/// Runs tasks, first in, first out, on threads that are made on demand and end when nothing waits: an idle pool
/// has no thread. The functions may be called from any thread; the signals arrive on the pool's own.
class TAVORIN_EXPORT KThreadPool : public QObject
{
    Q_OBJECT

public:
    /// A `maxThreads` below 1 counts as 1. `waitMs` is how long the destructor waits for each thread; 0 is no limit.
    KThreadPool(QObject *parent, int maxThreads, const QString &threadName, int waitMs);
    /// Stops the threads and deletes every task that it holds and whose deleteWhenFinished() is true. A thread that
    /// does not end in time is left running, and its task is deleted only after it.
    ~KThreadPool() override;

    /// Queues one run of `task`. The pool holds the task until that run is removed or acknowledged, or, when the
    /// task has QRunnable's auto-deletion on, until the run returns and the pool deletes it.
    void addTask(KRunnable *task);
    /// Removes the runs of `task` that have not begun.
    void removeTask(const KRunnable *task);
    /// Tells the pool that a run of `task` is over. False when it has begun no such run.
    bool acknowledgeRun(const KRunnable *task);
    /// Whether the pool still holds `task`: a run of it waits, runs or is not yet acknowledged.
    [[nodiscard]] bool holdsTask(const KRunnable *task) const;
    /// Lets no further run begin. Tasks that are added afterwards only wait for the destructor.
    void close();

Q_SIGNALS:
    /// The last thread has found nothing more to do.
    void signalAllTasksFinished();
    /// A thread has taken the last task that waited.
    void signalNoWaitingTask();

private Q_SLOTS:
    void on_threadFinished();

private:
    const std::unique_ptr<KThreadPoolPrivate> d;
};

} // namespace tavorin
