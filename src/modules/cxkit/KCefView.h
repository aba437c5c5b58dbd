/*
 * Joins a QWidget and the library's IKxWebView in one object: the widget that sits in the host's
 * window is also the interface through which the host drives the browser. Commands come in through
 * the overrides, and news goes back through the Qt signals. Some setters defined here only store a
 * value in a member, so calling them does not by itself touch a page that is already shown. The
 * private slots-like methods take the engine's events, and the members hold the state that both
 * directions share.
 */
#pragma once

#include "CefEngine.h"

#include <tavorin/webview/cef/IKxWebView.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>

// Forward declarations are enough because these types appear below only as pointers and
// references. QWebEngineProfile is also used below without a declaration here, so it has to come
// in through one of the included headers.
class QWebChannel;
class QWebEngineDownloadItem;
class QWebEngineUrlRequestInfo;
class QWebEngineView;
class QContextMenuEvent;
class QWebEnginePage;

namespace cxkit {

class BridgeRelay;
class KCefPage;

/// A browser view on QtWebEngine. The widget sends the signals that the library's CEF back end relays; they are
/// declared here in the order in which it connects them.
class KCefView final : public QWidget, public IKxWebView
{
    Q_OBJECT

public:
    // The host callbacks come by reference but are kept by value in m_host, so the caller's struct
    // need not outlive the view. The engine is kept as a plain pointer and has to stay alive as
    // long as the view uses it.
    KCefView(CefEngine *engine, const CefHostCallbacks &host, QWidget *parent, Qt::WindowFlags flags);
    ~KCefView() override;

    void release() override;
    // Widget and interface are the same object, so deleting the widget also ends the IKxWebView
    // pointer that the host holds.
    QWidget *widget() override { return this; }
    void createBrowser(const QString &url, const QNetworkProxy &proxy, const QString &storageFolder,
                       const QString &cookieFile, int flags) override;
    void setJavaScriptObject(QObject *object) override;
    int coreType() const override;
    void loadUrl(const QString &url, int clickValue) override;
    void loadUrl(const QString &url) override;
    void loadString(const QString &html, const QString &baseUrl) override;
    void stopLoad() override;
    // Answers from the view's own flag and does not ask the engine, so it is only as current as
    // the last change to m_isLoading.
    bool isLoading() const override { return m_isLoading; }
    void executeJavaScript(const QString &script) override;
    void setZoomLevel(double level) override;
    double zoomLevel() const override;
    void setDelegateLinkClicks(bool delegate) override { m_delegateLinks = delegate; }
    void setInterceptResourceLoads(bool intercept) override { m_intercept = intercept; }
    QUrl mainFrameLoadedUrl() const override;
    /// Only warns: Chromium takes the proxy of the whole process.
    void setProxy(const QNetworkProxy &) override;
    void setIgnoreCertificateErrors(bool ignore) override;
    void setCookie(const QString &url, const QNetworkCookie &cookie, SetCookieCallback done) override;
    void retrieveCookies(const QString &url, RetrieveCookieCallback done) override;
    void deleteCookie(const QString &url, const QString &name, DeleteCookieCallback done) override;
    void hideScrollBars(bool hide) override;
    void hideHorizontalScrollBar(bool hide) override;
    void hideVerticalScrollBar(bool hide) override;
    QUrl mainFrameNavigateUrl() const override;
    // The last text stored in m_errorMessage, which is empty until a first one is set.
    QString currentErrorMessage() const override { return m_errorMessage; }
    void setEnableDrag(bool enable) override;
    // Chromium here draws into the view's own window and knows no screen mode.
    void setOffScreenRendering(bool) override { }
    void setScreenMode(bool) override { }
    void showDebugger() override;
    void closeDebugger() override;
    bool hasDebugger() const override;
    // The point is ignored: the debugger opens as a whole, not at the element under it.
    void inspectElement(const QPoint &) override { showDebugger(); }
    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    void setRendererCreationTimeout(int milliseconds) override;
    // Goes to the engine object and is not kept in the view. It uses m_engine without a check, so
    // the view needs an engine that is not null.
    void addReliableProtocol(const QString &scheme) override { m_engine->addReliableProtocol(scheme); }
    void findText(int identifier, const QString &text, bool forward, bool matchCase, bool findNext) override;
    void stopFinding(bool clearSelection) override;
    void printToPdf(const QString &path) override;
    void fullScreen(bool enter) override;
    void focusInView(bool focus) override;
    void startDownload(const QString &url) override;
    void sendMouseMoveEvent(int x, int y, int modifiers) override;
    void addCustomScheme(const KxWebViewScheme &scheme) override;
    /// No event is agreed with this module.
    void notify(KxWebViewNotify) override { }
    /// The window that shows the view, which has none of its own (see eventFilter()); 0 before it shows.
    WId containerHandle() const override { return effectiveWinId(); }
    // Replaces the whole policy; nothing of the earlier one is merged in.
    void setPopupPolicy(const KxWebViewPopupPolicy &policy) override { m_popupPolicy = policy; }
    /// The profile keeps its cookies in the storage folder: a cookie file of its own has no place here.
    void createBrowserIn(const QString &url, const QNetworkProxy &proxy, const QString &storageFolder,
                         const QString &cookieFile, int flags) override;

