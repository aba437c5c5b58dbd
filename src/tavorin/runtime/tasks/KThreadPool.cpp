#include "KThreadPool.h"

#include <tavorin/runtime/tasks/KNameThread_p.h>
#include <tavorin/runtime/tasks/TaskQueue_p.h>
#include <tavorin/runtime/tasks/Threads_p.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace tavorin {

class KThreadPoolPrivate
{
public:
    const std::shared_ptr<TaskQueue> queue;
    const QString threadName;
    const std::chrono::milliseconds stopWait;
    std::mutex threadsMutex{};
    std::vector<std::unique_ptr<KNameThread>> threads{};
};

KThreadPool::KThreadPool(QObject *parent, int maxThreads, const QString &threadName, int waitMs)
    : QObject(parent)
    , d(new KThreadPoolPrivate{std::make_shared<TaskQueue>(maxThreads), threadName, std::chrono::milliseconds(waitMs)})
{
}

KThreadPool::~KThreadPool()
{
    close();
    std::unique_lock lock(d->threadsMutex);
    auto threads = std::move(d->threads);
    lock.unlock();

    for (const auto &thread : threads)
        thread->requestInterruption();
    for (auto &thread : threads)
        joinOrAbandon(std::move(thread), d->stopWait);
    d->queue->deleteTasks();
}

void KThreadPool::addTask(KRunnable *task)
{
    const std::lock_guard lock(d->threadsMutex);
    if (!d->queue->add(task))
        return;

    KNameThread *worker = d->threads.emplace_back(std::make_unique<KNameThread>(d->queue, d->threadName)).get();
    worker->moveToThread(thread());
    connect(worker, &KNameThread::tookLastTask, this, &KThreadPool::signalNoWaitingTask);
    connect(worker, &KNameThread::leftAsLast, this, &KThreadPool::signalAllTasksFinished);
    connect(worker, &KNameThread::signalThreadFinished, this, &KThreadPool::on_threadFinished);
    worker->start();
}

void KThreadPool::removeTask(const KRunnable *task)
{
    d->queue->removeWaiting(task);
}

bool KThreadPool::acknowledgeRun(const KRunnable *task)
{
    return d->queue->acknowledge(task);
}

bool KThreadPool::holdsTask(const KRunnable *task) const
{
    return d->queue->holds(task);
}

void KThreadPool::close()
{
    d->queue->close();
}

void KThreadPool::on_threadFinished()
{
    auto *worker = qobject_cast<KNameThread *>(sender());
    if (!worker)
        return;
    worker->wait();
    const std::lock_guard lock(d->threadsMutex);
    std::erase_if(d->threads, [worker](const auto &thread) { return thread.get() == worker; });
}

} // namespace tavorin

#include "moc_KThreadPool.cpp"
