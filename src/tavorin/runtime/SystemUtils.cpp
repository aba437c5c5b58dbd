#include "SystemUtils.h"

#include <tavorin/platform/CommandLine.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/platform/Process.h>
#include <tavorin/platform/SystemFacts.h>
#include <tavorin/platform/WindowsVersion.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/CachedText_p.h>

#include <QDir>
#include <QUuid>

namespace tavorin {
namespace {

constexpr char kPoliciesKey[] = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System)";
constexpr char kDeviceKey[] = R"(HKEY_CURRENT_USER\SOFTWARE\roamingdevice)";
constexpr char kDeviceIdValue[] = "deviceid";
constexpr QStringView kUncPrefix = u"\\\\";

QString readOrMakeDeviceId()
{
    platform::RegistrySettings device(kDeviceKey);
    QString id = device.value(kDeviceIdValue).toString();
    if (id.isEmpty()) {
        id = "UUID-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        device.setValue(kDeviceIdValue, id);
    }
    return id;
}

} // namespace

KOSVersion getOSVersion()
{
    using namespace platform;
    const WindowsVersion release{windowsVersion().majorVersion, windowsVersion().minorVersion};
    if (release >= kWindows10)
        return OSWindows10;
    if (release >= kWindows8)
        return OSWindows8;
    if (release == kWindows7)
        return OSWindows7;
    if (release == kWindowsVista)
        return OSWindowsVista;
    if (release == kWindowsXP)
        return OSWindowsXP;
    return release == kWindows2000 ? OSWindows2000 : OSUnknown;
}

bool isProcessRunning(unsigned long pid)
{
    return platform::isProcessRunning(static_cast<platform::ProcessId>(pid));
}

bool hasAdminPrivileges()
{
    return platform::isSuperUser();
}

bool isUACEnabled()
{
    return getOSVersion() >= OSWindowsVista && platform::RegistrySettings(kPoliciesKey).value("EnableLUA").toInt() != 0;
}

QString deviceID()
{
    static CachedText id;
    return id.get(readOrMakeDeviceId);
}

bool isNetWorkPath(const QString &path)
{
    // Here "//" begins an ordinary path, so only the backslashes make a UNC name.
    if (path.startsWith(kUncPrefix))
        return true;
    for (const char *scheme : {"http:", "https:"}) {
        if (path.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    }
    return path.size() > 1 && path.startsWith(u'/') && platform::isOnRemoteOrRemovableVolume(platform::toPath(path));
}

void toNativeSeparators(QString &path)
{
    path = platform::withForwardSlashes(path);
}

bool makePath(const QString &path)
{
    return !path.isEmpty() && QDir().mkpath(QDir::cleanPath(platform::withForwardSlashes(path)));
}

bool checkIsFileLocking(const QString &path)
{
    return platform::isAnyFileInUse(platform::toPath(path));
}

QString joinCommandLineParam(QStringList params)
{
    for (QString &param : params) {
        if (!platform::isQuotedArgument(param))
            param = platform::quoteArgument(param);
    }
    return params.join(u' ');
}

} // namespace tavorin
