/*
 * Drives the web widgets and dialogs against a local HTTP server and checks which child widget
 * they show, what URL they end on and which cookie the server received. Page loads run in the
 * event loop, so the tests wait with waitFor() on a condition. Where nothing should change, they
 * load an unrelated page through TestPage first, which gives a wrong late reaction time to appear.
 * Deployment values, environment variables and plugin files are set up before the application
 * object is constructed. The last tests cover the loading animation, the embedded ad view and the
 * startup URL.
 */
#include "Panels.h"

#include <support/BuildPaths.h>
#include <support/Configuration.h>
#include <support/Sandbox.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/TestFiles.h>
#include <support/Wait.h>
#include <support/plugins/LoopbackServer.h>
#include <support/web/TestPage.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/webview/widgets/KAdViewContainer.h>
#include <tavorin/webview/widgets/KxCommonLoadingWidget.h>
#include <tavorin/webview/widgets/KxUtilWebWidget.h>

#include <QApplication>
#include <QMovie>
#include <QPointer>
#include <QResizeEvent>

#include <memory>

namespace tavorin::test {
namespace {

/// A port on which nothing listens any more.
QString refusedUrl()
{
    LoopbackServer server;
    // Stopping the server gives up the port that it held, so a request is refused rather than
    // answered with a 404. The URL is built afterwards and still names that port.
    server.stop();
    return server.url("/gone.html");
}

// Shared by the suites that run on both engines; a suite that concerns QtWebKit alone uses a plain
// TEST instead.
const auto kEngines = testing::Values(KxWebViewImplementationType::QtWebKit, KxWebViewImplementationType::Cef);

// GoogleTest appends this to the test's name, so it must be unique within the suite and made of
// letters, digits and underscores only.
std::string engineName(const testing::TestParamInfo<KxWebViewImplementationType> &info)
{
    return info.param == KxWebViewImplementationType::Cef ? "Chromium" : "QtWebKit";
}

/// The widget's loads on each engine.
class WebWidget : public testing::TestWithParam<KxWebViewImplementationType>
{
protected:
    // Declared before the server, so it is constructed first and destroyed last.
    TestApplication m_application;
    LoopbackServer m_server;
};

INSTANTIATE_TEST_SUITE_P(Engines, WebWidget, kEngines, engineName);

// Holds back the reply to keep the load pending, checks that the waiting widget stays, then lets
// the reply through and checks that the view replaces it. Later reloads have to go through the
// same two states.
TEST_P(WebWidget, ShowsTheWaitingWidgetUntilThePageHasLoaded)
{
    const QString url = m_server.put("/slow.html", "<title>slow</title>");
    m_server.stall("/slow.html");
    Panel panel(GetParam());
    panel.init(url);
    EXPECT_TRUE(panel.showsWaiting());

    // By then the first page, "about:blank", has come and gone.
    ASSERT_TRUE(waitFor([&] { return m_server.count("/slow.html") == 1; }));
    // A whole load in another view keeps the event loop turning. If the end of the first, blank
    // page were taken for that of the main URL, the view would be showing by now.
    ASSERT_TRUE(TestPage().load(m_server.put("/other.html", "other")));
    EXPECT_TRUE(panel.showsWaiting());

    m_server.heal();
    ASSERT_TRUE(waitFor([&] { return panel.showsView(); }));
    EXPECT_EQ(panel.shownUrl(), QUrl(url));

    // Also when the main URL is the first page itself.
    for (const QString &again : {url, QStringLiteral("about:blank")}) {
        panel.reload(again);
        EXPECT_TRUE(panel.showsWaiting()) << again;
        ASSERT_TRUE(waitFor([&] { return panel.showsView(); })) << again;
    }
}

TEST_P(WebWidget, EndsOnTheLocalPageThatFitsTheFailure)
{
    const std::pair<QString, QString> cases[] = {
        {m_server.url("/missing.html"), "file:error-404.html"},
        // The engines report a main URL without a path with "/".
        {m_server.url(), "file:error-404.html"},
        {refusedUrl(), "file:error-net.html"},
        {m_server.put("/image.html", "<img src='missing.png'>"), "http:image.html"},
    };
    for (const auto &[url, shown] : cases) {
        // A new panel for each case, so that no state of the previous failure carries over.
        Panel panel(GetParam());
        panel.init(url);
        ASSERT_TRUE(waitFor([&] { return panel.showsView(); })) << url;
        EXPECT_EQ(panel.shownUrl().scheme() + ':' + panel.shownUrl().fileName(), shown) << url;
    }
}

// Both the main URL and the error page fail here. A widget that answered each failure by loading
// the error page would never stop, so the test counts how often a load of that page finishes.
TEST_P(WebWidget, ShowsAnErrorPageThatFailsOnlyOnce)
{
    Panel panel(GetParam());
    panel.errorPage = QUrl::fromLocalFile(scratchPath("missing.html"));
    int attempts = 0;
    panel.init(refusedUrl());
    QObject::connect(panel.webViewContainer(), &KxWebViewContainer::loadFinished, &panel,
                     [&] { attempts += panel.webViewContainer()->getMainFrameNavigateUrl() == panel.errorPage; });

    ASSERT_TRUE(waitFor([&] { return panel.showsView(); }));
    // Another view's load gives a loop the turns that it would need.
    ASSERT_TRUE(TestPage().load(m_server.put("/a.html", "a")));
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(panel.showsView());
}

// The second load starts while the first is still held back. The end of the cancelled load must be
// taken neither for a failure, which would bring up an error page, nor for the end of the new one.
TEST_P(WebWidget, WaitsForTheLoadThatCancelledAnother)
{
    const QString slow = m_server.put("/slow.html", "slow");
    const QString fast = m_server.put("/fast.html", "fast");
    // Before the reply has begun, and once the document has.
    for (const int offset : {LoopbackServer::kAtOnce, 2}) {
        m_server.stall("/slow.html", offset);
        Panel panel(GetParam());
        panel.init(slow);
        ASSERT_TRUE(waitFor([&] { return m_server.count("/slow.html") > 0; }));
        ASSERT_TRUE(TestPage().load(m_server.put("/other.html", "other")));
        panel.reload(fast);
        ASSERT_TRUE(waitFor([&] { return panel.showsView(); })) << offset;
        // Gives a late signal from the cancelled load time to arrive before the result is checked
        // again.
        ASSERT_TRUE(TestPage().load(m_server.url("/other.html")));
        EXPECT_EQ(panel.shownUrl(), QUrl(fast)) << offset;
        EXPECT_TRUE(panel.showsView()) << offset;
        m_server.heal();
    }
}

TEST(ViewlessWidget, WaitsWhereTheEngineIsMissing)
{
    // Has to come before the application and the panel, so that the engine is already gone when
    // the panel asks for it.
    removeCefPlugins();
    const TestApplication application;
    LoopbackServer m_server;
    Panel panel(KxWebViewImplementationType::Cef);
    panel.init(m_server.put("/a.html", "a"));
    // The container exists even so; only its view is null. The reload that follows has to cope
    // with that.
    ASSERT_EQ(panel.webViewContainer()->getWebView(), nullptr);
    panel.reload(m_server.url("/a.html"));
    ASSERT_TRUE(TestPage().load(m_server.url("/a.html")));
    EXPECT_TRUE(panel.showsWaiting());
}

/// A cloud service in which the account "secret" is logged in until logout().
class LoggedInCloud : public KCloudSvrProxy
{
public:
    bool isLogined() override { return m_isLoggedIn; }
    void getUserLoginInfo(KDravoIpcLoginCache *info) override
    {
        // Logged out, the key is empty rather than left as the caller had it.
        info->qpxKey = m_isLoggedIn ? QStringLiteral("secret") : QString();
    }
    void logout() override
    {
        // The state changes before the signal, so a directly connected slot that calls isLogined()
        // or getUserLoginInfo() gets the new answer. logIn() keeps the same order.
        m_isLoggedIn = false;
        Q_EMIT userInfoChange(0);
    }
    void logIn()
    {
        m_isLoggedIn = true;
        Q_EMIT userInfoChange(0);
    }

private:
    bool m_isLoggedIn = true;
};

class CloudApplication : public TestApplication
{
public:
    KCloudSvrProxy *cloudService() override { return &cloud; }

