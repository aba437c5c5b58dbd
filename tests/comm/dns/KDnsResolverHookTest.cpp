#include "DnsSupport.h"

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/dns/KDnsResolverHook.h>
#include <tavorin/comm/dns/ResolverPins_p.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <netdb.h>

#include <cstdlib>
#include <iostream>

using namespace tavorin::test;
using namespace tavorin::test::dns;

namespace {

quint32 ipv4(const char *text)
{
    in_addr address{};
    ::inet_pton(AF_INET, text, &address);
    return address.s_addr;
}

/// The addresses of all entries, as "family address" with the family 4 or 6.
QStringList addressesOf(const addrinfo *results)
{
    QStringList texts;
    for (const addrinfo *entry = results; entry; entry = entry->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void *address = entry->ai_family == AF_INET
            ? static_cast<const void *>(&reinterpret_cast<sockaddr_in *>(entry->ai_addr)->sin_addr)
            : &reinterpret_cast<sockaddr_in6 *>(entry->ai_addr)->sin6_addr;
        ::inet_ntop(entry->ai_family, address, text, sizeof text);
        texts += QStringLiteral("%1 %2").arg(entry->ai_family == AF_INET ? 4 : 6).arg(QLatin1String(text));
    }
    return texts;
}

/// All entries of an unrestricted lookup, in which the C library repeats each address for each socket type.
QStringList allAddressesOf(const char *host)
{
    addrinfo *results = nullptr;
    if (::getaddrinfo(host, "80", nullptr, &results) != 0)
        return {};
    const QStringList texts = addressesOf(results);
    ::freeaddrinfo(results);
    return texts;
}

bool g_printAtExit = false;

const bool kAtExitRegistered = [] {
    // Registered before the library's own exit handlers, so that it runs after them.
    std::atexit([] {
        if (g_printAtExit)
            std::cout << firstIpv4Of("localhost").toStdString() << std::endl;
    });
    return true;
}();

} // namespace

TEST(ResolverPins, ReplaceTheFirstIpv4AddressInEachOfItsRepeats)
{
    sockaddr_in6 v6{AF_INET6, 0, 0, IN6ADDR_LOOPBACK_INIT, 0};
    sockaddr_in first{AF_INET, 0, {ipv4("10.0.0.1")}, {}};
    sockaddr_in repeat = first;
    sockaddr_in second{AF_INET, 0, {ipv4("10.0.0.2")}, {}};
    addrinfo last{0, AF_INET, SOCK_STREAM, 0, sizeof second, reinterpret_cast<sockaddr *>(&second), nullptr, nullptr};
    addrinfo repeated{0, AF_INET, SOCK_DGRAM, 0, sizeof repeat, reinterpret_cast<sockaddr *>(&repeat), nullptr, &last};
    addrinfo ipv4Entry{0,       AF_INET,  SOCK_STREAM, 0, sizeof first, reinterpret_cast<sockaddr *>(&first),
                       nullptr, &repeated};
    addrinfo ipv6Entry{0, AF_INET6, SOCK_STREAM, 0, sizeof v6, reinterpret_cast<sockaddr *>(&v6), nullptr, &ipv4Entry};

    tavorin::dns::pinFirstIpv4(&ipv6Entry, ipv4("192.0.2.7"));
    EXPECT_EQ(addressesOf(&ipv6Entry), (QStringList{"6 ::1", "4 192.0.2.7", "4 192.0.2.7", "4 10.0.0.2"}));
}

