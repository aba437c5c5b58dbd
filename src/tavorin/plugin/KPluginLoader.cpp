#include "KPluginLoader.h"

#include <tavorin/platform/Module.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/plugin/PluginResolver.h>

#include <QFileInfo>

#include <algorithm>

using namespace tavorin;

namespace {

KPlugin *listedPlugin(const QString &name)
{
    const KPluginManager *manager = KPluginManager::getInstance();
    return manager ? manager->getPlugin(name) : nullptr;
}

QString modulePath(const QString &folder, const QString &module)
{
    return platform::nativeBinaryPath(QStringLiteral("%1/%2.dll").arg(folder, module));
}

bool isShipped(const QString &plugin)
{
    return isSafePluginName(plugin) && QFileInfo(shippedPluginFolder(plugin)).isDir();
}

QString shippedModulePath(const QString &plugin, const QString &module)
{
    const QString path = modulePath(shippedPluginFolder(plugin), module.isEmpty() ? plugin : module);
    return isShipped(plugin) && QFileInfo::exists(path) ? path : QString();
}

} // namespace

KPluginLoader::KPluginLoader(QObject *parent, const QString &plugin, const QString &module)
    : QObject(parent)
    , m_plugin(plugin)
    , m_module(module)
{
}

void KPluginLoader::setDependPlugin(const QStringList &plugins)
{
    m_depends = plugins;
}

void KPluginLoader::load(LoadMode mode)
{
    stopWaiting();
    m_state = KPlugin::Invalid;
    m_mode = mode;

    KPluginManager *manager = KPluginManager::getInstance();
    if (!manager) {
        finish(false);
    } else if (manager->loaded()) {
        onPluginManagerLoaded();
    } else if (manager->isLoadFinished()) {
        finish(isFoundModuleOnLocal());
    } else {
        m_state = KPlugin::Loading;
        m_awaited = manager;
        connect(manager, &KPluginManager::loadFinished, this, &KPluginLoader::onPluginManagerLoaded);
    }
}

void KPluginLoader::cancel()
{
    stopWaiting();
    if (isLoading())
        m_state = KPlugin::Invalid;
    if (KPlugin *plugin = listedPlugin(m_plugin))
        plugin->cancel();
}

bool KPluginLoader::isLoaded() const
{
    return m_state == KPlugin::Loaded;
}

bool KPluginLoader::isLoading() const
{
    return m_state == KPlugin::Loading;
}

bool KPluginLoader::checkIsCanLoadInLocal()
{
    if (!m_fullPath.isEmpty())
        return true;
    KPlugin *plugin = listedPlugin(m_plugin);
    if (plugin && plugin->load(KPlugin::LocalOnly) == KPlugin::Loaded)
        m_fullPath = modulePath(plugin->localPath(), m_module);
    else if (QString folder; zrt::hasPlugin(m_plugin, folder))
        m_fullPath = modulePath(folder, m_module);
    return isFoundModuleOnLocal();
}

bool KPluginLoader::isPluginConfiged()
{
    return !m_fullPath.isEmpty() || listedPlugin(m_plugin) || zrt::isPluginConfiged(m_plugin) || isFoundModuleOnLocal();
}

QString KPluginLoader::pluginFullPath() const
{
    return m_fullPath;
}

void KPluginLoader::onPluginManagerLoaded()
{
    m_pending = m_depends;
    loadDependPlugin();
}

void KPluginLoader::loadDependPlugin()
{
    stopWaiting();
    while (!m_pending.isEmpty()) {
        const QString name = m_pending.first();
        m_pending.removeAll(name);

        KPlugin *plugin = listedPlugin(name);
        if (!plugin && isShipped(name))
            continue;
        const KPlugin::State state = plugin ? startLoad(plugin, &KPluginLoader::loadDependPlugin) : KPlugin::Invalid;
        if (state == KPlugin::Loaded)
            continue;
        if (state != KPlugin::Loading)
            finish(false);
        return;
    }
    loadTargetPlugin();
}

void KPluginLoader::loadTargetPlugin()
{
    KPlugin *plugin = listedPlugin(m_plugin);
    if (!plugin) {
        finish(isFoundModuleOnLocal());
        return;
    }
    m_state = startLoad(plugin, &KPluginLoader::onTargetPluginLoadSuccess);
    if (m_state == KPlugin::Loaded)
        onTargetPluginLoadSuccess();
    else if (m_state != KPlugin::Loading)
        finish(false);
}

void KPluginLoader::onTargetPluginLoadSuccess()
{
    const KPlugin *plugin = listedPlugin(m_plugin);
    if (plugin)
        m_fullPath = modulePath(plugin->localPath(), m_module);
    finish(plugin != nullptr);
}

void KPluginLoader::onLoadProgress(qint64 totalBytes, qint64 receivedBytes)
{
    if (totalBytes <= 0)
        return;
    const double fraction = double(std::clamp<qint64>(receivedBytes, 0, totalBytes)) / double(totalBytes);
    // The last dependency and the target share the last stretch: hosts know these numbers.
    Q_EMIT loadProgress((m_depends.size() - m_pending.size() + fraction) / (m_depends.size() + 1));
}

KPlugin::State KPluginLoader::startLoad(KPlugin *plugin, void (KPluginLoader::*onSuccess)())
{
    const KPlugin::State state = plugin->load(0, m_mode == Manual ? KPlugin::Manual : 0U);
    if (state == KPlugin::Loading) {
        m_awaited = plugin;
        connect(plugin, &KPlugin::loadSuccess, this, onSuccess);
        connect(plugin, &KPlugin::loadFailed, this, [this] { finish(false); });
        connect(plugin, &KPlugin::loadProgress, this, &KPluginLoader::onLoadProgress);
    }
    return state;
}

void KPluginLoader::stopWaiting()
{
    if (const QPointer<QObject> awaited = std::exchange(m_awaited, nullptr))
        awaited->disconnect(this);
}

void KPluginLoader::finish(bool ok)
{
    stopWaiting();
    m_state = ok ? KPlugin::Loaded : KPlugin::Invalid;
    if (ok)
        Q_EMIT pluginLoadSuccess();
    else
        Q_EMIT pluginLoadFailed();
}

bool KPluginLoader::isFoundModuleOnLocal()
{
    if (m_fullPath.isEmpty())
        m_fullPath = shippedModulePath(m_plugin, m_module);
    return !m_fullPath.isEmpty();
}

#include "moc_KPluginLoader.cpp"
