#include "KxCefWebViewContainer_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/comm/services/KClientSvrProxy.h>
#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/runtime/json/ScriptText.h>
#include <tavorin/webview/cef/CefHost.h>
#include <tavorin/webview/cef/CefModules_p.h>

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QNetworkProxy>
#include <QWidget>

namespace {

constexpr char kUserAgent[] = "User-Agent";
constexpr uint kMouseMove = 0x200;
constexpr uint kLeftButtonUp = 0x202;

QString cefCacheFolder()
{
    const QString data = zrt::addonsRootPath(zrt::AddonsData, true);
    return QDir::toNativeSeparators(data + u'/' + tavorin::cef::cefCachePluginName() + QStringLiteral("/cache"));
}

bool runsUserAgentScript(int resourceType)
{
    return resourceType == KCefResourceMainFrame || resourceType == KCefResourceScript
        || resourceType == KCefResourceXhr || resourceType == KCefResourceSubFrame;
}

} // namespace

KxCefWebViewContainer::KxCefWebViewContainer(QWidget *parent)
    : KxAbstractWebViewContainer(parent)
    , m_view(cxkit::CreateWebView(parent, this, {}))
{
    if (m_view) {
        m_viewWidget = m_view->widget();
        connectView();
    }
}

KxCefWebViewContainer::~KxCefWebViewContainer()
{
    if (m_viewWidget)
        m_viewWidget->disconnect(this);
    m_errorPage.clear();
    if (m_view && m_viewWidget)
        m_view->release();
    m_view = nullptr;
}

