/*
 * Takes each run of a task through its stages under one mutex: add() lets it wait, take() moves it
 * to the begun ones and notes which thread executes it, and acknowledge() or rest() forgets it.
 * The count of workers rises in add() and falls when take() dismisses one. Shutdown needs close()
 * first, then deleteTasks(). The runs are QPointers, so a task deleted elsewhere leaves a null
 * entry, which the loops skip or erase.
 */
#include "TaskQueue_p.h"

#include <QThread>

#include <algorithm>
#include <utility>

namespace tavorin {
namespace {

bool contains(const auto &tasks, const KRunnable *task)
{
    return std::find(tasks.begin(), tasks.end(), task) != tasks.end();
}

bool removeOne(auto &tasks, const KRunnable *task)
{
    const auto found = std::find(tasks.begin(), tasks.end(), task);
    if (found == tasks.end())
        return false;
    tasks.erase(found);
    return true;
}

void deleteOnOwnThread(KRunnable *task)
{
    // A QObject may be deleted directly only on its own thread; elsewhere the deletion is left to
    // that thread's event loop.
    if (task->thread() == QThread::currentThread())
        delete task;
    else
        task->deleteLater();
}

} // namespace

TaskQueue::TaskQueue(int maxWorkers)
    : m_maxWorkers(std::max(maxWorkers, 1))
{
}

TaskQueue::~TaskQueue()
{
    for (const auto &task : m_abandoned) {
        if (task)
            deleteOnOwnThread(task);
    }
}

bool TaskQueue::add(KRunnable *task)
{
    const std::lock_guard lock(m_mutex);
    m_waiting.emplace_back(task);
    // With a maximum of 2, two calls in a row answer true and a third false: its run waits for a
    // worker that is already counted.
    if (m_closed || m_workers == m_maxWorkers)
        return false;
    ++m_workers;
    return true;
}

void TaskQueue::removeWaiting(const KRunnable *task)
{
    const std::lock_guard lock(m_mutex);
    std::erase(m_waiting, task);
}

bool TaskQueue::acknowledge(const KRunnable *task)
{
    const std::lock_guard lock(m_mutex);
    std::erase(m_begun, nullptr);
    return removeOne(m_begun, task);
}

bool TaskQueue::holds(const KRunnable *task) const
{
    const std::lock_guard lock(m_mutex);
    return contains(m_begun, task) || contains(m_waiting, task);
}

TaskQueue::Turn TaskQueue::take()
{
    const std::lock_guard lock(m_mutex);
    while (!m_closed && !m_waiting.empty()) {
        KRunnable *task = m_waiting.front();
        m_waiting.pop_front();
        if (!task)
            continue;
        m_begun.emplace_back(task);
        m_executing.push_back({std::this_thread::get_id(), task});
        return {task, m_waiting.empty()};
    }
    // Counted down under the lock that found nothing to do, so the next add() sees the free place
    // and asks for a new worker.
    --m_workers;
    return {nullptr, m_workers == 0 && !m_closed};
}

void TaskQueue::rest(KRunnable *task, bool dispose, std::chrono::milliseconds pause)
{
    std::unique_lock lock(m_mutex);
    std::erase_if(m_executing,
                  [](const Execution &execution) { return execution.worker == std::this_thread::get_id(); });
    // Forgotten first, so that neither the scheduler nor deleteTasks() can meet it again. The last of several runs
    // deletes it.
    if (dispose && removeOne(m_begun, task) && !contains(m_begun, task) && !contains(m_waiting, task)) {
        // The mutex is not recursive, and the task's destructor may call this queue.
        lock.unlock();
        deleteOnOwnThread(task);
        lock.lock();
    }
    // The condition also covers a close() that came before the wait: the pause is then skipped.
    m_closing.wait_for(lock, pause, [this] { return m_closed; });
}

void TaskQueue::close()
{
    const std::lock_guard lock(m_mutex);
    m_closed = true;
    m_closing.notify_all();
}

void TaskQueue::deleteTasks()
{
    std::unique_lock lock(m_mutex);
    Runs runs = std::exchange(m_begun, {});
    runs.insert(runs.end(), m_waiting.begin(), m_waiting.end());
    m_waiting.clear();
    const auto executing = m_executing;
    lock.unlock();

    // Deleting a task clears the pointers of its other runs.
    for (const auto &task : runs) {
        if (!task || !task->deleteWhenFinished())
            continue;
        if (std::any_of(executing.begin(), executing.end(),
                        [&task](const Execution &execution) { return execution.task == task; }))
            m_abandoned.push_back(task);
        else
            deleteOnOwnThread(task);
    }
}

} // namespace tavorin
