#pragma once

#include <tavorin/runtime/tasks/KThreadTask.h>

#include <QObject>
#include <QSet>

#include <memory>
#include <vector>

/// Runs functions on another thread, at once or after a delay, in the order in which they reach it.
///
/// A delay runs on the calling thread, which needs an event loop for it. A task never runs if its target thread is
/// null, gone or without an event loop. The member functions are for the thread that the poster lives in.
class TAVORIN_EXPORT KThreadTaskPoster : public QObject
{
    Q_OBJECT

public:
    /// What each post answers: the task's canceller.
    using Canceller = QSharedPointer<KThreadTaskCanceller>;

    /// Starts the poster's worker thread.
    explicit KThreadTaskPoster(QObject *parent = nullptr);
    /// Requests the interruption of the worker thread and waits a second for it to end. Queued tasks may still run in
    /// that time; the others are dropped. A task that is running then is cancelled and left to itself.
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

private Q_SLOTS:
    void onDelayRunBegin(KThreadTask *task);

private:
    KThreadTask *makeWorkerTask(KThreadTask::Function function, const KThreadTaskLocation &location);

    std::unique_ptr<QThread> m_worker;
    QSet<KThreadTask *> m_delayedTasks;
    // Not the tasks themselves, which the worker may delete at any moment.
    std::vector<std::weak_ptr<bool>> m_cancelFlags;
};
