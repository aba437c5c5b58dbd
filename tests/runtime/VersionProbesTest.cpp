#include <support/Test.h>

#include <tavorin/platform/WindowsVersion.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/DxCommon.h>
#include <tavorin/runtime/SystemUtils.h>

using namespace tavorin;
using namespace tavorin::platform;

TEST(VersionProbes, PassForWindows10)
{
    unsigned long ten = 10;
    unsigned long zero = 0;
    EXPECT_EQ(getOSVersion(), 512);
    EXPECT_TRUE(dxcommon::isWindows10());
    EXPECT_TRUE(dxcommon::judgeWinVersion(&ten, &zero));
    EXPECT_TRUE(dxcommon::judgeWinVersion(&ten, nullptr));
    EXPECT_FALSE(dxcommon::judgeWinVersion(&ten, &ten));
    EXPECT_FALSE(dxcommon::judgeWinVersion(nullptr, &zero));
    EXPECT_TRUE(dxcommon::checkWindowsVersion(6, 3, 2));
    EXPECT_FALSE(dxcommon::checkWindowsVersion(10, 0, 1));
}

TEST(VersionProbes, FollowTheReportedRelease)
{
    const struct
    {
        WindowsVersion version;
        int osVersion;
        QString probesThatHold;
    } cases[] = {
        {kWindows2000, 16, ""},
        {{5, 1, 3}, 32, ""},
        {{5, 2}, 1, ""},
        {kWindowsVista, 64, "uac"},
        {kWindows7, 128, "uac only7"},
        {kWindows7WithPlatformUpdate, 128, "uac only7 7 drawing drawingWith8"},
        {kWindows8, 256, "uac 7 8 drawingWith8"},
        {kWindows8Dot1, 256, "uac 7 8 8.1 drawingWith8"},
        {kWindows10, 512, "uac 7 8 8.1 drawing drawingWith8"},
    };
    EXPECT_FALSE(isUACEnabled());
    RegistrySettings(R"(HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System)").setValue("EnableLUA", 1);

    for (const auto &[version, osVersion, probesThatHold] : cases) {
        setWindowsVersion(version);
        const std::pair<QString, bool> probes[] = {
            {"uac", isUACEnabled()},
            {"only7", dxcommon::isWindows7Only()},
            {"7", dxcommon::isWindows7()},
            {"8", dxcommon::isWindows8OrGreater()},
            {"8.1", dxcommon::isWindows8Dot1orLater()},
            {"drawing", dxcommon::isSupported(false)},
            {"drawingWith8", dxcommon::isSupported(true)},
        };
        for (const auto &[name, holds] : probes)
            EXPECT_EQ(holds, probesThatHold.split(u' ').contains(name)) << name << " in class " << osVersion;
        EXPECT_EQ(getOSVersion(), osVersion);
    }
}
