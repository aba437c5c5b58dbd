#include "KxQWebViewContainer_p.h"

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/webview/BackEndFactory_p.h>
#include <tavorin/webview/DocumentUrl_p.h>
#include <tavorin/webview/webkit/KNetworkAccessManager_p.h>
#include <tavorin/webview/webkit/KWebPage_p.h>
#include <tavorin/webview/webkit/KxQWebViewContainerCookie_p.h>
#include <tavorin/webview/webkit/KxQWebView_p.h>
#include <tavorin/webview/webkit/Storage_p.h>

#include <QDir>
#include <QNetworkReply>
#include <QWebFrame>
#include <QWebHistory>

using namespace tavorin;

namespace {

constexpr char kDefaultObjectName[] = "qtQuery";

Qt::ScrollBarPolicy scrollBarPolicy(bool isDisabled)
{
    return isDisabled ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
}

} // namespace

KxAbstractWebViewContainer *createWebKitBackEnd(QWidget *parent)
{
    return new KxQWebViewContainer(parent);
}

KxQWebViewContainer::KxQWebViewContainer(QWidget *parent)
    : KxAbstractWebViewContainer(parent)
    , m_view(new KxQWebView(parent))
    , m_ownPage(new KWebPage(this))
{
    connect(m_view, &QWebView::iconChanged, this, &KxQWebViewContainer::onIconChanged);
    connect(m_ownPage, &KWebPage::failed, this, [this](const QString &text) { m_errorMessage = text; });
    attachPage(m_ownPage);
}

KxQWebViewContainer::~KxQWebViewContainer()
{
    detachPage();
    delete m_view;
}

QWebPage *KxQWebViewContainer::page() const
{
    return m_view ? m_view->page() : m_ownPage;
}

QWebFrame *KxQWebViewContainer::mainFrame() const
{
    return page()->mainFrame();
}

QWidget *KxQWebViewContainer::getWebView() const
{
    return m_view;
}

KxWebViewImplementationType KxQWebViewContainer::getImplementationType() const
{
    return KxWebViewImplementationType::QtWebKit;
}

KxWebViewCefCoreType KxQWebViewContainer::getCefCoreType() const
{
    return KxWebViewCefCoreType::NotCef;
}

// The page

void KxQWebViewContainer::setPage(QObject *object)
{
    auto *newPage = qobject_cast<QWebPage *>(object);
    if (!newPage || !m_view || newPage == page())
        return;
    detachPage();
    attachPage(newPage);
}

void KxQWebViewContainer::attachPage(QWebPage *page)
{
    m_view->setPage(page);
    setZoomLevel(1);

    // Only the main frame is heard, so a frame inside it never gets the published objects.
    const QWebFrame *frame = page->mainFrame();
    connect(frame, &QWebFrame::javaScriptWindowObjectCleared, this, &KxQWebViewContainer::publishScriptObjects);
    connect(frame, &QWebFrame::loadStarted, this, &KxQWebViewContainer::onLoadStarted);
    connect(frame, &QWebFrame::loadFinished, this, &KxQWebViewContainer::onLoadFinished);
    connect(frame, &QWebFrame::titleChanged, this, &KxQWebViewContainer::titleChanged);

    auto *network = new KNetworkAccessManager(this, page);
    network->setIgnoresSslErrors(m_ignoresSslErrors);
    page->setNetworkAccessManager(network);
    connect(network, &QNetworkAccessManager::finished, this, &KxQWebViewContainer::onHttpResponseFinished);
}

void KxQWebViewContainer::detachPage()
{
    mainFrame()->disconnect(this);
    page()->networkAccessManager()->disconnect(this);
    stopLoad();
}

// Loading

void KxQWebViewContainer::createBrowser(const QUrl &url, KxWebViewLinkClickPolicy linkPolicy,
                                        KxWebViewCustomHeaderPolicy headerPolicy, const QNetworkProxy &proxy,
                                        const QString &storageFolder, const QString &cookieFile)
{
    setProxy(proxy);
    webkit::usePersistentStorage(storageFolder.isEmpty() ? QDir::homePath() : storageFolder);
    if (!cookieFile.isEmpty()) {
        QNetworkAccessManager *network = page()->networkAccessManager();
        network->setCookieJar(new KxQWebViewContainerCookie(cookieFile, network));
    }
    startBrowser(url, linkPolicy, headerPolicy);
}

