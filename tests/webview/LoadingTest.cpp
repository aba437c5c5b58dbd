#include "WebTest.h"

#include <support/web/TlsServer.h>

#include <QSignalSpy>

namespace tavorin::test {
namespace {

using Loading = WebTest;

/// A port on which nothing listens any more.
QString refusedUrl()
{
    LoopbackServer server;
    server.stop();
    return server.url("/gone.html");
}

class PrefixHandler final : public KxWebViewSchemeHandler
{
public:
    explicit PrefixHandler(const QString &prefix)
        : m_prefix(prefix)
    {
    }

    QString mimeType(const QString &) override { return {}; }
    QByteArray content(const QString &) override { return {}; }
    QUrl translateUrl(const QString &url) override { return QUrl(m_prefix + QUrl(url).path()); }

private:
    const QString m_prefix;
};

class ContainerWithHeader : public KxWebViewContainer
{
public:
    explicit ContainerWithHeader(QWidget *parent)
        : KxWebViewContainer(parent, Type::QtWebKit)
    {
    }

protected:
    void onCustomHeader(const QUrl &url, QMap<QString, QString> &headers) override { headers["X-For"] = url.path(); }
};

TEST_F(Loading, ReportsTheCourseAndTheStatusOfTheMainDocument)
{
    QStringList events;
    QObject receiver;
    using Web = KxWebViewContainer;
    QObject::connect(&m_web, &Web::loadStarted, &receiver, [&] { events << "started"; });
    QObject::connect(&m_web, &Web::loadFinished, &receiver, [&] { events << "finished"; });
    QObject::connect(&m_web, &Web::loadFinishedWithCode, &receiver,
                     [&](const QUrl &url, int status) { events << url.path() + ' ' + QString::number(status); });
    const QSignalSpy created(&m_web, &Web::browserCreated);
    const QSignalSpy titles(&m_web, &Web::titleChanged);
    m_server.put("/a.html", "<title>Hello</title><img src='missing.png'>");

    const std::pair<QString, QString> cases[] = {
        {m_server.url("/a.html"), "/a.html 200"},
        {m_server.url("/missing.html#part"), "/missing.html 404"},
        {refusedUrl(), "/gone.html 0"},
        {m_server.url("/a.html"), "/a.html 200"},
    };
    for (const auto &[url, status] : cases) {
        events.clear();
        m_page.awaitLoad([&, &url = url] {
            const int before = created.count();
            m_web.createBrowser(url, Links::Follow, Headers::None);
            EXPECT_EQ(created.count(), before);
        });
        EXPECT_EQ(events, (QStringList{"started", status, "finished"}));
    }
    EXPECT_EQ(created.count(), 4);
    EXPECT_TRUE(titles.contains(QVariantList{"Hello"}));
}

TEST_F(Loading, ShowsTextExactlyAndWalksTheHistory)
{
    ASSERT_TRUE(m_page.show(QString::fromUtf8("<p>中文 é %2</p>"), m_server.url("/base/")));
    EXPECT_EQ(m_page.evaluate("document.body.textContent"), QString::fromUtf8("中文 é %2"));
    EXPECT_EQ(m_page.evaluate("document.baseURI"), m_server.url("/base/"));

    const QString first = m_server.put("/a.html", "a"), second = m_server.put("/b.html", "b");
    ASSERT_TRUE(m_page.load(first) && m_page.load(second));
    EXPECT_TRUE(m_web.canGoBack());
    EXPECT_FALSE(m_web.canGoForward());
    ASSERT_TRUE(m_page.awaitLoad([&] { m_web.goBack(); }));
    EXPECT_EQ(m_web.getMainFrameLoadedUrl(), QUrl(first));
    ASSERT_TRUE(m_page.awaitLoad([&] { m_web.goForward(); }));
    EXPECT_EQ(m_web.getMainFrameLoadedUrl(), QUrl(second));
}

TEST_F(Loading, HandsLinksToTheHostOnceOrFollowsThem)
{
    const QString url = m_server.put("/a.html", "<a href='b.html'>b</a>");
    const QUrl target(m_server.put("/b.html", "b"));
    const auto click = [&] { m_page.evaluate("document.links[0].click()"); };
    const QSignalSpy clicked(&m_web, &KxWebViewContainer::linkClicked);

    ASSERT_TRUE(m_page.load(url) && m_page.awaitLoad(click));
    EXPECT_EQ(m_web.getMainFrameLoadedUrl(), target);

    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(m_page.awaitLoad([&] { m_web.createBrowser(url, Links::DelegateToHost, Headers::None); }));
    click();
    ASSERT_TRUE(waitFor([&] { return !clicked.isEmpty(); }));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].value<KxWebViewClickedContext>().url, target);
    EXPECT_EQ(m_web.getMainFrameNavigateUrl(), QUrl(url));
}

TEST_F(Loading, TranslatesSchemesInTurn)
{
    PrefixHandler toInner("inner:/pages"), toServer(m_server.url());
    m_web.addCustomScheme({.scheme = "Outer", .handler = &toInner});
    m_web.addCustomScheme({.scheme = "inner", .handler = &toServer});
    const QUrl url(m_server.put("/pages/a.html", "a"));

    ASSERT_TRUE(m_page.load("OUTER:/a.html"));
    EXPECT_EQ(m_web.getMainFrameLoadedUrl(), url);
}

