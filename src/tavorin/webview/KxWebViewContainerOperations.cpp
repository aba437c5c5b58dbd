// The operations that the facade hands to its back end as they are.

#include "KxWebViewContainer.h"

#include <utility>

void KxWebViewContainer::createBrowser(const QUrl &url, KxWebViewLinkClickPolicy linkPolicy,
                                       KxWebViewCustomHeaderPolicy headerPolicy, const QNetworkProxy &proxy,
                                       const QString &storageFolder, const QString &cookieFile)
{
    m_backEnd->createBrowser(url, linkPolicy, headerPolicy, proxy, storageFolder, cookieFile);
}

void KxWebViewContainer::createBrowser(const QString &url, KxWebViewLinkClickPolicy linkPolicy,
                                       KxWebViewCustomHeaderPolicy headerPolicy, const QNetworkProxy &proxy,
                                       const QString &storageFolder, const QString &cookieFile)
{
    m_backEnd->createBrowser(url, linkPolicy, headerPolicy, proxy, storageFolder, cookieFile);
}

void KxWebViewContainer::createBrowser(const QString &url, KxWebViewLinkClickPolicy linkPolicy,
                                       KxWebViewCustomHeaderPolicy headerPolicy)
{
    m_backEnd->createBrowser(url, linkPolicy, headerPolicy);
}

QWidget *KxWebViewContainer::getWebView() const
{
    return m_backEnd->getWebView();
}

void KxWebViewContainer::loadURL(const KxWebViewClickedContext &context)
{
    m_backEnd->loadURL(context);
}

void KxWebViewContainer::loadURL(const QUrl &url)
{
    m_backEnd->loadURL(url);
}

void KxWebViewContainer::loadEncodedURL(const QUrl &url)
{
    m_backEnd->loadEncodedURL(url);
}

void KxWebViewContainer::refresh()
{
    m_backEnd->refresh();
}

void KxWebViewContainer::loadString(const QString &html, const QString &baseUrl)
{
    m_backEnd->loadString(html, baseUrl);
}

void KxWebViewContainer::stopLoad()
{
    m_backEnd->stopLoad();
}

void KxWebViewContainer::setJavaScriptObject(const QString &name, QObject *object)
{
    m_backEnd->setJavaScriptObject(name, object);
}

void KxWebViewContainer::setJavaScriptObject(QObject *object)
{
    m_backEnd->setJavaScriptObject({}, object);
}

void KxWebViewContainer::executeJavaScript(const QString &script)
{
    m_backEnd->executeJavaScript(script);
}

QUrl KxWebViewContainer::getMainFrameLoadedUrl() const
{
    return m_backEnd->getMainFrameLoadedUrl();
}

QUrl KxWebViewContainer::getMainFrameNavigateUrl() const
{
    return m_backEnd->getMainFrameNavigateUrl();
}

void KxWebViewContainer::setProxy(const QNetworkProxy &proxy)
{
    m_backEnd->setProxy(proxy);
}

void KxWebViewContainer::setIgnoreSSLError(bool ignore)
{
    m_backEnd->setIgnoreSSLError(ignore);
}

void KxWebViewContainer::setCookie(const QString &url, const QNetworkCookie &cookie, SetCookieCallback done)
{
    m_backEnd->setCookie(url, cookie, std::move(done));
}

void KxWebViewContainer::deleteCookie(const QString &url, const QString &name, DeleteCookieCallback done)
{
    m_backEnd->deleteCookie(url, name, std::move(done));
}

void KxWebViewContainer::retrieveCookie(const QString &url, RetrieveCookieCallback done)
{
    m_backEnd->retrieveCookie(url, std::move(done));
}

void KxWebViewContainer::disableScrollBar(bool disable)
{
    m_backEnd->disableScrollBar(disable);
}

void KxWebViewContainer::disableXScrollBar(bool disable)
{
    m_backEnd->disableXScrollBar(disable);
}

void KxWebViewContainer::disableYScrollBar(bool disable)
{
    m_backEnd->disableYScrollBar(disable);
}

KxWebViewImplementationType KxWebViewContainer::getImplementationType() const
{
    return m_backEnd->getImplementationType();
}

