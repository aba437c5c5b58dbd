#include "DnsSupport.h"

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/dns/KDnsResolverHook.h>
#include <tavorin/comm/dns/KxBestDnsBindHelper.h>
#include <tavorin/comm/dns/SuperIpMgrInfoCollector.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/config/Info.h>

#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpServer>
#include <QThreadPool>
#include <QtEndian>

using namespace tavorin::test;
using namespace tavorin::test::dns;
using tavorin::platform::RegistrySettings;

namespace {

constexpr char kKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common\hookdnsnew)";
constexpr char kAnsweredIp[] = "127.0.0.3";
constexpr quint16 kProbePort = 80;

QVariant hostValue(const QString &host, const char *name)
{
    RegistrySettings settings(kKey);
    settings.beginGroup(host);
    return settings.value(QLatin1String(name));
}

/// Hosts of each kind: only genuine addresses (two of them), genuine and dirty ones, one that goes straight to
/// HTTP-DNS and one that is left alone.
void writeHostsOfEachKind()
{
    setUpPrivateNetwork("127.0.0.5 genuine.test\n127.0.0.9 late.test\n"
                        "127.0.0.5 mixed.test\n127.0.0.9 mixed.test\n"
                        "127.0.0.9 direct.test\n127.0.0.9 alone.test\n");
    writeLocalList({"genuine.test=127.0.0.5", "late.test=127.0.0.9", "mixed.test=127.0.0.4",
                    "otherCommonHost=127.0.0.5", "--direct", "direct.test=1", "--direct", "alone.test=2"});
}

TAVORIN_TEST_ROLE(hostsOfEachKind)
{
    writeHostsOfEachKind();
    LoopbackService service = startHttpDnsService(R"([{"domain": "mixed.test", "ip": "127.0.0.3", "ttl": "60"},
                                                      {"domain": "direct.test", "ip": "127.0.0.3", "ttl": "60"},
                                                      {"domain": "late.test", "ip": "127.0.0.3", "ttl": "60"}])");
    TestApplication app;
    ReportCapture capture;
    superIpMgrInfoCollector()->setInfoCollectParam("qpx", "guid", "uuid", "hdid", "1", "11.1");
    QTcpServer answered;
    answered.setProxy(QNetworkProxy::NoProxy);
    EXPECT_TRUE(answered.listen(QHostAddress(kAnsweredIp), kProbePort));
    RegistrySettings(kKey).setValue("direct.test/useDefaultDnsIp", "127.0.0.9");
    krpt_AddtoDnsResolverMap("alone.test", qToBigEndian(QHostAddress("127.0.0.6").toIPv4Address()));

    bestDnsBindHelper0()->guardedInit(kKey);
    EXPECT_TRUE(
        waitFor([] { return firstIpv4Of("mixed.test") == kAnsweredIp && firstIpv4Of("direct.test") == kAnsweredIp; }));
    EXPECT_EQ(service.process->nextLine(), "query domain=alone.test,direct.test,genuine.test,late.test,mixed.test");

    EXPECT_EQ(firstIpv4Of("alone.test"), "127.0.0.6") << "A host that is left alone keeps its pin";
    EXPECT_EQ(firstIpv4Of("genuine.test"), "127.0.0.5");
    EXPECT_EQ(hostValue("genuine.test", "useDefaultDnsIp"), "127.0.0.5");
    EXPECT_FALSE(hostValue("genuine.test", "bestIp").isValid());
    EXPECT_FALSE(hostValue("mixed.test", "useDefaultDnsIp").isValid());
    EXPECT_FALSE(hostValue("direct.test", "useDefaultDnsIp").isValid());
    EXPECT_FALSE(hostValue("direct.test", "currentDirtyIp").isValid()) << "The system is not asked";
    EXPECT_EQ(hostValue("mixed.test", "currentDirtyIp"), "127.0.0.9");
    EXPECT_EQ(hostValue("mixed.test", "ttl"), "60");

    EXPECT_TRUE(waitFor([&] { return capture.reports().size() >= 6; }));
    // The query goes out for the first host that needs it, before the system has answered for the others.
    EXPECT_THAT(capture.reports(),
                testing::UnorderedElementsAre(QString("p4=direct.test&p5=httpDnsStart&pnum=6"),
                                              QString("p4=mixed.test&p5=dirtyIp&p6=127.0.0.9&pnum=7"),
                                              QString("p4=mixed.test&p5=genuineIpAndDirtyIp&pnum=6"),
                                              QString("p4=direct.test&p5=httpDnsSuccess&pnum=6"),
                                              QString("p4=direct.test&p5=bestIpHooked&p6=127.0.0.3&pnum=7"),
                                              QString("p4=mixed.test&p5=bestIpHooked&p6=127.0.0.3&pnum=7")));

    // A host that needs HTTP-DNS once the answer is in gets its part of that answer, without a second query.
    EXPECT_EQ(firstIpv4Of("late.test"), "127.0.0.9");
    bestDnsBindHelper0()->requestHttpDns("late.test", /*force=*/false);
    EXPECT_TRUE(waitFor([] { return firstIpv4Of("late.test") == kAnsweredIp; }));
    EXPECT_EQ(hostValue("late.test", "ttl"), "60");
    const ProcessResult stopped = service.process->finish();
    EXPECT_FALSE(stopped.output.contains("query")) << stopped.output.toStdString();
    return 0;
}