    // Public, so that a test can log the account in and out while a dialog is open.
    LoggedInCloud cloud;
};

// Loads the URL in a dialog of its own and returns the cookie header of the request that the
// server saw, empty if there was none. The caller must have put "/other.html" on the server
// beforehand.
QString sessionCookieAfterLoading(KxWebViewImplementationType type, const LoopbackServer &server, const QString &url)
{
    const QString path = QUrl(url).path();
    // Both addresses have the same path: the request to wait for is the one after those already served.
    const int served = server.count(path);
    auto *dialog = new TypedDialog(type, nullptr, false);
    // Becomes null if the dialog is deleted in the meantime, which turns the delete below into a
    // no-op instead of a second deletion.
    const QPointer<KxCommonWebDialog> alive(dialog);
    dialog->init(url);
    EXPECT_TRUE(waitFor([&] { return server.count(path) > served; }));
    EXPECT_TRUE(TestPage().load(server.url("/other.html")));
    const QString cookie = server.requests(path).last().headers["cookie"];
    delete alive;
    return cookie;
}

// Chromium takes no domain cookie for a host without a registry, as "localhost" is, the loopback server's only other
// name: so this is for QtWebKit.
TEST(SessionCookie, GoesOnlyToTheMakersDomainWhileLoggedIn)
{
    constexpr auto kQtWebKit = KxWebViewImplementationType::QtWebKit;
    setDeploymentValue("Maker/Domain", "localhost");
    CloudApplication application;
    LoopbackServer server;
    server.put("/other.html", "other");
    const QString url = server.put("/a.html", "a");
    // The same server and page under its other host name, the one set as the maker's domain. Only
    // the host differs between the two loads compared below.
    const QString makers = QString(url).replace("127.0.0.1", "localhost");

    EXPECT_EQ(sessionCookieAfterLoading(kQtWebKit, server, makers), "qpx_sid=secret");
    EXPECT_EQ(sessionCookieAfterLoading(kQtWebKit, server, url), "");

    auto *dialog = new TypedDialog(kQtWebKit, nullptr, false);
    dialog->init(makers);
    // The server counts by path, whatever the host: the two loads above made two requests, so this
    // dialog's is the third.
    ASSERT_TRUE(waitFor([&] { return server.count("/a.html") == 3; })) << server.count("/a.html");
    application.cloud.logout();
    // The query makes this a different URL, yet the server still counts it under "/a.html", as the
    // fourth request.
    dialog->reload(makers + "?again");
    ASSERT_TRUE(waitFor([&] { return server.count("/a.html") == 4; })) << server.count("/a.html");
    // The dialog has already sent the cookie once, so this also shows that logging out removes it
    // from a dialog that stays open.
    EXPECT_EQ(server.requests("/a.html").last().headers["cookie"], "");
    delete dialog;
}

/// A dialog with a waiting and a login widget.
class AccountDialog : public TypedDialog
{
public:
    AccountDialog()
        : TypedDialog(KxWebViewImplementationType::QtWebKit, nullptr, false)
    {
    }