void KxCefWebViewContainer::connectView()
{
    // The view's class belongs to the host module, so its signals are known only by their signatures.
    QWidget *view = m_viewWidget;
    const auto relay = [this, view](const char *signal, const char *target, Qt::ConnectionType type) {
        connect(view, signal, this, target, type);
    };
    relay(SIGNAL(browserCreated()), SIGNAL(browserCreated()), Qt::AutoConnection);
    relay(SIGNAL(loadFinished(bool)), SIGNAL(loadFinished(bool)), Qt::AutoConnection);
    relay(SIGNAL(loadFinishedWithCode(QUrl, int)), SIGNAL(loadFinishedWithCode(QUrl, int)), Qt::AutoConnection);
    relay(SIGNAL(linkClicked(QString, int)), SLOT(onCefLinkClicked(QString, int)), Qt::AutoConnection);
    relay(SIGNAL(chromeWidgetWinMessage(uint, uint, uint, uint)),
          SLOT(onChromeWidgetWinMessage(uint, uint, uint, uint)), Qt::AutoConnection);
    relay(SIGNAL(renderProcAbnormalTerminate(int)), SLOT(onCefRenderProcessAbnormalTermination(int)),
          Qt::AutoConnection);
    relay(SIGNAL(beforeResourceLoad(KCefBrowserPtr, KCefFramePtr, KCefRequestPtr, KCefRequestCallBackPtr)),
          SLOT(onBeforeResourceLoad(KCefBrowserPtr, KCefFramePtr, KCefRequestPtr, KCefRequestCallBackPtr)),
          Qt::DirectConnection);
    relay(SIGNAL(popupWindow(QString, int, int)), SLOT(onCefPopupWindow(QString, int, int)), Qt::AutoConnection);
    relay(SIGNAL(loadError(bool, int, QString, QString, int)), SLOT(onLoadError(bool, int, QString, QString, int)),
          Qt::AutoConnection);
    relay(SIGNAL(titleChanged(QString)), SIGNAL(titleChanged(QString)), Qt::AutoConnection);
    relay(SIGNAL(faviconChange(QList<QIcon>)), SIGNAL(faviconChange(QList<QIcon>)), Qt::AutoConnection);
    relay(SIGNAL(addressChange(QString)), SIGNAL(addressChange(QString)), Qt::AutoConnection);
    relay(SIGNAL(javascriptException(KxWebViewJavaScriptException)),
          SIGNAL(javascriptException(KxWebViewJavaScriptException)), Qt::AutoConnection);
    relay(SIGNAL(beforeDownload(KxWebViewDownloadItem, QString, QSharedPointer<KxWebViewBeforeDownloadCallback>)),
          SLOT(onBeforeDownload(KxWebViewDownloadItem, QString, QSharedPointer<KxWebViewBeforeDownloadCallback>)),
          Qt::DirectConnection);
    relay(SIGNAL(downloadUpdated(KxWebViewDownloadItem, QSharedPointer<KxWebViewDownloadItemCallback>)),
          SLOT(onDownloadUpdated(KxWebViewDownloadItem, QSharedPointer<KxWebViewDownloadItemCallback>)),
          Qt::AutoConnection);
    relay(SIGNAL(dragEnter(QStringList)), SIGNAL(dragEnter(QStringList)), Qt::AutoConnection);
    relay(SIGNAL(findResultUpdated(int, int, QRect, int, bool)), SIGNAL(findResultUpdated(int, int, QRect, int, bool)),
          Qt::AutoConnection);
    relay(SIGNAL(keyBoardEvent(int, int, int)), SIGNAL(keyBoardEvent(int, int, int)), Qt::AutoConnection);
    relay(SIGNAL(beforeContextMenu(KxWebViewContextParams, KxWebViewContextModel &)),
          SIGNAL(beforeContextMenu(KxWebViewContextParams, KxWebViewContextModel &)), Qt::DirectConnection);
    relay(SIGNAL(runContextMenu(KxWebViewContextParams, KxWebViewContextModel &, KxWebViewContextCallback &)),
          SIGNAL(runContextMenu(KxWebViewContextParams, KxWebViewContextModel &, KxWebViewContextCallback &)),
          Qt::DirectConnection);
    relay(SIGNAL(contextMenuCommand(KxWebViewContextParams, int, int, bool &)),
          SIGNAL(contextMenuCommand(KxWebViewContextParams, int, int, bool &)), Qt::DirectConnection);
    relay(SIGNAL(newBrowserWindowCreated(int, KxWebViewContainer *)),
          SIGNAL(newBrowserWindowCreated(int, KxWebViewContainer *)), Qt::AutoConnection);
    relay(SIGNAL(windowDestroying()), SIGNAL(windowDestroying()), Qt::AutoConnection);
    relay(SIGNAL(loadStart(KxWebViewFrame *)), SIGNAL(loadStart(KxWebViewFrame *)), Qt::DirectConnection);
    relay(SIGNAL(consoleMessage(QString, QString, int)), SIGNAL(consoleMessage(QString, QString, int)),
          Qt::DirectConnection);
    relay(SIGNAL(openURLFromTab(KxWebViewOpenURLContext, bool &)),
          SIGNAL(openURLFromTab(KxWebViewOpenURLContext, bool &)), Qt::DirectConnection);
    relay(SIGNAL(beforeBrowser(bool &, QString)), SIGNAL(beforeBrowser(bool &, QString)), Qt::DirectConnection);
}

void KxCefWebViewContainer::applyPolicies(KxWebViewLinkClickPolicy linkPolicy, KxWebViewCustomHeaderPolicy headerPolicy)
{
    m_headerPolicy = headerPolicy;
    if (!m_view)
        return;
    if (headerPolicy == KxWebViewCustomHeaderPolicy::AskHost)
        m_view->setInterceptResourceLoads(true);
    if (linkPolicy == KxWebViewLinkClickPolicy::DelegateToHost)
        m_view->setDelegateLinkClicks(true);
}

void KxCefWebViewContainer::createBrowser(const QUrl &url, KxWebViewLinkClickPolicy linkPolicy,
                                          KxWebViewCustomHeaderPolicy headerPolicy, const QNetworkProxy &proxy,
                                          const QString &storageFolder, const QString &cookieFile)
{
    createBrowser(QString::fromUtf8(url.toEncoded()), linkPolicy, headerPolicy, proxy, storageFolder, cookieFile);
}

void KxCefWebViewContainer::createBrowser(const QString &url, KxWebViewLinkClickPolicy linkPolicy,
                                          KxWebViewCustomHeaderPolicy headerPolicy, const QNetworkProxy &proxy,
                                          const QString &storageFolder, const QString &cookieFile)
{
    applyPolicies(linkPolicy, headerPolicy);
    if (m_view)
        m_view->createBrowserIn(url, proxy, storageFolder, cookieFile, 0);
}

