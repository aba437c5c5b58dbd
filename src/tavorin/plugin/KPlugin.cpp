#include "KPlugin.h"

#include <tavorin/plugin/KPlugin_p.h>
#include <tavorin/plugin/load/PluginTraits_p.h>
#include <tavorin/pluginpkg/KPluginStorage_p.h>

KPlugin::KPlugin(const Attribute &attribute, QThreadPool *threadPool, bool allowFallback)
    : d(new KPluginPrivate(this, attribute, threadPool, allowFallback))
{
}

KPlugin::~KPlugin()
{
    delete d;
}

KPlugin::State KPlugin::load(unsigned int options, unsigned int loadFlags)
{
    d->load(options, loadFlags);
    return state();
}

void KPlugin::cancel()
{
    d->cancel();
}

void KPlugin::abandon()
{
    d->abandon();
}

KPlugin::State KPlugin::state() const
{
    return d->state();
}

QString KPlugin::localPath() const
{
    return state() == Loaded ? d->data().storage->workPath() : QString();
}

QVariant KPlugin::getProp(const char *name) const
{
    return d->getProp(name);
}

bool KPlugin::isOnlinePlugin() const
{
    return d->data().isOnline();
}

bool KPlugin::isSetupPlugin() const
{
    return tavorin::plugintraits::isSetup(d->data().attribute);
}

QByteArray KPlugin::getOnlineData(const QString &key) const
{
    return d->data().onlineData.value(key);
}

QMap<QString, QByteArray> KPlugin::getOnlineData() const
{
    return d->data().onlineData;
}

QStringList KPlugin::getOnlineDataKey() const
{
    return d->data().onlineData.keys();
}

bool KPlugin::init()
{
    return d->init();
}

void KPlugin::term()
{
    d->term();
}

#include "moc_KPlugin.cpp"
