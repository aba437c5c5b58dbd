#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class KPluginLoadLock;
class QThreadPool;

namespace tavorin {

/// Runs the disk work of one load on the manager's pool, at a low priority, and brings each result back to the thread
/// that asked.
///
/// Destroying it cancels the load without waiting: a step that has not begun never does, and lets go of the load's
/// locks at once; a running one is not heard from again, and keeps them until it ends, so that no other process meets
/// it at work.
class PoolSteps
{
public:
    /// For long work to ask between its stages, on any thread and for as long as it likes.
    using IsCancelled = std::function<bool()>;

    PoolSteps(QThreadPool *pool, std::vector<const KPluginLoadLock *> locks);
    ~PoolSteps();

    [[nodiscard]] IsCancelled cancelToken() const;

    /// `work` must own all that it touches. `then` gets what it returns.
    template<typename Work, typename Then>
    void run(Work work, Then then)
    {
        start([work = std::move(work), then = std::move(then)]() -> Continuation {
            return [result = work(), then] { then(result); };
        });
    }

private:
    Q_DISABLE_COPY_MOVE(PoolSteps)

    using Continuation = std::function<void()>;
    class Mailbox;

    void start(std::function<Continuation()> step);

    QThreadPool *const m_pool;
    const std::vector<const KPluginLoadLock *> m_locks;
    QObject m_receiver;
    const std::shared_ptr<Mailbox> m_mailbox;
};

} // namespace tavorin
