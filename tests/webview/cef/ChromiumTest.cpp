#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/LoopbackServer.h>
#include <support/web/TestPage.h>
#include <support/web/TlsServer.h>

#include <tavorin/comm/services/KClientSvrProxy.h>
#include <tavorin/jsbridge/KxCommonJsApi.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <filesystem>

namespace tavorin::test {
namespace {

using Links = KxWebViewLinkClickPolicy;
using Headers = KxWebViewCustomHeaderPolicy;

// The quote and the backslash would end or bend the script's string, were they not escaped.
const QString kUserAgent = QStringLiteral("TavorinTest/1.0 (policy; it's a \\ test)");

/// A port on which nothing listens any more.
QString refusedUrl()
{
    LoopbackServer server;
    server.stop();
    return server.url("/gone.html");
}

/// The renderers that this process has started. Chromium's zygotes fork them, keeping their own command line, so they
/// are the engine's processes that are not our children and have none of their own: under Chromium's sandbox a zygote
/// is not our child either, and killing it would leave the engine unable to learn how its renderers ended.
QList<pid_t> rendererPids()
{
    QMap<pid_t, pid_t> parents;
    QList<pid_t> renderers;
    const QRegularExpression parentLine("^PPid:\\s+(\\d+)$", QRegularExpression::MultilineOption);
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile status("/proc/" + entry + "/status"), commandLine("/proc/" + entry + "/cmdline");
        if (!status.open(QIODevice::ReadOnly) || !commandLine.open(QIODevice::ReadOnly))
            continue;
        parents.insert(entry.toInt(), parentLine.match(QString::fromUtf8(status.readAll())).captured(1).toInt());
        if (commandLine.readAll().contains("QtWebEngineProcess"))
            renderers.append(entry.toInt());
    }
    const auto isOurs = [&](pid_t pid) {
        if (parents.value(pid) == ::getpid() || parents.key(pid, 0) != 0)
            return false;
        for (pid_t parent = parents.value(pid); parent > 1; parent = parents.value(parent)) {
            if (parent == ::getpid())
                return true;
        }
        return false;
    };
    renderers.erase(std::remove_if(renderers.begin(), renderers.end(), [&](pid_t pid) { return !isOurs(pid); }),
                    renderers.end());
    return renderers;
}

class ContainerWithPolicy : public KxWebViewContainer
{
public:
    explicit ContainerWithPolicy(QWidget *parent, QString userAgent = kUserAgent)
        : KxWebViewContainer(parent, KxWebViewImplementationType::Cef)
        , m_userAgent(std::move(userAgent))
    {
    }

protected:
    void onCustomHeader(const QUrl &, QMap<QString, QString> &headers) override
    {
        headers["X-Policy"] = "1";
        headers["User-Agent"] = m_userAgent;
    }

private:
    QString m_userAgent;
};

class Root : public KxCommonJsApi
{
public:
    using KxCommonJsApi::KxCommonJsApi;

