#include "KWatchDogWorkerBase_p.h"

#include <QTimer>

#include <atomic>

namespace {

std::atomic<int> timeDivisor = 1;

} // namespace

KWatchDogWorkerBase::KWatchDogWorkerBase() = default;

KWatchDogWorkerBase::~KWatchDogWorkerBase() = default;

void KWatchDogWorkerBase::setTimeDivisor(int divisor)
{
    timeDivisor = std::max(divisor, 1);
}

std::chrono::milliseconds KWatchDogWorkerBase::scaled(std::chrono::milliseconds interval)
{
    return interval / timeDivisor.load();
}

QList<DWORD> KWatchDogWorkerBase::targets() const
{
    return m_targets.keys();
}

int KWatchDogWorkerBase::watchCount(DWORD id) const
{
    return m_targets.value(id);
}

QTimer *KWatchDogWorkerBase::timer() const
{
    return m_timer;
}

void KWatchDogWorkerBase::addTarget(DWORD id)
{
    ++m_targets[id];
    start();
}

void KWatchDogWorkerBase::removeTarget(DWORD id)
{
    const auto target = m_targets.find(id);
    if (target != m_targets.end() && --*target == 0)
        m_targets.erase(target);
    if (m_targets.isEmpty())
        stop();
}

void KWatchDogWorkerBase::start()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &KWatchDogWorkerBase::onTimeout);
    }
    if (!m_timer->isActive())
        m_timer->start(scaled(kInterval));
}

void KWatchDogWorkerBase::stop()
{
    if (m_timer)
        m_timer->stop();
}

void KWatchDogWorkerBase::onTimeout()
{
    // A check may not change the targets, but a copy keeps the loop safe if one ever does.
    const QList<DWORD> ids = targets();
    for (const DWORD id : ids)
        check(id);
}

void KWatchDogWorkerBase::retime(std::chrono::milliseconds interval)
{
    const std::chrono::milliseconds next = scaled(interval);
    if (m_timer && m_timer->isActive() && m_timer->intervalAsDuration() != next)
        m_timer->start(next);
}

#include "moc_KWatchDogWorkerBase_p.cpp"