    /// The renderer's process, 0 while there is none.
    [[nodiscard]] qint64 rendererPid() const;

Q_SIGNALS:
    void browserCreated();
    void loadFinished(bool ok);
    void loadFinishedWithCode(const QUrl &url, int status);
    void linkClicked(const QString &url, int clickValue);
    // The four values are unsigned int, so a handle or message parameter of pointer size does not
    // fit on a 64-bit system.
    void chromeWidgetWinMessage(unsigned int window, unsigned int message, unsigned int wParam, unsigned int lParam);
    void renderProcAbnormalTerminate(int status);
    // The request objects in ViewParts.h hold references to the engine's request info. A receiver
    // has to use them and call the callback before it returns; one kept for later would refer to
    // something that is gone.
    void beforeResourceLoad(KCefBrowserPtr browser, KCefFramePtr frame, KCefRequestPtr request,
                            KCefRequestCallBackPtr callback);
    void popupWindow(const QString &url, int a, int b);
    void loadError(bool failed, int code, const QString &text, const QString &url, int n);
    void titleChanged(const QString &title);
    void faviconChange(const QList<QIcon> &icons);
    void addressChange(const QString &address);
    void javascriptException(const KxWebViewJavaScriptException &exception);
    // The shared pointer lets a receiver keep the callback and answer after the signal has
    // returned. DownloadAcceptor holds the download weakly, so an answer that comes after the
    // download was destroyed does nothing.
    void beforeDownload(const KxWebViewDownloadItem &item, const QString &suggestedName,
                        QSharedPointer<KxWebViewBeforeDownloadCallback> callback);
    void downloadUpdated(const KxWebViewDownloadItem &item, QSharedPointer<KxWebViewDownloadItemCallback> callback);
    void dragEnter(const QStringList &items);
    void findResultUpdated(int identifier, int count, const QRect &selection, int activeMatch, bool isFinal);
    void keyBoardEvent(int type, int key, int modifiers);
    // Receivers change the model through the reference, so they have to be connected directly: a
    // queued connection cannot carry a non-const reference.
    void beforeContextMenu(const KxWebViewContextParams &params, KxWebViewContextModel &model);
    void runContextMenu(const KxWebViewContextParams &params, KxWebViewContextModel &model,
                        KxWebViewContextCallback &callback);
    // A receiver answers by writing to handled, which again works only during a direct call.
    void contextMenuCommand(const KxWebViewContextParams &params, int command, int flags, bool &handled);
    void newBrowserWindowCreated(int identifier, KxWebViewContainer *container);
    void windowDestroying();
    // The frame comes as a plain pointer without ownership. MainFrame in turn holds a plain
    // pointer to its page, so it must not be used once the page is gone.
    void loadStart(KxWebViewFrame *frame);
    void consoleMessage(const QString &message, const QString &source, int line);
    void openURLFromTab(const KxWebViewOpenURLContext &context, bool &handled);
    // The receiver's answer comes back through cancel, so the sender has to give it a value before
    // emitting.
    void beforeBrowser(bool &cancel, const QString &url);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void makePage();
    void dropPage();
    void installScripts();
    void interceptRequest(QWebEngineUrlRequestInfo &info);
    bool acceptNavigation(const QUrl &url, int type, bool isMainFrame);
    void onConsoleMessage(int level, const QString &message, int line, const QString &source);
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void reportFailure(const QUrl &url, quint64 load);
    void onDownloadRequested(QWebEngineDownloadItem *download);
    void watchFocusProxy();
    void showContextMenu(const QPoint &position);

    CefEngine *m_engine;
    // A const copy: the callbacks stay the same for the life of the view.
    const CefHostCallbacks m_host;
    QWebEngineView *m_view;
    // Null at first, as are the profile, the channel and the relay below; code that can run before
    // they are set has to check.
    KCefPage *m_page = nullptr;
    QWebEngineProfile *m_profile = nullptr;
    QWebChannel *m_channel = nullptr;
    BridgeRelay *m_relay = nullptr;
    QStringList m_rootScripts;
    bool m_capturingRootScripts = false;
    // A QPointer turns null by itself when its object is destroyed, so the view need not own the
    // object but has to test the pointer before each use. The same holds for the focus proxy and
    // the debugger below.
    QPointer<QObject> m_root;
    QPointer<QObject> m_focusProxy;
    QPointer<QWidget> m_debugger;
    // A member and not a heap object, so it is destroyed with the view and cannot fire afterwards.
    QTimer m_rendererTimer;
    QString m_userAgentScript;

    bool m_delegateLinks = false;
    bool m_intercept = false;
    bool m_ignoreCertificateErrors = false;
    QString m_storageFolder;
    // The two bars have a flag each because the interface can hide one without the other.
    bool m_hideHorizontal = false;
    bool m_hideVertical = false;
    bool m_isLoading = false;
    bool m_stopped = false;
    int m_findIdentifier = 0;
    KxWebViewPopupPolicy m_popupPolicy;
    QString m_errorMessage;
    quint64 m_load = 0;
    bool m_mainFrameIsGet = true;
    QList<KxWebViewScheme> m_schemes;
};

} // namespace cxkit