    QWidget *newWidgetParent() override { return nullptr; }
    KxCommonWebDialog *createNewWidget(QWidget *, int, int, bool, bool) override { return nullptr; }
};

class Chromium : public testing::Test
{
protected:
    TestApplication m_application;
    LoopbackServer m_server;
    TestPage m_page{KxWebViewImplementationType::Cef};
    KxWebViewContainer &m_web = m_page.web();
};

TEST_F(Chromium, IsTheEngineOfTypeCefAndOfTheAutomaticChoice)
{
    EXPECT_EQ(m_web.getImplementationType(), KxWebViewImplementationType::Cef);
    EXPECT_EQ(m_web.getCefCoreType(), KxWebViewCefCoreType::Current);
    TestPage automatic(KxWebViewImplementationType::Automatic);
    EXPECT_EQ(automatic.web().getImplementationType(), KxWebViewImplementationType::Cef);
    ASSERT_TRUE(automatic.show("<p>here</p>"));
    EXPECT_EQ(automatic.evaluate("document.body.textContent"), "here");
}

TEST(ScaledChromium, ZoomsOnTopOfTheDisplaysScale)
{
    qputenv("QT_FONT_DPI", "192");
    const TestApplication application;
    TestPage page(KxWebViewImplementationType::Cef);
    ASSERT_TRUE(page.show("<p>here</p>"));
    EXPECT_EQ(page.evaluate("String(devicePixelRatio)"), "2");
    EXPECT_EQ(page.web().getZoomLevel(), 0);
    page.web().setZoomLevel(1);
    EXPECT_NEAR(page.web().getZoomLevel(), 1, 1e-9);
}

TEST_F(Chromium, AFailedLoadFindsOutItsStatusAndShowsTheErrorPageOnce)
{
    m_server.fail("/missing.html", 404);
    const QString errorPage = m_server.put("/error.html", "<title>error</title>");
    m_web.setErrorPage(errorPage);
    ASSERT_TRUE(m_page.show("<p>first</p>"));
    QStringList events;
    QObject receiver;
    QObject::connect(&m_web, &KxWebViewContainer::loadFinishedWithCode, &receiver,
                     [&](const QUrl &url, int status) { events << url.path() + ' ' + QString::number(status); });
    QObject::connect(&m_web, &KxWebViewContainer::loadError, &receiver,
                     [&](const QString &text, const QString &url, int, bool &) {
                         events << "error " + QUrl(url).path() + ' ' + text;
                     });

    const std::pair<QString, QStringList> cases[] = {
        {m_server.put("/a.html", "a"), {"/a.html 200"}},
        {m_server.url("/missing.html"), {"/missing.html 404", "error /missing.html Not Found", "/error.html 200"}},
        {refusedUrl(), {"error /gone.html Connection refused", "/error.html 200"}},
    };
    for (const auto &[url, expected] : cases) {
        events.clear();
        m_page.load(url);
        ASSERT_TRUE(waitFor([&] { return events.size() >= expected.size(); })) << url;
        EXPECT_EQ(events, expected);
    }

    // An error page that fails itself is neither reported nor tried again.
    m_web.setErrorPage(refusedUrl());
    events.clear();
    m_page.load(m_server.url("/missing.html"));
    ASSERT_TRUE(waitFor([&] { return events.size() >= 2; }));
    ASSERT_TRUE(m_page.show("<p>after</p>"));
    ASSERT_EQ(events.size(), 3) << events.join(", ").toStdString();
    EXPECT_EQ(events.mid(0, 2), (QStringList{"/missing.html 404", "error /missing.html Not Found"}));
}

TEST_F(Chromium, AKilledRendererLeavesTheHostAndTheViewWorking)
{
    const QSignalSpy terminated(&m_web, &KxWebViewContainer::renderProcAbnormalTerminate);
    ASSERT_TRUE(m_page.load(m_server.put("/a.html", "<p>first</p>")));
    const QList<pid_t> renderers = rendererPids();
    ASSERT_FALSE(renderers.isEmpty());

    for (const pid_t pid : renderers)
        ::kill(pid, SIGKILL);
    ASSERT_TRUE(waitFor([&] { return !terminated.isEmpty(); }));

    ASSERT_TRUE(m_page.load(m_server.put("/b.html", "<p>second</p>")));
    EXPECT_EQ(m_page.evaluate("document.body.textContent"), "second");
}

TEST_F(Chromium, CookiesGoBothWaysAndForeignOnesAreRefused)
{
    const QString url = m_server.put("/a.html", "<script>document.cookie = 'fromPage=2'</script>");
    ASSERT_TRUE(m_page.load(url));

    std::optional<bool> stored, foreign, secure, expired;
    m_web.setCookie(url, QNetworkCookie("fromHost", "1"), [&](bool ok) { stored = ok; });
    QNetworkCookie elsewhere("other", "3");
    elsewhere.setDomain("example.com");
    m_web.setCookie(url, elsewhere, [&](bool ok) { foreign = ok; });
    // The store drops a secure cookie from a plain page without a word: the answer must come all the same.
    QNetworkCookie secureOnly("secure", "4");
    secureOnly.setSecure(true);
    m_web.setCookie(url, secureOnly, [&](bool ok) { secure = ok; });
    QNetworkCookie past("past", "5");
    past.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(-1));
    m_web.setCookie(url, past, [&](bool ok) { expired = ok; });
    ASSERT_TRUE(waitFor([&] { return stored && foreign && secure && expired; }));
    EXPECT_TRUE(*stored);
    EXPECT_FALSE(*foreign);
    EXPECT_FALSE(*secure);
    EXPECT_FALSE(*expired);

