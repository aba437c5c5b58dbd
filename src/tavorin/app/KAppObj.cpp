#include "KAppObj.h"

#include <tavorin/app/KAppContext.h>
#include <tavorin/app/KAppMgr.h>
#include <tavorin/app/KAppObj_p.h>
#include <tavorin/app/KAppRunner.h>
#include <tavorin/platform/Module.h>
#include <tavorin/plugin/KPluginLoader.h>
#include <tavorin/plugin/PluginResolver.h>

#include <QFileInfo>
#include <QLibrary>

#include <memory>

using State = KAppObjPrivate::State;

namespace {

std::unique_ptr<QLibrary> loadEntryLibrary()
{
    const QString folder = zrt::getPluginPath(QStringLiteral("appentryhost"));
    const QFileInfo file(tavorin::platform::nativeBinaryPath(folder + "/appentryhost.dll"));
    // Given anything but an existing absolute path, QLibrary would search for the module.
    if (folder.isEmpty() || !file.isAbsolute() || !file.isFile())
        return nullptr;
    auto library = std::make_unique<QLibrary>(file.filePath());
    // A module that lacks a symbol then fails here, instead of ending the process when it is called.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    return library->load() ? std::move(library) : nullptr;
}

} // namespace

KAppObj::KAppObj(QObject *parent, const QString &id, const QJsonObject &description)
    : QObject(parent)
    , d(new KAppObjPrivate(this, id, description))
{
    connect(d->loader, &KPluginLoader::pluginLoadSuccess, this, &KAppObj::onLoadSuccess);
    connect(d->loader, &KPluginLoader::pluginLoadFailed, this, &KAppObj::onLoadFailed);
    connect(d->loader, &KPluginLoader::loadProgress, this, &KAppObj::loadProgress);
}

KAppObj::~KAppObj() = default;

QString KAppObj::id() const
{
    return d->id;
}

QString KAppObj::type() const
{
    return d->type;
}

QVariant KAppObj::getProp(const char *name) const
{
    const QVariant value = d->property(name);
    return value.isValid() ? value : d->extendInfo.value(QString::fromUtf8(name));
}

QString KAppObj::getStringProp(const char *name) const
{
    return getProp(name).toString();
}

bool KAppObj::isLoaded() const
{
    return d->state == State::Loaded;
}

bool KAppObj::isLoading() const
{
    return d->state == State::Loading;
}

bool KAppObj::checkIsValid()
{
    if (!d->valid)
        d->valid = d->pluginName.isEmpty() || d->loader->isPluginConfiged();
    return *d->valid;
}

bool KAppObj::checkIsCanLoadInLocal()
{
    if (!isLoaded())
        d->state = d->pluginName.isEmpty() || d->loader->checkIsCanLoadInLocal() ? State::Loaded : State::Idle;
    return isLoaded();
}

void KAppObj::load(LoadMode mode, bool localOnly)
{
    if (isLoading() || isLoaded())
        return;

    if (d->pluginName.isEmpty()) {
        onLoadSuccess();
        return;
    }
    // Also for a full load: it lets the loader find a module that the plug-in manager does not know.
    const bool isLocal = d->loader->checkIsCanLoadInLocal();
    if (!localOnly) {
        // The state goes first, since the loader may answer before it returns.
        d->state = State::Loading;
        d->loader->load(mode == Manual ? KPluginLoader::Manual : KPluginLoader::Automatic);
    } else if (isLocal) {
        onLoadSuccess();
    } else {
        onLoadFailed();
    }
}

bool KAppObj::cancelLoad()
{
    // Neither alone knows: checkIsCanLoadInLocal() resets the state, and the loader does not count dependencies.
    if (isLoading() || (!isLoaded() && d->loader->isLoading())) {
        d->state = State::Idle;
        d->loader->cancel();
    }
    Q_EMIT loadCancel();
    Q_EMIT loadCanceled();
    return true;
}

QString KAppObj::getPluginPath() const
{
    return d->loader->pluginFullPath();
}

QLibrary *KAppObj::entryLib()
{
    if (!d->entryLibrary && isLoaded())
        d->entryLibrary = loadEntryLibrary();
    return d->entryLibrary.get();
}

QObject *KAppObj::entryObject()
{
    if (d->entryObject)
        return d->entryObject;
    QLibrary *library = entryLib();
    const auto makeObject = library ? reinterpret_cast<QObject *(*)()>(library->resolve("GetAppEntryObject")) : nullptr;
    d->entryObject = makeObject ? makeObject() : nullptr;
    if (d->entryObject)
        d->entryObject->setParent(d);
    return d->entryObject;
}

bool KAppObj::run(const KAppContext &context)
{
    KAppMgr *manager = KAppMgr::getInstance();
    KAppRunner *runner = manager ? manager->appRunner() : nullptr;
    if (!runner)
        return false;

    KAppContext ownContext(context);
    ownContext.appId = d->id;
    ownContext.params = d->params;
    ownContext.switchMap.insert(KAppContext::stringToSwitchMap(d->params));
    return runner->run(this, ownContext);
}

void KAppObj::onLoadSuccess()
{
    d->state = State::Loaded;
    Q_EMIT loadSuccess();
}

void KAppObj::onLoadFailed()
{
    d->state = State::Idle;
    Q_EMIT loadFailed();
}

#include "moc_KAppObj.cpp"
