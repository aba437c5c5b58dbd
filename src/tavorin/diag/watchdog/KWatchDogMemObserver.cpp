#include "KWatchDogMemObserver.h"
#include "KWatchDogCore_p.h"
#include "KWatchDogMemWorker_p.h"
#include "WatchDogLink_p.h"

#include <tavorin/runtime/log/Log_p.h>

using namespace tavorin::watchdog;

KWatchDogMemObserver::KWatchDogMemObserver(DWORD pid)
    : m_pid(pid)
{
    if (KWatchDogCore *core = applicationCore())
        m_worker = core->memWorker();
}

KWatchDogMemObserver::~KWatchDogMemObserver()
{
    stop();
}

DWORD KWatchDogMemObserver::getPid() const
{
    return m_pid;
}

void KWatchDogMemObserver::start()
{
    // Without a worker, which stop() of the core deletes, there is nothing to hear, though the id still counts.
    if (changeRegistration(m_started, true, &KWatchDogCore::addMemoryWatchTarget, m_pid) && m_worker) {
        connect(m_worker, &KWatchDogMemWorker::memoryHigh, this, &KWatchDogMemObserver::onMemoryHigh,
                Qt::QueuedConnection);
        connect(m_worker, &KWatchDogMemWorker::globalMemoryHigh, this, &KWatchDogMemObserver::globalMemoryHigh,
                Qt::QueuedConnection);
    }
}

void KWatchDogMemObserver::stop()
{
    if (changeRegistration(m_started, false, &KWatchDogCore::removeMemoryWatchTarget, m_pid) && m_worker)
        disconnect(m_worker, nullptr, this, nullptr);
}

void KWatchDogMemObserver::onMemoryHigh(DWORD pid)
{
    // The worker tells every observer about every process.
    if (pid != m_pid)
        return;
    tavorin::logWarning(QStringLiteral("KWatchDogMemObserver"),
                        QStringLiteral("memory high pid=%1").arg(QString::number(pid)));
    Q_EMIT memoryHigh(pid);
}