TEST_F(Loading, SendsTheHostsHeadersWithEveryRequestIfAsked)
{
    for (const Headers policy : {Headers::None, Headers::AskHost}) {
        const QString folder = policy == Headers::None ? "/plain/" : "/asked/";
        const QString url = m_server.put(folder + "a.html", R"(<img src='b.png'><script>
            var request = new XMLHttpRequest; request.open('GET', 'c.json', false); request.send()</script>)");
        TestPage page([](QWidget *parent) { return new ContainerWithHeader(parent); });
        ASSERT_TRUE(page.awaitLoad([&] { page.web().createBrowser(url, Links::Follow, policy); }));

        EXPECT_EQ(m_server.count(folder), 3);
        for (const LoopbackServer::Request &request : m_server.requests(folder))
            EXPECT_EQ(request.headers["x-for"], policy == Headers::None ? QString() : request.path);
    }
}

TEST_F(Loading, GoesThroughTheProxy)
{
    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, "127.0.0.1", QUrl(m_server.url()).port());
    m_page.awaitLoad([&] { m_web.createBrowser(refusedUrl(), Links::Follow, Headers::None, proxy, {}, {}); });
    EXPECT_EQ(m_server.count("/gone.html"), 1);
}

TEST_F(Loading, EndsOnTheErrorPageWhenTheMainDocumentFails)
{
    const QUrl local = QUrl::fromLocalFile(
        writeFile(scratchPath("my pages/error.html"), "<!DOCTYPE html><script src=title.js></script>"));
    writeFile(scratchPath("my pages/title.js"), "document.title = 'local'");
    m_web.setErrorPage(local.toString());
    m_page.load(refusedUrl());
    EXPECT_TRUE(m_page.waitFor("document.title == 'local'"));
    EXPECT_EQ(m_page.evaluate("document.compatMode"), "CSS1Compat");
    EXPECT_THAT(m_web.getCurrentErrorMessage().toStdString(), testing::HasSubstr("refused"));

    m_web.setErrorPage(m_server.put("/it's.html", "<title>remote</title>"));
    m_page.load(refusedUrl());
    EXPECT_TRUE(m_page.waitFor("document.title == 'remote'"));
}

TEST_F(Loading, KeepsThePageWhenOnlyAPartOfItFails)
{
    m_web.setErrorPage(QUrl::fromLocalFile(writeFile(scratchPath("error.html"), "<title>error</title>")).toString());
    const QByteArray refused = refusedUrl().toUtf8();

    ASSERT_TRUE(m_page.load(m_server.put("/a.html", "<title>a</title><img src='" + refused + "'>")));
    EXPECT_THAT(m_web.getCurrentErrorMessage().toStdString(), testing::HasSubstr("refused"));
    m_page.load(m_server.put("/b.html", "<title>b</title><iframe src='" + refused + "'></iframe>"));
    EXPECT_EQ(m_page.evaluate("document.title + frames[0].document.title"), "b");
}

TEST_F(Loading, AsksOnlyOnceForAnErrorPageThatFailsToo)
{
    const QUrl missing = QUrl::fromLocalFile(scratchPath("missing.html"));
    m_web.setErrorPage(missing.toString());
    int attempts = 0;
    bool hasFailed = false;
    QObject receiver;
    QObject::connect(&m_web, &KxWebViewContainer::loadFinishedWithCode, &receiver,
                     [&](const QUrl &url) { attempts += url == missing; });
    QObject::connect(&m_web, &KxWebViewContainer::loadFinished, &receiver,
                     [&](bool ok) { hasFailed = !ok && attempts > 0; });

    m_page.load(refusedUrl());
    ASSERT_TRUE(waitFor([&] { return hasFailed; }));
    // Another view's load gives a loop the turns that it would need.
    ASSERT_TRUE(TestPage().load(m_server.put("/a.html", "a")));
    EXPECT_EQ(attempts, 1);
}

TEST_F(Loading, AcceptsABadCertificateOnlyInTheViewThatIsToldTo)
{
    TlsServer server;
    const QString url = server.put("/a.html", "text/html", "<title>secure</title>");
    const QString script = server.put("/a.js", "text/javascript", "var forged = true");
    const QString userOfScript = QString("<script src='%1'></script>").arg(script);
    EXPECT_FALSE(m_page.load(url));

    m_web.setIgnoreSSLError(true);
    EXPECT_TRUE(m_page.load(url));
    EXPECT_EQ(m_page.evaluate("document.title"), "secure");
    m_page.show(userOfScript);
    EXPECT_EQ(m_page.evaluate("typeof forged"), "boolean");

    // All views share QtWebKit's memory cache.
    TestPage other;
    EXPECT_FALSE(other.load(url));
    other.show(userOfScript);
    EXPECT_EQ(other.evaluate("typeof forged"), "undefined");

    m_web.setIgnoreSSLError(false);
    EXPECT_FALSE(m_page.load(url));
}

} // namespace
} // namespace tavorin::test
