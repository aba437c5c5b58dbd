#include "KPluginMonitor.h"

#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/KPluginManager.h>

#include <QTimer>

KPluginMonitor::KPluginMonitor(QObject *parent, KPluginManager *manager, const QString &name)
    : QObject(parent)
    , m_manager(manager)
    , m_name(name)
{
}

void KPluginMonitor::execute(bool localOnly)
{
    if (!m_manager)
        return;
    m_localOnly = localOnly;
    if (m_manager->loaded() || m_manager->isLoadFinished())
        QTimer::singleShot(0, this, &KPluginMonitor::onPluginMgrLoaded);
    else
        connect(m_manager, &KPluginManager::loadFinished, this, &KPluginMonitor::onPluginMgrLoaded,
                Qt::UniqueConnection);
}

KPlugin *KPluginMonitor::getPlugin() const
{
    return m_manager && m_manager->loaded() ? m_manager->getPlugin(m_name) : nullptr;
}

QString KPluginMonitor::getPluginPath() const
{
    return m_path;
}

void KPluginMonitor::onPluginMgrLoaded()
{
    KPlugin *plugin = getPlugin();
    if (!plugin) {
        onPluginLoadFailed();
        return;
    }

    // A load may end within the call, and must not be answered twice.
    plugin->disconnect(this);
    const KPlugin::State state = plugin->load(m_localOnly ? KPlugin::LocalOnly : 0U);
    if (state == KPlugin::Loaded) {
        onPluginLoadSuccess();
        return;
    }
    connect(plugin, &KPlugin::loadSuccess, this, &KPluginMonitor::onPluginLoadSuccess);
    connect(plugin, &KPlugin::loadFailed, this, &KPluginMonitor::onPluginLoadFailed);
    connect(plugin, &KPlugin::loadProgress, this, &KPluginMonitor::loadProgress);
    if (state != KPlugin::Loading)
        onPluginLoadFailed();
}

void KPluginMonitor::onPluginLoadSuccess()
{
    if (const KPlugin *plugin = getPlugin())
        m_path = plugin->localPath();
    Q_EMIT loadFinished(true);
}

void KPluginMonitor::onPluginLoadFailed()
{
    Q_EMIT loadFinished(false);
}

#include "moc_KPluginMonitor.cpp"
