#pragma once

#include <QObject>
#include <QThread>

#include <functional>
#include <mutex>

/// Lets a completion that may come late, and from any thread, run on the thread of the object that waits for it,
/// and only while that object lives. Its owner closes it before the context goes.
class KIpcMailbox
{
public:
    explicit KIpcMailbox(QObject *context)
        : m_context(context)
    {
    }

    /// Runs `task` at once on the context's own thread, otherwise queued to it; drops it once closed.
    void deliver(std::function<void()> task)
    {
        std::unique_lock lock(m_mutex);
        if (!m_context)
            return;
        if (QThread::currentThread() == m_context->thread()) {
            lock.unlock();
            task();
            return;
        }
        // Qt drops the queued task if the context is deleted first.
        QMetaObject::invokeMethod(m_context, std::move(task), Qt::QueuedConnection);
    }

    void close()
    {
        const std::lock_guard lock(m_mutex);
        m_context = nullptr;
    }

private:
    std::mutex m_mutex;
    QObject *m_context;
};