    [[nodiscard]] QWidget *shown() const { return stackedLayout()->currentWidget(); }
    [[nodiscard]] QWidget *view() const { return webViewContainer()->getWebView(); }

    // Both stay null until the dialog calls the matching create function below. The labels are
    // children of the dialog, which deletes them.
    QLabel *waiting = nullptr;
    QLabel *login = nullptr;

protected:
    QWidget *createWaitingWidget() override { return waiting = new QLabel("waiting", this); }
    QWidget *createLoginWidget() override { return login = new QLabel("login", this); }
};

// Follows one dialog through logged in, logged out and logged in again. The checks right after
// logout() and logIn() do not wait, so the dialog has to switch widgets while the signal is being
// emitted.
TEST(SessionCookie, ShowsTheLoginWidgetWhileLoggedOutAndReloadsOnLogin)
{
    setDeploymentValue("Maker/Domain", "localhost");
    CloudApplication application;
    LoopbackServer server;
    const QString url = server.put("/a.html", "a").replace("127.0.0.1", "localhost");
    AccountDialog dialog;
    dialog.init(url);
    EXPECT_EQ(dialog.shown(), dialog.waiting);
    ASSERT_TRUE(waitFor([&] { return dialog.shown() == dialog.view(); }));

    application.cloud.logout();
    EXPECT_EQ(dialog.shown(), dialog.login);
    dialog.reload(url);
    ASSERT_TRUE(waitFor([&] { return dialog.shown() == dialog.login; }));
    EXPECT_EQ(server.requests("/a.html").last().headers["cookie"], "");

    // Taken just before the login, so that the check below proves that it causes exactly one new
    // request.
    const int before = server.count("/a.html");
    application.cloud.logIn();
    EXPECT_EQ(dialog.shown(), dialog.waiting);
    ASSERT_TRUE(waitFor([&] { return dialog.shown() == dialog.view(); }));
    EXPECT_EQ(server.count("/a.html"), before + 1);
    EXPECT_EQ(server.requests("/a.html").last().headers["cookie"], "qpx_sid=secret");
}

/// No cookie at all, on each engine.
class NoSessionCookie : public testing::TestWithParam<KxWebViewImplementationType>
{
};

INSTANTIATE_TEST_SUITE_P(Engines, NoSessionCookie, kEngines, engineName);

// The account is logged in and the host is "localhost", as in the QtWebKit test above, but no
// maker's domain is set. Since no cookie is expected, this can run on Chromium too.
TEST_P(NoSessionCookie, WithoutADomain)
{
    CloudApplication application;
    LoopbackServer server;
    server.put("/other.html", "other");
    const QString url = server.put("/a.html", "a");
    EXPECT_EQ(sessionCookieAfterLoading(GetParam(), server, QString(url).replace("127.0.0.1", "localhost")), "");
}

using ScaledDialog = testing::TestWithParam<KxWebViewImplementationType>;

INSTANTIATE_TEST_SUITE_P(Engines, ScaledDialog, kEngines, engineName);

TEST_P(ScaledDialog, ScalesItsSizeAndWhatItsPageAsksFor)
{
    // Qt reads this when the application starts, so it must be set before that. 120 DPI against
    // the usual 96 is a scale of 1.25: the sizes below come from 300 x 200 for the dialog and 200
    // x 100 for what the page asks for.
    qputenv("QT_FONT_DPI", "120");
    const TestApplication application;
    TypedDialog dialog(GetParam(), nullptr, false);
    EXPECT_EQ(dialog.size(), QSize(375, 250));
    dialog.init("about:blank");
    Q_EMIT dialog.jsObject()->setDragArea(QRect(0, 0, 100, 40));
    // Below a scale of 1.5 Chromium gives its drag areas in device pixels already.
    const bool isChromium = GetParam() == KxWebViewImplementationType::Cef;
    // QtWebKit's area is scaled, 100 x 40 times 1.25 being 125 x 50, while Chromium's must be left
    // alone or it would be scaled twice. The window size further down is scaled for both.
    EXPECT_EQ(dialog.titleBarRect(), isChromium ? QRect(0, 0, 100, 40) : QRect(0, 0, 125, 50));
    Q_EMIT dialog.jsObject()->windowSizeChange(QSize(200, 100));
    EXPECT_EQ(dialog.size(), QSize(250, 125));
}

TEST(LoadingWidget, KeepsItsAnimationInTheMiddle)
{
    const TestApplication application;
    // A name that says nothing of the format: the content does.
    const QString file = scratchPath("spinner.bin");
    ASSERT_TRUE(QImage(21, 15, QImage::Format_ARGB32).save(file, "PNG"));
    KxCommonLoadingWidget widget(nullptr, file);
    auto *label = widget.findChild<QLabel *>();
    ASSERT_TRUE(label && label->movie());
    EXPECT_TRUE(label->movie()->isValid());
    // The label keeps the picture's 21 x 15 and a half pixel rounds up: (100 - 21) / 2 = 39.5
    // gives 40, and 101 gives 40 exactly. In a widget that is too small it overhangs evenly: (10 -
    // 21) / 2 = -5.5 gives -5.
    for (const auto &[size, at] : {std::pair{QSize(100, 50), QPoint(40, 18)}, std::pair{QSize(101, 51), QPoint(40, 18)},
                                   std::pair{QSize(10, 10), QPoint(-5, -2)}}) {
        widget.resize(size);
        // A hidden widget gets its resize event only when shown.
        QResizeEvent resized(size, {});
        QApplication::sendEvent(&widget, &resized);
        EXPECT_EQ(label->geometry(), QRect(at, QSize(21, 15))) << size.width();
    }
}

// loadController() reports success even without the plugin, so only embedAdView() tells that there
// is no view. The other calls must then return empty values or do nothing.
TEST(AdView, IsNoneWithoutThePlugin)
{
    const TestApplication application;
    QWidget dialog;
    KAdViewContainer container(&dialog);
    EXPECT_TRUE(container.loadController());
    EXPECT_FALSE(container.embedAdView(dialog.winId(), true));
    EXPECT_FALSE(container.isAttached());
    EXPECT_EQ(container.sizeHint(), QSize());
    EXPECT_EQ(container.hostWindow(), WId());
    container.showAdView();
    container.release();
}

TEST(AdView, EmbedsThePluginsViewAndShowsItWhenAsked)
{
    const QString folder = installationPath("addons/filedialogonlinepublisher");
    // The folder must exist before the link is made, since QFile::link() does not create it.
    QDir().mkpath(folder);
    QFile::link(buildPath("tests/webview/widgets/ad_publisher.so"), folder + "/filedialogonlinepublisher.so");
    const TestApplication application;
    QWidget dialog;
    KAdViewContainer container(&dialog);
    // Before there is a view, this must not be remembered: the view embedded next is still hidden
    // until it is asked for again.
    container.showAdView();

    ASSERT_TRUE(container.embedAdView(dialog.winId(), false));
    auto *view = dialog.findChild<QWidget *>("ad");
    ASSERT_TRUE(view);
    EXPECT_TRUE(container.isAttached());
    EXPECT_EQ(container.hostWindow(), dialog.winId());
    EXPECT_EQ(container.sizeHint(), QSize(200, 60));
    container.setGeometry(10, 20, 210, 80);
    // The view becomes 200 x 60, that is 210 - 10 by 80 - 20, and not 210 x 80.
    EXPECT_EQ(view->geometry(), QRect(10, 20, 200, 60));
    // The dialog itself is never shown, so isVisible() would be false throughout. isVisibleTo()
    // tells whether the view would appear along with the dialog.
    EXPECT_FALSE(view->isVisibleTo(&dialog));
    container.showAdView();
    EXPECT_TRUE(view->isVisibleTo(&dialog));

    // Once detached, the container no longer reaches the view: hideAdView() leaves it as it was.
    container.detachAdView();
    container.hideAdView();
    EXPECT_TRUE(view->isVisibleTo(&dialog));
    EXPECT_FALSE(container.isAttached());
}

TEST(AdView, LeavesTheWindowOnReleaseSinceTheControllerOwnsIt)
{
    const QString folder = installationPath("addons/filedialogonlinepublisher");
    QDir().mkpath(folder);
    QFile::link(buildPath("tests/webview/widgets/ad_publisher.so"), folder + "/filedialogonlinepublisher.so");
    const TestApplication application;
    auto dialog = std::make_unique<QWidget>();
    // The dialog owns its container->
    auto *container = new KAdViewContainer(dialog.get());
    ASSERT_TRUE(container->embedAdView(dialog->winId(), true));
    // Turns null if the view is deleted, which is how the test notices whether the view outlives
    // the dialog.
    const QPointer<QWidget> view = dialog->findChild<QWidget *>("ad");
    ASSERT_TRUE(view);
    container->showAdView();

    container->release();
    EXPECT_FALSE(container->isAttached());
    EXPECT_EQ(container->sizeHint(), QSize());
    // Deleting a widget deletes its children, the container included. The view survives only
    // because release() has already taken it out of the dialog.
    dialog.reset();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_TRUE(view->isHidden());
}

TEST(UtilWebWidget, KeepsItsStartupUrl)
{
    const TestApplication application;
    KxUtilWebWidget widget;
    EXPECT_EQ(widget.startupUrl(), "");
    widget.setStartupUrl("https://example.org/");
    EXPECT_EQ(widget.startupUrl(), "https://example.org/");
}

} // namespace
} // namespace tavorin::test
