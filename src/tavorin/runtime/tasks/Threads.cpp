/*
 * Bounds the wait for a thread at shutdown, and lets one that overruns it delete itself.
 */
#include "Threads_p.h"

#include <tavorin/runtime/Identity.h>

#include <QDeadlineTimer>
#include <QThread>

namespace tavorin {

std::chrono::milliseconds shutdownWait(std::chrono::milliseconds usual)
{
    return zrt::isVldTurnedOn() ? kUnlimitedWait : usual;
}

void joinOrAbandon(std::unique_ptr<QThread> thread, std::chrono::milliseconds wait)
{
    // The constant is zero, which as a plain deadline would expire at once.
    if (thread->wait(wait == kUnlimitedWait ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(wait)))
        return;

    QThread *abandoned = thread.release();
    QObject::connect(abandoned, &QThread::finished, abandoned, &QObject::deleteLater);
    // The thread may have ended between the wait and the connection, too early for the signal to
    // be caught.
    if (abandoned->isFinished())
        abandoned->deleteLater();
}

} // namespace tavorin
