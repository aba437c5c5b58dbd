#include "KxWebView_p.h"

#include <tavorin/webview/KxUserAgentUtil.h>

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>

KxWebView::KxWebView(QWidget *parent)
    : QWebView(parent)
{
    connect(this, &QWebView::loadStarted, this, &KxWebView::initDefaultCookie);
}

void KxWebView::setCookie(const QString &url, const QNetworkCookie &cookie)
{
    page()->networkAccessManager()->cookieJar()->setCookiesFromUrl({cookie}, QUrl(url));
}

void KxWebView::initDefaultCookie()
{
    // Making the cookie may have to wait for the device identity, so the site is asked for first.
    const QString site = KxUserAgentUtil::getUserAgentTargetUrl();
    if (site.isEmpty())
        return;
    const QNetworkCookie cookie = KxUserAgentUtil::getUserAgentCookie();
    if (!cookie.domain().isEmpty())
        setCookie(site, cookie);
}
