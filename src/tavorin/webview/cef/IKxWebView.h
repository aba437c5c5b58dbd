#pragma once

// What passes between the library's CEF back end and the CEF host module, "cxwebview.dll". The module implements
// these interfaces; both sides are built against this header and the same Qt.

#include <tavorin/webview/KxAbstractWebViewContainer.h>

#include <QMap>
#include <QNetworkCookie>
#include <QNetworkProxy>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <string>

/// CEF's resource types, as the request of beforeResourceLoad() reports them.
enum KCefResourceType : int {
    KCefResourceMainFrame = 0,
    KCefResourceSubFrame = 1,
    KCefResourceStylesheet = 2,
    KCefResourceScript = 3,
    KCefResourceImage = 4,
    KCefResourceFont = 5,
    KCefResourceSubResource = 6,
    KCefResourceObject = 7,
    KCefResourceMedia = 8,
    KCefResourceWorker = 9,
    KCefResourceSharedWorker = 10,
    KCefResourcePrefetch = 11,
    KCefResourceFavicon = 12,
    KCefResourceXhr = 13,
    KCefResourcePing = 14,
    KCefResourceServiceWorker = 15,
    KCefResourceCspReport = 16,
    KCefResourcePluginResource = 17,
};

/// The browser that a request belongs to. Valid only during the signal that carries it.
class KCefBrowser
{
public:
    virtual ~KCefBrowser() = default;
};

/// The frame that a request belongs to. Valid only during the signal that carries it.
class KCefFrame
{
public:
    virtual ~KCefFrame() = default;
    /// Runs `code` in the frame's next document, before the page's own scripts.
    virtual void executeJavaScript(const QString &code, const QString &scriptUrl, int firstLine) = 0;
    /// The frame's document URL.
    [[nodiscard]] virtual QString url() const = 0;
};

/// A request about to be sent. Valid only during the signal that carries it.
class KCefRequest
{
public:
    virtual ~KCefRequest() = default;
    /// Sets these headers on the request. Headers that the map lacks are kept: the engine cannot remove them.
    virtual void setHeaderMap(const QMap<QString, QString> &headers) = 0;
    /// A KCefResourceType.
    [[nodiscard]] virtual int resourceType() const = 0;
    /// The URL requested.
    [[nodiscard]] virtual QString url() const = 0;
};

/// How the receiver of beforeResourceLoad() lets the request go on. Valid only during the signal that carries it.
class KCefRequestCallBack
{
public:
    virtual ~KCefRequestCallBack() = default;
    /// Sends the request, or with `allow` false cancels it.
    virtual void proceed(bool allow) = 0;
};

using KCefBrowserPtr = KCefBrowser *;
using KCefFramePtr = KCefFrame *;
using KCefRequestPtr = KCefRequest *;
using KCefRequestCallBackPtr = KCefRequestCallBack *;

/// A browser view of the CEF host module. Its widget sends the signals that KxCefWebViewContainer relays; the
/// module's view documents them. Made by cxkit::CreateWebView(), released by release().
class IKxWebView
{
public:
    /// The answers of the cookie operations.
    ///@{
    using SetCookieCallback = KxAbstractWebViewContainer::SetCookieCallback;
    using RetrieveCookieCallback = KxAbstractWebViewContainer::RetrieveCookieCallback;
    using DeleteCookieCallback = KxAbstractWebViewContainer::DeleteCookieCallback;
    ///@}

