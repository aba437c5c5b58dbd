#include "DxCommon.h"

#include <tavorin/platform/WindowsVersion.h>

namespace tavorin::dxcommon {

using namespace platform;

bool judgeWinVersion(unsigned long *majorVersion, unsigned long *minorVersion)
{
    const WindowsVersion version = windowsVersion();
    return majorVersion && *majorVersion == version.majorVersion
        && (!minorVersion || *minorVersion == version.minorVersion);
}

bool checkWindowsVersion(unsigned long majorVersion, unsigned long minorVersion, unsigned short servicePackMajor)
{
    return windowsVersion() >= WindowsVersion{majorVersion, minorVersion, servicePackMajor};
}

bool isWindows10()
{
    return windowsVersion().majorVersion == kWindows10.majorVersion;
}

bool isWindows7Only()
{
    return windowsVersion() >= kWindows7 && !isWindows8OrGreater();
}

bool isWindows7()
{
    return isWindows7WithPlatformUpdate();
}

bool isWindows7WithPlatformUpdate()
{
    return windowsVersion() >= kWindows7WithPlatformUpdate;
}

bool isWindows8OrGreater()
{
    return windowsVersion() >= kWindows8;
}

bool isWindows8Dot1orLater()
{
    return windowsVersion() >= kWindows8Dot1;
}

bool isSupported(bool supportWin8)
{
    if (isWindows10())
        return true;
    return isWindows8OrGreater() ? supportWin8 : isWindows7WithPlatformUpdate();
}

} // namespace tavorin::dxcommon
