/*
 * A widget around a QtWebEngine page that offers hosts the calls and signals of a CEF view.
 * createBrowser() makes the page; until then, calls that need one do nothing, give an empty answer
 * or store their value. makePage() ties a page to a profile, the client functions, the script
 * bridge and the signals, and dropPage() undoes this at the end or when certificate handling
 * changes. Loads run through acceptNavigation(), onLoadStarted() and onLoadFinished(), and
 * reportFailure() may look into a failed one first. Input events are watched in eventFilter() and
 * reported to the host.
 */
#include "KCefView.h"

#include "BridgeScripts.h"
#include "KCefPage.h"
#include "ViewParts.h"

#include <tavorin/liteui/KLiteStyle.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineDownloadItem>
#include <QWebEngineFindTextResult>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineView>

#include <cmath>

namespace cxkit {
namespace {

constexpr char kTag[] = "cxbrowserclient";
constexpr int kStatusOk = 200;
/// setHtml() goes through a data: URL, which Chromium limits to 2 MB.
constexpr qsizetype kLargestString = 2 * 1024 * 1024;
/// CEF's zoom level is the exponent of this factor.
constexpr double kZoomStep = 1.2;
/// What renderProcAbnormalTerminate() reports when no renderer came within the time set.
constexpr int kRendererTimedOut = -1;
// The name under which installScripts() finds and replaces the script that interceptRequest()
// keeps.
constexpr char kUserAgentScript[] = "kx-user-agent";

// The window messages that hosts of CEF views watch for.
constexpr unsigned int kKeyDown = 0x100;
constexpr unsigned int kMouseMove = 0x200;
constexpr unsigned int kLeftButtonUp = 0x202;
constexpr unsigned int kCaptureChanged = 0x215;
constexpr unsigned int kLeftButtonFlag = 0x1;
constexpr unsigned int kLowWord = 0xFFFF;
constexpr int kHighWordShift = 16;

// Made once per process, so that the prefix built into the installed scripts is the one that
// onConsoleMessage() looks for.
const QString &internalMarker()
{
    // Messages that the view's own scripts send through the console; a page cannot guess it.
    static const QString marker = QUuid::createUuid().toString(QUuid::Id128) + u':';
    return marker;
}

// Packs a point as window messages do, x in the low 16 bits and y in the high 16: (10, 20) gives
// 0x0014000A. The mask keeps a negative x out of the y half: -1 becomes 0xFFFF.
unsigned int packPoint(const QPoint &point)
{
    return (unsigned(point.x()) & kLowWord) | ((unsigned(point.y()) & kLowWord) << kHighWordShift);
}

} // namespace

KCefView::KCefView(CefEngine *engine, const CefHostCallbacks &host, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_engine(engine)
    , m_host(host)
    , m_view(new EngineView([this](const QPoint &position) { showContextMenu(position); }, this))
{
    auto *layout = new QVBoxLayout(this);
    // Without margins, a position in this widget is the same position in m_view;
    // contextMenuEvent() relies on that when it passes its position on unconverted.
    layout->setContentsMargins({});
    layout->addWidget(m_view);
    // Installed before any page is set, so that the arrival of the engine's input widget as a
    // child is seen.
    m_view->installEventFilter(this);
    m_rendererTimer.setSingleShot(true);
    // A renderer that starts in time stops the timer in makePage()'s connection; the pid is
    // checked again here in case one is already running.
    connect(&m_rendererTimer, &QTimer::timeout, this, [this] {
        if (rendererPid() == 0)
            Q_EMIT renderProcAbnormalTerminate(kRendererTimedOut);
    });
}

KCefView::~KCefView()
{
    // Sent while the page and its profile still exist, so slots may still use the view.
    Q_EMIT windowDestroying();
    // The engine's widgets hide as the page goes. Their events are no news any more.
    m_view->removeEventFilter(this);
    if (m_focusProxy)
        m_focusProxy->removeEventFilter(this);
    // Left to QObject, the page would be deleted as a child only after this destructor, too late
    // for the profile to be released after it.
    dropPage();
}

void KCefView::dropPage()
{
    // The debugger's page was made from m_profile too, so it has to go before the profile is
    // released.
    delete m_debugger;
    if (!m_page)
        return;
    // The profile must outlive its pages.
    delete m_page;
    // The relay and the channel are children of the page and were deleted with it; only the
    // pointers are left to clear.
    m_page = nullptr;
    m_relay = nullptr;
    m_channel = nullptr;
    m_engine->releaseProfile(m_profile);
    m_profile = nullptr;
}

void KCefView::release()
{
    // The view must be on the heap, and the caller may not touch it after this call.
    delete this;
}

void KCefView::createBrowser(const QString &url, const QNetworkProxy &proxy, const QString &storageFolder,
                             const QString &cookieFile, int flags)
{
    createBrowserIn(url, proxy, storageFolder, cookieFile, flags);
}

// A second call keeps the page and the storage folder of the first and only loads the new address.
// The cookie file and the flags are not used.
void KCefView::createBrowserIn(const QString &url, const QNetworkProxy &proxy, const QString &storageFolder,
                               const QString &, int)
{
    if (proxy.type() != QNetworkProxy::DefaultProxy)
        setProxy(proxy);
    if (!m_page) {
        m_storageFolder = storageFolder;
        makePage();
        // Queued, so that the signal comes after createBrowser() has returned and the host has had
        // its chance to connect.
        QMetaObject::invokeMethod(this, &KCefView::browserCreated, Qt::QueuedConnection);
    }
    loadUrl(url);
}

void KCefView::setIgnoreCertificateErrors(bool ignore)
{
    if (ignore == m_ignoreCertificateErrors)
        return;
    // A page cannot change its profile, so the change takes a new page, and the history of the old
    // one is lost. Before createBrowser() the flag alone is enough, since makePage() reads it.
    m_ignoreCertificateErrors = ignore;
    if (!m_page)
        return;
    const QUrl url = m_page->url();
    dropPage();
    makePage();
    m_page->load(url);
}

void KCefView::makePage()
{
    // Chromium remembers an ignored certificate error for every page of the profile: a view that ignores them has a
    // profile of its own, which keeps nothing on disk.
    m_profile = m_ignoreCertificateErrors ? m_engine->acquireOwnProfile() : m_engine->acquireProfile(m_storageFolder);
    // The functions capture the view. That holds because dropPage() deletes the page before the
    // view is gone.
    KCefPage::Client client;
    client.acceptNavigation = [this](const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        return acceptNavigation(url, type, isMainFrame);
    };
    client.ignoresCertificateErrors = [this] { return m_ignoreCertificateErrors; };
    client.popupCreatesWindow = [this] { return m_popupPolicy.createsWindow; };
    client.popup = [this](const QUrl &url) { Q_EMIT popupWindow(url.toString(), 0, 0); };
    // The slot answers through a reference, so it must be connected directly. With no slot,
    // handled stays false and the link goes on as a popup.
    client.openInTab = [this](const QUrl &url) {
        bool handled = false;
        Q_EMIT openURLFromTab({url, true}, handled);
        return handled;
    };
    // The window is the engine's own, no container of the library's.
    client.windowCreated = [this](int identifier) { Q_EMIT newBrowserWindowCreated(identifier, nullptr); };
    client.consoleMessage = [this](QWebEnginePage::JavaScriptConsoleMessageLevel level, const QString &message,
                                   int line, const QString &source) { onConsoleMessage(level, message, line, source); };
    m_page = new KCefPage(m_profile, std::move(client), this);
    // Set on the page and not on the profile, which other views may share: their requests must not
    // reach this view's host.
    m_page->setUrlRequestInterceptor(
        new RequestInterceptor([this](QWebEngineUrlRequestInfo &info) { interceptRequest(info); }, m_page));

    m_relay = new BridgeRelay(m_page);
    m_relay->setRoot(m_root);
    m_channel = new QWebChannel(m_page);
    m_channel->registerObject(QString::fromLatin1(BridgeRelay::kName), m_relay);
    m_page->setWebChannel(m_channel);
    m_page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);

    connect(m_page, &QWebEnginePage::loadStarted, this, &KCefView::onLoadStarted);
    connect(m_page, &QWebEnginePage::loadFinished, this, &KCefView::onLoadFinished);
    connect(m_page, &QWebEnginePage::titleChanged, this, &KCefView::titleChanged);
    connect(m_page, &QWebEnginePage::iconChanged, this, [this](const QIcon &icon) { Q_EMIT faviconChange({icon}); });
    connect(m_page, &QWebEnginePage::urlChanged, this,
            [this](const QUrl &url) { Q_EMIT addressChange(url.toString()); });
    // A renderer that ends normally is no news for the host; a crash, a kill or an abnormal exit
    // is.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    Q_EMIT renderProcAbnormalTerminate(status);
            });
    connect(m_page, &QWebEnginePage::renderProcessPidChanged, this, [this](qint64 pid) {
        if (pid)
            m_rendererTimer.stop();
    });
    connect(m_page, &QWebEnginePage::findTextFinished, this, [this](const QWebEngineFindTextResult &result) {
        Q_EMIT findResultUpdated(m_findIdentifier, result.numberOfMatches(), QRect(), result.activeMatch(), true);
    });
    connect(m_page, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.accept(); });
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &KCefView::onDownloadRequested);
    m_view->setPage(m_page);
    // Level 0 is not a factor of 1: it gives the new page the display's scale, which a fresh page
    // lacks.
    setZoomLevel(0);
    // Schemes handed over before there was a page were only stored. m_page is set by now, so this
    // call installs them on the profile.
    for (const KxWebViewScheme &scheme : std::as_const(m_schemes))
        addCustomScheme(scheme);
    installScripts();
}