void KxQWebViewContainer::createBrowser(const QString &url, KxWebViewLinkClickPolicy linkPolicy,
                                        KxWebViewCustomHeaderPolicy headerPolicy, const QNetworkProxy &proxy,
                                        const QString &storageFolder, const QString &cookieFile)
{
    createBrowser(QUrl(url), linkPolicy, headerPolicy, proxy, storageFolder, cookieFile);
}

void KxQWebViewContainer::createBrowser(const QString &url, KxWebViewLinkClickPolicy linkPolicy,
                                        KxWebViewCustomHeaderPolicy headerPolicy)
{
    webkit::useIconDatabase(zrt::addonsRootPath(zrt::AddonsData, false) + "/qt/cache");
    startBrowser(QUrl(url), linkPolicy, headerPolicy);
}

void KxQWebViewContainer::startBrowser(const QUrl &url, KxWebViewLinkClickPolicy linkPolicy,
                                       KxWebViewCustomHeaderPolicy headerPolicy)
{
    m_headerPolicy = headerPolicy;
    page()->settings()->setAttribute(QWebSettings::LocalStorageEnabled, true);
    if (linkPolicy == KxWebViewLinkClickPolicy::DelegateToHost && m_view) {
        page()->setLinkDelegationPolicy(QWebPage::DelegateExternalLinks);
        connect(m_view, &QWebView::linkClicked, this, &KxQWebViewContainer::onQWebViewLinkClicked,
                Qt::UniqueConnection);
    }
    QMetaObject::invokeMethod(this, &KxQWebViewContainer::browserCreated, Qt::QueuedConnection);
    loadURL(url);
}

void KxQWebViewContainer::addCustomScheme(const KxWebViewScheme &scheme)
{
    m_schemes.append(scheme);
}

QUrl KxQWebViewContainer::translated(QUrl url) const
{
    for (const KxWebViewScheme &entry : m_schemes) {
        if (entry.handler && entry.scheme.compare(url.scheme(), Qt::CaseInsensitive) == 0)
            url = entry.handler->translateUrl(url.toString());
    }
    return url;
}

void KxQWebViewContainer::loadURL(const QUrl &url)
{
    mainFrame()->load(translated(url));
}

void KxQWebViewContainer::loadURL(const KxWebViewClickedContext &context)
{
    loadURL(context.url);
}

void KxQWebViewContainer::loadEncodedURL(const QUrl &url)
{
    loadURL(url);
}

void KxQWebViewContainer::refresh()
{
    loadURL(getMainFrameLoadedUrl());
}

void KxQWebViewContainer::loadString(const QString &html, const QString &baseUrl)
{
    // Unlike setContent(), this tells QtWebKit that the bytes are UTF-8.
    mainFrame()->setHtml(html, QUrl(baseUrl));
}

void KxQWebViewContainer::stopLoad()
{
    page()->triggerAction(QWebPage::Stop);
}

QUrl KxQWebViewContainer::getMainFrameLoadedUrl() const
{
    return mainFrame()->url();
}

QUrl KxQWebViewContainer::getMainFrameNavigateUrl() const
{
    return mainFrame()->requestedUrl();
}

void KxQWebViewContainer::setErrorPage(const QString &url)
{
    m_ownPage->setErrorPage(translated(QUrl(url)));
}

QString KxQWebViewContainer::getCurrentErrorMessage() const
{
    return m_errorMessage;
}

bool KxQWebViewContainer::canGoBack() const
{
    return page()->history()->canGoBack();
}

bool KxQWebViewContainer::canGoForward() const
{
    return page()->history()->canGoForward();
}

void KxQWebViewContainer::goBack()
{
    page()->triggerAction(QWebPage::Back);
}

void KxQWebViewContainer::goForward()
{
    page()->triggerAction(QWebPage::Forward);
}

void KxQWebViewContainer::onLoadStarted()
{
    m_isLoadFinished = false;
    Q_EMIT loadStarted();
}

void KxQWebViewContainer::onLoadFinished(bool ok)
{
    m_isLoadFinished = true;
    Q_EMIT loadFinished(ok);
}

