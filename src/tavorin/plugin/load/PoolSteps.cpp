#include "PoolSteps_p.h"

#include <tavorin/platform/PriorityScope.h>
#include <tavorin/plugin/KPluginLoadLock_p.h>

#include <QThreadPool>

#include <mutex>

namespace tavorin {

/// The way from the pool to a receiver that may go at any moment. What was posted goes with the receiver.
class PoolSteps::Mailbox
{
public:
    explicit Mailbox(QObject *receiver)
        : m_receiver(receiver)
    {
    }

    void close()
    {
        const std::scoped_lock lock(m_mutex);
        m_receiver = nullptr;
    }

    bool isClosed() const
    {
        const std::scoped_lock lock(m_mutex);
        return !m_receiver;
    }

    void post(Continuation continuation)
    {
        const std::scoped_lock lock(m_mutex);
        if (m_receiver)
            QMetaObject::invokeMethod(m_receiver, std::move(continuation), Qt::QueuedConnection);
    }

private:
    mutable std::mutex m_mutex;
    QObject *m_receiver;
};

PoolSteps::PoolSteps(QThreadPool *pool, std::vector<const KPluginLoadLock *> locks)
    : m_pool(pool)
    , m_locks(std::move(locks))
    , m_mailbox(std::make_shared<Mailbox>(&m_receiver))
{
}

PoolSteps::~PoolSteps()
{
    m_mailbox->close();
}

PoolSteps::IsCancelled PoolSteps::cancelToken() const
{
    return [mailbox = m_mailbox] { return mailbox->isClosed(); };
}

void PoolSteps::start(std::function<Continuation()> step)
{
    // One list for all copies of the function below, so that clearing it really lets go.
    const auto heldLocks = std::make_shared<std::vector<std::shared_ptr<const void>>>();
    for (const KPluginLoadLock *lock : m_locks)
        heldLocks->push_back(lock->share());

    m_pool->start([step = std::move(step), mailbox = m_mailbox, heldLocks] {
        if (mailbox->isClosed())
            return;
        const platform::PriorityScope priority;
        Continuation continuation = step();
        // Whoever hears of the end of the load must find its locks free.
        heldLocks->clear();
        mailbox->post(std::move(continuation));
    });
}

} // namespace tavorin
