#pragma once

#include <tavorin/Export.h>
#include <tavorin/webview/KxWebViewTypes.h>

#include <QIcon>
#include <QMap>
#include <QNetworkCookie>
#include <QObject>
#include <QRect>
#include <qwindowdefs.h>

#include <functional>

class KxWebViewContainer;
class QNetworkProxy;

/// What a browser engine implements to stand behind a KxWebViewContainer. That class documents the operations and the
/// signals, which have the same names there.
class TAVORIN_EXPORT KxAbstractWebViewContainer : public QObject
{
    Q_OBJECT

public:
    /// The answers of setCookie(), deleteCookie() and retrieveCookie(), on the GUI thread.
    ///@{
    using SetCookieCallback = std::function<void(bool stored)>;
    using DeleteCookieCallback = std::function<void(int count)>;
    using RetrieveCookieCallback = std::function<void(const QList<QNetworkCookie> &cookies)>;
    ///@}

    /// An engine without a browser until createBrowser().
    explicit KxAbstractWebViewContainer(QWidget *parent);

    /// The operations of KxWebViewContainer of the same names, which document them.
    ///@{
    virtual void createBrowser(const QUrl &url, KxWebViewLinkClickPolicy linkPolicy,
                               KxWebViewCustomHeaderPolicy headerPolicy, const QNetworkProxy &proxy,
                               const QString &storageFolder, const QString &cookieFile) = 0;
    virtual void createBrowser(const QString &url, KxWebViewLinkClickPolicy linkPolicy,
                               KxWebViewCustomHeaderPolicy headerPolicy, const QNetworkProxy &proxy,
                               const QString &storageFolder, const QString &cookieFile) = 0;
    virtual void createBrowser(const QString &url, KxWebViewLinkClickPolicy linkPolicy,
                               KxWebViewCustomHeaderPolicy headerPolicy) = 0;
    [[nodiscard]] virtual QWidget *getWebView() const = 0;

    virtual void loadURL(const KxWebViewClickedContext &context) = 0;
    virtual void loadURL(const QUrl &url) = 0;
    virtual void loadEncodedURL(const QUrl &url) = 0;
    virtual void refresh() = 0;
    virtual void loadString(const QString &html, const QString &baseUrl) = 0;
    virtual void stopLoad() = 0;

    virtual void setJavaScriptObject(const QString &name, QObject *object) = 0;
    virtual void executeJavaScript(const QString &script) = 0;
    [[nodiscard]] virtual QUrl getMainFrameLoadedUrl() const = 0;
    [[nodiscard]] virtual QUrl getMainFrameNavigateUrl() const = 0;

    virtual void setProxy(const QNetworkProxy &proxy) = 0;
    virtual void setIgnoreSSLError(bool ignore) = 0;
    virtual void setCookie(const QString &url, const QNetworkCookie &cookie, SetCookieCallback done) = 0;
    virtual void deleteCookie(const QString &url, const QString &name, DeleteCookieCallback done) = 0;
    virtual void retrieveCookie(const QString &url, RetrieveCookieCallback done) = 0;

    virtual void disableScrollBar(bool disable) = 0;
    virtual void disableXScrollBar(bool disable) = 0;
    virtual void disableYScrollBar(bool disable) = 0;
    [[nodiscard]] virtual KxWebViewImplementationType getImplementationType() const = 0;
    [[nodiscard]] virtual KxWebViewCefCoreType getCefCoreType() const = 0;
    virtual void setZoomLevel(float level) = 0;
    [[nodiscard]] virtual double getZoomLevel() const = 0;
    virtual void setPage(QObject *page) = 0;
    virtual void setErrorPage(const QString &url) = 0;
    [[nodiscard]] virtual QString getCurrentErrorMessage() const = 0;

    [[nodiscard]] virtual bool canGoBack() const = 0;
    [[nodiscard]] virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void setEnableDrag(bool enable) = 0;

    virtual void showWebDebugger() = 0;
    virtual void closeWebDebugger() = 0;
    virtual void inspectElement(const QPoint &point) = 0;