TAVORIN_TEST_ROLE(switchedOff)
{
    writeHostsOfEachKind();
    RegistrySettings settings(kKey);
    settings.setValue("enable", "0");
    settings.setValue("direct.test/useDefaultDnsIp", "127.0.0.9");
    TestApplication app;
    krpt_AddtoDnsResolverMap("mixed.test", qToBigEndian(QHostAddress("127.0.0.6").toIPv4Address()));
    app.setupDnsHook();
    // Resolving would have removed both at once.
    EXPECT_EQ(firstIpv4Of("mixed.test"), "127.0.0.6");
    EXPECT_EQ(settings.value("direct.test/useDefaultDnsIp"), "127.0.0.9");
    return 0;
}

TAVORIN_TEST_ROLE(listOfThePlugin)
{
    setUpPrivateNetwork("127.0.0.9 shipped.test\n127.0.0.9 installed.test\n");
    // Hosts that go straight to HTTP-DNS, which is not configured: nothing is sent, but their pins go at once.
    writeLocalList({"--direct", "shipped.test=1"});
    writeLocalList({"--direct", "installed.test=1"}, scratchPath("kdns/1.0.0.1/cfg/gipl.dat"));
    TestApplication app;
    const auto pin = [](const char *host) {
        krpt_AddtoDnsResolverMap_simplechar(host, qToBigEndian(QHostAddress("127.0.0.6").toIPv4Address()));
    };
    const auto isPinned = [](const char *host) { return firstIpv4Of(host) == "127.0.0.6"; };

    struct Case
    {
        QString version;
        const char *readList;
        const char *otherList;
    };
    const Case cases[] = {{zrt::info::version(), "installed.test", "shipped.test"},
                          {"0.1", "shipped.test", "installed.test"}};
    for (const Case &row : cases) {
        SCOPED_TRACE(row.version.toStdString());
        RegistrySettings settings(kKey);
        settings.setValue("kdns/version", row.version);
        settings.setValue("kdns/lookpath", scratchPath("kdns/1.0.0.1"));
        pin(row.readList);
        pin(row.otherList);
        KxBestDnsBindHelper(0).guardedInit(kKey);
        EXPECT_FALSE(isPinned(row.readList));
        EXPECT_TRUE(isPinned(row.otherList));
        krpt_DeleteFromDnsResolverMap_simplechar(row.otherList);
    }
    return 0;
}

TAVORIN_TEST_ROLE(refusedQuery)
{
    setUpPrivateNetwork("127.0.0.9 refused.test\n");
    writeLocalList({"refused.test=127.0.0.4"});
    LoopbackService service = startHttpDnsService("[]", "wrong");
    TestApplication app;
    ReportCapture capture;
    superIpMgrInfoCollector()->setInfoCollectParam("qpx", "guid", "uuid", "hdid", "1", "11.1");

    bestDnsBindHelper0()->guardedInit(kKey);
    // The query is posted as its start is reported. The client's network manager belongs to the application, and
    // the reply is deleted once it has been handled.
    EXPECT_TRUE(
        waitFor([&] { return capture.reports().size() == 2 && app.findChildren<QNetworkReply *>().isEmpty(); }));
    // A probe of the local list would have reported its address by now.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(service.process->nextLine(), "query domain=refused.test");
    EXPECT_EQ(capture.reports(),
              (QStringList{"p4=refused.test&p5=dirtyIp&p6=127.0.0.9&pnum=7", "p4=refused.test&p5=httpDnsStart&pnum=6"}))
        << "A refusal is not reported, and the local list is not probed";
    return 0;
}

} // namespace

TEST(KxBestDnsBindHelper, TrustsGenuineAnswersAndQueriesForDirtyOnes)
{
    if (!privateNetworksWork())
        GTEST_SKIP() << "This machine does not let users make network namespaces";
    EXPECT_EQ(runInPrivateNetwork("hostsOfEachKind"), 0);
}

TEST(KxBestDnsBindHelper, StaysIdleWhenSwitchedOff)
{
    if (!privateNetworksWork())
        GTEST_SKIP() << "This machine does not let users make network namespaces";
    EXPECT_EQ(runInPrivateNetwork("switchedOff"), 0);
}

TEST(KxBestDnsBindHelper, ReadsTheListOfTheInstalledPluginOfThisVersion)
{
    if (!privateNetworksWork())
        GTEST_SKIP() << "This machine does not let users make network namespaces";
    EXPECT_EQ(runInPrivateNetwork("listOfThePlugin"), 0);
}

TEST(KxBestDnsBindHelper, SaysNothingMoreWhenTheServiceRefuses)
{
    if (!privateNetworksWork())
        GTEST_SKIP() << "This machine does not let users make network namespaces";
    EXPECT_EQ(runInPrivateNetwork("refusedQuery"), 0);
}
