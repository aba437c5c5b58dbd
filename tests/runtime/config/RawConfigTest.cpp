#include <support/Test.h>

#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/config/Configs.h>
#include <tavorin/runtime/config/InstallRoot_p.h>
#include <tavorin/runtime/config/KRawConfigReader_p.h>

#include <QFile>
#include <QFileInfo>

namespace tavorin::test {
namespace {

void setInstallRoot(const QString &hive, const QString &folder)
{
    platform::RegistrySettings(hive + R"(\Software\Fennick\Office\6.0\Common)").setValue("InstallRoot", folder);
}

TAVORIN_TEST_ROLE(printInstallRoot)
{
    say(QString::fromStdWString(zrt::installRootPath()));
    return 0;
}

QString installRootOfANewProcess()
{
    return QString::fromUtf8(runRole("printInstallRoot").output.trimmed());
}

TEST(InstallRoot, IsTheUsersThenTheMachinesThenTheProgramsFolder)
{
    EXPECT_EQ(installRootOfANewProcess(), QFileInfo(QFile::symLinkTarget("/proc/self/exe")).path());
    setInstallRoot("HKEY_LOCAL_MACHINE", R"(/opt\machine)");
    EXPECT_EQ(installRootOfANewProcess(), "/opt/machine/suite6");
    setInstallRoot("HKEY_CURRENT_USER", sandboxRoot());
    EXPECT_EQ(installRootOfANewProcess(), installationPath());
    EXPECT_EQ(zrt::KRawConfigReader::instance().value(L"Support/WriteLog"), L"true");
}

TEST(InstallRoot, AProgramBesideTheLibraryIgnoresTheRegistry)
{
    setInstallRoot("HKEY_CURRENT_USER", "/elsewhere");
    const QString program = installationPath("host");
    ASSERT_TRUE(QFile::copy(QFile::symLinkTarget("/proc/self/exe"), program));

    const ChildProcess role(ChildProcess::Role{"printInstallRoot"});
    EXPECT_EQ(run(program, role.arguments()).output.trimmed(), installationPath().toUtf8());
}

TEST(RawConfig, AReaderKeepsEvenItsEmptyAnswers)
{
    zrt::KRawConfigReader reader(installationPath().toStdWString());
    EXPECT_EQ(reader.value(L"S/Late"), L"");
    setProductValue("S/Late", "here");
    setProductValue("S/Unasked", "here");
    EXPECT_EQ(reader.value(L"S/Late"), L"");
    EXPECT_EQ(reader.value(L"S/Unasked"), L"here");
}

TEST(RawConfig, FallsBackOnTheVersionResource)
{
    writeFile(installationPath("auth.dll"), readFile(sourcePath("tests/runtime/config/data/auth.dll")));
    EXPECT_EQ(zrt::configs::getRawConfig("Product/Owner"), "Someone");
    EXPECT_EQ(zrt::configs::getRawConfig("support/licensed"), "yes");
    EXPECT_EQ(zrt::configs::getRawConfig("/ProductName"), "Sample");
    EXPECT_EQ(zrt::configs::getRawConfig("ProductName"), "");
    EXPECT_EQ(zrt::configs::getRawConfig("Support/Absent"), "");

    setProductValue("Product/Owner", "Configured");
    EXPECT_EQ(zrt::configs::getRawConfig("Product/Owner"), "Configured");
}

} // namespace
} // namespace tavorin::test
