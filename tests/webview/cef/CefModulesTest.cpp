#include <support/LogCapture.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/platform/WindowsVersion.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/webview/cef/CefHost.h>
#include <tavorin/webview/cef/CefModules_p.h>

#include <QDir>

#include <algorithm>
#include <filesystem>

namespace tavorin::test {
namespace {

using namespace tavorin::cef;

constexpr char kBuildChoiceKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\plugins\cxkit)";

class CefModules : public testing::Test
{
protected:
    TestApplication m_application;
    platform::RegistrySettings m_choice{kBuildChoiceKey};
};

TEST_F(CefModules, TheBuildFollowsTheRegistryElseTheWindowsRelease)
{
    // What this system passes for must never fall back to the old build on its own.
    EXPECT_GE(platform::windowsVersion(), platform::kWindowsVista);
    EXPECT_FALSE(isCef49Forced());

    struct Case
    {
        QVariant force49;
        platform::WindowsVersion windows;
        bool expected49;
    };
    const Case cases[] = {
        {{}, platform::kWindows7, false},
        {{}, platform::kWindowsXP, true},
        {true, platform::kWindows10, true},
        {false, platform::kWindowsXP, false},
    };
    for (const Case &test : cases) {
        if (test.force49.isValid())
            m_choice.setValue("ForceUse49", test.force49);
        else
            m_choice.remove("ForceUse49");
        platform::setWindowsVersion(test.windows);
        EXPECT_EQ(isCef49Forced(), test.expected49) << test.windows.majorVersion << '.' << test.windows.minorVersion;
    }
}

TEST_F(CefModules, NamesAndPluginsOfBothBuilds)
{
    EXPECT_EQ(cefModuleFileName(kViewModule), "cxwebview.dll");
    EXPECT_EQ(cefModulePluginName(kEngineModule), "cef");
    EXPECT_EQ(cefModulePluginName(kFunctionsModule), "cxkit");
    EXPECT_EQ(cefModuleFileName(64), "");
    EXPECT_EQ(cefModuleFileName(0), "");

    m_choice.setValue("ForceUse49", true);
    EXPECT_EQ(cefModuleFileName(kViewModule), "cxwebview49.dll");
    EXPECT_EQ(cefModuleFileName(kEngineModule), "libcef.dll");
    EXPECT_EQ(cefModulePluginName(kEngineModule), "cef49");
    EXPECT_EQ(cefModulePluginName(kScriptsModule), "cxkit49");

    EXPECT_EQ(cefPluginModuleMask("cef49"), 1);
    EXPECT_EQ(cefPluginModuleMask("cxkit"), 30);
    EXPECT_EQ(cefPluginModuleMask("cxjsservice"), 0);
}

TEST_F(CefModules, TheFallbackLiesInTheInstallationsAddons)
{
    EXPECT_EQ(cefModuleFallbackPath(kScriptsModule),
              QDir(installationPath("addons/cxkit/cxrender.dll")).absolutePath());
    writeFile(installationPath("addons/cxkit/cxwebview.so"), "module");
    EXPECT_TRUE(cefModuleExists(cefModuleFallbackPath(kViewModule)));
    EXPECT_FALSE(cefModuleExists(cefModuleFallbackPath(kJsServiceModule)));
}

TEST_F(CefModules, AMissingHostModuleIsLookedForAtEveryUseAndGivesNoView)
{
    std::filesystem::remove_all(installationPath("addons/cxkit").toStdString());
    const LogCapture log;

    InitCefDllInstance();
    for (int use = 0; use < 2; ++use) {
        cxkit::InitProcess(0);
        EXPECT_EQ(cxkit::CreateWebView(nullptr, nullptr, {}), nullptr);
    }
    const auto count = [&log](const QString &start) {
        const QVector<LogCapture::Record> records = log.records();
        return std::count_if(records.begin(), records.end(), [&](const LogCapture::Record &record) {
            return record.level == "Error" && record.tag == "tavorin" && record.message.startsWith(start);
        });
    };
    EXPECT_EQ(count("cxwebview dll not exist dllpath: "), 5) << log.text();
    EXPECT_EQ(count("cxwebview dll loadlib faild lasterror: "), 5) << log.text();
    constexpr qint32 kFail = qint32(0x80004005);
    EXPECT_EQ(ParseCustomProtocol(1, 2, 3, 4), kFail);
}

} // namespace
} // namespace tavorin::test
