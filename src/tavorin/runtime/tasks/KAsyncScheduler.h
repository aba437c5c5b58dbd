#pragma once

#include <tavorin/runtime/tasks/KAsyncTask.h>

#include <QObject>

#include <memory>

namespace tavorin {

class KAsyncSchedulerPrivate;

/// Runs KAsyncTask objects on a pool of threads, runs them again when they ask for it, and deletes them after their
/// last run. KCoreApplication::asyncScheduler() is the process's own. Use it on the thread that it lives in.
class TAVORIN_EXPORT KAsyncScheduler : public QObject
{
    Q_OBJECT

public:
    /// Runs nothing before start().
    explicit KAsyncScheduler(QObject *parent = nullptr);
    ~KAsyncScheduler() override;

    /// Makes the pool, unless there is one. `waitMs` is how long stop() waits for each thread; 0 is no limit.
    virtual bool start(int maxThreads, int waitMs);
    /// start() with one thread for each core and a wait of 200 ms.
    virtual bool startAsGlobalOne();
    /// Ends the pool and deletes the tasks whose deleteWhenFinished() is true, whether they have run or not. A task
    /// that does not return in time is left running, and deleted if it ever does.
    virtual void stop();
    /// Whether there is a pool: from start() to stop().
    virtual bool isStarted();

public Q_SLOTS:
    /// Queues one run of `task`. False, with the task still the caller's, for null or when not started.
    virtual bool addTask(KAsyncTask *task);
    /// Withdraws the runs of `task` that have not begun. It neither deletes the task nor stops a run under way;
    /// without such a run the task is the caller's again. False for null or when not started.
    virtual bool deleteTask(KAsyncTask *task);

private Q_SLOTS:
    void onRunComplete();
    void onRunPendingTasks();

private:
    void runAgainAfter(KAsyncTask *task, int delayMs);

    const std::unique_ptr<KAsyncSchedulerPrivate> d;
};

} // namespace tavorin
