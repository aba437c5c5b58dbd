#include "DnsSupport.h"

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/dns/DnsHookEvents.h>
#include <tavorin/comm/dns/SuperIpMgrInfoCollector.h>
#include <tavorin/runtime/crypto/C64Codec.h>

#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>

using namespace tavorin::test;
using namespace tavorin::test::dns;

TEST(DnsReports, WaitForTheFactsAndLeaveOutDownloadHosts)
{
    setDeploymentValue("DnsReports/PluginDownloadHost", "dl.tavorin.test");
    TestApplication app;
    ReportCapture capture;
    reportDnsHookEvent("a.test", "dirtyIp", "10.0.0.1");
    reportDnsHookEvent("dl.tavorin.test", "dirtyIp", "10.0.0.1");
    postDnsHookEvent("b.test", "httpDnsStart", "");
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(capture.reports(), QStringList{});

    superIpMgrInfoCollector()->setInfoCollectParam("qpx", "guid", "uuid", "hdid", "010.02", "11.1");
    reportDnsHookEvent("", "bestIpHooked", "10.0.0.3");
    EXPECT_EQ(capture.reports(),
              (QStringList{"p4=a.test&p5=dirtyIp&p6=10.0.0.1&pnum=7", "p4=b.test&p5=httpDnsStart&pnum=6",
                           "p4=bestIpHooked&p5=10.0.0.3&pnum=6"}));
}

TEST(DnsReports, CanBeSentAsAnAddressInformationReport)
{
    TestApplication app;
    QTcpServer server;
    server.setProxy(QNetworkProxy::NoProxy);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    setProductValue("Server/InfoCollectServer", QStringLiteral("http://127.0.0.1:%1/ignored").arg(server.serverPort()));
    SuperIpMgrInfoCollector collector;
    const QString report = "dm=/qpx/client/info&action=dns_hook&p4=\u00e9.test&pnum=5";
    collector._onSendInfo(report);

    QByteArray request;
    ASSERT_TRUE(waitFor([&] {
        if (QTcpSocket *client = server.nextPendingConnection())
            client->setParent(&server);
        for (QTcpSocket *client : server.findChildren<QTcpSocket *>())
            request += client->readAll();
        return request.contains("\r\n");
    }));
    EXPECT_EQ(request.left(request.indexOf("\r\n")),
              "GET /qpxv6internet/infos.ads?v=D1S1E2&d=" + C64Codec::encode(report.toUtf8()) + " HTTP/1.1");

    // Once the application has quit, nothing more goes out.
    TestApplication::runAndQuit();
    collector._onSendInfo(report);
    QCoreApplication::processEvents();
    EXPECT_FALSE(server.hasPendingConnections());
}