    ASSERT_TRUE(m_page.reload());
    EXPECT_THAT(m_server.requests("/a.html").last().headers["cookie"].split("; "),
                testing::UnorderedElementsAre(QString("fromHost=1"), QString("fromPage=2")));

    // The store reports what the page sets a moment later.
    const auto names = [&] {
        std::optional<QStringList> found;
        m_web.retrieveCookie(url, [&](const QList<QNetworkCookie> &cookies) {
            found.emplace();
            for (const QNetworkCookie &cookie : cookies)
                found->append(QString::fromUtf8(cookie.name()));
        });
        EXPECT_TRUE(waitFor([&] { return found.has_value(); }));
        return found.value_or(QStringList());
    };
    EXPECT_TRUE(waitFor([&] { return names().size() == 2; }));
    EXPECT_THAT(names(), testing::UnorderedElementsAre(QString("fromHost"), QString("fromPage")));

    std::optional<int> deleted;
    m_web.deleteCookie(url, "fromHost", [&](int count) { deleted = count; });
    ASSERT_TRUE(waitFor([&] { return deleted.has_value(); }));
    EXPECT_EQ(*deleted, 1);
    ASSERT_TRUE(m_page.reload());
    EXPECT_EQ(m_server.requests("/a.html").last().headers["cookie"], "fromPage=2");
}

bool openWithStorage(TestPage &page, const QString &url)
{
    return page.awaitLoad(
        [&] { page.web().createBrowser(url, Links::Follow, Headers::None, {}, scratchPath("storage"), QString()); });
}

TAVORIN_TEST_ROLE(fillChromiumProfile)
{
    const TestApplication application;
    TestPage page(KxWebViewImplementationType::Cef);
    EXPECT_TRUE(openWithStorage(page, arguments[0]));
    page.evaluate("document.cookie = 'lasting=1; max-age=3600'; document.cookie = 'session=2'");
    EXPECT_EQ(page.evaluate("document.cookie"), "lasting=1; session=2");
    return 0;
}

TEST_F(Chromium, OnlyLastingCookiesSurviveARestartAndOnlyTheUserCanReadThem)
{
    const QString url = m_server.put("/a.html", "a");
    ASSERT_EQ(runRole("fillChromiumProfile", {url}).exitCode, 0);
    EXPECT_EQ(std::filesystem::status(scratchPath("storage").toStdString()).permissions(),
              std::filesystem::perms::owner_all);

    // Another address, which the profile's cache cannot answer.
    ASSERT_TRUE(openWithStorage(m_page, url + "?again"));
    EXPECT_EQ(m_server.requests("/a.html").last().headers["cookie"], "lasting=1");
}

