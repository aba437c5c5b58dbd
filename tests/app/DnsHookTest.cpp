#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/dns/KxBestDnsBindHelper.h>
#include <tavorin/comm/dns/SuperIpMgrInfoCollector.h>
#include <tavorin/diag/usage/KDcInfoCDetail.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QMetaMethod>

using namespace tavorin::platform;
using namespace tavorin::test;

namespace {

constexpr char kHookKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common\hookdnsnew)";

} // namespace

TEST(DnsHook, ReadsTheSwitchOfTheFirstHelperUnderTheHookKey)
{
    struct Case
    {
        QVariant stored;
        bool isOn;
    };
    const Case cases[] = {
        {{}, true}, {"1", true},      {"true", true},   {1, true},   {"0", false},
        {0, false}, {"false", false}, {"False", false}, {"", false},
    };

    TestApplication app;
    RegistrySettings hook(kHookKey);
    // The switch of a neighbouring key is not the helpers' one.
    RegistrySettings(R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common)").setValue("enable", 0);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.stored.toString().toStdString());
        if (row.stored.isValid())
            hook.setValue("enable", row.stored);
        else
            hook.remove("enable");
        app.setupDnsHook();
        EXPECT_EQ(bestDnsBindHelper0()->isEnabled(), row.isOn);
        EXPECT_FALSE(bestDnsBindHelper1()->isEnabled()) << "The second helper would only repeat the first one's work";
    }

    EXPECT_EQ(bestDnsBindHelper0(), bestDnsBindHelper0());
    EXPECT_EQ((std::pair{bestDnsBindHelper0()->kind(), bestDnsBindHelper1()->kind()}),
              (std::pair<quint8, quint8>{0, 1}));
}

TEST(DnsHook, HandsTheInstallationsFactsToTheCollectorLater)
{
    KCommonSettings settings;
    settings.setValue("infoGUID", "{0a1b2c3d-0000-1111-2222-333344445555}");
    settings.setValue("InfoHD", "first");
    settings.setValue("Version", "11.1.0.7");
    KDcInfoCDetail::setMC("0012.000.0450");

    TestApplication app("pzx");
    const QMetaObject &meta = KCoreApplication::staticMetaObject;
    ASSERT_EQ(meta.methodCount() - meta.methodOffset(), 1);
    EXPECT_EQ(meta.method(meta.methodOffset()).methodSignature(), "_onDelayInitDnsHookInfoCollectParam()");
    EXPECT_EQ(meta.method(meta.methodOffset()).access(), QMetaMethod::Private);

    const QString before = superIpMgrInfoCollector()->buildDnsHookQuery({});
    app.setupDnsHook();
    EXPECT_EQ(superIpMgrInfoCollector()->buildDnsHookQuery({}), before);

    const QString expected =
        QString("dm=/qpx/client/info&action=dns_hook&p0=%1|%2|%3&p1=pzx&p2=11.1.0.7&p3=12.0.450&pnum=4")
            .arg(KDcInfoCDetail::getGuid(), KDcInfoCDetail::getHdid(), KDcInfoCDetail::getUuid());
    EXPECT_TRUE(waitFor([&] { return superIpMgrInfoCollector()->buildDnsHookQuery({}) == expected; }))
        << superIpMgrInfoCollector()->buildDnsHookQuery({}).toStdString();
}

TEST(DnsHook, ReportsEachEventWithTheFactsInTheirPlaces)
{
    struct Case
    {
        QString mc;
        QString shown;
    };
    const Case cases[] = {
        {"01.002.0", "1.2.0"}, {"000.10", "000.10"}, {"0012..0a", "12..a"}, {"", ""}, {"7", "7"},
    };

    SuperIpMgrInfoCollector collector;
    for (const Case &row : cases) {
        collector.setInfoCollectParam("app%2", "%1guid", "uuid", "device", row.mc, "11.1");
        EXPECT_EQ(collector.buildDnsHookQuery({"host", "dirtyIp", "10.0.0.1"}),
                  QString("dm=/qpx/client/info&action=dns_hook&p0=%1guid|device|uuid&p1=app%2&p2=11.1&p3=%3"
                          "&p4=host&p5=dirtyIp&p6=10.0.0.1&pnum=7")
                      .replace(QLatin1String("%3"), row.shown));
    }
    EXPECT_THAT(collector.buildDnsHookQuery({}).toStdString(), testing::EndsWith("&p3=7&pnum=4"));
}