void KxCefWebViewContainer::createBrowser(const QString &url, KxWebViewLinkClickPolicy linkPolicy,
                                          KxWebViewCustomHeaderPolicy headerPolicy)
{
    applyPolicies(linkPolicy, headerPolicy);
    if (m_view)
        m_view->createBrowser(url, QNetworkProxy(), cefCacheFolder(), QString(), 0);
}

QWidget *KxCefWebViewContainer::getWebView() const
{
    return m_viewWidget;
}

void KxCefWebViewContainer::loadURL(const KxWebViewClickedContext &context)
{
    if (m_view)
        m_view->loadUrl(context.url.toString(), context.clickValue);
}

void KxCefWebViewContainer::loadURL(const QUrl &url)
{
    if (m_view)
        m_view->loadUrl(url.toString());
}

void KxCefWebViewContainer::loadEncodedURL(const QUrl &url)
{
    if (m_view)
        m_view->loadUrl(QString::fromUtf8(url.toEncoded()));
}

void KxCefWebViewContainer::refresh()
{
    if (m_view)
        m_view->loadUrl(getMainFrameLoadedUrl().toString());
}

void KxCefWebViewContainer::loadString(const QString &html, const QString &baseUrl)
{
    if (m_view)
        m_view->loadString(html, baseUrl);
}

void KxCefWebViewContainer::stopLoad()
{
    if (m_view)
        m_view->stopLoad();
}

void KxCefWebViewContainer::setJavaScriptObject(const QString &, QObject *object)
{
    if (m_view)
        m_view->setJavaScriptObject(object);
}

void KxCefWebViewContainer::executeJavaScript(const QString &script)
{
    if (m_view)
        m_view->executeJavaScript(script);
}

QUrl KxCefWebViewContainer::getMainFrameLoadedUrl() const
{
    return m_view ? m_view->mainFrameLoadedUrl() : QUrl();
}

QUrl KxCefWebViewContainer::getMainFrameNavigateUrl() const
{
    return m_view ? m_view->mainFrameNavigateUrl() : QUrl();
}

void KxCefWebViewContainer::setProxy(const QNetworkProxy &proxy)
{
    if (m_view)
        m_view->setProxy(proxy);
}

void KxCefWebViewContainer::setIgnoreSSLError(bool ignore)
{
    if (m_view)
        m_view->setIgnoreCertificateErrors(ignore);
}

void KxCefWebViewContainer::setCookie(const QString &url, const QNetworkCookie &cookie, SetCookieCallback done)
{
    if (m_view)
        m_view->setCookie(url, cookie, std::move(done));
}

void KxCefWebViewContainer::deleteCookie(const QString &url, const QString &name, DeleteCookieCallback done)
{
    if (m_view)
        m_view->deleteCookie(url, name, std::move(done));
}

void KxCefWebViewContainer::retrieveCookie(const QString &url, RetrieveCookieCallback done)
{
    if (m_view)
        m_view->retrieveCookies(url, std::move(done));
}

void KxCefWebViewContainer::disableScrollBar(bool disable)
{
    if (m_view)
        m_view->hideScrollBars(disable);
}

void KxCefWebViewContainer::disableXScrollBar(bool disable)
{
    if (m_view)
        m_view->hideHorizontalScrollBar(disable);
}

void KxCefWebViewContainer::disableYScrollBar(bool disable)
{
    if (m_view)
        m_view->hideVerticalScrollBar(disable);
}

KxWebViewCefCoreType KxCefWebViewContainer::getCefCoreType() const
{
    if (!m_view)
        return KxWebViewCefCoreType::Current;
    return m_view->coreType() == 0 ? KxWebViewCefCoreType::Legacy : KxWebViewCefCoreType::Current;
}

void KxCefWebViewContainer::setZoomLevel(float level)
{
    if (m_view)
        m_view->setZoomLevel(double(level));
}

double KxCefWebViewContainer::getZoomLevel() const
{
    return m_view ? m_view->zoomLevel() : 0.0;
}

QString KxCefWebViewContainer::getCurrentErrorMessage() const
{
    return m_view ? m_view->currentErrorMessage() : QString();
}

