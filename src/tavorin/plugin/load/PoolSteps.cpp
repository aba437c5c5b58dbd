#include "PoolSteps_p.h"

#include <tavorin/platform/PriorityScope.h>
#include <tavorin/plugin/KPluginLoadLock_p.h>

#include <QThreadPool>

#include <mutex>

namespace tavorin {

/// The way from the pool to a receiver that may go at any moment. What was posted goes with the receiver, and so do
/// the locks of the steps that have not begun.
class PoolSteps::Mailbox
{
public:
    using Locks = std::vector<std::shared_ptr<const void>>;

    explicit Mailbox(QObject *receiver)
        : m_receiver(receiver)
    {
    }

    void close()
    {
        const std::scoped_lock lock(m_mutex);
        m_receiver = nullptr;
        // A step that waits behind another plug-in's never begins now, and other processes need not wait for it.
        for (const std::weak_ptr<Locks> &waiting : std::exchange(m_waiting, {})) {
            if (const std::shared_ptr<Locks> locks = waiting.lock())
                locks->clear();
        }
    }

    bool isClosed() const
    {
        const std::scoped_lock lock(m_mutex);
        return !m_receiver;
    }

    void queue(const std::shared_ptr<Locks> &locks)
    {
        const std::scoped_lock lock(m_mutex);
        std::erase_if(m_waiting, [](const std::weak_ptr<Locks> &waiting) { return waiting.expired(); });
        m_waiting.push_back(locks);
    }

    /// Whether the step that holds `locks` is to run. From now on, it alone lets go of them.
    bool begin(const std::shared_ptr<Locks> &locks)
    {
        const std::scoped_lock lock(m_mutex);
        std::erase_if(m_waiting, [&](const std::weak_ptr<Locks> &waiting) { return waiting.lock() == locks; });
        return m_receiver != nullptr;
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
    std::vector<std::weak_ptr<Locks>> m_waiting;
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
    const auto heldLocks = std::make_shared<Mailbox::Locks>();
    for (const KPluginLoadLock *lock : m_locks)
        heldLocks->push_back(lock->share());
    m_mailbox->queue(heldLocks);

    m_pool->start([step = std::move(step), mailbox = m_mailbox, heldLocks] {
        if (!mailbox->begin(heldLocks))
            return;
        const platform::PriorityScope priority;
        Continuation continuation = step();
        // Whoever hears of the end of the load must find its locks free.
        heldLocks->clear();
        mailbox->post(std::move(continuation));
    });
}

} // namespace tavorin