// Rebuilds the view's whole set of scripts from its fields, so each setter can change its field
// and call this. Scripts run as a document is created: a change shows in the next document, not in
// the present one.
void KCefView::installScripts()
{
    if (!m_page)
        return;
    QWebEngineScriptCollection &scripts = m_page->scripts();
    for (const QString &name : {QStringLiteral("kx-bridge"), QStringLiteral("kx-exceptions"),
                                QStringLiteral("kx-scrollbars"), QString::fromLatin1(kUserAgentScript)}) {
        // Removing by name first keeps one copy of each script, however often this runs.
        // findScripts() returns a list of its own, so removing during the loop does not disturb
        // it.
        for (const QWebEngineScript &script : scripts.findScripts(name))
            scripts.remove(script);
    }
    scripts.insert(exceptionListenerScript(internalMarker()));
    if (m_root)
        scripts.insert(bridgeScript(m_rootScripts));
    if (m_hideHorizontal || m_hideVertical)
        scripts.insert(scrollBarScript(m_hideHorizontal, m_hideVertical));
    if (!m_userAgentScript.isEmpty())
        scripts.insert(documentScript(QString::fromLatin1(kUserAgentScript), m_userAgentScript));
}

void KCefView::setJavaScriptObject(QObject *object)
{
    m_root = object;
    if (m_relay)
        m_relay->setRoot(object);
    // The root object sets up its stand-in through executeJavaScript(), which would run after the page's first
    // scripts: its scripts are kept and run at the creation of every main-frame document instead.
    m_rootScripts.clear();
    // While this is set, executeJavaScript() collects scripts instead of running them. The call
    // must be direct: a queued one would run after the flag is cleared, and its scripts would go
    // to the present page. A null object leaves the list empty, and installScripts() then drops
    // the bridge.
    m_capturingRootScripts = true;
    if (object)
        QMetaObject::invokeMethod(object, "cefInitialize", Qt::DirectConnection, Q_ARG(QString, QString()));
    m_capturingRootScripts = false;
    installScripts();
}