    [[nodiscard]] virtual bool hasWebPageDebugger() const = 0;
    virtual void setRendererCreationTimeoutMS(int milliseconds) = 0;
    virtual void setOsrEnable(bool enable) = 0;
    virtual void setScreenMode(bool enable) = 0;
    virtual void addReliableProtocol(const QString &scheme) = 0;
    virtual void findText(int identifier, const QString &text, bool forward, bool matchCase, bool findNext) = 0;
    virtual void stopFinding(bool clearSelection) = 0;
    virtual void printToPDF(const QString &path) = 0;
    virtual void fullScreen(bool enter) = 0;
    virtual void focusInWebView(bool focus) = 0;
    virtual void sendMouseMoveEvent(int x, int y, int modifiers) = 0;
    virtual void addCustomScheme(const KxWebViewScheme &scheme) = 0;
    virtual void startDownload(const QString &url) = 0;
    virtual void notify(KxWebViewNotify event) = 0;
    [[nodiscard]] virtual bool isLoading() const = 0;
    [[nodiscard]] virtual WId getCefContainerHandle() const = 0;
    virtual void setPopupPolicy(const KxWebViewPopupPolicy &policy) = 0;
    ///@}

    /// Makes `parent` the engine's parent; a back end may move its view along.
    virtual void setWebViewParent(QWidget *parent);
    /// The areas, in the view's coordinates, by which the page's window can be dragged.
    ///@{
    virtual void addDragArea(const QRect &area);
    virtual void clearDragArea();
    ///@}
    /// Has the facade add its headers for a request to `url`.
    virtual void onCustomHeader(const QUrl &url, QMap<QString, QString> &headers);

Q_SIGNALS:
    /// The signals of KxWebViewContainer of the same names, which it relays.
    ///@{
    void browserCreated();
    void loadStart(KxWebViewFrame *frame);
    void loadStarted();
    void loadFinished(bool ok);
    void loadFinishedWithCode(const QUrl &url, int status);
    void linkClicked(const KxWebViewClickedContext &context);
    void chromeWidgetWinMessage(uint window, uint message, uint wParam, uint lParam);
    void renderProcAbnormalTerminate(KxWebViewRenderProcessAbnormalTermination code);
    void cefPopupWindow(const KxWebViewClickedContext &context);
    void titleChanged(const QString &title);
    void faviconChange(const QList<QIcon> &icons);
    void addressChange(const QString &address);
    void javascriptException(const KxWebViewJavaScriptException &exception);
    void beforeDownload(const KxWebViewDownloadItem &item, const QString &suggestedName,
                        QSharedPointer<KxWebViewBeforeDownloadCallback> callback);
    void downloadUpdated(const KxWebViewDownloadItem &item, QSharedPointer<KxWebViewDownloadItemCallback> callback);
    void dragEnter(const QStringList &items);
    void findResultUpdated(int identifier, int count, const QRect &selection, int activeMatch, bool isFinal);
    void keyBoardEvent(int type, int key, int modifiers);
    void beforeContextMenu(const KxWebViewContextParams &params, KxWebViewContextModel &model);
    void runContextMenu(const KxWebViewContextParams &params, KxWebViewContextModel &model,
                        KxWebViewContextCallback &callback);
    void contextMenuCommand(const KxWebViewContextParams &params, int command, int flags, bool &handled);
    void newBrowserWindowCreated(int identifier, KxWebViewContainer *container);
    void windowDestroying();
    void loadError(const QString &text, const QString &url, int code, bool &showErrorPage);
    void consoleMessage(const QString &message, const QString &source, int line);
    void openURLFromTab(const KxWebViewOpenURLContext &context, bool &handled);
    void beforeBrowser(bool &cancel, const QString &url);
    ///@}

protected:
    /// The areas of addDragArea().
    [[nodiscard]] const QList<QRect> &dragAreas() const { return m_dragAreas; }

private:
    friend class KxWebViewContainer;

    QList<QRect> m_dragAreas;
    KxWebViewContainer *m_facade = nullptr;
};
