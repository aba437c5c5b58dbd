#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/KPluginVersion_p.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QFileInfo>

namespace tavorin::test {
namespace {

QString userAddons(const QString &relative)
{
    return zrt::dirs::fennickHome() + "/qpx/addons/" + relative;
}

TEST(PluginPaths, EachKindHasItsRootAndOthersHaveNone)
{
    KCommonSettings().setValue("InstallRoot", scratchPath("installed"));
    const TestApplication application("pzx");
    const QString lists = userAddons("list/win-i386/" + zrt::info::version());

    for (const int kind : {-1, 5}) {
        EXPECT_EQ(zrt::addonsRootPath(kind, /*create=*/true), "");
        EXPECT_EQ(zrt::installAddonsRootPath(kind, /*create=*/true), "");
        EXPECT_EQ(zrt::addonsPath(kind), "");
    }
    EXPECT_FALSE(QFileInfo::exists(userAddons({})));

    EXPECT_EQ(zrt::addonsRootPath(zrt::AddonsAppList, false), lists + "/pzx");
    EXPECT_EQ(zrt::addonsRootPath(zrt::AddonsSuiteLists, false), lists);
    EXPECT_EQ(zrt::addonsRootPath(zrt::AddonsPool, false), userAddons("pool/win-i386"));
    EXPECT_EQ(zrt::addonsRootPath(zrt::AddonsData, true), userAddons("data/win-i386"));
    EXPECT_TRUE(QFileInfo(userAddons("data/win-i386")).isDir());
    EXPECT_EQ(zrt::addonsRootPath(zrt::AddonsShipped, false), zrt::dirs::office() + "/addons");
    EXPECT_EQ(zrt::installAddonsRootPath(zrt::AddonsShipped, false), scratchPath("installed/suite6/addons"));
    EXPECT_EQ(zrt::installAddonsRootPath(zrt::AddonsPool, false), userAddons("pool/win-i386"));

    // The list folder follows the application as it is named at the time.
    QCoreApplication::setApplicationName("vcs");
    EXPECT_EQ(zrt::addonsPath(zrt::AddonsAppList), "/addons/list/win-i386/" + zrt::info::version() + "/vcs");
    EXPECT_EQ(pluginVersionFolder("ruby", "1.0.0.5"), userAddons("pool/win-i386/ruby_1.0.0.5"));
}

TEST(PluginPaths, FindsTheListOfAnotherApplicationOnlyUnderTheInstalledVersion)
{
    const TestApplication application;
    writeFile(userAddons("list/win-i386/vcs/plugin.plg"), "list");
    EXPECT_EQ(zrt::versionPluginPlgPath("vcs"), "");

    KCommonSettings().setValue("Version", "9.1.0.2");
    EXPECT_EQ(zrt::versionPluginPlgPath("vcs"), "");
    const QString list = writeFile(userAddons("list/win-i386/9.1.0.2/vcs/plugin.plg"), "list");
    EXPECT_EQ(zrt::versionPluginPlgPath("vcs"), list);
}

TEST(PluginPaths, AVersionIsFourNumbersAndNothingElse)
{
    const struct
    {
        QString text;
        QString kept;
        KPluginVersion same;
    } cases[] = {
        {"1.2.3.4", "1.2.3.4", KPluginVersion("1.2.3.4")},
        {"1..2.3.4.", "1..2.3.4.", KPluginVersion("1.2.3.4")},
        {"1.2.3.65537", "1.2.3.65537", KPluginVersion("1.2.3.1")},
        {"1.2.3", "", KPluginVersion("0.0.0.0")},
        {"1.2.3.4.5", "", KPluginVersion("0.0.0.0")},
        {"1.2.3.x", "", KPluginVersion("0.0.0.0")},
        {"1/../../x.2.3.4", "", KPluginVersion("0.0.0.0")},
        {" 1.2.3.4", "", KPluginVersion("0.0.0.0")},
    };
    for (const auto &[text, kept, same] : cases) {
        SCOPED_TRACE(text);
        const KPluginVersion version(text);
        EXPECT_EQ(version.text(), kept);
        EXPECT_TRUE(version == same);
        EXPECT_FALSE(version < same || same < version);
    }

    EXPECT_TRUE(KPluginVersion("1.9.0.0") < KPluginVersion("1.10.0.0"));
    EXPECT_FALSE(KPluginVersion("1.10.0.0") < KPluginVersion("1.9.0.0"));
    EXPECT_TRUE(KPluginVersion("2.0.0.0") < KPluginVersion("2.0.0.1"));
    EXPECT_TRUE(KPluginVersion("1.2.3.4.5") < KPluginVersion("0.0.0.1"));
}

TEST(PluginPaths, NamesAndVersionsFromServersStayOnePathComponent)
{
    for (const QString &name : QStringList{"ruby", "a.b", "..x"})
        EXPECT_TRUE(isSafePluginName(name)) << name;
    for (const QString &name : QStringList{"", ".", "..", "a/b", "a\\b", QString("a") + QChar::Null})
        EXPECT_FALSE(isSafePluginName(name)) << name;

    EXPECT_TRUE(isSafePluginVersion("1.0.0.5"));
    for (const QString &version : QStringList{"", "1.0/../x", "1.0.0.5 ", "-1", "1,0"})
        EXPECT_FALSE(isSafePluginVersion(version)) << version;
    EXPECT_EQ(pluginVersionList("5;;x/../y;4;3 "), (QStringList{"5", "4"}));

    for (const QString &url : QStringList{"http://a/b", "HTTPS://a/b"})
        EXPECT_TRUE(isHttpUrl(url)) << url;
    for (const QString &url : QStringList{"file:///etc/passwd", "httpx://a", "ftp://a", "//a/b", " http://a"})
        EXPECT_FALSE(isHttpUrl(url)) << url;
}

TEST(PluginPaths, FillsTheThreePlaceholdersOfAnAddress)
{
    const struct
    {
        QString urlTemplate;
        QString diffVersion;
        QString expanded;
    } cases[] = {
        {"http://s/pool/$plugin_name$_$plugin_version$.7z", "1.0.0.1", "http://s/pool/ruby_1.0.0.5.7z"},
        {"http://s/$plugin_name$_$plugin_diffversion$_$plugin_version$.7z", "1.0.0.1",
         "http://s/ruby_1.0.0.1_1.0.0.5.7z"},
        {"http://s/$plugin_name$_$plugin_diffversion$_$plugin_version$.7z", "", "http://s/ruby__1.0.0.5.7z"},
        {"http://s/$Plugin_Name$/$plugin_name$/$plugin_name$?a b", "", "http://s/$Plugin_Name$/ruby/ruby?a b"},
    };
    for (const auto &[urlTemplate, diffVersion, expanded] : cases)
        EXPECT_EQ(expandUrlTemplate(urlTemplate, "ruby", "1.0.0.5", diffVersion), expanded) << urlTemplate;
}

} // namespace
} // namespace tavorin::test
