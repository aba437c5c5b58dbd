#include "WebTest.h"

#include <tavorin/webview/KxUserAgentUtil.h>

#include <QFileInfo>
#include <QWebSettings>

#include <filesystem>

namespace tavorin::test {
namespace {

using Cookies = WebTest;

QString cookieFile()
{
    return scratchPath("profile/cookies");
}

bool openWithProfile(TestPage &page, const QString &url)
{
    return page.awaitLoad(
        [&] { page.web().createBrowser(url, Links::Follow, Headers::None, {}, scratchPath("storage"), cookieFile()); });
}

QString lastCookieHeader(const LoopbackServer &server)
{
    return server.requests("/a.html").last().headers["cookie"];
}

std::filesystem::perms modeOf(const QString &path)
{
    return std::filesystem::status(path.toStdString()).permissions();
}

TAVORIN_TEST_ROLE(fillProfile)
{
    const TestApplication application;
    TestPage page;
    EXPECT_TRUE(openWithProfile(page, arguments[0]));
    // The first set-up of a process is the one that turns persistent storage on, which moves the icons too.
    EXPECT_EQ(QFileInfo(QWebSettings::iconDatabasePath()).path(), scratchPath("storage/icondb"));
    page.evaluate("document.cookie = 'lasting=1; max-age=3600'; document.cookie = 'session=2'");
    EXPECT_EQ(page.evaluate("document.cookie"), "lasting=1; session=2");
    return 0;
}

TEST_F(Cookies, OnlyLastingOnesSurviveARestartAndOnlyTheUserCanReadThem)
{
    const QString url = m_server.put("/a.html", "a");
    const ProcessResult filled = runRole("fillProfile", {url});
    ASSERT_EQ(filled.exitCode, 0) << filled.output.toStdString();
    EXPECT_THAT(readFile(cookieFile()).toStdString(),
                testing::MatchesRegex("lasting=1; expires=[^;]* GMT; domain=127.0.0.1; path=/\n"));
    EXPECT_EQ(modeOf(cookieFile()), std::filesystem::perms{0600});
    for (const QString &folder : QStringList{"profile", "storage", "storage/icondb", "storage/LocalStorage"})
        EXPECT_EQ(modeOf(scratchPath(folder)), std::filesystem::perms{0700}) << folder;

    ASSERT_TRUE(openWithProfile(m_page, url));
    EXPECT_EQ(lastCookieHeader(m_server), "lasting=1");
    EXPECT_TRUE(waitFor([] { return QFile::exists(scratchPath("storage/icondb/WebpageIcons.db")); }));
}

TEST_F(Cookies, ExpiredOnesLeaveTheFileAndDeletingAllEmptiesIt)
{
    const QByteArray good = "good=1; expires=Fri, 01-Jan-2100 00:00:00 GMT; domain=127.0.0.1; path=/";
    writeFile(cookieFile(), "old=1; expires=Sat, 01-Jan-2000 00:00:00 GMT; domain=127.0.0.1\r\n\r\n" + good + "\r\n");
    const QString url = m_server.put("/a.html", "a");
    ASSERT_TRUE(openWithProfile(m_page, url));
    const auto names = [&] {
        QStringList found;
        m_web.retrieveCookie(url, [&](const QList<QNetworkCookie> &cookies) {
            for (const QNetworkCookie &cookie : cookies)
                found << QString::fromUtf8(cookie.name());
        });
        return found;
    };

    QNetworkCookie foreign("foreign", "1");
    foreign.setDomain(".example.org");
    foreign.setExpirationDate(QDateTime::currentDateTime().addDays(1));
    m_web.setCookie(url, foreign, {});
    m_web.setCookie(url, QNetworkCookie("session", "1"), {});
    m_web.deleteCookie(url, "good", {});
    EXPECT_EQ(names(), (QStringList{"good", "session"}));
    EXPECT_EQ(readFile(cookieFile()), good + '\n');

    m_web.deleteCookie({}, {}, {});
    EXPECT_EQ(names(), QStringList());
    EXPECT_EQ(readFile(cookieFile()), "");
    ASSERT_TRUE(m_page.reload());
    EXPECT_EQ(lastCookieHeader(m_server), "");
}

TEST(IdentificationCookie, GoesToTheMakersDomainAloneAndComesBack)
{
    setDeploymentValue("Maker/Domain", "localhost");
    setDeploymentValue("Maker/SiteRoot", "http://localhost/");
    const TestApplication application;
    LoopbackServer server;
    const QString url = server.put("/a.html", "a");
    const QString expected = "qpxua=" + KxUserAgentUtil::getBase64UserAgent();
    TestPage page;

    ASSERT_TRUE(page.awaitLoad([&] { page.web().createBrowser(viaLocalhost(url), Links::Follow, Headers::None); }));
    EXPECT_EQ(lastCookieHeader(server), expected);
    page.web().deleteCookie({}, {}, {});
    ASSERT_TRUE(page.reload());
    EXPECT_EQ(lastCookieHeader(server), expected);
    ASSERT_TRUE(page.load(url));
    EXPECT_EQ(lastCookieHeader(server), "");
}

TEST(IdentificationCookie, IsNotSetWithoutADomain)
{
    setDeploymentValue("Maker/SiteRoot", "http://127.0.0.1/");
    const TestApplication application;
    LoopbackServer server;

    ASSERT_TRUE(TestPage().load(server.put("/a.html", "a")));
    EXPECT_EQ(lastCookieHeader(server), "");
}

} // namespace
} // namespace tavorin::test
