#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/diag/usage/KDcInfoCDetail.h>
#include <tavorin/platform/WindowsVersion.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/settings/KCommonSettings.h>
#include <tavorin/runtime/settings/KUWPSettings.h>

using namespace KDcInfoCDetail;
using namespace tavorin::platform;
using namespace tavorin::test;

namespace {

QString md5sum(const QByteArray &text)
{
    return QString::fromLatin1(run("md5sum", {}, text).output.split(' ').first());
}

} // namespace

TEST(KDcInfoCDetail, DerivesTheIdsFromWhatIsStoredAndKeepsThem)
{
    KCommonSettings settings;
    settings.setValue("infoGUID", "{0a1b2c3d-0000-1111-2222-333344445555}");
    settings.setValue("InfoHD", "first");
    settings.setValue("InfoHD2", "{se-cond}");
    settings.setValue("Version", "11.1.0.7");
    setProductValue("Setup/PipeNumber", "0012.000.0450..7");

    EXPECT_EQ(getGuid(), "0a1b2c3d000011112222333344445555");
    EXPECT_EQ(getUuid(), md5sum("0A1B2C3D000011112222333344445555FIRST"));
    EXPECT_EQ(getUuid2(), md5sum("0A1B2C3D000011112222333344445555SECOND"));
    EXPECT_EQ(getVersion(), "11.1.0.7");
    EXPECT_EQ(getMC(), "12.0.450..7");

    settings.remove({});
    setMC("1");
    initRegSubKeyCommon("Late");
    EXPECT_EQ(getHdid() + getVersion() + getMC(), "first11.1.0.712.0.450..7");
    EXPECT_EQ(regSubKeyCommon(), R"(SOFTWARE\Fennick\Office\6.0\Common)");
}

TEST(KDcInfoCDetail, ObeysEarlyOverridesAndFallsBackOnTheSettingsFile)
{
    const TestApplication app;
    for (const char *key : {"", R"(Software\Other)", R"(Software\Third)"})
        initRegSubKeyCommon(QString::fromLatin1(key));
    setMC("000");
    RegistrySettings(R"(HKCU\Software\Other)").setValue("Version", "9.0");
    zrt::KUWPCommonSettings().setValue("infoGUID", "no-braces");

    EXPECT_EQ(getVersion(), "9.0");
    EXPECT_EQ(getMC(), "0");
    EXPECT_EQ(getGuid(), "obrace");
}

TAVORIN_TEST_ROLE(tellRandomValues)
{
    say(getGuid());
    QString hits;
    for (int call = 0; call < 100; ++call)
        hits += QString::number(randomHit(1, 2));
    say(hits);
    return 0;
}

TEST(KDcInfoCDetail, EachProcessHasItsOwnGuidAndSamplesWhenNothingIsStored)
{
    const QByteArrayList one = runRole("tellRandomValues").output.split('\n');
    const QByteArrayList other = runRole("tellRandomValues").output.split('\n');
    EXPECT_THAT(one.value(0).toStdString(), testing::MatchesRegex("[0-9A-F]{32}"));
    EXPECT_NE(one.value(0), other.value(0));
    EXPECT_NE(one.value(1), other.value(1));

    EXPECT_TRUE(randomHit(1, 0) && randomHit(10, 10));
    EXPECT_FALSE(randomHit(0, 10) || randomHit(0, 0));
    EXPECT_EQ(getVersion(), "0.0.0.X");
}

TEST(KDcInfoCDetail, BuildsTheArgumentsOfReports)
{
    setProductValue("Product/VersionID", 7);
    setProductValue("Product/RegionID", 0x1002);
    setProductValue("Product/SubVersionID", 0x13);
    setProductValue("Setup/Industry", "bank");
    const TestApplication app;
    KCommonSettings().setValue("WindowCount", 0x10009);
    KCommonSettings().setValue("updateinfo/showadinf", 4);

    const QStringList start = getInfoCollectVarArgs(1, "open", {});
    const QString process = start.value(2);
    EXPECT_EQ(start.join(u','), "28677,1033," + process + ",open,4,35,,0,1,bank,win10");
    EXPECT_EQ(process.toUInt() & 0xFFFF, 9u);

    RegistrySettings(R"(HKCU\Software\Fennick\qpxcloud\userinfo)").setValue("logintype", 2);
    EXPECT_THAT(getInfoCollectVarArgs(0, {}, {}).join(u',').toStdString(),
                testing::MatchesRegex("28677,1033," + process.toStdString() + ",,4,35,2,[0-9]+,0,bank,win10"));
    EXPECT_EQ(getInfoCollectVarArgs(0, {}, "more").value(8), "more");

    setWindowsVersion(kWindows8);
    EXPECT_EQ(getInfoCollectVarArgsForFunc({}).join(u','), "28677,1033,win7,qpx,bank");
}
