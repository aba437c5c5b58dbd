#include "KWatchDogGdiObserver.h"
#include "KWatchDogCore_p.h"
#include "KWatchDogGdiWorker_p.h"
#include "WatchDogLink_p.h"

#include <tavorin/runtime/log/Log_p.h>

using namespace tavorin::watchdog;

KWatchDogGdiObserver::KWatchDogGdiObserver(DWORD pid)
    : m_pid(pid)
{
    if (KWatchDogCore *core = applicationCore())
        m_worker = core->gdiWorker();
}

KWatchDogGdiObserver::~KWatchDogGdiObserver()
{
    stop();
}

DWORD KWatchDogGdiObserver::getPid() const
{
    return m_pid;
}

void KWatchDogGdiObserver::start()
{
    // Without a worker, which stop() of the core deletes, there is nothing to hear, though the id still counts.
    if (changeRegistration(m_started, true, &KWatchDogCore::addGdiWatchTarget, m_pid) && m_worker) {
        connect(m_worker, &KWatchDogGdiWorker::gdiObjectCountHigh, this, &KWatchDogGdiObserver::onGdiObjectCountHigh,
                Qt::QueuedConnection);
    }
}

void KWatchDogGdiObserver::stop()
{
    if (changeRegistration(m_started, false, &KWatchDogCore::removeGdiWatchTarget, m_pid) && m_worker)
        disconnect(m_worker, nullptr, this, nullptr);
}

void KWatchDogGdiObserver::onGdiObjectCountHigh(DWORD pid, DWORD count)
{
    // The worker tells every observer about every process.
    if (pid != m_pid)
        return;
    tavorin::logWarning(QStringLiteral("KWatchDogGdiObserver"),
                        QStringLiteral("Gdi high pid=%1 count=%2").arg(QString::number(pid), QString::number(count)));
    Q_EMIT gdiObjectCountHigh(pid, count);
}
