#include "KPluginLifeHelper.h"

#include <tavorin/plugin/KPluginMonitor.h>
#include <tavorin/pluginpkg/AttributeFile_p.h>
#include <tavorin/runtime/config/IniFile_p.h>

#include <algorithm>
#include <chrono>

namespace {

// A timer cannot wait for weeks. Nor does it notice that the clock was set, or that the machine has slept.
constexpr std::chrono::milliseconds kLongestWait = std::chrono::minutes(10);

} // namespace

KPluginLifeHelper::KPluginLifeHelper(const QString &plugin, KPluginManager *manager, QObject *parent)
    : QObject(parent)
    , m_monitor(new KPluginMonitor(this, manager, plugin))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &KPluginLifeHelper::onTimeout);
    connect(m_monitor, &KPluginMonitor::loadFinished, this, &KPluginLifeHelper::onPlgFinished);
    m_monitor->execute(/*localOnly=*/false);
}

bool KPluginLifeHelper::isValid() const
{
    return m_valid;
}

QString KPluginLifeHelper::getPath() const
{
    return m_valid ? m_monitor->getPluginPath() : QString();
}

KPlugin *KPluginLifeHelper::getPlugin() const
{
    return m_monitor->getPlugin();
}

void KPluginLifeHelper::onPlgFinished(bool ok)
{
    if (ok) {
        const tavorin::IniFile life(m_monitor->getPluginPath() + QLatin1String("/life.cfg"));
        m_start = tavorin::parsePluginTime(life.value("Common/StartTime").toString());
        m_end = tavorin::parsePluginTime(life.value("Common/EndTime").toString());
    }
    followClock();
    announce();
}

void KPluginLifeHelper::onTimeout()
{
    const bool wasValid = m_valid;
    followClock();
    if (m_valid != wasValid)
        announce();
}

void KPluginLifeHelper::followClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const bool hasTimeLeft = m_start.isValid() && m_end.isValid() && std::max(m_start, now) < m_end;
    m_valid = hasTimeLeft && m_start <= now;
    if (hasTimeLeft)
        m_timer.start(std::min(std::chrono::milliseconds(now.msecsTo(m_valid ? m_end : m_start)), kLongestWait));
    else
        m_timer.stop();
}

void KPluginLifeHelper::announce()
{
    if (m_valid)
        Q_EMIT effected();
    else
        Q_EMIT invalid();
}

#include "moc_KPluginLifeHelper.cpp"
