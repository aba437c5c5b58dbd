#pragma once

#include <tavorin/Export.h>
#include <tavorin/webview/KxAbstractWebViewContainer.h>

#include <QNetworkProxy>

/// A web page in a widget, whichever engine shows it. For the GUI thread.
///
///     auto *web = new KxWebViewContainer(window, KxWebViewImplementationType::Automatic);
///     if (QWidget *view = web->getWebView())
///         window->layout()->addWidget(view);
///     web->createBrowser(url, KxWebViewLinkClickPolicy::Follow, KxWebViewCustomHeaderPolicy::None);
///
/// The engine is a module that the first view loads. Without it there is no widget, operations do nothing and queries
/// answer empty values. The engine's own frames are on the stack while it emits a signal or calls a published object,
/// so end a container from there with deleteLater() only.
class TAVORIN_EXPORT KxWebViewContainer : public QObject
{
    Q_OBJECT

public:
    /// The answers of the cookie operations.
    ///@{
    using SetCookieCallback = KxAbstractWebViewContainer::SetCookieCallback;
    using DeleteCookieCallback = KxAbstractWebViewContainer::DeleteCookieCallback;
    using RetrieveCookieCallback = KxAbstractWebViewContainer::RetrieveCookieCallback;
    ///@}

    /// `parent` owns this object and is the parent of the view. The engine that `type` chooses stays for life.
    KxWebViewContainer(QWidget *parent, KxWebViewImplementationType type);
    /// Deletes the back end and the view at once.
    ~KxWebViewContainer() override;

    /// Prepares the view and loads `url`; browserCreated() follows from the event loop. Pages keep their data in
    /// `storageFolder`, which is the user's home when empty, and lasting cookies in `cookieFile` if one is named.
    ///@{
    void createBrowser(const QUrl &url, KxWebViewLinkClickPolicy linkPolicy, KxWebViewCustomHeaderPolicy headerPolicy,
                       const QNetworkProxy &proxy, const QString &storageFolder, const QString &cookieFile);
    void createBrowser(const QString &url, KxWebViewLinkClickPolicy linkPolicy,
                       KxWebViewCustomHeaderPolicy headerPolicy, const QNetworkProxy &proxy,
                       const QString &storageFolder, const QString &cookieFile);
    ///@}
    /// The same with the back end's own proxy, storage and cookies.
    void createBrowser(const QString &url, KxWebViewLinkClickPolicy linkPolicy,
                       KxWebViewCustomHeaderPolicy headerPolicy);
    /// The widget that shows the page, for the host to lay out. Null when the engine is not available.
    [[nodiscard]] QWidget *getWebView() const;

    /// Loads a link's target, an address, or an address whose characters are encoded already.
    ///@{
    void loadURL(const KxWebViewClickedContext &context);
    void loadURL(const QUrl &url);
    void loadEncodedURL(const QUrl &url);
    ///@}
    /// Loads getMainFrameLoadedUrl() anew.
    void refresh();
    /// Shows `html` as the document of `baseUrl`.
    void loadString(const QString &html, const QString &baseUrl);
    /// Stops the load under way.
    void stopLoad();

    /// Publishes `object`, which is not owned and may be deleted at any time, to the script of every document of the
    /// main frame, whatever its origin. The script can reach all its properties, signals, slots and named children. An
    /// empty name stands for the back end's default, "qtQuery" in QtWebKit.
    void setJavaScriptObject(const QString &name, QObject *object);
    /// Publishes `object` under the default name.
    void setJavaScriptObject(QObject *object);
    /// Runs `script` in the main frame.
    void executeJavaScript(const QString &script);
    /// The URL of the document that is shown.
    [[nodiscard]] QUrl getMainFrameLoadedUrl() const;
    /// The URL that was last asked for.
    [[nodiscard]] QUrl getMainFrameNavigateUrl() const;

    /// The proxy for this view's requests.
    void setProxy(const QNetworkProxy &proxy);
    /// Makes this view, and no other, accept every certificate. Switching it off again stops the current load.
    void setIgnoreSSLError(bool ignore);
    /// A cookie whose domain is foreign to `url` is refused. QtWebKit never calls `done`.
    void setCookie(const QString &url, const QNetworkCookie &cookie, SetCookieCallback done);
    /// An empty `url` deletes all cookies. QtWebKit can do no less than that, stops keeping cookies in the cookie file
    /// afterwards, and never calls `done`.
    void deleteCookie(const QString &url, const QString &name, DeleteCookieCallback done);
    /// QtWebKit calls `done` at once, CEF later.
    void retrieveCookie(const QString &url, RetrieveCookieCallback done);

    /// In QtWebKit a bar that was disabled comes back only with the next document.
    void disableScrollBar(bool disable);
    /// The same for the horizontal and the vertical bar alone.
    ///@{
    void disableXScrollBar(bool disable);
    void disableYScrollBar(bool disable);
    ///@}
    /// Never Automatic.
    [[nodiscard]] KxWebViewImplementationType getImplementationType() const;
    /// Which Chromium runs a CEF view.
    [[nodiscard]] KxWebViewCefCoreType getCefCoreType() const;
    /// 1.0 is the size for the display's scale.
    void setZoomLevel(float level);
    /// The zoom factor in QtWebKit, which includes the display's scale; in Chromium the zoom level, on top of it.
    [[nodiscard]] double getZoomLevel() const;
    /// For QtWebKit: shows `page`, a QWebPage that stays the caller's, without cookie file and error page.
    void setPage(QObject *page);
    /// The page to show when the main frame fails to load.
    void setErrorPage(QString url);
    /// The text of the last load error.
    [[nodiscard]] QString getCurrentErrorMessage() const;

