#pragma once

#include <tavorin/webview/KxAbstractWebViewContainer.h>
#include <tavorin/webview/cef/IKxWebView.h>

#include <QPointer>

/// The CEF back end: it forwards to a view of the CEF host module and relays the view's signals, and adds the CEF
/// cache folder, the request headers and user agent that the facade asks for, the error page and window dragging by
/// the drag areas. Without a view, every operation does nothing and every query answers empty.
class KxCefWebViewContainer final : public KxAbstractWebViewContainer
{
    Q_OBJECT

public:
    explicit KxCefWebViewContainer(QWidget *parent);
    ~KxCefWebViewContainer() override;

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
    KxWebViewImplementationType getImplementationType() const override { return KxWebViewImplementationType::Cef; }
    KxWebViewCefCoreType getCefCoreType() const override;
    void setZoomLevel(float level) override;
    double getZoomLevel() const override;
    void setPage(QObject *) override { }
    void setErrorPage(const QString &url) override { m_errorPage = url; }
    QString getCurrentErrorMessage() const override;

    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    void setEnableDrag(bool enable) override;

    void showWebDebugger() override;
    void closeWebDebugger() override;
    void inspectElement(const QPoint &point) override;
    bool hasWebPageDebugger() const override;
    void setRendererCreationTimeoutMS(int milliseconds) override;
    void setOsrEnable(bool enable) override;
    void setScreenMode(bool enable) override;
    void addReliableProtocol(const QString &scheme) override;
    void findText(int identifier, const QString &text, bool forward, bool matchCase, bool findNext) override;
    void stopFinding(bool clearSelection) override;
    void printToPDF(const QString &path) override;
    void fullScreen(bool enter) override;
    void focusInWebView(bool focus) override;
    void sendMouseMoveEvent(int x, int y, int modifiers) override;
    void addCustomScheme(const KxWebViewScheme &scheme) override;
    void startDownload(const QString &url) override;
    void notify(KxWebViewNotify event) override;
    bool isLoading() const override;
    WId getCefContainerHandle() const override;
    void setPopupPolicy(const KxWebViewPopupPolicy &policy) override;

    void setWebViewParent(QWidget *parent) override;
    void onCustomHeader(const QUrl &url, QMap<QString, QString> &headers) override;

    /// The script that makes the page's navigator report `userAgent`.
    [[nodiscard]] static QString userAgentScript(const QString &userAgent);

private Q_SLOTS:
    void onCefLinkClicked(const QString &url, int clickValue);
    void onCefRenderProcessAbnormalTermination(int status);
    void onBeforeResourceLoad(KCefBrowserPtr browser, KCefFramePtr frame, KCefRequestPtr request,
                              KCefRequestCallBackPtr callback);
    void onCefPopupWindow(const QString &url, int a, int b);
    void onLoadError(bool failed, int code, const QString &text, const QString &url, int n);
    void onBeforeDownload(const KxWebViewDownloadItem &item, const QString &suggestedName,
                          QSharedPointer<KxWebViewBeforeDownloadCallback> callback);
    void onDownloadUpdated(const KxWebViewDownloadItem &item, QSharedPointer<KxWebViewDownloadItemCallback> callback);
    void onChromeWidgetWinMessage(uint window, uint message, uint wParam, uint lParam);
    void onLoadFinished(bool ok);

private:
    void connectView();
    void applyPolicies(KxWebViewLinkClickPolicy linkPolicy, KxWebViewCustomHeaderPolicy headerPolicy);
    void dragWindow();

    IKxWebView *m_view = nullptr;
    /// The view's widget is a child of the parent widget as well, which may delete it first.
    QPointer<QWidget> m_viewWidget;
    KxWebViewCustomHeaderPolicy m_headerPolicy = KxWebViewCustomHeaderPolicy::None;
    QString m_errorPage;
    QPoint m_dragOffset;
    bool m_isDragging = false;
};
