// The whole road: a dirty system answer, the signed query to a loopback service, the probes, and the pinned address
// reached through getaddrinfo(), Qt and libcurl; then the cache of a second process and the local list of a third
// whose service is down. It runs in a network namespace of its own, since the probes knock on port 80.

#include "DnsSupport.h"

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/platform/registry/RegistrySettings.h>

#include <QDateTime>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>

#include <curl/curl.h>

using namespace tavorin::test;
using namespace tavorin::test::dns;
using tavorin::platform::RegistrySettings;

namespace {

constexpr char kHookKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common\hookdnsnew)";
constexpr char kHost[] = "files.tavorin.test";
constexpr char kDirtyIp[] = "127.0.0.9";
constexpr char kUnreachableIp[] = "127.0.0.2";
constexpr char kServiceIp[] = "127.0.0.3";
constexpr char kLocalIp[] = "127.0.0.5";
constexpr quint16 kProbePort = 80;
/// A listener where a probe or a client may connect.
std::unique_ptr<QTcpServer> listenAt(const char *address)
{
    auto server = std::make_unique<QTcpServer>();
    server->setProxy(QNetworkProxy::NoProxy);
    EXPECT_TRUE(server->listen(QHostAddress(QLatin1String(address)), kProbePort)) << server->errorString();
    return server;
}

QVariant hostValue(const char *name)
{
    RegistrySettings settings(kHookKey);
    settings.beginGroup(QLatin1String(kHost));
    return settings.value(QLatin1String(name));
}

/// What libcurl connects to for the host.
QString curlAddress()
{
    CURL *curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, "http://files.tavorin.test:80/");
    curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    QString address;
    if (curl_easy_perform(curl) == CURLE_OK) {
        char *ip = nullptr;
        curl_easy_getinfo(curl, CURLINFO_PRIMARY_IP, &ip);
        address = QString::fromLatin1(ip);
    }
    curl_easy_cleanup(curl);
    return address;
}

/// Sets up the HTTP-DNS client and waits until the host is pinned to `address`, and until the check that pinned it
/// has ended: only then has it renewed the answer that Qt keeps for the host, which Qt's sockets take.
void setUpAndWaitForPin(TestApplication &app, const QString &address)
{
    app.setupDnsHook();
    EXPECT_TRUE(waitFor([&] { return firstIpv4Of(kHost) == address; })) << firstIpv4Of(kHost).toStdString();
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(std::chrono::milliseconds(kPatience).count()));
}

TAVORIN_TEST_ROLE(laterProcess)
{
    TestApplication app;
    setUpAndWaitForPin(app, arguments.at(0));
    return 0;
}

TAVORIN_TEST_ROLE(scenario)
{
    setUpPrivateNetwork(QByteArray(kDirtyIp) + ' ' + kHost + '\n');
    writeLocalList({QStringLiteral("%1=%2").arg(kHost, kLocalIp)});
    LoopbackService loopback = startHttpDnsService(QStringLiteral(R"([{"domain": "%1", "ip": "%2;;%3", "ttl": "600"}])")
                                                       .arg(kHost, kUnreachableIp, kServiceIp)
                                                       .toUtf8());
    std::unique_ptr<ChildProcess> &service = loopback.process;
    TestApplication app;
    const auto pinned = listenAt(kServiceIp);
    {
        SCOPED_TRACE("The first process queries the service");
        setUpAndWaitForPin(app, kServiceIp);
        // The signature and the MD5 were accepted, and the query named every host of the list. It is the only
        // one: the service's output, read when it stops, holds no other.
        EXPECT_EQ(service->nextLine(), QByteArray("query domain=") + kHost);
        EXPECT_EQ(hostValue("bestIp"), kServiceIp);
        EXPECT_EQ(hostValue("ttl"), "600");
        EXPECT_EQ(hostValue("currentDirtyIp"), kDirtyIp);
        EXPECT_EQ(hostValue(kDirtyIp).toInt(), 1) << "Each sighting is counted once";

        QTcpSocket socket;
        socket.setProxy(QNetworkProxy::NoProxy);
        socket.connectToHost(kHost, kProbePort);
        EXPECT_TRUE(socket.waitForConnected()) << socket.errorString();
        EXPECT_EQ(socket.peerAddress(), QHostAddress(kServiceIp));
        EXPECT_EQ(curlAddress(), kServiceIp);
    }
    {
        SCOPED_TRACE("A second process re-probes the cached address and sends no query");
        EXPECT_EQ(runRole("laterProcess", {kServiceIp}).exitCode, 0);
        EXPECT_EQ(hostValue(kDirtyIp).toInt(), 2);
    }
    {
        SCOPED_TRACE("With the service down, a third process probes the local list");
        const ProcessResult stopped = service->finish();
        EXPECT_FALSE(stopped.output.contains("query")) << stopped.output.toStdString();
        service.reset();
        // A time of the future makes the cache count as expired.
        RegistrySettings settings(kHookKey);
        settings.beginGroup(QLatin1String(kHost));
        settings.setValue("ttlLastUpdate", QDateTime::currentMSecsSinceEpoch() * 2);
        const auto local = listenAt(kLocalIp);
        EXPECT_EQ(runRole("laterProcess", {kLocalIp}).exitCode, 0);
        EXPECT_EQ(hostValue("bestIp"), kLocalIp);
        EXPECT_EQ(hostValue("ttl"), "86400");
    }
    return 0;
}

} // namespace

TEST(HttpDnsScenario, PinsTheServicesAnswerForEveryResolverAndCachesIt)
{
    if (!privateNetworksWork())
        GTEST_SKIP() << "This machine does not let users make network namespaces";
    EXPECT_EQ(runInPrivateNetwork("scenario"), 0);
}
