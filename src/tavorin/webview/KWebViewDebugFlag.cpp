#include "KWebViewDebugFlag.h"

#include <tavorin/platform/registry/RegistrySettings.h>

bool KWebViewDebugFlag::IsEnableWebDebug()
{
    constexpr char kKey[] = "HKEY_CURRENT_USER\\SOFTWARE\\Fennick\\Office\\6.0\\plugins\\workhall";
    static const bool isEnabled = tavorin::platform::RegistrySettings(kKey).value("WebDebugger").toBool();
    return isEnabled;
}
