#include "ConfigFiles.h"

#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/config/ServerInfo.h>
#include <tavorin/runtime/settings/Settings.h>

namespace tavorin::test {
namespace {

namespace info = zrt::info;
namespace product = zrt::product;

constexpr char kModeKey[] = "6.0/qpxoffice/Application Settings/AppComponentMode";

void initIdentity()
{
    zrt::init("Fennick", "Office", "6.0", "vcs");
}

void setRegistryValue(const QString &key, const QString &value)
{
    zrt::settings::setValue(key, value, true);
}

TAVORIN_TEST_ROLE(printFacts)
{
    initIdentity();
    const QStringList modes = {product::isClassicUI(false) ? "classic " : QString(),
                               product::isIndependentMode(false) ? "independent " : QString(),
                               product::isHelioShelllessMode() ? "shellless " : QString()};
    say(modes.join(QString()).trimmed());
    say(product::distribNumber());
    say(QString::number(info::sessionId().toUInt() & 0xFFFF));
    return 0;
}

/// What a process would compute once.
struct FactsOfANewProcess
{
    QByteArrayList lines = runRole("printFacts").output.split('\n');
    QByteArray mode = lines.value(0);
    QByteArray distribNumber = lines.value(1);
    QByteArray windowCount = lines.value(2);
};

TEST(Product, TheShippedConfigurationLogsAndNamesNoServer)
{
    EXPECT_TRUE(product::isSupported("WriteLog"));
    EXPECT_FALSE(product::isEnterprise());
    EXPECT_EQ(zrt::serverinfo::updateSvr(), "");

    setProductValue("Server/AutoNomInfoSvr", "http://127.0.0.1/nom");
    EXPECT_EQ(zrt::serverinfo::autoNomInfoSvr(), "http://127.0.0.1/nom");
}

TEST(Product, WithoutAnEditionItIsEnterprise)
{
    writeConfigFile("product.dat", "[Product]\nRegionID=86\n[Patent]\nZoom=true\n");
    EXPECT_EQ(product::versionID(), 0);
    EXPECT_TRUE(product::isEnterprise());
    EXPECT_EQ(product::regionID(), 86);
    EXPECT_TRUE(product::isPatentGranted("Zoom"));
    EXPECT_FALSE(product::isSupported("Zoom"));
}

TEST(Product, TheComponentMode)
{
    initIdentity();
    const struct
    {
        QString mode;
        QString theme;
        QString usersThemeFile;
        bool heliodor;
        int edition;
        QByteArray expected;
    } cases[] = {
        {"helio_independ", "classics", "", true, 1, "independent shellless"},
        {"classical", "", "", true, 1, "classic independent"},
        {"helio_fushion", "classics", "", false, 2, ""},
        {"", "classics", "", true, 1, "classic independent"},
        {"", "classics", "res/vcsclassics.kui", true, 1, "classic independent"},
        {"", "classics", "res/other.kui", true, 2, ""},
        {"", "", "", false, 1, "independent"},
        {"unknown", "classics", "", false, 2, "independent shellless"},
    };
    for (const auto &row : cases) {
        setRegistryValue(kModeKey, row.mode);
        setRegistryValue("6.0/vcs/uifile", row.usersThemeFile);
        setProductValue("Setup/ThemeUiFile", row.theme);
        setProductValue("Support/Heliodor", row.heliodor);
        setProductValue("Product/VersionID", row.edition);
        EXPECT_EQ(FactsOfANewProcess().mode, row.expected) << "row " << &row - cases;
    }
}

TEST(Product, TheKeptModeChangesOnlyWhenTheClassicUiIsLeft)
{
    initIdentity();
    setRegistryValue(kModeKey, "classical");
    EXPECT_TRUE(product::isClassicUI(false));
    EXPECT_TRUE(product::isIndependentMode(false));

    setRegistryValue(kModeKey, "helio_fushion");
    EXPECT_FALSE(product::isIndependentMode(true));
    EXPECT_TRUE(product::isIndependentMode(false));
    EXPECT_TRUE(product::isClassicUI(false));
    EXPECT_FALSE(product::isClassicUI(true));
    EXPECT_FALSE(product::isClassicUI(false));
}

TEST(Product, TheDistributionChannel)
{
    initIdentity();
    setProductValue("Product/DistributionChannelNumber", 56);
    EXPECT_EQ(FactsOfANewProcess().distribNumber, "56");
    setProductValue("Setup/PipeNumber", 34);
    EXPECT_EQ(FactsOfANewProcess().distribNumber, "34");
    setRegistryValue("6.0/Common/DistSrc", "12");
    EXPECT_EQ(FactsOfANewProcess().distribNumber, "12");

    setRegistryValue("6.0/Common/ExtraDistSrc", "78");
    EXPECT_EQ(info::extraDistSrc(), "78");
}

TEST(Info, EachProcessStepsTheWindowCounterOnce)
{
    initIdentity();
    setRegistryValue("6.0/Common/WindowCount", "65534");
    EXPECT_EQ(FactsOfANewProcess().windowCount, "65535");
    EXPECT_EQ(FactsOfANewProcess().windowCount, "1");

    EXPECT_EQ(info::sessionId(), info::sessionId());
    EXPECT_EQ(zrt::settings::queryString("vcs/6.0/Common/WindowCount"), "2");
}

TEST(Info, ReadsTheInstallationsPlainFiles)
{
    writeFile(installationPath("cfgs/setup.cfg"), "[version]\nmajorversion=11\nFirstVersion=1\nVersion=9999\n");
    EXPECT_EQ(info::version(), "11.1..9999");

    EXPECT_FALSE(info::isInstallPerUser());
    writeFile(sandboxRoot() + "/utility/install.ini", "[Update]\nInstallPerUser=1\n");
    EXPECT_TRUE(info::isInstallPerUser());
    EXPECT_EQ(info::lowerVersion(), "0.0.0.0");
}

} // namespace
} // namespace tavorin::test