int KCefView::coreType() const
{
    // The current core: Chromium scales pages for the display by itself.
    return int(KxWebViewCefCoreType::Current);
}

void KCefView::loadUrl(const QString &url, int)
{
    loadUrl(url);
}

// An address given before createBrowser() is not kept.
void KCefView::loadUrl(const QString &url)
{
    if (m_page)
        m_page->load(QUrl(url));
}

void KCefView::loadString(const QString &html, const QString &baseUrl)
{
    if (!m_page)
        return;
    // The limit counts UTF-8 bytes, not characters: 1,500,000 characters of two bytes each make
    // 3,000,000 bytes, above the 2,097,152 allowed. The engine never sees such a document, so the
    // signals of a failed load are sent from here.
    if (html.toUtf8().size() > kLargestString) {
        m_errorMessage = QStringLiteral("The document is larger than 2 MB");
        Q_EMIT loadError(true, 0, m_errorMessage, baseUrl, 0);
        Q_EMIT loadFinished(false);
        return;
    }
    m_page->setHtml(html, QUrl(baseUrl));
}

void KCefView::stopLoad()
{
    if (!m_page)
        return;
    // Set before the action, so that the load finish that follows counts as a stop and not as a
    // failure to look into. The next onLoadStarted() clears it.
    m_stopped = true;
    m_page->triggerAction(QWebEnginePage::Stop);
}

