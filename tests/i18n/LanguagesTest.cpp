/*
 * Checks how the display languages follow from the installed packs, the user's setting, the
 * desktop's environment and the installer's choice. The first list of languages is kept, so a test
 * installs its packs and writes its setting before it asks. Where several answers are needed in
 * one test, each comes from a child process that starts with nothing kept.
 */
#include <support/Test.h>

#include <tavorin/i18n/I18n.h>
#include <tavorin/platform/Files.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/settings/Settings.h>

#include <QCoreApplication>

using namespace tavorin::test;
using namespace zrt::i18n;

namespace {

// A folder counts as a pack through its lang.conf, for which the bare section is enough.
void installPack(const QString &name, const QByteArray &entries = {}, const QString &root = installationPath("mui"))
{
    writeFile(root + u'/' + name + "/lang.conf", "[Language]\n" + entries);
}

void setLanguages(const QString &names)
{
    zrt::settings::setValue("languages", names, true);
}

// Takes a variant because the id may be stored as a number or as text.
void setInstallerLCID(QSettings::Scope scope, const QVariant &lcid)
{
    zrt::settings::setValue(scope, R"(Software\Fennick\Office\6.0\Common\Local)", "UILanguage", lcid);
}

void initIdentity()
{
    zrt::init("Fennick", "Office", "6.0", "qpx");
}

class Languages : public testing::Test
{
protected:
    void SetUp() override { initIdentity(); }
};

} // namespace

TEST_F(Languages, TheShippedPacksAreEnglishAndChinese)
{
    EXPECT_EQ(installedLanguages().join(u' '), "en_US zh_CN");
    EXPECT_EQ(languages().join(u' '), "en_US en default");
}

TEST_F(Languages, FollowTheSettingAndKeepTheirFirstAnswer)
{
    installPack("de_DE");
    setLanguages("de_DE;;fr_FR;zh_cn;en_US;de_DE");
    // The empty item, "fr_FR" without a pack, the wrongly cased "zh_cn" and the second "de_DE"
    // drop out. The two that remain are each followed by their neutral name, with "default" at the
    // end.
    EXPECT_EQ(languages(UnderscoreSeparated).join(u' '), "de_DE de en_US en default");

    // userSettingLanguage() sees the new value at once, while the lists keep to the old one. The
    // hyphenated list and userLanguages() leave out "default".
    setLanguages("zh_CN");
    EXPECT_EQ(userSettingLanguage(), "zh_CN");
    EXPECT_EQ(languages(HyphenSeparated).join(u' '), "de-DE de en-US en");
    EXPECT_EQ(userLanguages().join(u' '), "de_DE de en_US en");
    EXPECT_EQ(language(LangFormat(0)), "de_DE");
    EXPECT_EQ(language(LangFormat(3)), "de-DE");
    EXPECT_EQ(displayLCID(), 1031);
}

TEST_F(Languages, FollowTheDesktopWithoutASetting)
{
    qputenv("LANG", "de_DE.UTF-8");
    // LANGUAGE goes before LANG: "eo" is passed over, "zh" becomes "zh_CN", and the "en" after it
    // adds nothing.
    qputenv("LANGUAGE", "eo:zh:en");
    EXPECT_EQ(systemUiLanguages().join(u' '), "zh_CN");
    EXPECT_EQ(languages().join(u' '), "zh_CN zh default");
}

TEST_F(Languages, FallBackOnAnyInstalledPackWithoutEnglish)
{
    // Overwrites the shipped pack's file, with the key in lower case on purpose of the test:
    // "en_US" may then no longer be shown. "de_DE" has a folder but no lang.conf, so neither name
    // in the setting can be used and "fr_FR" steps in ahead of the shipped "zh_CN".
    installPack("en_US", "canbeusedasdisplaylanguage=false\n");
    installPack("fr_FR");
    writeFile(installationPath("mui/de_DE/not-a-pack"), {});
    setLanguages("de_DE;en_US");
    EXPECT_EQ(userSettingLanguages().join(u' '), "fr_FR fr");
}

