#include "KThreadTaskPoster.h"

#include <tavorin/runtime/tasks/Threads_p.h>

#include <QCoreApplication>

#include <functional>

namespace {

constexpr std::chrono::milliseconds kWorkerStopWait(1000);

QThread *mainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application ? application->thread() : nullptr;
}

} // namespace

KThreadTaskPoster::KThreadTaskPoster(QObject *parent)
    : QObject(parent)
    , m_worker(std::make_unique<QThread>())
{
    m_worker->start();
}

KThreadTaskPoster::~KThreadTaskPoster()
{
    m_worker->requestInterruption();
    m_worker->quit();
    tavorin::joinOrAbandon(std::move(m_worker), tavorin::shutdownWait(kWorkerStopWait));

    // An abandoned worker must not go on with tasks whose owner takes them for finished.
    for (const std::weak_ptr<bool> &flag : m_cancelFlags) {
        if (auto cancelled = flag.lock())
            KThreadTaskCanceller(std::move(cancelled)).cancel();
    }
    qDeleteAll(m_delayedTasks);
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
    m_delayedTasks.insert(delayed);
    connect(delayed, &KThreadTask::delayRunBegin, this, &KThreadTaskPoster::onDelayRunBegin);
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

void KThreadTaskPoster::onDelayRunBegin(KThreadTask *task)
{
    m_delayedTasks.remove(task);
}

KThreadTask *KThreadTaskPoster::makeWorkerTask(KThreadTask::Function function, const KThreadTaskLocation &location)
{
    auto *task = new KThreadTask(std::move(function), location, m_worker.get());
    if (m_cancelFlags.size() == m_cancelFlags.capacity()) {
        std::erase_if(m_cancelFlags, std::mem_fn(&std::weak_ptr<bool>::expired));
        // Room for as many again, or a long queue would be searched for every new task.
        m_cancelFlags.reserve(2 * m_cancelFlags.size());
    }
    m_cancelFlags.push_back(task->m_cancelled);
    return task;
}

#include "moc_KThreadTaskPoster.cpp"