void KCefView::executeJavaScript(const QString &script)
{
    if (m_capturingRootScripts)
        m_rootScripts.append(script);
    else if (m_page)
        m_page->runJavaScript(script);
}

void KCefView::setZoomLevel(double level)
{
    // A display scaled by its DPI alone gives Chromium no device pixel ratio, so that a CSS pixel would stay one
    // device pixel: the zoom carries the display's scale, and the level is the user's zoom on top of it.
    m_view->setZoomFactor(KLiteStyle::dpi() * std::pow(kZoomStep, level));
}

double KCefView::zoomLevel() const
{
    // The inverse of setZoomLevel(). With a display scale of 1.5, level 2 sets 1.5 * 1.44 = 2.16,
    // and here log(2.16 / 1.5) / log(1.2) gives 2 again.
    return std::log(m_view->zoomFactor() / KLiteStyle::dpi()) / std::log(kZoomStep);
}

QUrl KCefView::mainFrameLoadedUrl() const
{
    return m_page ? m_page->url() : QUrl();
}

QUrl KCefView::mainFrameNavigateUrl() const
{
    return m_page ? m_page->requestedUrl() : QUrl();
}

void KCefView::setProxy(const QNetworkProxy &)
{
    // Nothing is applied: the host gets a warning, if it gave a function for one, and the load
    // goes on.
    if (m_host.writeWarning)
        m_host.writeWarning(QString::fromLatin1(kTag).toStdWString(),
                            L"Chromium takes the proxy of the whole process; a view cannot have its own");
}

void KCefView::setCookie(const QString &url, const QNetworkCookie &cookie, SetCookieCallback done)
{
    // Queued even when the answer is known at once, so that the callback does not run inside the
    // caller's own setCookie().
    const auto answer = [this, done = std::move(done)](bool stored) {
        if (done)
            QMetaObject::invokeMethod(
                this, [done, stored] { done(stored); }, Qt::QueuedConnection);
    };
    if (!m_page) {
        answer(false);
        return;
    }
    m_engine->setCookie(m_profile, QUrl(url), cookie, answer);
}

void KCefView::retrieveCookies(const QString &url, RetrieveCookieCallback done)
{
    const QList<QNetworkCookie> cookies =
        m_page ? m_engine->cookiesForUrl(m_profile, QUrl(url)) : QList<QNetworkCookie>();
    // The cookies are read now and delivered later, by value. With the view as context, the
    // callback is dropped if the view is deleted first.
    if (done)
        QMetaObject::invokeMethod(
            this, [done = std::move(done), cookies] { done(cookies); }, Qt::QueuedConnection);
}

void KCefView::deleteCookie(const QString &url, const QString &name, DeleteCookieCallback done)
{
    // Without a page the count is 0, and the callback still comes.
    const int count = m_page ? m_engine->deleteCookie(m_profile, QUrl(url), name) : 0;
    if (done)
        QMetaObject::invokeMethod(
            this, [done = std::move(done), count] { done(count); }, Qt::QueuedConnection);
}

// The engine's setting covers both bars at once; to hide just one, the two methods below go
// through a script.
void KCefView::hideScrollBars(bool hide)
{
    if (m_page)
        m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, !hide);
}

void KCefView::hideHorizontalScrollBar(bool hide)
{
    m_hideHorizontal = hide;
    installScripts();
}

void KCefView::hideVerticalScrollBar(bool hide)
{
    m_hideVertical = hide;
    installScripts();
}

void KCefView::setEnableDrag(bool enable)
{
    m_view->setAcceptDrops(enable);
    if (auto *proxy = qobject_cast<QWidget *>(m_focusProxy.data()))
        proxy->setAcceptDrops(enable);
}

