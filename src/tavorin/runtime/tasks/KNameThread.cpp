#include "KNameThread_p.h"

#include <tavorin/runtime/tasks/TaskQueue_p.h>

namespace tavorin {
namespace {

constexpr std::chrono::milliseconds kPauseBetweenTasks(10);

} // namespace

KNameThread::KNameThread(std::shared_ptr<TaskQueue> queue, const QString &name)
    : m_queue(std::move(queue))
{
    setObjectName(name);
}

void KNameThread::run()
{
    TaskQueue::Turn turn = m_queue->take();
    for (; turn.task; turn = m_queue->take()) {
        if (turn.last)
            Q_EMIT tookLastTask();
        // Noted before the run, which may change it. The scheduler's tasks never have it.
        const bool autoDelete = turn.task->autoDelete();
        turn.task->run();
        m_queue->rest(turn.task, autoDelete, kPauseBetweenTasks);
    }
    if (turn.last)
        Q_EMIT leftAsLast();
    Q_EMIT signalThreadFinished();
}

} // namespace tavorin

#include "moc_KNameThread_p.cpp"
