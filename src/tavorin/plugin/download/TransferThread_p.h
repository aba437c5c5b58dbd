#pragma once

#include <tavorin/plugin/download/NetFetch_p.h>

#include <memory>

class QObject;
class QThread;

namespace tavorin::netfetch {

/// Performs a transfer on a thread of its own, and calls the handlers on the thread of `receiver`.
/// Destroying it cancels the transfer; no handler is called afterwards. A handler may destroy it.
class TransferThread
{
public:
    struct Handlers
    {
        ProgressHandler onProgress;
        std::function<void(const Outcome &)> onEnd;
    };

    TransferThread(std::unique_ptr<Transfer> transfer, QObject *receiver, Handlers handlers);
    ~TransferThread();

private:
    Q_DISABLE_COPY_MOVE(TransferThread)

    class Job;
    const std::shared_ptr<Job> m_job;
    std::unique_ptr<QThread> m_thread;
};

} // namespace tavorin::netfetch
