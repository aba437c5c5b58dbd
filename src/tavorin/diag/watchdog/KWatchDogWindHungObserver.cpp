#include "KWatchDogWindHungObserver.h"
#include "KWatchDogCore_p.h"
#include "KWatchDogWinHungWorker_p.h"
#include "WatchDogLink_p.h"

#include <tavorin/runtime/log/Log_p.h>

using namespace tavorin::watchdog;

KWatchDogWindHungObserver::KWatchDogWindHungObserver(DWORD tid)
    : m_tid(tid)
{
    if (KWatchDogCore *core = applicationCore())
        m_worker = core->winHungWorker();
}

KWatchDogWindHungObserver::~KWatchDogWindHungObserver()
{
    stop();
}

DWORD KWatchDogWindHungObserver::getTid() const
{
    return m_tid;
}

void KWatchDogWindHungObserver::start()
{
    // Without a worker, which stop() of the core deletes, there is nothing to hear, though the id still counts.
    if (changeRegistration(m_started, true, &KWatchDogCore::addWinHungWatchTarget, m_tid) && m_worker) {
        connect(m_worker, &KWatchDogWinHungWorker::windowHung, this, &KWatchDogWindHungObserver::onWindowHung,
                Qt::QueuedConnection);
        connect(m_worker, &KWatchDogWinHungWorker::windowHungStateChanged, this,
                &KWatchDogWindHungObserver::onWindowHungStateChanged, Qt::QueuedConnection);
    }
}

void KWatchDogWindHungObserver::stop()
{
    if (changeRegistration(m_started, false, &KWatchDogCore::removeWinHungWatchTarget, m_tid) && m_worker)
        disconnect(m_worker, nullptr, this, nullptr);
}

void KWatchDogWindHungObserver::onWindowHung(DWORD tid)
{
    // The worker tells every observer about every thread.
    if (tid != m_tid)
        return;
    tavorin::logWarning(QStringLiteral("KWatchDogWindHungObserver"),
                        QStringLiteral("win hung tid=%1").arg(QString::number(tid)));
    Q_EMIT windowHung(tid);
}

void KWatchDogWindHungObserver::onWindowHungStateChanged(DWORD tid, bool hung)
{
    if (tid == m_tid)
        Q_EMIT windowHungStateChanged(tid, hung);
}