    /// Deletes the view and its widget.
    virtual void release() = 0;
    /// The widget that shows the page.
    [[nodiscard]] virtual QWidget *widget() = 0;
    /// Pages of views with the same storage folder share cookies and caches; an empty folder keeps nothing on disk.
    virtual void createBrowser(const QString &url, const QNetworkProxy &proxy, const QString &storageFolder,
                               const QString &cookieFile, int flags) = 0;
    /// Makes `object` the page's root object: the page calls it through window.cefQuery.
    virtual void setJavaScriptObject(QObject *object) = 0;
    /// The operations of KxWebViewContainer that these names echo, for one CEF view; see there.
    ///@{
    [[nodiscard]] virtual int coreType() const = 0;
    virtual void loadUrl(const QString &url, int clickValue) = 0;
    virtual void loadUrl(const QString &url) = 0;
    virtual void loadString(const QString &html, const QString &baseUrl) = 0;
    virtual void stopLoad() = 0;
    [[nodiscard]] virtual bool isLoading() const = 0;
    virtual void executeJavaScript(const QString &script) = 0;
    virtual void setZoomLevel(double level) = 0;
    [[nodiscard]] virtual double zoomLevel() const = 0;
    virtual void setDelegateLinkClicks(bool delegate) = 0;
    virtual void setInterceptResourceLoads(bool intercept) = 0;
    [[nodiscard]] virtual QUrl mainFrameLoadedUrl() const = 0;
    virtual void setProxy(const QNetworkProxy &proxy) = 0;
    virtual void setIgnoreCertificateErrors(bool ignore) = 0;
    virtual void setCookie(const QString &url, const QNetworkCookie &cookie, SetCookieCallback done) = 0;
    virtual void retrieveCookies(const QString &url, RetrieveCookieCallback done) = 0;
    virtual void deleteCookie(const QString &url, const QString &name, DeleteCookieCallback done) = 0;
    virtual void hideScrollBars(bool hide) = 0;
    virtual void hideHorizontalScrollBar(bool hide) = 0;
    virtual void hideVerticalScrollBar(bool hide) = 0;
    [[nodiscard]] virtual QUrl mainFrameNavigateUrl() const = 0;
    [[nodiscard]] virtual QString currentErrorMessage() const = 0;
    virtual void setEnableDrag(bool enable) = 0;
    virtual void setOffScreenRendering(bool enable) = 0;
    virtual void setScreenMode(bool enable) = 0;
    virtual void showDebugger() = 0;
    virtual void closeDebugger() = 0;
    [[nodiscard]] virtual bool hasDebugger() const = 0;
    virtual void inspectElement(const QPoint &point) = 0;
    [[nodiscard]] virtual bool canGoBack() const = 0;
    [[nodiscard]] virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void setRendererCreationTimeout(int milliseconds) = 0;
    virtual void addReliableProtocol(const QString &scheme) = 0;
    virtual void findText(int identifier, const QString &text, bool forward, bool matchCase, bool findNext) = 0;
    virtual void stopFinding(bool clearSelection) = 0;
    virtual void printToPdf(const QString &path) = 0;
    virtual void fullScreen(bool enter) = 0;
    virtual void focusInView(bool focus) = 0;
    virtual void startDownload(const QString &url) = 0;
    virtual void sendMouseMoveEvent(int x, int y, int modifiers) = 0;
    virtual void addCustomScheme(const KxWebViewScheme &scheme) = 0;
    virtual void notify(KxWebViewNotify event) = 0;
    [[nodiscard]] virtual WId containerHandle() const = 0;
    virtual void setPopupPolicy(const KxWebViewPopupPolicy &policy) = 0;
    ///@}
    /// As createBrowser(), with the folder and file that the caller chose.
    virtual void createBrowserIn(const QString &url, const QNetworkProxy &proxy, const QString &storageFolder,
                                 const QString &cookieFile, int flags) = 0;

protected:
    ~IKxWebView() = default;
};

/// The five functions that the library hands the host module as it loads it.
struct CefHostCallbacks
{
    /// The library's log, as KxLoggerLite::writeInfo() and writeWarning().
    ///@{
    void (*writeInfo)(const std::wstring &tag, const std::wstring &message);
    void (*writeWarning)(const std::wstring &tag, const std::wstring &message);
    ///@}
    /// The folder of the named plug-in; empty without a plug-in manager.
    QString (*pluginPath)(const char *pluginName);
    /// KxWebViewContainer::isEnableWebDebug().
    bool (*isWebDebugEnabled)();
    /// The user interface's language.
    QString (*uiLanguage)();
};

/// The host module's entries.
///@{
using InitCEFHostCallBackFunction = void(const CefHostCallbacks *callbacks);
using InitCEFProcessFunction = void(int flags);
using CreateCEFWebViewFunction = IKxWebView *(QWidget *parent, KxAbstractWebViewContainer *container,
                                              Qt::WindowFlags flags);
///@}

/// What the functions module, "cxfunction.dll", makes with its entry "CreateKCefFuncs".
class IKCefFuncs
{
public:
    /// The module's answer for the four words of a custom protocol's message; the library passes them through.
    virtual bool parseCustomProtocol(quint32 a, quint32 b, quint32 c, quint32 d) = 0;

protected:
    ~IKCefFuncs() = default;
};
using CreateKCefFuncsFunction = IKCefFuncs *();

Q_DECLARE_METATYPE(KCefBrowserPtr)
Q_DECLARE_METATYPE(KCefFramePtr)
Q_DECLARE_METATYPE(KCefRequestPtr)
Q_DECLARE_METATYPE(KCefRequestCallBackPtr)
