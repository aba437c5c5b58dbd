#include "TransferThread_p.h"

#include <tavorin/runtime/tasks/Threads_p.h>

#include <QThread>

#include <mutex>

namespace tavorin::netfetch {
namespace {

/// A cancelled transfer ends at once unless it is in a name look-up or waits for the disk.
constexpr std::chrono::milliseconds kStopWait(200);

} // namespace

/// All that the thread touches, since it may be abandoned.
class TransferThread::Job : public std::enable_shared_from_this<Job>
{
public:
    Job(std::unique_ptr<Transfer> transfer, QObject *receiver, Handlers handlers)
        : m_transfer(std::move(transfer))
        , m_handlers(std::move(handlers))
        , m_receiver(receiver)
    {
    }

    void perform()
    {
        const Outcome outcome = m_transfer->perform(
            [this](qint64 total, qint64 done) { post([this, total, done] { m_handlers.onProgress(total, done); }); });
        post([this, outcome] { m_handlers.onEnd(outcome); });
    }

    void cancel()
    {
        m_transfer->cancel();
        const std::scoped_lock lock(m_mutex);
        m_receiver = nullptr;
    }

private:
    void post(const std::function<void()> &call)
    {
        // Only the receiver's thread clears the pointer, so there it is read without the mutex.
        const auto callUnlessCancelled = [self = shared_from_this(), call] {
            if (self->m_receiver)
                call();
        };
        const std::scoped_lock lock(m_mutex);
        if (m_receiver)
            QMetaObject::invokeMethod(m_receiver, callUnlessCancelled, Qt::QueuedConnection);
    }

    const std::unique_ptr<Transfer> m_transfer;
    const Handlers m_handlers;
    std::mutex m_mutex;
    QObject *m_receiver;
};

TransferThread::TransferThread(std::unique_ptr<Transfer> transfer, QObject *receiver, Handlers handlers)
    : m_job(std::make_shared<Job>(std::move(transfer), receiver, std::move(handlers)))
    , m_thread(QThread::create([job = m_job] { job->perform(); }))
{
    m_thread->setObjectName(logTag());
    m_thread->start();
}

TransferThread::~TransferThread()
{
    m_job->cancel();
    joinOrAbandon(std::move(m_thread), shutdownWait(kStopWait));
}

} // namespace tavorin::netfetch