TEST_F(Chromium, TheHostsHeadersReachEveryRequestAndItsUserAgentThePage)
{
    const QString url = m_server.put("/asked/a.html", R"(<img src='b.png'><script>
        var request = new XMLHttpRequest; request.open('GET', 'c.json', false); request.send()</script>)");
    TestPage page([](QWidget *parent) { return new ContainerWithPolicy(parent); });
    const QSignalSpy started(&page.web(), &KxWebViewContainer::loadStarted);
    ASSERT_TRUE(page.awaitLoad([&] { page.web().createBrowser(url, Links::Follow, Headers::AskHost); }));

    ASSERT_TRUE(waitFor([&] { return m_server.count("/asked/") == 3; }));
    for (const LoopbackServer::Request &request : m_server.requests("/asked/")) {
        EXPECT_EQ(request.headers["x-policy"], "1") << request.path;
        EXPECT_EQ(request.headers["user-agent"], kUserAgent) << request.path;
    }
    EXPECT_EQ(page.evaluate("navigator.userAgent"), kUserAgent);
    EXPECT_FALSE(started.isEmpty());
}

TEST_F(Chromium, AnEmptyOrUnsendableUserAgentLeavesTheEnginesOwnAndThePageLoads)
{
    for (const QString &userAgent : {QString(), QString("bad\r\nX-Injected: 1")}) {
        SCOPED_TRACE(userAgent.toStdString());
        const QString folder = QString("/%1/").arg(m_server.count());
        const QString url = m_server.put(folder + "a.html", "<img src='b.png'>");
        TestPage page([&](QWidget *parent) { return new ContainerWithPolicy(parent, userAgent); });
        ASSERT_TRUE(page.awaitLoad([&] { page.web().createBrowser(url, Links::Follow, Headers::AskHost); }));

        ASSERT_TRUE(waitFor([&] { return m_server.count(folder) == 2; }));
        for (const LoopbackServer::Request &request : m_server.requests(folder)) {
            EXPECT_EQ(request.headers["x-policy"], "1") << request.path;
            EXPECT_TRUE(request.headers["user-agent"].contains("Chrome")) << request.headers["user-agent"];
            EXPECT_FALSE(request.headers.contains("x-injected"));
        }
    }
}

TEST_F(Chromium, WithoutThePolicyRequestsGoUntouched)
{
    const QString url = m_server.put("/plain/a.html", "<img src='b.png'>");
    TestPage page([](QWidget *parent) { return new ContainerWithPolicy(parent); });
    const QSignalSpy started(&page.web(), &KxWebViewContainer::loadStarted);
    ASSERT_TRUE(page.awaitLoad([&] { page.web().createBrowser(url, Links::Follow, Headers::None); }));

    ASSERT_TRUE(waitFor([&] { return m_server.count("/plain/") == 2; }));
    for (const LoopbackServer::Request &request : m_server.requests("/plain/"))
        EXPECT_EQ(request.headers["x-policy"], QString()) << request.path;
    EXPECT_NE(page.evaluate("navigator.userAgent"), kUserAgent);
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(Chromium, ASelfSignedCertificatePassesOnlyInTheViewThatIgnoresErrors)
{
    TlsServer server;
    const QString url = server.put("/a.html", "text/html", "<title>secure</title>");
    EXPECT_FALSE(m_page.load(url));

    TestPage trusting(KxWebViewImplementationType::Cef);
    trusting.web().setIgnoreSSLError(true);
    ASSERT_TRUE(trusting.load(url));
    EXPECT_EQ(trusting.evaluate("document.title"), "secure");

    EXPECT_FALSE(m_page.load(url + "?again"));
    m_web.setIgnoreSSLError(true);
    ASSERT_TRUE(m_page.load(url));
    EXPECT_EQ(m_page.evaluate("document.title"), "secure");
}

TEST_F(Chromium, TellsTheHostOfKeysAsWindowMessages)
{
    ASSERT_TRUE(m_page.load(m_server.put("/a.html", "<input autofocus>")));
    QApplication::setActiveWindow(&m_page);
    m_web.focusInWebView(true);
    ASSERT_TRUE(waitFor([] { return QApplication::focusWidget() != nullptr; }));
    const QSignalSpy messages(&m_web, &KxWebViewContainer::chromeWidgetWinMessage);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    constexpr uint kKeyDown = 0x100, kEscape = 0x1B;
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const QVariantList &message) {
        return message[1].toUInt() == kKeyDown && message[2].toUInt() == kEscape;
    }));
}

