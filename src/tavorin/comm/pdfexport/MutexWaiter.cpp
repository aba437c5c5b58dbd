#include "MutexWaiter_p.h"

#include <chrono>

using namespace std::chrono_literals;

namespace tavorin::pdfexport {
namespace {

constexpr auto kWaitPerAttempt = 10ms;

} // namespace

WaitTask::WaitTask(QObject *parent, const QString &name, bool *held)
    : QObject(parent)
    , m_name(name)
    , m_hasHolder(platform::NamedLock::isHeld(name))
{
    if (held)
        *held = m_hasHolder;
}

WaitTask::~WaitTask()
{
    if (m_owner)
        m_owner->removeTask(this);
}

bool WaitTask::wait()
{
    m_lock = platform::NamedLock::acquire(m_name, kWaitPerAttempt);
    if (!m_lock) {
        Q_EMIT timeout();
        return false;
    }
    Q_EMIT object0();
    return true;
}

MutexWaiter::~MutexWaiter()
{
    {
        const QMutexLocker locker(&m_mutex);
        m_stop = true;
        deleteTasks();
        m_wake.wakeAll();
    }
    wait();
}

bool MutexWaiter::addTask(WaitTask *task)
{
    if (!isRunning())
        return false;
    const QMutexLocker locker(&m_mutex);
    task->setParent(nullptr);
    task->m_owner = this;
    m_tasks.append(task);
    m_wake.wakeAll();
    return true;
}

bool MutexWaiter::removeTask(WaitTask *task)
{
    const QMutexLocker locker(&m_mutex);
    const bool present = m_tasks.removeOne(task);
    if (present)
        task->m_owner = nullptr;
    m_wake.wakeAll();
    return present;
}

void MutexWaiter::clearTasks()
{
    const QMutexLocker locker(&m_mutex);
    deleteTasks();
    m_wake.wakeAll();
}

void MutexWaiter::requestStop()
{
    const QMutexLocker locker(&m_mutex);
    m_stop = true;
    m_wake.wakeAll();
}

void MutexWaiter::deleteTasks()
{
    for (WaitTask *task : std::exchange(m_tasks, {})) {
        task->m_owner = nullptr;
        delete task;
    }
    m_next = 0;
}

void MutexWaiter::run()
{
    QMutexLocker locker(&m_mutex);
    for (;;) {
        while (m_tasks.isEmpty() && !m_stop)
            m_wake.wait(&m_mutex);
        if (std::exchange(m_stop, false))
            return;

        if (m_next < m_tasks.size()) {
            WaitTask *task = m_tasks[m_next];
            // Nobody held its lock when it was made, so it would win at once and report a release that never was.
            const bool isDone = !task->hasHolder() || task->wait();
            if (isDone) {
                m_tasks.remove(m_next);
                task->m_owner = nullptr;
                delete task;
            } else {
                ++m_next;
            }
        }
        if (m_next >= m_tasks.size())
            m_next = 0;

        // Lets the other operations in between attempts.
        locker.unlock();
        yieldCurrentThread();
        locker.relock();
    }
}

} // namespace tavorin::pdfexport