TEST_F(Languages, AreOnlyDefaultWithoutPacks)
{
    ASSERT_TRUE(tavorin::platform::removeTree(installationPath("mui")));
    // "default" names no pack, so it stays here, while the lists and ids that stand for real packs
    // are empty, null or 0.
    EXPECT_EQ(languages().join(u' '), "default");
    EXPECT_TRUE(userLanguages().isEmpty());
    EXPECT_TRUE(language().isNull());
    EXPECT_EQ(displayLCID(), 0);
}

TEST_F(Languages, AnyRootMayAllowAPack)
{
    // Makes the packs below the user's own folder count too. That root is listed first, so "zh_CN"
    // now precedes "en_US", which stays because the shipped root still allows it.
    setProductValue("Support/OnlineLanguagePackages", true);
    const QString usersRoot = zrt::dirs::officeHome() + "/mui";
    installPack("zh_CN", {}, usersRoot);
    installPack("en_US", "CanBeUsedAsDisplayLanguage=false\n", usersRoot);
    EXPECT_EQ(installedLanguages().join(u' '), "zh_CN en_US");
}

TEST_F(Languages, FallbackChainsEndAtTheFirstRepeat)
{
    installPack("zh_HK", "FallBack=\" zh_TW \"\n");
    installPack("zh_TW", "CanBeUsedAsDisplayLanguage=false\nFallBack=zh_CN\n");
    installPack("a_A", "FallBack=b_B\n");
    installPack("b_B", "FallBack=a_A\n");
    installPack("c", "FallBack=c\n");

    // "zh_TW" is part of the chain although it may not be displayed. The neutral name comes from
    // the chain's last member, hence "zh" once, after "zh_CN".
    EXPECT_EQ(getFallbackLangList({"zh_HK", "zh_CN"}).join(u' '), "zh_HK zh_TW zh_CN zh");
    // "a_A" leads to "b_B" and back, which ends the chain; "c" names itself and is listed once,
    // and the empty name adds nothing.
    EXPECT_EQ(getFallbackLangList({"a_A", "c", ""}).join(u' '), "a_A b_B b c");
    EXPECT_EQ(getFallbackLangList({"sr_Latn_RS"}).join(u' '), "sr_Latn_RS sr_Latn sr");
}

// Runs in the child process started by the test below. The application object has to exist so that
// the folder of the executable is known, and argc and argv must outlive it.
TAVORIN_TEST_ROLE(sayUiLanguages)
{
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    initIdentity();
    say(uiLanguage() + ": " + uiLanguages().join(u' '));
    return 0;
}

TEST_F(Languages, TheInstallersChoiceDecidesTheUiLanguages)
{
    // setup.cfg is looked for beside the executable.
    const QString host = installationPath("host");
    // The test's own executable is copied into the installation, so that the child finds the cfgs
    // folder written here.
    ASSERT_TRUE(QFile::copy("/proc/self/exe", host));
    const auto answer = [&] { return run(host, {"--role", "sayUiLanguages"}).output.trimmed(); };
    installPack("de_DE");
    installPack("ja_JP");
    setLanguages("de_DE");

    writeFile(installationPath("cfgs/setup.cfg"), {});
    // A setup.cfg without a UILanguage entry gives English and passes over the user's "de_DE";
    // with the entry present but empty, the setting decides.
    EXPECT_EQ(answer(), "en_US: en_US en default");
    writeFile(installationPath("cfgs/setup.cfg"), "[Local]\nUILanguage=\n");
    EXPECT_EQ(answer(), "de_DE: de_DE de default");
    writeFile(installationPath("cfgs/setup.cfg"), "[Local]\nUILanguage=2052\n");
    EXPECT_EQ(answer(), "zh_CN: zh_CN zh default");
    setInstallerLCID(QSettings::SystemScope, 1041);
    // The stored id beats the 2052 still in setup.cfg, and below the user's scope beats the
    // system's, even as text. An oem folder puts "OEM" at the head of the list.
    EXPECT_EQ(answer(), "ja_JP: ja_JP ja default");

    setInstallerLCID(QSettings::UserScope, "1031");
    writeFile(installationPath("oem/logo.png"), {});
    EXPECT_EQ(answer(), "de_DE: OEM de_DE de default");
}

TEST_F(Languages, ThePacksBuildNumberIsTheSetupsVersion)
{
    writeFile(installationPath("cfgs/setup.cfg"), "[Version]\nVersion=10293\n");
    EXPECT_EQ(languagePacksBuildNumber(), 10293u);
}
