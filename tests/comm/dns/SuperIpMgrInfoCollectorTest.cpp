#include "DnsSupport.h"

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/dns/DnsHookEvents.h>
#include <tavorin/comm/dns/SuperIpMgrInfoCollector.h>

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
