#include "KPluginUpgradeManager.h"

#include <tavorin/plugin/KPluginManager_p.h>

KPluginUpgradeManager::KPluginUpgradeManager(KPluginManagerPrivate *manager)
    : QObject(manager)
    , m_manager(manager)
{
}

KPlugin *KPluginUpgradeManager::getUpgradedPlugin(const QString &name) const
{
    return m_manager->upgraded.value(name);
}

void KPluginUpgradeManager::reload()
{
    m_manager->reload();
}

#include "moc_KPluginUpgradeManager.cpp"
