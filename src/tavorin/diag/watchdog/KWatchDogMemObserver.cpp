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
    KWatchDogCore *core = applicationCore();
    if (m_started || !core)
        return;
    if (m_worker) {
        connect(m_worker, &KWatchDogMemWorker::memoryHigh, this, &KWatchDogMemObserver::onMemoryHigh,
                Qt::QueuedConnection);
        connect(m_worker, &KWatchDogMemWorker::globalMemoryHigh, this, &KWatchDogMemObserver::globalMemoryHigh,
                Qt::QueuedConnection);
    }
    callCore(core, &KWatchDogCore::addMemoryWatchTarget, m_pid);
    m_started = true;
}

void KWatchDogMemObserver::stop()
{
    KWatchDogCore *core = applicationCore();
    if (!m_started || !core)
        return;
    if (m_worker)
        disconnect(m_worker, nullptr, this, nullptr);
    callCore(core, &KWatchDogCore::removeMemoryWatchTarget, m_pid);
    m_started = false;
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
