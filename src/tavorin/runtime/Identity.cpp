#include "Identity.h"

#include <tavorin/platform/Module.h>
#include <tavorin/runtime/Cleanup_p.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/KLockedVariantMap_p.h>

#include <QFile>
#include <QReadWriteLock>

#include <atomic>

namespace zrt {
namespace {

struct Names
{
    QString organization;
    QString productName;
    QString productVersion;
    QString appName;
};

struct ProcessState
{
    QReadWriteLock namesLock;
    Names names;
    std::atomic<bool> inited = false;
    std::atomic<bool> helioMode = false;
    KLockedVariantMap environment;
};

ProcessState &state()
{
    // Never destroyed: abandoned threads and exit handlers still ask.
    static auto &state = *new ProcessState;
    return state;
}

QString name(QString Names::*member)
{
    const QReadLocker locker(&state().namesLock);
    return state().names.*member;
}

} // namespace

bool init(const QString &organization, const QString &productName, const QString &productVersion,
          const QString &appName)
{
    const QWriteLocker locker(&state().namesLock);
    if (!state().inited.exchange(true))
        state().names = {organization, productName, productVersion, appName};
    return true;
}

bool isInited()
{
    return state().inited;
}

void clear()
{
    if (!isInited())
        return;
    tavorin::runCleanups();
    state().inited = false;
}

QString organization()
{
    return name(&Names::organization);
}

QString productName()
{
    return name(&Names::productName);
}

QString productVersion()
{
    return name(&Names::productVersion);
}

QString appName()
{
    return name(&Names::appName);
}

QVariant getAppEnv(const QString &name)
{
    return state().environment.value(name);
}

bool setAppEnv(const QString &name, const QVariant &value)
{
    state().environment.setValue(name, value);
    return true;
}

void setIsHelioMode(bool helioMode)
{
    state().helioMode = helioMode;
}

bool getIsHelioMode()
{
    return state().helioMode;
}

bool isVldTurnedOn()
{
    static const bool loaded = tavorin::platform::Module::isLoaded("vld_x86.dll");
    return loaded;
}

bool hasLibrary(const QString &name)
{
    return QFile::exists(tavorin::platform::nativeBinaryPath(dirs::office() + u'/' + name + ".dll"));
}

} // namespace zrt
