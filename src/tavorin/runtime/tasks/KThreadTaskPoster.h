#pragma once

#include <tavorin/runtime/tasks/KThreadTask.h>

#include <QObject>

#include <memory>

/// Runs functions on another thread, at once or after a delay, in the order in which they reach it.
///
/// A delay runs on the calling thread, which needs an event loop for it. A task never runs if its target thread is
/// null, gone, finished or without an event loop. Every post may come from any thread, also at the same time as
/// others; the poster must outlive the calls.
class TAVORIN_EXPORT KThreadTaskPoster : public QObject
{
    Q_OBJECT

public:
    /// What each post answers: the task's canceller.
    using Canceller = QSharedPointer<KThreadTaskCanceller>;

    /// Starts the poster's worker thread.
    explicit KThreadTaskPoster(QObject *parent = nullptr);
    /// Requests the interruption of the worker thread and waits a second for it to end. Queued tasks may still run in
    /// that time; the others are dropped. A task that is running then is cancelled and left to itself. A delayed task
    /// whose delay has not run out never runs: it is deleted by the thread that posted it, at once when that is the
    /// calling thread, else when that thread's event loop gets to it.
    ~KThreadTaskPoster() override;

    /// On the poster's worker thread.
    ///@{
    Canceller postTask(KThreadTask::Function task, const KThreadTaskLocation &location);
    Canceller postDelayTask(KThreadTask::Function task, int delayMs, const KThreadTaskLocation &location);
    ///@}

    /// On `thread`.
    ///@{
    static Canceller postThreadTask(KThreadTask::Function task, QThread *thread, const KThreadTaskLocation &location);
    static Canceller postThreadDelayTask(KThreadTask::Function task, int delayMs, QThread *thread,
                                         const KThreadTaskLocation &location);
    ///@}

    /// On the thread of the application object.
    ///@{
    static Canceller postMainThreadTask(KThreadTask::Function task, const KThreadTaskLocation &location);
    static Canceller postMainThreadDelayTask(KThreadTask::Function task, int delayMs,
                                             const KThreadTaskLocation &location);
    ///@}

private:
    struct Tracker;

    KThreadTask *makeWorkerTask(KThreadTask::Function function, const KThreadTaskLocation &location);

    std::unique_ptr<QThread> m_worker;
    /// Shared with the delayed tasks, which may begin their run on another thread while the poster ends.
    const std::shared_ptr<Tracker> m_tracker;
};
