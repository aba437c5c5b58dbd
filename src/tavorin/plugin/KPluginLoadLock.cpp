#include "KPluginLoadLock_p.h"

#include <tavorin/platform/NamedLock.h>

using tavorin::platform::NamedLock;

namespace {

constexpr std::chrono::milliseconds kRetryInterval{500};

} // namespace

KPluginLoadLock::KPluginLoadLock(QObject *parent)
    : QObject(parent)
    , m_retry(this)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryInterval);
    connect(&m_retry, &QTimer::timeout, this, &KPluginLoadLock::onLockCheckPoint);
}

bool KPluginLoadLock::lock(const QString &name)
{
    if (isLocked() && name.compare(m_name, Qt::CaseInsensitive) == 0)
        return true;
    unlock();
    m_name = name;

    if (auto acquired = NamedLock::tryAcquire(m_name))
        m_held = std::make_shared<NamedLock>(std::move(*acquired));
    else if (!m_tryOnce)
        m_retry.start();
    return isLocked();
}

void KPluginLoadLock::unlock()
{
    m_retry.stop();
    m_held.reset();
}

void KPluginLoadLock::onLockCheckPoint()
{
    if (lock(m_name))
        Q_EMIT locked();
}

#include "moc_KPluginLoadLock_p.cpp"