bool KxCefWebViewContainer::canGoBack() const
{
    return m_view && m_view->canGoBack();
}

bool KxCefWebViewContainer::canGoForward() const
{
    return m_view && m_view->canGoForward();
}

void KxCefWebViewContainer::goBack()
{
    if (m_view)
        m_view->goBack();
}

void KxCefWebViewContainer::goForward()
{
    if (m_view)
        m_view->goForward();
}

void KxCefWebViewContainer::setEnableDrag(bool enable)
{
    if (m_view)
        m_view->setEnableDrag(enable);
}

void KxCefWebViewContainer::showWebDebugger()
{
    if (m_view)
        m_view->showDebugger();
}

void KxCefWebViewContainer::closeWebDebugger()
{
    if (m_view)
        m_view->closeDebugger();
}

void KxCefWebViewContainer::inspectElement(const QPoint &point)
{
    if (m_view)
        m_view->inspectElement(point);
}

bool KxCefWebViewContainer::hasWebPageDebugger() const
{
    return m_view && m_view->hasDebugger();
}

void KxCefWebViewContainer::setRendererCreationTimeoutMS(int milliseconds)
{
    if (m_view)
        m_view->setRendererCreationTimeout(milliseconds);
}

void KxCefWebViewContainer::setOsrEnable(bool enable)
{
    if (m_view)
        m_view->setOffScreenRendering(enable);
}

void KxCefWebViewContainer::setScreenMode(bool enable)
{
    if (m_view)
        m_view->setScreenMode(enable);
}

void KxCefWebViewContainer::addReliableProtocol(const QString &scheme)
{
    if (m_view)
        m_view->addReliableProtocol(scheme);
}

void KxCefWebViewContainer::findText(int identifier, const QString &text, bool forward, bool matchCase, bool findNext)
{
    if (m_view)
        m_view->findText(identifier, text, forward, matchCase, findNext);
}

void KxCefWebViewContainer::stopFinding(bool clearSelection)
{
    if (m_view)
        m_view->stopFinding(clearSelection);
}

void KxCefWebViewContainer::printToPDF(const QString &path)
{
    if (m_view)
        m_view->printToPdf(path);
}

void KxCefWebViewContainer::fullScreen(bool enter)
{
    if (m_view)
        m_view->fullScreen(enter);
}

void KxCefWebViewContainer::focusInWebView(bool focus)
{
    if (m_view)
        m_view->focusInView(focus);
}

void KxCefWebViewContainer::sendMouseMoveEvent(int x, int y, int modifiers)
{
    if (m_view)
        m_view->sendMouseMoveEvent(x, y, modifiers);
}

void KxCefWebViewContainer::addCustomScheme(const KxWebViewScheme &scheme)
{
    if (m_view)
        m_view->addCustomScheme(scheme);
}

void KxCefWebViewContainer::startDownload(const QString &url)
{
    if (m_view)
        m_view->startDownload(url);
}

void KxCefWebViewContainer::notify(KxWebViewNotify event)
{
    if (m_view)
        m_view->notify(event);
}

bool KxCefWebViewContainer::isLoading() const
{
    return m_view && m_view->isLoading();
}

WId KxCefWebViewContainer::getCefContainerHandle() const
{
    return m_view ? m_view->containerHandle() : 0;
}

void KxCefWebViewContainer::setPopupPolicy(const KxWebViewPopupPolicy &policy)
{
    if (m_view)
        m_view->setPopupPolicy(policy);
}

void KxCefWebViewContainer::setWebViewParent(QWidget *parent)
{
    setParent(parent);
    if (m_viewWidget)
        m_viewWidget->setParent(parent);
}

void KxCefWebViewContainer::onCustomHeader(const QUrl &url, QMap<QString, QString> &headers)
{
    if (m_headerPolicy == KxWebViewCustomHeaderPolicy::AskHost)
        KxAbstractWebViewContainer::onCustomHeader(url, headers);
}

QString KxCefWebViewContainer::userAgentScript(const QString &userAgent)
{
    // The value is the facade's, which may hold any character.
    return QStringLiteral("navigator.__defineGetter__('userAgent', function() {return %1}); ")
        .arg(tavorin::scriptStringLiteral(userAgent));
}