TEST_F(Chromium, LeavesPopupsToTheHostUnlessItsPolicyMakesWindows)
{
    const QString target = m_server.put("/popup.html", "popup");
    const QString opener = m_server.put("/a.html", "<script>window.open('popup.html')</script>");
    const QSignalSpy popups(&m_web, &KxWebViewContainer::cefPopupWindow);
    const QSignalSpy windows(&m_web, &KxWebViewContainer::newBrowserWindowCreated);
    ASSERT_TRUE(m_page.load(opener));

    ASSERT_TRUE(waitFor([&] { return !popups.isEmpty(); }));
    EXPECT_EQ(popups[0][0].value<KxWebViewClickedContext>().url, QUrl(target));
    EXPECT_EQ(m_web.getMainFrameLoadedUrl(), QUrl(m_server.url("/a.html")));
    // Finding out where the popup was to go asks nothing of its server.
    ASSERT_TRUE(m_page.load(m_server.put("/b.html", "b")));
    EXPECT_EQ(m_server.count("/popup.html"), 0);

    m_web.setPopupPolicy({true});
    ASSERT_TRUE(m_page.load(opener + "?again"));
    ASSERT_TRUE(waitFor([&] { return !windows.isEmpty(); }));
    EXPECT_EQ(windows[0][0].toInt(), 1);
    EXPECT_EQ(popups.size(), 1);
}

TEST_F(Chromium, OffersTheHostALinkOpenedInABackgroundTabBeforeItBecomesAPopup)
{
    const QString target = m_server.put("/tab.html", "tab");
    ASSERT_TRUE(m_page.load(m_server.put("/a.html", "<a href='tab.html' style='position:fixed;inset:0'>link</a>")));
    QApplication::setActiveWindow(&m_page);
    m_web.focusInWebView(true);
    ASSERT_TRUE(waitFor([] { return QApplication::focusWidget() != nullptr; }));
    bool takes = true;
    QList<QUrl> offered;
    QObject receiver;
    QObject::connect(&m_web, &KxWebViewContainer::openURLFromTab, &receiver,
                     [&](const KxWebViewOpenURLContext &context, bool &handled) {
                         offered.append(context.url);
                         handled = takes;
                     });
    const QSignalSpy popups(&m_web, &KxWebViewContainer::cefPopupWindow);
    const auto controlClick = [] {
        QWidget *input = QApplication::focusWidget();
        QTest::mouseClick(input, Qt::LeftButton, Qt::ControlModifier, input->rect().center());
    };

    controlClick();
    ASSERT_TRUE(waitFor([&] { return offered.size() == 1; }));
    EXPECT_EQ(offered[0], QUrl(target));
    takes = false;
    controlClick();
    ASSERT_TRUE(waitFor([&] { return !popups.isEmpty(); }));
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(popups.size(), 1);
    EXPECT_EQ(popups[0][0].value<KxWebViewClickedContext>().url, QUrl(target));
    EXPECT_EQ(m_web.getMainFrameLoadedUrl(), QUrl(m_server.url("/a.html")));
}

TEST_F(Chromium, DownloadsIntoTheFileThatTheHostNames)
{
    const QString url = m_server.put("/file.bin", "downloaded bytes");
    const QString target = scratchPath("saved.bin");
    bool isComplete = false;
    QObject receiver;
    QObject::connect(&m_web, &KxWebViewContainer::beforeDownload, &receiver,
                     [&](const KxWebViewDownloadItem &, const QString &,
                         QSharedPointer<KxWebViewBeforeDownloadCallback> callback) { callback->accept(target); });
    QObject::connect(&m_web, &KxWebViewContainer::downloadUpdated, &receiver,
                     [&](const KxWebViewDownloadItem &item) { isComplete = isComplete || item.isComplete; });
    ASSERT_TRUE(m_page.show("<p>page</p>"));

    m_web.startDownload(url);
    ASSERT_TRUE(waitFor([&] { return isComplete; }));
    EXPECT_EQ(readFile(target), "downloaded bytes");
}