TEST(DnsResolverHook, AnswersPinnedHostsForDirectCallsAndQt)
{
    TestApplication app;
    const QStringList unpinned = allAddressesOf("localhost");
    const QRegularExpression ipv4Entry("^4 .*");
    ASSERT_GE(unpinned.indexOf(ipv4Entry), 0) << unpinned.join(", ").toStdString();

    krpt_AddtoDnsResolverMap("localhost", ipv4("127.0.0.7"));
    // A pin is an IPv4 address: the IPv6 ones that a system's hosts file may give "localhost" stay.
    QStringList pinned = unpinned;
    pinned.replaceInStrings(ipv4Entry, "4 127.0.0.7");
    EXPECT_EQ(allAddressesOf("localhost"), pinned);
    QStringList qtIpv4;
    for (const QHostAddress &address : QHostInfo::fromName("localhost").addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            qtIpv4 += address.toString();
    }
    EXPECT_EQ(qtIpv4, QStringList{"127.0.0.7"});
    // Names are compared as they are.
    EXPECT_EQ(allAddressesOf("LocalHost"), unpinned);

    krpt_AddtoDnsResolverMap_simplechar("localhost", ipv4("127.0.0.8"));
    EXPECT_EQ(firstIpv4Of("localhost"), "127.0.0.7") << "A pin is replaced only after it is deleted";
    krpt_DeleteFromDnsResolverMap_simplechar("localhost");
    EXPECT_EQ(allAddressesOf("localhost"), unpinned);
    krpt_AddtoDnsResolverMap("localhost", ipv4("127.0.0.8"));
    EXPECT_EQ(firstIpv4Of("localhost"), "127.0.0.8");
    krpt_AddtoDnsResolverMap("0.0.0.0.test", 0);

    // A failed lookup stays failed.
    krpt_AddtoDnsResolverMap("pinned.invalid", ipv4("127.0.0.7"));
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo *results = nullptr;
    EXPECT_EQ(::getaddrinfo("pinned.invalid", nullptr, &hints, &results), EAI_NONAME);

    krpt_RemoveDnsResolverHook();
    EXPECT_EQ(allAddressesOf("localhost"), unpinned);
    krpt_AddtoDnsResolverMap("localhost", ipv4("127.0.0.7"));
    EXPECT_EQ(allAddressesOf("localhost"), unpinned) << "A removed hook is not installed again";
}

TAVORIN_TEST_ROLE(pinUntilExit)
{
    krpt_AddtoDnsResolverMap("localhost", ipv4("127.0.0.7"));
    g_printAtExit = true;
    return 0;
}

TEST(DnsResolverHook, StillAnswersWhileTheProcessExits)
{
    EXPECT_EQ(runRole("pinUntilExit").output, "127.0.0.7\n");
}

TEST(DnsResolverHook, IsSwitchedOffByTheRegistry)
{
    tavorin::platform::RegistrySettings(R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common)")
        .setValue("disablecustomresolver", 1);
    const QStringList unpinned = allAddressesOf("localhost");
    kdnshk_EnableDetour();
    krpt_AddtoDnsResolverMap("localhost", ipv4("127.0.0.7"));
    EXPECT_EQ(allAddressesOf("localhost"), unpinned);
}

TAVORIN_TEST_ROLE(pinBesideATunnel)
{
    // Any module will do: its name is what tells of a tunnel.
    const QString folder = scratchPath("tunnel");
    const QString module = folder + "/sockswrap.so";
    QDir().mkpath(folder);
    QFile::remove(module);
    if (!QFile::copy(installationPath("zqcrypt.so"), module) || !tavorin::platform::Module::load(module))
        return EXIT_FAILURE;
    const QString unpinned = firstIpv4Of("localhost");
    krpt_AddtoDnsResolverMap("localhost", ipv4("127.0.0.7"));
    const QString answer = firstIpv4Of("localhost");
    say(answer == unpinned ? "aside" : answer);
    return EXIT_SUCCESS;
}

TEST(DnsResolverHook, StandsAsideForAVpnClientUnlessTheRegistrySaysOtherwise)
{
    EXPECT_EQ(runRole("pinBesideATunnel").output, "aside\n");
    tavorin::platform::RegistrySettings(R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common)")
        .setValue("disablevpncompat", 1);
    EXPECT_EQ(runRole("pinBesideATunnel").output, "127.0.0.7\n");
}
