#include <support/Test.h>

#include <tavorin/platform/WindowsVersion.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/webview/KxUserAgentUtil.h>
#include <tavorin/webview/KxUserAgentUtil_p.h>

#include <QDateTime>
#include <QSysInfo>

namespace tavorin::test {
namespace {

void registerVersion(const QString &hive, const QString &version)
{
    platform::RegistrySettings(hive + "/Software/Fennick/Office/6.0/Common").setValue("Version", version);
}

QString urlSafeBase64(const QByteArray &bytes)
{
    return QString::fromLatin1(run("basenc", {"--base64url", "--wrap=0"}, bytes).output);
}

TAVORIN_TEST_ROLE(printVersion)
{
    say(KxUserAgentUtil::getVersion());
    return 0;
}

TEST(UserAgent, TakesTheVersionFromTheUserTheMachineOrTheSetupFile)
{
    const auto version = [] { return runRole("printVersion").output.trimmed(); };
    writeFile(installationPath("cfgs/setup.cfg"), "");
    EXPECT_EQ(version(), "0.0.0.0");
    writeFile(installationPath("cfgs/setup.cfg"), "[Version]\nMajorVersion=11\nFirstVersion=01\nVersion=900\n");
    EXPECT_EQ(version(), "11.1.0.900");
    registerVersion("HKLM", "2.0.0.0");
    EXPECT_EQ(version(), "2.0.0.0");
    registerVersion("HKCU", "3.0.0.0");
    EXPECT_EQ(version(), "3.0.0.0");
}

TEST(UserAgent, HasTheLayoutThatServersParse)
{
    setDeploymentValue("Maker/Domain", "example.org");
    // Wherever they fall, these runs give both of the digits that plain Base64 writes as "+" and "/".
    registerVersion("HKCU", "6.%2.>>>???");
    platform::setWindowsVersion(platform::kWindows7);

    const QString deviceId = KxUserAgentUtil::getHDID2();
    EXPECT_THAT(deviceId.toStdString(), testing::MatchesRegex("[0-9a-fA-F]{32}"));
    const QString architecture =
        userAgentArchitecture(QSysInfo::buildCpuArchitecture(), QSysInfo::currentCpuArchitecture());
    const QString expected = "QPXUA/1.0 (pc-office:6.%2.>>>???; windows:6.1" + architecture + "; " + deviceId + ':'
        + urlSafeBase64(run("uname", {"--nodename"}).output.trimmed()) + ')';
    EXPECT_EQ(KxUserAgentUtil::getUserAgent(), expected);

    const QNetworkCookie cookie = KxUserAgentUtil::getUserAgentCookie();
    EXPECT_EQ(cookie.value(), urlSafeBase64(expected.toUtf8()).toLatin1());
    EXPECT_EQ(cookie.domain(), ".example.org");
    EXPECT_NEAR(QDateTime::currentDateTime().daysTo(cookie.expirationDate()), 365, 1);
}

TEST(UserAgent, NamesTheProcessorAsTheServersKnowIt)
{
    struct Case
    {
        const char *build;
        const char *machine;
        const char *expected;
    };
    const Case cases[] = {
        {"x86_64", "x86_64", " Win64 x64"},
        {"i386", "x86_64", " WOW64"},
        {"ia64", "ia64", " Win64 IA64"},
        {"i386", "i386", ""},
        {"arm64", "arm64", ""},
    };
    for (const Case &test : cases)
        EXPECT_EQ(userAgentArchitecture(QLatin1String(test.build), QLatin1String(test.machine)),
                  QLatin1String(test.expected))
            << test.build << " on " << test.machine;
}

} // namespace
} // namespace tavorin::test
