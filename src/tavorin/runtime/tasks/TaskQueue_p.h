#pragma once

#include <tavorin/runtime/tasks/KRunnable.h>

#include <QPointer>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace tavorin {

/// What a pool shares with its threads: the runs that wait, the runs that have begun, and the number of workers.
/// All of it is under one lock, so that no task can arrive between a worker finding nothing and its leaving.
/// An abandoned thread keeps the queue alive, and with it the task that it still runs.
class TaskQueue
{
public:
    struct Turn
    {
        KRunnable *task = nullptr; ///< Null when the worker has been dismissed.
        bool last = false; ///< The last task that waited, or the last worker to leave. Never after close().
    };

    explicit TaskQueue(int maxWorkers);
    ~TaskQueue();

    /// Appends a run. True when the caller has to start another worker, which is counted already.
    [[nodiscard]] bool add(KRunnable *task);
    void removeWaiting(const KRunnable *task);
    /// Forgets one run that has begun. False when there is none.
    bool acknowledge(const KRunnable *task);
    [[nodiscard]] bool holds(const KRunnable *task) const;

    /// For a worker: its next task. It calls rest() after running it.
    [[nodiscard]] Turn take();
    /// For a worker: `task` has returned and may be gone already, unless `dispose` says that QRunnable's
    /// auto-deletion was on before the run: then the queue forgets the run and, after its last one, deletes the task.
    /// Sleeps for `pause` or until close().
    void rest(KRunnable *task, bool dispose, std::chrono::milliseconds pause);

    /// Dismisses every worker at its next turn.
    void close();
    /// After close(): deletes the tasks that ask for it, each once. One that still executes goes with the queue.
    void deleteTasks();

private:
    using Runs = std::deque<QPointer<KRunnable>>;

    const int m_maxWorkers;
    mutable std::mutex m_mutex;
    std::condition_variable m_closing;
    Runs m_waiting;
    Runs m_begun;
    Runs m_abandoned;
    /// By worker, not by task: a task may be deleted, and another made at its address, before its worker rests.
    struct Execution
    {
        std::thread::id worker;
        const KRunnable *task;
    };

    std::vector<Execution> m_executing;
    int m_workers = 0;
    bool m_closed = false;
};

} // namespace tavorin
