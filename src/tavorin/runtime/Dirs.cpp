#include "Dirs.h"

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/CachedText_p.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/settings/Settings.h>

#include <QCoreApplication>
#include <QDir>

using tavorin::CachedText;
namespace platform = tavorin::platform;

namespace zrt::dirs {
namespace {

QString fromOffice(const QString &relative)
{
    return QDir::cleanPath(office() + u'/' + platform::withForwardSlashes(relative));
}

} // namespace

QChar separator()
{
    return u'/';
}

QString office()
{
    static CachedText folder;
    return folder.get([] { return platform::fromPath(platform::folders::library()); });
}

QString officeConfigs()
{
    return office() + "/cfgs";
}

QString officeOemInfo()
{
    return officeConfigs() + "/oeminfo";
}

QString app()
{
    return QCoreApplication::applicationDirPath();
}

QString utility()
{
    return fromOffice("../utility");
}

QString qtoolex()
{
    return fromOffice("../qtoolex");
}

QString officeInstallRoot()
{
    static CachedText folder;
    return folder.get([] {
        const auto query = [](QSettings::Scope scope) {
            return settings::queryString(scope, R"(Software\Fennick\Office\6.0\Common)", "InstallRoot", {});
        };
        const QString usersRoot = query(QSettings::UserScope);
        return platform::withForwardSlashes(usersRoot.isEmpty() ? query(QSettings::SystemScope) : usersRoot);
    });
}

QString launchName()
{
    return product::getString("LauncherName") + ".exe";
}

QString launchPath()
{
    return office();
}

QString launchExePath()
{
    static CachedText file;
    return file.get([] { return platform::nativeBinaryPath(fromOffice(launchName())); });
}

QString compactLaunchExePath()
{
    static CachedText file;
    return file.get([] { return platform::nativeBinaryPath(fromOffice("../../tavlaunch.exe")); });
}

} // namespace zrt::dirs