void KxQWebViewContainer::onHttpResponseFinished(QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The page hears only of documents that fail, not of an image or a script whose server cannot be reached.
    const QNetworkReply::NetworkError error = reply->error();
    if (!status.isValid() && error != QNetworkReply::NoError && error != QNetworkReply::OperationCanceledError)
        m_errorMessage = reply->errorString();

    if (!m_isLoadFinished && isSameDocument(reply->url(), getMainFrameNavigateUrl()))
        Q_EMIT loadFinishedWithCode(reply->url(), status.toInt());
}

void KxQWebViewContainer::onQWebViewLinkClicked(const QUrl &url)
{
    Q_EMIT linkClicked({url});
}

void KxQWebViewContainer::onIconChanged()
{
    Q_EMIT faviconChange({mainFrame()->icon()});
}

// Script

void KxQWebViewContainer::setJavaScriptObject(const QString &name, QObject *object)
{
    m_scriptObjects.insert(name.isEmpty() ? QString(kDefaultObjectName) : name, object);
    publishScriptObjects();
}

void KxQWebViewContainer::publishScriptObjects()
{
    for (auto entry = m_scriptObjects.cbegin(); entry != m_scriptObjects.cend(); ++entry) {
        if (entry.value())
            mainFrame()->addToJavaScriptWindowObject(entry.key(), entry.value(), QWebFrame::QtOwnership);
    }
}

void KxQWebViewContainer::executeJavaScript(const QString &script)
{
    mainFrame()->evaluateJavaScript(script);
}

// The network

void KxQWebViewContainer::setProxy(const QNetworkProxy &proxy)
{
    page()->networkAccessManager()->setProxy(proxy);
}

void KxQWebViewContainer::onCustomHeader(const QUrl &url, QMap<QString, QString> &headers)
{
    if (m_headerPolicy == KxWebViewCustomHeaderPolicy::AskHost)
        KxAbstractWebViewContainer::onCustomHeader(url, headers);
}

void KxQWebViewContainer::setIgnoreSSLError(bool ignore)
{
    if (m_ignoresSslErrors && !ignore)
        stopLoad();
    m_ignoresSslErrors = ignore;
    if (auto *network = qobject_cast<KNetworkAccessManager *>(page()->networkAccessManager()))
        network->setIgnoresSslErrors(ignore);
}

void KxQWebViewContainer::setCookie(const QString &url, const QNetworkCookie &cookie, SetCookieCallback)
{
    if (m_view)
        m_view->setCookie(url, cookie);
}

void KxQWebViewContainer::deleteCookie(const QString &url, const QString &, DeleteCookieCallback)
{
    if (!url.isEmpty())
        return;
    QNetworkAccessManager *network = page()->networkAccessManager();
    if (auto *jar = qobject_cast<KxQWebViewContainerCookie *>(network->cookieJar()))
        jar->clear();
    network->setCookieJar(new QNetworkCookieJar(network));
}

void KxQWebViewContainer::retrieveCookie(const QString &url, RetrieveCookieCallback done)
{
    if (done)
        done(page()->networkAccessManager()->cookieJar()->cookiesForUrl(QUrl(url)));
}

// The view

void KxQWebViewContainer::disableScrollBar(bool disable)
{
    disableXScrollBar(disable);
    disableYScrollBar(disable);
}

void KxQWebViewContainer::disableXScrollBar(bool disable)
{
    mainFrame()->setScrollBarPolicy(Qt::Horizontal, scrollBarPolicy(disable));
}

void KxQWebViewContainer::disableYScrollBar(bool disable)
{
    mainFrame()->setScrollBarPolicy(Qt::Vertical, scrollBarPolicy(disable));
}

void KxQWebViewContainer::setZoomLevel(float level)
{
    mainFrame()->setZoomFactor(KLiteStyle::dpiScaled(level));
}

double KxQWebViewContainer::getZoomLevel() const
{
    return mainFrame()->zoomFactor();
}

void KxQWebViewContainer::setEnableDrag(bool enable)
{
    if (m_view)
        m_view->setAcceptDrops(enable);
}

void KxQWebViewContainer::showWebDebugger()
{
    if (m_view)
        m_view->toggleInspector();
}

void KxQWebViewContainer::inspectElement(const QPoint &)
{
    showWebDebugger();
}

void KxQWebViewContainer::closeWebDebugger()
{
    if (m_view)
        m_view->closeInspector();
}

#include "moc_KxQWebViewContainer_p.cpp"
