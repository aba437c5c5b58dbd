#include "KThreadTaskPoster.h"

#include <tavorin/runtime/tasks/Threads_p.h>

#include <QCoreApplication>
#include <QHash>
#include <QMutex>

#include <functional>
#include <vector>

namespace {

constexpr std::chrono::milliseconds kWorkerStopWait(1000);

QThread *mainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application ? application->thread() : nullptr;
}

} // namespace

/// What the posts of every thread record for the destructor. All of it is under the lock.
struct KThreadTaskPoster::Tracker
{
    QMutex lock;
    /// The delayed tasks whose delay has not run out, with the thread that each lives in.
    QHash<KThreadTask *, QThread *> delayedTasks;
    // Not the tasks themselves, which the worker may delete at any moment.
    std::vector<std::weak_ptr<bool>> cancelFlags;
};

KThreadTaskPoster::KThreadTaskPoster(QObject *parent)
    : QObject(parent)
    , m_worker(std::make_unique<QThread>())
    , m_tracker(std::make_shared<Tracker>())
{
    m_worker->start();
}

KThreadTaskPoster::~KThreadTaskPoster()
{
    m_worker->requestInterruption();
    m_worker->quit();
    tavorin::joinOrAbandon(std::move(m_worker), tavorin::shutdownWait(kWorkerStopWait));

    const QMutexLocker locker(&m_tracker->lock);
    // An abandoned worker must not go on with tasks whose owner takes them for finished.
    for (const std::weak_ptr<bool> &flag : m_tracker->cancelFlags) {
        if (auto cancelled = flag.lock())
            KThreadTaskCanceller(std::move(cancelled)).cancel();
    }
    // The lock keeps each of them from beginning its run meanwhile; one of another thread may only be deleted there.
    for (auto it = m_tracker->delayedTasks.cbegin(); it != m_tracker->delayedTasks.cend(); ++it) {
        if (it.value() == QThread::currentThread())
            delete it.key();
        else
            it.key()->deleteLater();
    }
    m_tracker->delayedTasks.clear();
}

KThreadTaskPoster::Canceller KThreadTaskPoster::postTask(KThreadTask::Function task,
                                                         const KThreadTaskLocation &location)
{
    return makeWorkerTask(std::move(task), location)->post();
}

KThreadTaskPoster::Canceller KThreadTaskPoster::postDelayTask(KThreadTask::Function task, int delayMs,
                                                              const KThreadTaskLocation &location)
{
    KThreadTask *delayed = makeWorkerTask(std::move(task), location);
    {
        const QMutexLocker locker(&m_tracker->lock);
        m_tracker->delayedTasks.insert(delayed, QThread::currentThread());
    }
    // On the posting thread, through the tracker: the poster may be ending on another one, or gone.
    connect(
        delayed, &KThreadTask::delayRunBegin, delayed,
        [tracker = m_tracker](KThreadTask *begun) {
            const QMutexLocker locker(&tracker->lock);
            tracker->delayedTasks.remove(begun);
        },
        Qt::DirectConnection);
    return delayed->postAfter(delayMs);
}

KThreadTaskPoster::Canceller KThreadTaskPoster::postThreadTask(KThreadTask::Function task, QThread *thread,
                                                               const KThreadTaskLocation &location)
{
    return (new KThreadTask(std::move(task), location, thread))->post();
}

KThreadTaskPoster::Canceller KThreadTaskPoster::postThreadDelayTask(KThreadTask::Function task, int delayMs,
                                                                    QThread *thread,
                                                                    const KThreadTaskLocation &location)
{
    return (new KThreadTask(std::move(task), location, thread))->postAfter(delayMs);
}

KThreadTaskPoster::Canceller KThreadTaskPoster::postMainThreadTask(KThreadTask::Function task,
                                                                   const KThreadTaskLocation &location)
{
    return postThreadTask(std::move(task), mainThread(), location);
}

KThreadTaskPoster::Canceller KThreadTaskPoster::postMainThreadDelayTask(KThreadTask::Function task, int delayMs,
                                                                        const KThreadTaskLocation &location)
{
    return postThreadDelayTask(std::move(task), delayMs, mainThread(), location);
}

KThreadTask *KThreadTaskPoster::makeWorkerTask(KThreadTask::Function function, const KThreadTaskLocation &location)
{
    auto *task = new KThreadTask(std::move(function), location, m_worker.get());
    const QMutexLocker locker(&m_tracker->lock);
    std::vector<std::weak_ptr<bool>> &flags = m_tracker->cancelFlags;
    if (flags.size() == flags.capacity()) {
        std::erase_if(flags, std::mem_fn(&std::weak_ptr<bool>::expired));
        // Room for as many again, or a long queue would be searched for every new task.
        flags.reserve(2 * flags.size());
    }
    flags.push_back(task->m_cancelled);
    return task;
}

#include "moc_KThreadTaskPoster.cpp"