KxWebViewCefCoreType KxWebViewContainer::getCefCoreType() const
{
    return m_backEnd->getCefCoreType();
}

void KxWebViewContainer::setZoomLevel(float level)
{
    m_backEnd->setZoomLevel(level);
}

double KxWebViewContainer::getZoomLevel() const
{
    return m_backEnd->getZoomLevel();
}

void KxWebViewContainer::setPage(QObject *page)
{
    m_backEnd->setPage(page);
}

void KxWebViewContainer::setErrorPage(QString url)
{
    m_backEnd->setErrorPage(url);
}

QString KxWebViewContainer::getCurrentErrorMessage() const
{
    return m_backEnd->getCurrentErrorMessage();
}

bool KxWebViewContainer::canGoBack() const
{
    return m_backEnd->canGoBack();
}

bool KxWebViewContainer::canGoForward() const
{
    return m_backEnd->canGoForward();
}

void KxWebViewContainer::goBack()
{
    m_backEnd->goBack();
}

void KxWebViewContainer::goForward()
{
    m_backEnd->goForward();
}

void KxWebViewContainer::setEnableDrag(bool enable)
{
    m_backEnd->setEnableDrag(enable);
}

void KxWebViewContainer::showWebDebugger()
{
    m_backEnd->showWebDebugger();
}

void KxWebViewContainer::closeWebDebugger()
{
    m_backEnd->closeWebDebugger();
}

void KxWebViewContainer::inspectElement(const QPoint &point)
{
    m_backEnd->inspectElement(point);
}

bool KxWebViewContainer::hasWebPageDebugger() const
{
    return m_backEnd->hasWebPageDebugger();
}

void KxWebViewContainer::setRendererCreationTimeoutMS(int milliseconds)
{
    m_backEnd->setRendererCreationTimeoutMS(milliseconds);
}

void KxWebViewContainer::setOsrEnable(bool enable)
{
    m_backEnd->setOsrEnable(enable);
}

void KxWebViewContainer::setScreenMode(bool enable)
{
    m_backEnd->setScreenMode(enable);
}

void KxWebViewContainer::addReliableProtocol(const QString &scheme)
{
    m_backEnd->addReliableProtocol(scheme);
}

void KxWebViewContainer::findText(int identifier, const QString &text, bool forward, bool matchCase, bool findNext)
{
    m_backEnd->findText(identifier, text, forward, matchCase, findNext);
}

void KxWebViewContainer::stopFinding(bool clearSelection)
{
    m_backEnd->stopFinding(clearSelection);
}

void KxWebViewContainer::printToPDF(const QString &path)
{
    m_backEnd->printToPDF(path);
}

void KxWebViewContainer::fullScreen(bool enter)
{
    m_backEnd->fullScreen(enter);
}

void KxWebViewContainer::focusInWebView(bool focus)
{
    m_backEnd->focusInWebView(focus);
}

void KxWebViewContainer::sendMouseMoveEvent(int x, int y, int modifiers)
{
    m_backEnd->sendMouseMoveEvent(x, y, modifiers);
}

void KxWebViewContainer::addCustomScheme(const KxWebViewScheme &scheme)
{
    m_backEnd->addCustomScheme(scheme);
}

void KxWebViewContainer::startDownload(const QString &url)
{
    m_backEnd->startDownload(url);
}

void KxWebViewContainer::notify(KxWebViewNotify event)
{
    m_backEnd->notify(event);
}

bool KxWebViewContainer::isLoading() const
{
    return m_backEnd->isLoading();
}

WId KxWebViewContainer::getCefContainerHandle() const
{
    return m_backEnd->getCefContainerHandle();
}

void KxWebViewContainer::setPopupPolicy(const KxWebViewPopupPolicy &policy)
{
    m_backEnd->setPopupPolicy(policy);
}

void KxWebViewContainer::setWebViewParent(QWidget *parent)
{
    m_backEnd->setWebViewParent(parent);
}

void KxWebViewContainer::addDragArea(const QRect &area)
{
    m_backEnd->addDragArea(area);
}

void KxWebViewContainer::clearDragArea()
{
    m_backEnd->clearDragArea();
}
