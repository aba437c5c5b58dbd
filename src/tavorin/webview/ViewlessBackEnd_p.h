#pragma once

#include <tavorin/webview/KxAbstractWebViewContainer.h>

namespace tavorin {

/// Stands behind a facade whose engine is missing or gone: it does nothing, and its answers are empty.
class ViewlessBackEnd final : public KxAbstractWebViewContainer
{
public:
    ViewlessBackEnd(QWidget *parent, KxWebViewImplementationType type)
        : KxAbstractWebViewContainer(parent)
        , m_type(type)
    {
    }

    void createBrowser(const QUrl &, KxWebViewLinkClickPolicy, KxWebViewCustomHeaderPolicy, const QNetworkProxy &,
                       const QString &, const QString &) override
    {
    }
    void createBrowser(const QString &, KxWebViewLinkClickPolicy, KxWebViewCustomHeaderPolicy, const QNetworkProxy &,
                       const QString &, const QString &) override
    {
    }
    void createBrowser(const QString &, KxWebViewLinkClickPolicy, KxWebViewCustomHeaderPolicy) override { }
    QWidget *getWebView() const override { return {}; }

    void loadURL(const KxWebViewClickedContext &) override { }
    void loadURL(const QUrl &) override { }
    void loadEncodedURL(const QUrl &) override { }
    void refresh() override { }
    void loadString(const QString &, const QString &) override { }
    void stopLoad() override { }

    void setJavaScriptObject(const QString &, QObject *) override { }
    void executeJavaScript(const QString &) override { }
    QUrl getMainFrameLoadedUrl() const override { return {}; }
    QUrl getMainFrameNavigateUrl() const override { return {}; }

    void setProxy(const QNetworkProxy &) override { }
    void setIgnoreSSLError(bool) override { }
    void setCookie(const QString &, const QNetworkCookie &, SetCookieCallback) override { }
    void deleteCookie(const QString &, const QString &, DeleteCookieCallback) override { }
    /// Answers at once, as QtWebKit does, so that no caller waits for ever.
    void retrieveCookie(const QString &, RetrieveCookieCallback done) override
    {
        if (done)
            done({});
    }

    void disableScrollBar(bool) override { }
    void disableXScrollBar(bool) override { }
    void disableYScrollBar(bool) override { }
    KxWebViewImplementationType getImplementationType() const override { return m_type; }
    KxWebViewCefCoreType getCefCoreType() const override
    {
        return m_type == KxWebViewImplementationType::Cef ? KxWebViewCefCoreType::Current
                                                          : KxWebViewCefCoreType::NotCef;
    }
    void setZoomLevel(float) override { }
    double getZoomLevel() const override { return {}; }
    void setPage(QObject *) override { }
    void setErrorPage(const QString &) override { }
    QString getCurrentErrorMessage() const override { return {}; }

    bool canGoBack() const override { return {}; }
    bool canGoForward() const override { return {}; }
    void goBack() override { }
    void goForward() override { }
    void setEnableDrag(bool) override { }

    void showWebDebugger() override { }
    void closeWebDebugger() override { }
    void inspectElement(const QPoint &) override { }

    bool hasWebPageDebugger() const override { return {}; }
    void setRendererCreationTimeoutMS(int) override { }
    void setOsrEnable(bool) override { }
    void setScreenMode(bool) override { }
    void addReliableProtocol(const QString &) override { }
    void findText(int, const QString &, bool, bool, bool) override { }
    void stopFinding(bool) override { }
    void printToPDF(const QString &) override { }
    void fullScreen(bool) override { }
    void focusInWebView(bool) override { }
    void sendMouseMoveEvent(int, int, int) override { }
    void addCustomScheme(const KxWebViewScheme &) override { }
    void startDownload(const QString &) override { }
    void notify(KxWebViewNotify) override { }
    bool isLoading() const override { return {}; }
    WId getCefContainerHandle() const override { return {}; }
    void setPopupPolicy(const KxWebViewPopupPolicy &) override { }

private:
    const KxWebViewImplementationType m_type;
};

} // namespace tavorin