    /// The history: whether there is a way back or forward, and going there.
    ///@{
    [[nodiscard]] bool canGoBack() const;
    [[nodiscard]] bool canGoForward() const;
    void goBack();
    void goForward();
    ///@}
    /// Whether the view accepts drops.
    void setEnableDrag(bool enable);

    /// In QtWebKit this and inspectElement() toggle the inspector.
    void showWebDebugger();
    /// Closes the developer tools, or shows them for the element at `point`.
    ///@{
    void closeWebDebugger();
    void inspectElement(const QPoint &point);
    ///@}

    /// These are for CEF, except addCustomScheme(). QtWebKit does nothing and answers false or null.
    ///@{
    [[nodiscard]] bool hasWebPageDebugger() const;
    void setRendererCreationTimeoutMS(int milliseconds);
    /// Off-screen rendering.
    void setOsrEnable(bool enable);
    void setScreenMode(bool enable);
    /// Has the view trust a scheme.
    void addReliableProtocol(const QString &scheme);
    /// The results come as findResultUpdated().
    void findText(int identifier, const QString &text, bool forward, bool matchCase, bool findNext);
    void stopFinding(bool clearSelection);
    void printToPDF(const QString &path);
    void fullScreen(bool enter);
    void focusInWebView(bool focus);
    void sendMouseMoveEvent(int x, int y, int modifiers);
    /// QtWebKit translates the URLs that the host loads, by each matching scheme in the order added.
    void addCustomScheme(const KxWebViewScheme &scheme);
    void startDownload(const QString &url);
    void notify(KxWebViewNotify event);
    [[nodiscard]] bool isLoading() const;
    /// The native window that shows a Chromium view, which has none of its own; 0 before it shows and for QtWebKit.
    [[nodiscard]] WId getCefContainerHandle() const;
    void setPopupPolicy(const KxWebViewPopupPolicy &policy);
    ///@}

    /// Gives the back end to another widget. If that ends first, this object goes on without a view.
    void setWebViewParent(QWidget *parent);
    /// Adds a part of a CEF view by which its window can be dragged.
    void addDragArea(const QRect &area);
    /// Removes every area of addDragArea().
    void clearDragArea();
    /// CEF shows no context menu until this is called.
    void enableContextMenu();

    /// The back end; never null.
    ///@{
    [[nodiscard]] KxAbstractWebViewContainer *getPrivate() const { return m_backEnd; }
    [[nodiscard]] QObject *getPrivateObject() const { return m_backEnd; }
    ///@}

    /// See KWebViewDebugFlag.
    [[nodiscard]] static bool isEnableWebDebug();
    /// Whether the registry names a Flash player: now if `fresh`, otherwise when this was first asked.
    [[nodiscard]] static bool isPepflashPlayerInstalled(bool fresh);

Q_SIGNALS:
    /// The engine's news, which the names tell. QtWebKit emits only browserCreated(), loadStarted(), loadFinished(),
    /// loadFinishedWithCode(), linkClicked(), titleChanged() and faviconChange(). Of a flag that receivers write to,
    /// the back end sees the last value.
    ///@{
    /// The view exists and its first load is under way.
    void browserCreated();
    void loadStart(KxWebViewFrame *frame);
    void loadStarted();
    void loadFinished(bool ok);
    /// The HTTP status of the main document's reply; 0 when it has none.
    void loadFinishedWithCode(const QUrl &url, int status);
    /// Only with KxWebViewLinkClickPolicy::DelegateToHost.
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
    /// Receivers edit the model. Emitted only after enableContextMenu().
    void beforeContextMenu(const KxWebViewContextParams &params, KxWebViewContextModel &model);
    /// A receiver may show the menu itself and answer through the callback.
    void runContextMenu(const KxWebViewContextParams &params, KxWebViewContextModel &model,
                        KxWebViewContextCallback &callback);
    void contextMenuCommand(const KxWebViewContextParams &params, int command, int flags, bool &handled);
    void newBrowserWindowCreated(int identifier, KxWebViewContainer *container);
    void windowDestroying();
    /// The main frame failed while an error page is set. Clearing the flag keeps that page from being loaded.
    void loadError(const QString &text, const QString &url, int code, bool &showErrorPage);
    void consoleMessage(const QString &message, const QString &source, int line);
    void openURLFromTab(const KxWebViewOpenURLContext &context, bool &handled);
    ///@}
    /// A navigation is about to start.
    void beforeBrowser(bool &cancel, const QString &url);

protected:
    /// With KxWebViewCustomHeaderPolicy::AskHost, called for every request of the page, to any host. What a subclass
    /// puts into `headers` is sent with it.
    virtual void onCustomHeader(const QUrl &url, QMap<QString, QString> &headers);

private Q_SLOTS:
    void onBeforeContextMenu(const KxWebViewContextParams &params, KxWebViewContextModel &model);

private:
    friend class KxAbstractWebViewContainer;

    void relaySignals();

    KxAbstractWebViewContainer *m_backEnd;
    bool m_suppressesContextMenu = true;
};
