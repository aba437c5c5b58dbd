#include <support/Test.h>

#include <tavorin/platform/Paths.h>
#include <tavorin/platform/WindowsVersion.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/Identity.h>

#include <QDir>

namespace tavorin::test {
namespace {

namespace dirs = zrt::dirs;

QString inSandbox(const QString &relative)
{
    return sandboxRoot() + u'/' + relative;
}

TEST(Dirs, TheInstallationIsWhereTheLibraryIs)
{
    setProductValue("Product/LauncherName", "starter");
    writeFile(installationPath("starter"), {});

    EXPECT_EQ(dirs::office(), installationPath());
    EXPECT_EQ(dirs::officeOemInfo(), installationPath("cfgs/oeminfo"));
    EXPECT_EQ(dirs::utility(), inSandbox("utility"));
    EXPECT_EQ(dirs::launchName(), "starter.exe");
    EXPECT_EQ(dirs::launchExePath(), installationPath("starter"));
    EXPECT_EQ(dirs::compactLaunchExePath(), QFileInfo(sandboxRoot()).path() + "/tavlaunch.exe");
}

TEST(Dirs, TheUsersInstallRootComesBeforeTheMachines)
{
    const QString key = R"(\Software\Fennick\Office\6.0\Common)";
    EXPECT_EQ(dirs::officeInstallRoot(), "");
    platform::RegistrySettings("HKEY_LOCAL_MACHINE" + key).setValue("InstallRoot", "/machine");
    platform::RegistrySettings("HKEY_CURRENT_USER" + key).setValue("InstallRoot", R"(/opt\suite)");
    EXPECT_EQ(dirs::officeInstallRoot(), "/opt/suite");
}

TEST(Dirs, DataFoldersFollowTheIdentityAndOnlySomeAreCreated)
{
    zrt::init("fenNICK", "Office", "6.0", "");
    writeFile(inSandbox("home/.config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    writeFile(inSandbox("home/Papers/.hidden"), "Private");

    const struct
    {
        QString answer;
        QString expected;
        bool exists;
    } cases[] = {
        {dirs::localFennickHome(), "home/.local/share/fenNICK", true},
        {dirs::cache(), "home/.local/share/Fennick/suite6/cache", true},
        {dirs::dicts(), "home/.local/share/Fennick/suite6/dicts", true},
        {dirs::backup(), "home/.local/share/fenNICK/suite6/backup", true},
        {dirs::templates("de_DE"), "home/.local/share/Fennick/suite6/templates/Office/de_DE", false},
        {dirs::downloadTemplates(), "home/.local/share/Fennick/suite6/templates/download", false},
        {dirs::officeData(true), "all-users/fenNICK/suite6", true},
        {dirs::officeDataInDocuments(false), "home/Papers/fenNICK/suite6", true},
        {dirs::officeDataInDocuments(true), "all-users/Documents/fenNICK/suite6", true},
        {dirs::officeDataInFennickData(false), "home/Papers/FennickData/suite6", true},
    };
    for (const auto &[answer, expected, exists] : cases) {
        EXPECT_EQ(answer, inSandbox(expected));
        EXPECT_EQ(QDir(answer).exists(), exists) << answer;
    }
    EXPECT_EQ(readFile(inSandbox("home/Papers/.hidden")), "Private\nFennickData\n");
}

TEST(Dirs, TheUsersOwnDataIsClosedToOthersAlsoInTheFoldersOfAnEarlierVersion)
{
    zrt::init("fenNICK", "Office", "6.0", "");
    const QString earlier = inSandbox("home/.local/share/Fennick/suite6/cache");
    ASSERT_TRUE(QDir().mkpath(earlier));
    for (const QString &folder : {earlier, QFileInfo(earlier).path()})
        std::filesystem::permissions(platform::toPath(folder), std::filesystem::perms(0755));

    EXPECT_EQ(modeOf(dirs::officeData(false)), 0700);
    EXPECT_EQ(modeOf(inSandbox("home/.local/share/fenNICK")), 0700);
    EXPECT_EQ(modeOf(dirs::cache()), 0700);
    EXPECT_EQ(modeOf(QFileInfo(earlier).path()), 0755);
}

TEST(Dirs, AnApplicationCanKeepItsDataInTheUsersDocuments)
{
    zrt::init("Fennick", "Office", "6.0", "vcs");
    setProductValue("Support.vcs/AppDataToMyDocuments", true);

    EXPECT_EQ(dirs::appData(false), inSandbox("home/Documents"));
    EXPECT_EQ(dirs::appData(true), inSandbox("home/Documents"));
    EXPECT_EQ(dirs::localFennickHome(), inSandbox("home/.local/share/Fennick"));
}

TEST(Dirs, FoldersFromTheRegistryAreExpandedAndMustBeAbsolute)
{
    setProductValue("Support/GetWinSpecialFoldersFromReg", true);
    qputenv("TEAM", "sales");
    platform::RegistrySettings folders(
        R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders)");
    folders.setValue("AppData", R"(%UserProfile%\%TEAM%\%UNSET%)");
    folders.setValue("Personal", R"(C:\Documents)");

    EXPECT_EQ(dirs::appData(false), inSandbox("home/sales/%UNSET%"));
    EXPECT_EQ(dirs::documents(false), inSandbox("home/Documents"));
    EXPECT_EQ(dirs::appData(true), inSandbox("all-users"));
}

TEST(Dirs, ReleasesBeforeVistaKeepTheCommonApplicationDataWithTheShellFolders)
{
    setProductValue("Support/GetWinSpecialFoldersFromReg", true);
    platform::setWindowsVersion(platform::kWindowsXP);
    platform::RegistrySettings(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\ProfileList)")
        .setValue("ProgramData", "/profile-list");
    platform::RegistrySettings(
        R"(HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders)")
        .setValue("Common AppData", "/shell-folders");

    EXPECT_EQ(dirs::appData(true), "/shell-folders");
}

TEST(Dirs, DownloadedLanguagePacksComeFirstNewestFirst)
{
    zrt::init("Fennick", "Office", "6.0", "vcs");
    setProductValue("Support/OnlineLanguagePackages", true);
    setSetupValue("Version/Version", 42);
    const QString online = inSandbox("all-users/Fennick/suite6/mui/11.1.0.42");
    const QString own = dirs::officeHome() + "/mui";
    writeTree(online, {{"7/fi_FI/lang.conf", ""}, {"12/fi_FI/lang.conf", ""}, {"x/fi_FI/lang.conf", ""}});
    writeTree(own, {{"fi_FI/no-lang.conf", ""}});

    EXPECT_EQ(dirs::mui(), QStringList({own, online + "/12", online + "/7", installationPath("mui")}));
    EXPECT_EQ(dirs::language("fi_FI"), online + "/12/fi_FI");
}

TEST(Dirs, LanguageFolders)
{
    EXPECT_EQ(dirs::mui(), QStringList(installationPath("mui")));
    EXPECT_EQ(dirs::language("oem"), installationPath("oem"));
    EXPECT_EQ(dirs::language("", "OEM"), installationPath("oem"));
    EXPECT_EQ(dirs::language("default"), installationPath("mui/default"));
    EXPECT_EQ(dirs::language(R"(/opt\x\..\mui)", "de_DE"), "/opt/mui/de_DE");

    EXPECT_EQ(dirs::language("Oem"), "");
    writeFile(installationPath("mui/Oem/lang.conf"), {});
    EXPECT_EQ(dirs::language("Oem"), "");
}

TEST(Dirs, TemplatesAreThoseOfTheUsersLanguage)
{
    zrt::init("Fennick", "Office", "6.0", "vcs");
    writeFile(installationPath("mui/fi_FI/lang.conf"), {});
    platform::RegistrySettings(R"(HKEY_CURRENT_USER\Software\Fennick\Office)").setValue("languages", "fi_FI");

    EXPECT_EQ(dirs::templates(), dirs::officeHome() + "/templates/vcs/fi_FI");
    EXPECT_TRUE(QDir(dirs::templates()).exists());
}

} // namespace
} // namespace tavorin::test
