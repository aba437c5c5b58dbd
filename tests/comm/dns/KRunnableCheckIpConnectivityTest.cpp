#include "DnsSupport.h"

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/dns/KRunnableCheckIpConnectivity_p.h>
#include <tavorin/comm/dns/KxBestDnsBindHelper.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpServer>

using namespace tavorin::test;
using namespace tavorin::test::dns;

namespace {

constexpr char kKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common\hookdnsnew)";
constexpr char kHost[] = "probed.tavorin.test";
constexpr quint16 kProbePort = 80;

QVariant hostValue(const char *name)
{
    tavorin::platform::RegistrySettings settings(kKey);
    settings.beginGroup(QLatin1String(kHost));
    return settings.value(QLatin1String(name));
}

TAVORIN_TEST_ROLE(probes)
{
    setUpPrivateNetwork(QByteArray("127.0.0.9 ") + kHost + '\n');
    TestApplication app;
    EventRecorder recorder(bestDnsBindHelper0());
    const auto events = [&] {
        QCoreApplication::sendPostedEvents();
        return std::exchange(recorder.events, {});
    };

    {
        SCOPED_TRACE("Nothing answers: each address is reported and nothing is written");
        KRunnableCheckIpConnectivity_LocalIpList({kHost, {"127.0.0.2", "", "127.0.0.4"}, kKey}).run();
        EXPECT_THAT(events(),
                    testing::UnorderedElementsAre(QString("IpNotAccessable probed.tavorin.test 127.0.0.2"),
                                                  QString("IpNotAccessable probed.tavorin.test 127.0.0.4")));
        EXPECT_FALSE(hostValue("bestIp").isValid());
    }
    {
        SCOPED_TRACE("A cached address that no longer answers asks for a forced query");
        KRunnableCheckIpConnectivity(kHost, {"127.0.0.2"}, /*retry=*/true, kKey).run();
        EXPECT_EQ(events(),
                  (QStringList{"IpNotAccessable probed.tavorin.test 127.0.0.2", "start probed.tavorin.test force"}));
        KRunnableCheckIpConnectivity(kHost, {}, /*retry=*/true, kKey).run();
        EXPECT_EQ(events(), QStringList{"start probed.tavorin.test force"});
    }
    {
        SCOPED_TRACE("The first that answers is pinned; an address of no single host never is");
        QTcpServer server;
        QTcpServer local;
        for (auto [listener, address] : {std::pair{&server, "127.0.0.3"}, {&local, "127.0.0.1"}}) {
            listener->setProxy(QNetworkProxy::NoProxy);
            EXPECT_TRUE(listener->listen(QHostAddress(QLatin1String(address)), kProbePort));
        }
        // A connection to 0.0.0.0 reaches this machine's 127.0.0.1.
        KRunnableCheckIpConnectivity(kHost, {"::1", "0.0.0.0", "127.0.0.3"}, /*retry=*/false, kKey).run();
        EXPECT_EQ(events(),
                  (QStringList{"IpNotAccessable probed.tavorin.test ::1", "IpNotAccessable probed.tavorin.test 0.0.0.0",
                               "bestIpHooked probed.tavorin.test 127.0.0.3"}));
        EXPECT_EQ(hostValue("bestIp"), "127.0.0.3");
        EXPECT_FALSE(hostValue("ttl").isValid()) << "The ordered probe leaves the time-to-live to its caller";
        EXPECT_EQ(firstIpv4Of(kHost), "127.0.0.3");

        KRunnableCheckIpConnectivity_LocalIpList(kHost, {"127.0.0.3"}, kKey).run();
        EXPECT_EQ(events(), QStringList{"bestIpHooked probed.tavorin.test 127.0.0.3"});
        EXPECT_EQ(hostValue("ttl"), "86400");
        EXPECT_NEAR(hostValue("ttlLastUpdate").toLongLong(), QDateTime::currentMSecsSinceEpoch(), 600'000);
    }
    return 0;
}

} // namespace

TEST(BestIpProbes, ReportPinAndRetryOnPort80)
{
    if (!privateNetworksWork())
        GTEST_SKIP() << "This machine does not let users make network namespaces";
    EXPECT_EQ(runInPrivateNetwork("probes"), 0);
}