TEST_F(Chromium, ThePagesFirstScriptReachesTheBridgeAfterEveryLoad)
{
    auto *root = new Root(&m_web);
    root->init();
    root->jsConnect();
    const QString url = m_server.put("/a.html", R"(<script>
        var answers = [];
        function onAnswer(text) { answers.push(JSON.parse(atob(text)).removedCount); }
        external.jsAsynCall(btoa(JSON.stringify(
            {method: "common.event.removeEventListener", params: {eventName: "e"}, callback: "onAnswer"})));
        </script>)");

    ASSERT_TRUE(m_page.load(url));
    EXPECT_TRUE(m_page.waitFor("answers.length == 1 && answers[0] === 0"));
    ASSERT_TRUE(m_page.reload());
    EXPECT_TRUE(m_page.waitFor("answers.length == 1 && answers[0] === 0"));
}

/// Counts the timer events of the objects that it filters.
class TimerEventCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Timer;
        return false;
    }
};

TEST_F(Chromium, TheBridgesChannelSetsNoTimerWhileThePageIsIdle)
{
    // A polling timer of 50 ms ticks about 20 times meanwhile.
    constexpr int kIdleMs = 1000;

    auto *root = new Root(&m_web);
    root->init();
    root->jsConnect();
    const QString url = m_server.put("/a.html", R"(<script>
        var answered = false;
        function onAnswer() { answered = true; }
        external.jsAsynCall(btoa(JSON.stringify(
            {method: "common.event.removeEventListener", params: {eventName: "e"}, callback: "onAnswer"})));
        </script>)");
    ASSERT_TRUE(m_page.load(url));
    ASSERT_TRUE(m_page.waitFor("answered"));

    // The view's page owns the channel.
    QObject *channel = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        for (QObject *object : widget->findChildren<QObject *>()) {
            if (object->inherits("QWebChannel"))
                channel = object;
        }
    }
    ASSERT_NE(channel, nullptr);
    TimerEventCounter counter;
    channel->installEventFilter(&counter);
    for (QObject *child : channel->findChildren<QObject *>())
        child->installEventFilter(&counter);
    QTest::qWait(kIdleMs);
    EXPECT_EQ(counter.count, 0);
}

TEST_F(Chromium, APageReachesOnlyTheRelayAndItsFramesNoChannel)
{
    auto *root = new Root(&m_web);
    root->init();
    root->jsConnect();
    const QString frame =
        m_server.put("/frame.html", "<script>parent.postMessage(typeof cefQuery + ' ' + typeof qt, '*')</script>");
    // The page asks the channel itself what it offers, as a page that bypasses window.cefQuery would.
    const QString url = m_server.put("/a.html", R"(<script>
        var frameReport, offered;
        onmessage = function (event) { frameReport = event.data; };
        qt.webChannelTransport.onmessage = function (message) {
            var answer = JSON.parse(message.data);
            if (answer.id !== "probe")
                return;
            offered = Object.keys(answer.data).join() + ":"
                + answer.data.kxRelay.methods.map(function (method) { return method[0]; }).join();
        };
        qt.webChannelTransport.send(JSON.stringify({type: 3, id: "probe"}));
        </script><iframe src="frame.html"></iframe>)");

    ASSERT_TRUE(m_page.load(url));
    ASSERT_TRUE(m_page.waitFor("offered && frameReport"));
    const QString offered = m_page.evaluate("offered").toString();
    EXPECT_TRUE(offered.startsWith("kxRelay:")) << offered;
    EXPECT_TRUE(offered.contains("query")) << offered;
    EXPECT_FALSE(offered.contains("jsAsynCall")) << offered;
    EXPECT_EQ(m_page.evaluate("frameReport"), "undefined undefined");
}