void KxCefWebViewContainer::onCefLinkClicked(const QString &url, int clickValue)
{
    Q_EMIT linkClicked({QUrl(url), clickValue, 0});
}

void KxCefWebViewContainer::onCefRenderProcessAbnormalTermination(int status)
{
    Q_EMIT renderProcAbnormalTerminate(KxWebViewRenderProcessAbnormalTermination(status));
}

void KxCefWebViewContainer::onBeforeResourceLoad(KCefBrowserPtr, KCefFramePtr frame, KCefRequestPtr request,
                                                 KCefRequestCallBackPtr callback)
{
    if (m_headerPolicy == KxWebViewCustomHeaderPolicy::AskHost) {
        QMap<QString, QString> headers;
        onCustomHeader(QUrl(request->url()), headers);
        const int type = request->resourceType();
        // An empty user agent is never sent: the engine's own stays.
        if (headers.value(kUserAgent).isEmpty())
            headers.remove(kUserAgent);
        else if (frame && runsUserAgentScript(type))
            frame->executeJavaScript(userAgentScript(headers.value(kUserAgent)), frame->url(), 0);
        request->setHeaderMap(headers);
        if (type == KCefResourceMainFrame)
            Q_EMIT loadStarted();
    }
    callback->proceed(true);
}

void KxCefWebViewContainer::onCefPopupWindow(const QString &url, int, int b)
{
    Q_EMIT cefPopupWindow({QUrl(url), 0, b});
}

void KxCefWebViewContainer::onLoadError(bool failed, int, const QString &text, const QString &url, int n)
{
    // A failure of the error page itself shows nothing more: a missing error page would be loaded for ever.
    if (!failed || !m_view || m_errorPage.isEmpty() || QUrl(url) == QUrl(m_errorPage))
        return;
    bool showErrorPage = true;
    Q_EMIT loadError(text, url, n, showErrorPage);
    if (showErrorPage && m_view)
        m_view->loadUrl(m_errorPage);
}

void KxCefWebViewContainer::onBeforeDownload(const KxWebViewDownloadItem &item, const QString &suggestedName,
                                             QSharedPointer<KxWebViewBeforeDownloadCallback> callback)
{
    Q_EMIT beforeDownload(item, suggestedName, callback);
}

void KxCefWebViewContainer::onDownloadUpdated(const KxWebViewDownloadItem &item,
                                              QSharedPointer<KxWebViewDownloadItemCallback> callback)
{
    Q_EMIT downloadUpdated(item, callback);
}

void KxCefWebViewContainer::onChromeWidgetWinMessage(uint window, uint message, uint wParam, uint lParam)
{
    if (message == kMouseMove && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton))
        dragWindow();
    else if (message == kLeftButtonUp)
        m_isDragging = false;
    Q_EMIT chromeWidgetWinMessage(window, message, wParam, lParam);
}

void KxCefWebViewContainer::dragWindow()
{
    QWidget *view = m_viewWidget;
    if (!view)
        return;
    const QPoint cursor = view->mapFromGlobal(QCursor::pos());
    if (!m_isDragging) {
        for (const QRect &area : dragAreas()) {
            if (area.contains(cursor)) {
                m_dragOffset = view->pos() - cursor;
                m_isDragging = true;
                break;
            }
        }
        return;
    }
    const QPoint point = cursor + m_dragOffset;
    if (point.isNull())
        return;
    auto *application = qobject_cast<KCoreApplication *>(QCoreApplication::instance());
    if (KClientSvrProxy *client = application ? application->clientService() : nullptr)
        client->dragContainerWindow(view, point);
}

void KxCefWebViewContainer::onLoadFinished(bool ok)
{
    if (ok && m_headerPolicy == KxWebViewCustomHeaderPolicy::AskHost) {
        QMap<QString, QString> headers;
        onCustomHeader(getMainFrameLoadedUrl(), headers);
        // As in the requests, an empty user agent leaves the engine's own.
        if (const QString userAgent = headers.value(kUserAgent); !userAgent.isEmpty())
            executeJavaScript(userAgentScript(userAgent));
    }
    Q_EMIT loadFinished(ok);
}

#include "moc_KxCefWebViewContainer_p.cpp"