void KCefView::showDebugger()
{
    if (!m_page)
        return;
    if (!m_debugger) {
        auto *tools = new QWebEngineView;
        // Closing the window deletes it together with its page, so closeDebugger() has nothing
        // more to free.
        tools->setAttribute(Qt::WA_DeleteOnClose);
        tools->setPage(new QWebEnginePage(m_profile, tools));
        m_page->setDevToolsPage(tools->page());
        m_debugger = tools;
    }
    m_debugger->show();
    m_debugger->raise();
}

void KCefView::closeDebugger()
{
    if (m_debugger)
        m_debugger->close();
}

bool KCefView::hasDebugger() const
{
    return m_debugger && m_debugger->isVisible();
}

bool KCefView::canGoBack() const
{
    return m_page && m_page->history()->canGoBack();
}

bool KCefView::canGoForward() const
{
    return m_page && m_page->history()->canGoForward();
}

void KCefView::goBack()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Back);
}

void KCefView::goForward()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Forward);
}

void KCefView::setRendererCreationTimeout(int milliseconds)
{
    // Pid 0 means that no renderer runs yet. With 5000, the host hears of a timeout after five
    // seconds unless a pid arrives before then.
    if (rendererPid() == 0)
        m_rendererTimer.start(milliseconds);
}

void KCefView::findText(int identifier, const QString &text, bool forward, bool matchCase, bool)
{
    if (!m_page)
        return;
    // The result comes later through findTextFinished, which carries no identifier; this field
    // supplies it to findResultUpdated.
    m_findIdentifier = identifier;
    QWebEnginePage::FindFlags flags;
    flags.setFlag(QWebEnginePage::FindBackward, !forward);
    flags.setFlag(QWebEnginePage::FindCaseSensitively, matchCase);
    m_page->findText(text, flags);
}

void KCefView::stopFinding(bool)
{
    // Searching for an empty text ends the search and clears its highlights.
    if (m_page)
        m_page->findText(QString());
}

void KCefView::printToPdf(const QString &path)
{
    if (!m_page)
        return;
    m_page->printToPdf([path](const QByteArray &pdf) {
        // QSaveFile puts the file in place only on commit(). After an empty result or a short
        // write, a file already at that path stays as it was. The callback holds the path alone
        // and does not need the view.
        QSaveFile file(path);
        if (!pdf.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size())
            file.commit();
    });
}

void KCefView::fullScreen(bool enter)
{
    if (enter) {
        window()->showFullScreen();
        return;
    }
    // An element of the page may hold full screen itself, so the page leaves it before the window
    // goes back to normal.
    if (m_page)
        m_page->triggerAction(QWebEnginePage::ExitFullScreen);
    window()->showNormal();
}

void KCefView::focusInView(bool focus)
{
    if (focus)
        m_view->setFocus();
    else
        m_view->clearFocus();
}

void KCefView::startDownload(const QString &url)
{
    if (m_page)
        m_page->download(QUrl(url));
}

void KCefView::sendMouseMoveEvent(int x, int y, int modifiers)
{
    // The engine takes its input at the focus proxy; the view stands in until there is one. An
    // event sent to the proxy also passes eventFilter(), so the host gets a window message for it.
    QObject *target = m_focusProxy ? m_focusProxy.data() : m_view;
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::NoButton, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(target, &move);
}

void KCefView::addCustomScheme(const KxWebViewScheme &scheme)
{
    if (!m_page) {
        m_schemes.append(scheme);
        return;
    }
    const QByteArray name = scheme.scheme.toUtf8();
    // Handlers belong to the profile, which views of one folder share: a scheme that already has a
    // handler there keeps it.
    if (!scheme.handler || m_profile->urlSchemeHandler(name))
        return;
    m_profile->installUrlSchemeHandler(name, new SchemeHandler(scheme.handler, this));
}

qint64 KCefView::rendererPid() const
{
    return m_page ? m_page->renderProcessPid() : 0;
}