TEST_F(Chromium, ReportsUncaughtErrorsWithTheirPlace)
{
    const QSignalSpy exceptions(&m_web, &KxWebViewContainer::javascriptException);
    QStringList console;
    QObject receiver;
    QObject::connect(&m_web, &KxWebViewContainer::consoleMessage, &receiver, [&](const QString &message) {
        if (!message.startsWith("testProbe:"))
            console << message;
    });
    ASSERT_TRUE(m_page.load(m_server.put("/a.html", "<script>console.log('hello'); missing();</script>")));

    ASSERT_TRUE(waitFor([&] { return !exceptions.isEmpty(); }));
    const auto exception = exceptions[0][0].value<KxWebViewJavaScriptException>();
    EXPECT_THAT(exception.message.toStdString(), testing::HasSubstr("missing is not defined"));
    EXPECT_EQ(exception.lineNumber, 1);
    EXPECT_EQ(console.value(0), "hello");
}

TEST_F(Chromium, FindsTextAndPrintsToPdf)
{
    ASSERT_TRUE(m_page.load(m_server.put("/a.html", "<p>needle hay needle hay needle</p>")));
    const QSignalSpy found(&m_web, &KxWebViewContainer::findResultUpdated);
    m_web.findText(7, "needle", true, false, false);
    ASSERT_TRUE(waitFor([&] { return !found.isEmpty(); }));
    EXPECT_EQ(found[0][0], 7);
    EXPECT_EQ(found[0][1], 3);

    const QString pdf = scratchPath("page.pdf");
    m_web.printToPDF(pdf);
    ASSERT_TRUE(waitFor([&] { return QFileInfo(pdf).size() > 0 && run("pdftotext", {pdf, "-"}).exitCode == 0; }));
    EXPECT_THAT(run("pdftotext", {pdf, "-"}).output.toStdString(), testing::HasSubstr("needle hay needle"));
}

/// A shell that notes where the views would have their windows dragged.
class DragRecorder : public KClientSvrProxy
{
public:
    void dragContainerWindow(QWidget *, const QPoint &point) override { points.append(point); }

    QList<QPoint> points;
};

class ShellApplication : public TestApplication
{
public:
    KClientSvrProxy *clientService() override { return &shell; }

    DragRecorder shell;
};

TEST(ChromiumWindow, ADragAreaHandsTheHostTheMovementUntilTheButtonIsReleased)
{
    const OwnDisplay display;
    ShellApplication application;
    LoopbackServer server;
    TestPage page(KxWebViewImplementationType::Cef);
    page.move(0, 0);
    ASSERT_TRUE(page.load(server.put("/a.html", "<body style='height: 400px'></body>")));
    page.web().addDragArea(QRect(0, 0, 200, 100));
    const QPoint origin = page.web().getWebView()->mapToGlobal(QPoint());
    const QSignalSpy messages(&page.web(), &KxWebViewContainer::chromeWidgetWinMessage);
    // One step at a time: Qt merges the moves that wait in its queue.
    const auto pointer = [&](const QStringList &arguments) {
        const int before = messages.size();
        run("xdotool", arguments);
        EXPECT_TRUE(waitFor([&] { return messages.size() > before; })) << arguments.join(' ').toStdString();
    };
    const auto to = [&](int x, int y) {
        return QStringList{"mousemove", QString::number(origin.x() + x), QString::number(origin.y() + y)};
    };

    pointer(to(50, 50));
    run("xdotool", {"mousedown", "1"}); // A press is no message of the view's.
    pointer(to(60, 55)); // The drag starts here...
    pointer(to(70, 60)); // ...and each further move is the cursor's way since then, the window having stayed.
    pointer(to(80, 70));
    pointer({"mouseup", "1"});
    pointer(to(90, 70));

    EXPECT_EQ(application.shell.points, (QList<QPoint>{{10, 5}, {20, 15}}));
}

} // namespace
} // namespace tavorin::test
