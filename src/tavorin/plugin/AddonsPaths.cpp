#include "AddonsPaths.h"

#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Info.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zrt {
namespace {

// The servers publish under this name for every platform.
constexpr QStringView kPlatform = u"win-i386";

QString suiteListsPath(const QString &suiteVersion)
{
    return QStringLiteral("/addons/list/%1/%2").arg(kPlatform, suiteVersion);
}

QString rootBelow(const QString &base, int kind, bool create)
{
    const QString path = addonsPath(kind);
    if (path.isEmpty())
        return {};
    if (create)
        QDir().mkpath(base + path);
    return base + path;
}

} // namespace

QString addonsRootPath(int kind, bool create)
{
    return rootBelow(kind == AddonsShipped ? dirs::office() : tavorin::userPluginRoot(), kind, create);
}

QString installAddonsRootPath(int kind, bool create)
{
    return kind == AddonsShipped ? rootBelow(dirs::officeInstallRoot() + "/suite6", kind, create)
                                 : addonsRootPath(kind, create);
}

QString addonsPath(int kind)
{
    switch (kind) {
    case AddonsAppList:
        return suiteListsPath(info::version()) + u'/' + QCoreApplication::applicationName();
    case AddonsSuiteLists:
        return suiteListsPath(info::version());
    case AddonsPool:
        return QStringLiteral("/addons/pool/%1").arg(kPlatform);
    case AddonsData:
        return QStringLiteral("/addons/data/%1").arg(kPlatform);
    case AddonsShipped:
        return QStringLiteral("/addons");
    default:
        return {};
    }
}

QString versionPluginPlgPath(const QString &application)
{
    const tavorin::platform::RegistrySettings common(R"(HKEY_CURRENT_USER\SOFTWARE\Fennick\Office\6.0\Common)");
    const QString version = common.value("Version").toString();
    const QString path = tavorin::userPluginRoot() + suiteListsPath(version) + u'/' + application + "/plugin.plg";
    return !version.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

} // namespace zrt
