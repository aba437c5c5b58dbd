// The cloud client's rule for which addresses carry the login's session, and which it opens at all.

#include <Accounts.h>

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

namespace {

TEST(CloudDomain, OnlyHttpsHostsOfAWellFormedDomainGetTheSession)
{
    struct Case
    {
        const char *domain;
        const char *url;
        bool admitted;
    };
    for (const auto &[domain, url, admitted] : std::initializer_list<Case>{
             {"cloud.test", "https://cloud.test/", true},
             {"Cloud.Test", "https://a.b.cloud.test./x", true},
             {"bücher.test", "https://xn--bcher-kva.test/", true},
             {"cloud.test", "https://xcloud.test/", false},
             {"cloud.test", "https:///cloud.test", false},
             // Settings that name no host admit nothing, not an address without a host.
             {"https://cloud.test", "https:///x", false},
             {"https://cloud.test", "https://cloud.test/", false},
             {"", "https:///x", false},
             {".", "https://cloud.test/", false},
         }) {
        const QUrl address(QString::fromUtf8(url), QUrl::StrictMode);
        const QUrl opened = withSession(address, QString::fromUtf8(domain), "key");
        EXPECT_EQ(isWithinDomain(address, QString::fromUtf8(domain)), admitted) << domain << ' ' << url;
        EXPECT_EQ(QUrlQuery(opened).queryItemValue("qpxsid"), QString::fromUtf8(admitted ? "key" : ""))
            << domain << ' ' << url;
    }
}

TEST(CloudDomain, OpensOnlyWebAddresses)
{
    for (const auto &[url, isWeb] : std::initializer_list<std::pair<const char *, bool>>{
             {"https://cloud.test/vip", true},
             {"http://example.test:8080/", true},
             {"file:///home/user/start.desktop", false},
             {"--help", false},
             {"javascript:alert(1)", false},
             {"https:///nohost", false},
         })
        EXPECT_EQ(isWebAddress(QUrl(QString::fromUtf8(url), QUrl::StrictMode)), isWeb) << url;
}

} // namespace