void KCefView::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // Recorded even when the host intercepts nothing, since onLoadFinished() needs it to decide
    // whether a failure can be looked into.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
        m_mainFrameIsGet = info.requestMethod() == "GET";
    if (!m_intercept)
        return;
    RequestBrowser browser;
    // The same code again changes nothing, so a host that sends its script with every request does
    // not have the scripts rebuilt each time.
    RequestFrame frame(info, [this](const QString &code) {
        // A frame cannot be addressed here: the script runs in the next document of every frame.
        if (code == m_userAgentScript)
            return;
        m_userAgentScript = code;
        installScripts();
    });
    // These objects live on the stack for the length of the signal. Slots must be connected
    // directly and may not keep the pointers.
    Request request(info);
    RequestCallback callback(info);
    Q_EMIT beforeResourceLoad(&browser, &frame, &request, &callback);
}

bool KCefView::acceptNavigation(const QUrl &url, int type, bool isMainFrame)
{
    // Frames inside the page load without the host being asked.
    if (!isMainFrame)
        return true;
    bool cancel = false;
    Q_EMIT beforeBrowser(cancel, url.toString());
    if (cancel)
        return false;
    // Comes after beforeBrowser, so the host can cancel any main-frame navigation first. Only
    // clicked links are handed over; typed, scripted and reloaded addresses go on loading.
    if (m_delegateLinks && type == QWebEnginePage::NavigationTypeLinkClicked) {
        Q_EMIT linkClicked(url.toString(), 0);
        return false;
    }
    return true;
}

void KCefView::onConsoleMessage(int, const QString &message, int line, const QString &source)
{
    if (!message.startsWith(internalMarker())) {
        Q_EMIT consoleMessage(message, source, line);
        return;
    }
    const QJsonObject report = QJsonDocument::fromJson(message.mid(internalMarker().size()).toUtf8()).object();
    KxWebViewJavaScriptException exception;
    exception.url = m_page ? m_page->url() : QUrl();
    exception.message = report[QLatin1String("message")].toString();
    exception.scriptResourceName = report[QLatin1String("source")].toString();
    exception.lineNumber = report[QLatin1String("line")].toInt();
    exception.startColumn = report[QLatin1String("column")].toInt();
    exception.endColumn = exception.startColumn;
    for (const QJsonValue &entry : report[QLatin1String("stack")].toArray())
        exception.stackTrace.append(entry.toString());
    Q_EMIT javascriptException(exception);
}

void KCefView::onLoadStarted()
{
    m_isLoading = true;
    m_stopped = false;
    // Numbers the loads, so that the late answer of a probe can be told from the present load.
    ++m_load;
    m_errorMessage.clear();
    MainFrame frame(m_page);
    Q_EMIT loadStart(&frame);
}

void KCefView::onLoadFinished(bool ok)
{
    m_isLoading = false;
    const QUrl url = m_page->requestedUrl();
    if (ok) {
        Q_EMIT loadFinishedWithCode(url, kStatusOk);
        Q_EMIT loadFinished(true);
        return;
    }
    const bool isHttp = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    // These failures are reported without a reason: a stop was asked for, other schemes have no
    // HTTP status, and a HEAD request would say nothing reliable about a POST.
    if (m_stopped || !isHttp || !m_mainFrameIsGet) {
        Q_EMIT loadFinished(false);
        return;
    }
    reportFailure(url, m_load);
}

void KCefView::reportFailure(const QUrl &url, quint64 load)
{
    // The engine tells a failed load from a good one, but gives no status and no reason: one HEAD request, with the
    // page's cookies, finds them out before the failure is reported.
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_profile->httpUserAgent());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_engine->networkAccess(m_profile)->head(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, load] {
        reply->deleteLater();
        // A probe sent for load 3 is dropped when m_load has reached 4.
        if (load != m_load || m_isLoading)
            return; // Another load has begun and speaks for the page now.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        // A status means that the server answered: a 404 goes out as the code of both signals,
        // with the server's reason phrase. Without one, as for an unknown host,
        // loadFinishedWithCode is left out and loadError carries Qt's network error and its text.
        m_errorMessage = status > 0 ? reason : reply->errorString();
        if (status > 0)
            Q_EMIT loadFinishedWithCode(url, status);
        Q_EMIT loadError(true, status > 0 ? status : int(reply->error()), m_errorMessage, url.toString(), 0);
        Q_EMIT loadFinished(false);
    });
}

