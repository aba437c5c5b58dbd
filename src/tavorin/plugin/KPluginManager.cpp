#include "KPluginManager.h"

#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/KPluginManager_p.h>
#include <tavorin/plugin/PluginResolver.h>

#include <QCoreApplication>

namespace {

constexpr char kInstanceProperty[] = "__KPluginManager__";

} // namespace

KPluginManager::KPluginManager(QObject *application)
    : QObject(application)
    , d(new KPluginManagerPrivate(this))
{
}

KPluginManager::~KPluginManager() = default;

KPluginManager *KPluginManager::getInstance()
{
    KPluginManager *manager = getInstanceEx(/*init=*/true);
    return manager && !manager->d->terminating ? manager : nullptr;
}

KPluginManager *KPluginManager::getInstanceEx(bool init)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;

    auto *object = application->property(kInstanceProperty).value<QObject *>();
    if (!object) {
        auto *made = new KPluginManager(application);
        connect(application, &QCoreApplication::aboutToQuit, made, &KPluginManager::term);
        object = made;
        application->setProperty(kInstanceProperty, QVariant::fromValue(object));
    }
    auto *manager = qobject_cast<KPluginManager *>(object);
    if (manager && init)
        manager->d->init();
    return manager;
}

bool KPluginManager::isInited() const
{
    return d->inited;
}

bool KPluginManager::loaded() const
{
    return d->listLoaded;
}

bool KPluginManager::isLoadFinished() const
{
    return d->loadFinished;
}

void KPluginManager::loadEx()
{
    d->finishLoading();
}

int KPluginManager::count() const
{
    return d->plugins.size();
}

KPlugin *KPluginManager::getPlugin(const QString &name) const
{
    return d->plugins.value(name);
}

KPlugin *KPluginManager::getPluginByIdx(int index) const
{
    return index >= 0 && index < count() ? *std::next(d->plugins.cbegin(), index) : nullptr;
}

QString KPluginManager::getPluginPath(const QString &name, bool localFirst)
{
    if (KPlugin *plugin = getPlugin(name)) {
        if ((localFirst && plugin->load(KPlugin::LocalOnly) == KPlugin::Loaded) || plugin->load() == KPlugin::Loaded)
            return plugin->localPath();
    }
    QString path;
    return zrt::hasPlugin(name, path) ? path : zrt::addonsRootPath(zrt::AddonsShipped, /*create=*/true) + '/' + name;
}

KPluginUpgradeManager *KPluginManager::getPluginUpgradeManager() const
{
    return d->upgradeManager;
}

void KPluginManager::registerPluginInstanceObject(const QString &name, QObject *object)
{
    if (KPluginManager *manager = getInstanceEx(/*init=*/false)) {
        manager->d->instanceObjects.insert(name, object);
        Q_EMIT manager->pluginInstanceObjectRegisted(name);
    }
}

QObject *KPluginManager::getPluginInstanceObject(const QString &name)
{
    const KPluginManager *manager = getInstanceEx(/*init=*/false);
    return manager ? manager->d->instanceObjects.value(name).data() : nullptr;
}

void KPluginManager::unRegisterPluginInstanceObject(const QString &name)
{
    if (KPluginManager *manager = getInstanceEx(/*init=*/false))
        manager->d->instanceObjects.remove(name);
}

void KPluginManager::setAutoLoadRunner(bool autoLoad)
{
    KPluginManagerPrivate::autoLoadRunner = autoLoad;
}

void KPluginManager::term()
{
    d->term();
}

void KPluginManager::loadRunner()
{
    d->onDoLoadRunner();
}

#include "moc_KPluginManager.cpp"
