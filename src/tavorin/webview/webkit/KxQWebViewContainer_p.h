#pragma once

#include <tavorin/webview/KxAbstractWebViewContainer.h>

#include <QPointer>
#include <QVector>

class KWebPage;
class KxQWebView;
class QNetworkReply;
class QWebFrame;
class QWebPage;

/// The back end that shows pages with QtWebKit, inside this process.
class KxQWebViewContainer final : public KxAbstractWebViewContainer
{
    Q_OBJECT

public:
    explicit KxQWebViewContainer(QWidget *parent);
    ~KxQWebViewContainer() override;

    void createBrowser(const QUrl &url, KxWebViewLinkClickPolicy linkPolicy, KxWebViewCustomHeaderPolicy headerPolicy,
                       const QNetworkProxy &proxy, const QString &storageFolder, const QString &cookieFile) override;
    void createBrowser(const QString &url, KxWebViewLinkClickPolicy linkPolicy,
                       KxWebViewCustomHeaderPolicy headerPolicy, const QNetworkProxy &proxy,
                       const QString &storageFolder, const QString &cookieFile) override;
    void createBrowser(const QString &url, KxWebViewLinkClickPolicy linkPolicy,
                       KxWebViewCustomHeaderPolicy headerPolicy) override;
    QWidget *getWebView() const override;

    void loadURL(const KxWebViewClickedContext &context) override;
    void loadURL(const QUrl &url) override;
    void loadEncodedURL(const QUrl &url) override;
    void refresh() override;
    void loadString(const QString &html, const QString &baseUrl) override;
    void stopLoad() override;

    void setJavaScriptObject(const QString &name, QObject *object) override;
    void executeJavaScript(const QString &script) override;
    QUrl getMainFrameLoadedUrl() const override;
    QUrl getMainFrameNavigateUrl() const override;

    void setProxy(const QNetworkProxy &proxy) override;
    void setIgnoreSSLError(bool ignore) override;
    void setCookie(const QString &url, const QNetworkCookie &cookie, SetCookieCallback done) override;
    void deleteCookie(const QString &url, const QString &name, DeleteCookieCallback done) override;
    void retrieveCookie(const QString &url, RetrieveCookieCallback done) override;

    void disableScrollBar(bool disable) override;
    void disableXScrollBar(bool disable) override;
    void disableYScrollBar(bool disable) override;
    KxWebViewImplementationType getImplementationType() const override;
    KxWebViewCefCoreType getCefCoreType() const override;
    void setZoomLevel(float level) override;
    double getZoomLevel() const override;
    void setPage(QObject *object) override;
    void setErrorPage(const QString &url) override;
    QString getCurrentErrorMessage() const override;

    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    void setEnableDrag(bool enable) override;

    void showWebDebugger() override;
    void closeWebDebugger() override;
    void inspectElement(const QPoint &point) override;
    void addCustomScheme(const KxWebViewScheme &scheme) override;

    // Only CEF serves these.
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
    void startDownload(const QString &) override { }
    void notify(KxWebViewNotify) override { }
    bool isLoading() const override { return {}; }
    WId getCefContainerHandle() const override { return {}; }
    void setPopupPolicy(const KxWebViewPopupPolicy &) override { }

    void onCustomHeader(const QUrl &url, QMap<QString, QString> &headers) override;

private:
    [[nodiscard]] QWebPage *page() const;
    [[nodiscard]] QWebFrame *mainFrame() const;
    [[nodiscard]] QUrl translated(QUrl url) const;

    void attachPage(QWebPage *page);
    void detachPage();
    void startBrowser(const QUrl &url, KxWebViewLinkClickPolicy linkPolicy, KxWebViewCustomHeaderPolicy headerPolicy);
    void publishScriptObjects();

    void onQWebViewLinkClicked(const QUrl &url);
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void onHttpResponseFinished(QNetworkReply *reply);
    void onIconChanged();

    /// The host lays the view out, so another widget may come to own and delete it.
    const QPointer<KxQWebView> m_view;
    KWebPage *const m_ownPage;
    /// Page script can delete what is published: deleteLater() is a slot.
    QMap<QString, QPointer<QObject>> m_scriptObjects;
    QVector<KxWebViewScheme> m_schemes;
    KxWebViewCustomHeaderPolicy m_headerPolicy = KxWebViewCustomHeaderPolicy::None;
    QString m_errorMessage;
    bool m_ignoresSslErrors = false;
    bool m_isLoadFinished = false;
};