void KCefView::onDownloadRequested(QWebEngineDownloadItem *download)
{
    // The profile reports the downloads of all its pages, those of other views among them.
    if (download->page() != m_page)
        return;
    auto accept = QSharedPointer<DownloadAcceptor>::create(download);
    Q_EMIT beforeDownload(downloadItemOf(*download), download->downloadFileName(), accept);
    // The host accepts through the acceptor during the signal. If it has not, the download is not
    // in progress and there is nothing to follow.
    if (download->state() != QWebEngineDownloadItem::DownloadInProgress)
        return;
    auto control = QSharedPointer<DownloadControl>::create(download);
    // The connections hold a copy of the control and so keep it alive for as long as the download
    // exists.
    const auto report = [this, download, control] { Q_EMIT downloadUpdated(downloadItemOf(*download), control); };
    connect(download, &QWebEngineDownloadItem::downloadProgress, this, report);
    connect(download, &QWebEngineDownloadItem::stateChanged, this, report);
    connect(download, &QWebEngineDownloadItem::isPausedChanged, this, report);
}

// Returns false on every path: events are reported, not consumed, and the engine handles them as
// usual.
bool KCefView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
            watchFocusProxy();
        return false;
    }
    if (watched != m_focusProxy)
        return false;
    // The window that shows the view. Asking for a window of the view's own would make one, and every widget beside
    // it, the web widget's close button among them, would get one too: X shows such a window black wherever it lets
    // the engine's OpenGL drawing through.
    const auto window = unsigned(effectiveWinId());
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const unsigned int virtualKey = virtualKeyOf(*key);
        Q_EMIT keyBoardEvent(int(kKeyDown), int(virtualKey), int(key->modifiers()));
        Q_EMIT chromeWidgetWinMessage(window, kKeyDown, virtualKey, 0);
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only the left button is reported: a move with the right button held gives 0.
        const unsigned int buttons = mouse->buttons().testFlag(Qt::LeftButton) ? kLeftButtonFlag : 0;
        Q_EMIT chromeWidgetWinMessage(window, kMouseMove, buttons, packPoint(mouse->pos()));
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            Q_EMIT chromeWidgetWinMessage(window, kLeftButtonUp, 0, packPoint(mouse->pos()));
        break;
    }
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        Q_EMIT chromeWidgetWinMessage(window, kCaptureChanged, 0, 0);
        break;
    case QEvent::DragEnter: {
        const QMimeData *data = static_cast<QDragEnterEvent *>(event)->mimeData();
        QStringList items;
        for (const QUrl &url : data->urls())
            items.append(url.toString());
        // Links come first; plain text counts only when there are none.
        if (items.isEmpty() && data->hasText())
            items.append(data->text());
        Q_EMIT dragEnter(items);
        break;
    }
    default:
        break;
    }
    return false;
}

void KCefView::watchFocusProxy()
{
    // The engine's input widget comes and goes with the renderer.
    QWidget *proxy = m_view->focusProxy();
    // Every child event of the view leads here, so the proxy already watched is the usual case.
    if (!proxy || proxy == m_focusProxy)
        return;
    if (m_focusProxy)
        m_focusProxy->removeEventFilter(this);
    m_focusProxy = proxy;
    proxy->installEventFilter(this);
    // Without tracking, moves would arrive only while a button is held.
    proxy->setMouseTracking(true);
}

void KCefView::contextMenuEvent(QContextMenuEvent *event)
{
    showContextMenu(event->pos());
}

void KCefView::showContextMenu(const QPoint &position)
{
    if (!m_page)
        return;
    const KxWebViewContextParams params = contextParamsOf(m_page->contextMenuData(), position);
    ContextMenuModel model(*m_page);
    // The slots may change the model in place. Emptying it is how a host suppresses the menu.
    Q_EMIT beforeContextMenu(params, model);
    if (model.count() == 0)
        return;
    ContextMenuChoice choice;
    Q_EMIT runContextMenu(params, model, choice);
    // A host that has decided without naming a command has dismissed its menu, so nothing runs.
    // Only an undecided choice opens the menu here.
    std::optional<int> command = choice.command;
    if (!choice.isDecided)
        command = model.exec(m_view->mapToGlobal(position));
    if (!command)
        return;
    bool handled = false;
    // The host gets the command first; the model carries it out only if no slot has set handled.
    Q_EMIT contextMenuCommand(params, *command, 0, handled);
    if (!handled)
        model.run(*command);
}

} // namespace cxkit
