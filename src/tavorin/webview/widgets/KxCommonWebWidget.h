#pragma once

#include <tavorin/Export.h>
#include <tavorin/webview/KxWebViewTypes.h>

#include <QPointer>
#include <QUrl>
#include <QWidget>

class KxWebViewContainer;
class QStackedLayout;

namespace tavorin {

class KxCommonJsApi;

/// A web page in a widget, with the suite's root script object "external". A waiting widget stands in front of the
/// page until it has loaded, and a login widget while the user is logged out. A failed load ends on the localised
/// network-error page, a main URL that answers 404 on the not-found page. The cloud session cookie "qpx_sid" of the
/// maker's domain follows the login. When the CEF renderer dies, the widget goes on with QtWebKit. For the GUI thread.
///
///     class Panel : public tavorin::KxCommonWebWidget
///     {
///         tavorin::KxCommonJsApi *initJsObject() override { return new MyRoot(webViewContainer()); }
///     };
///     auto *panel = new Panel(window);
///     panel->init("https://example.org/panel.html");
///
/// A subclass overrides initJsObject(), and may give the waiting and login widgets and other error pages.
class TAVORIN_EXPORT KxCommonWebWidget : public QWidget
{
    Q_OBJECT

public:
    /// Why closeWindow() is called.
    enum CloseReason {
        EscapeKey = 0,
        CloseButton = 1,
        /// The page's script asked.
        PageScript = 2,
    };
    Q_ENUM(CloseReason)

    /// A widget without a view until init().
    explicit KxCommonWebWidget(QWidget *parent = nullptr);
    /// Deletes the view and its page.
    ~KxCommonWebWidget() override;

    /// Makes the view and loads `url` into it. Call it once; reload() loads another page.
    void init(const QString &url);
    /// Shows the waiting widget again and loads `url`; runs init() when there is no view yet.
    void reload(const QString &url);
    /// The page that init() or reload() last loaded.
    [[nodiscard]] const QString &mainUrl() const;

    /// Whether Escape closes the window; false unless set.
    [[nodiscard]] bool escKeyClose() const;
    /// Escape without Shift, Ctrl or Alt then calls closeWindow(EscapeKey).
    void setEscKeyClose(bool close);
    /// Whether the view's background is transparent; false unless set.
    [[nodiscard]] bool transparentBackground() const;
    /// Takes effect for QtWebKit when the view is made, so set it before init().
    void setTransparentBackground(bool transparent);

    /// The view's container; null before init().
    [[nodiscard]] KxWebViewContainer *webViewContainer() const;
    /// The root script object; null before init(), without one, or once the page has deleted it.
    [[nodiscard]] KxCommonJsApi *jsObject() const;

public Q_SLOTS:
    /// The view's and the page's news: the browser exists, the account has changed, the page asks to close, a CEF
    /// renderer died, or a CEF view reports its input.
    ///@{
    void onBrowserCreated();
    void onUserInfoChanged();
    void onCloseWindow();
    void onCefRenderProcAbnormalTerminate(int code);
    void onCefWidgetWinMessage(uint window, uint message, uint wParam, uint lParam);
    ///@}

protected:
    /// Makes the page's root object for webViewContainer(), or answers null for none. It is not owned here.
    virtual KxCommonJsApi *initJsObject() = 0;
    /// The back end to ask for; QtWebKit here.
    virtual KxWebViewImplementationType webviewType();
    /// The page shown after a failed load: the localised "resource/webdlg/error-net.html".
    virtual QUrl getErrorPage();
    /// The page shown when the main URL answers 404: the localised "resource/webdlg/error-404.html".
    virtual QUrl getNotFoundPage();
    /// The widget shown while the page loads, a child of this one; none here.
    virtual QWidget *createWaitingWidget();
    /// Wires the new container and its root object, then calls loadWebView().
    virtual void initWebView();
    /// Starts the browser on "about:blank"; the main URL follows once the browser exists.
    virtual void loadWebView();
    /// Nothing here.
    virtual void closeWindow(CloseReason reason);
    /// The events of a QtWebKit view. True eats the event.
    virtual bool webViewEventFilter(QEvent *event);
    /// The input of a CEF view, as the messages that its back end reports (key down 0x100, mouse move 0x200, left
    /// button up 0x202, capture lost 0x215).
    virtual void cefWinMessage(uint window, uint message, uint wParam, uint lParam);
    /// The widget shown while the user is logged out, a child of this one; none here.
    virtual QWidget *createLoginWidget();

    /// Makes a new container of `type` and calls initWebView().
    void createWebView(KxWebViewImplementationType type);
    /// Follows the script object's account changes, and sets the session cookie now.
    void updateUserInfoCookie();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    /// The layout whose pages are the view, the waiting widget and the login widget.
    [[nodiscard]] QStackedLayout *stackedLayout() const;

private Q_SLOTS:
    /// Shows the page, or after a failure the error page once; the end of a load that a newer one cancelled, and that
    /// of the first page, change nothing.
    virtual void onLoadedFinished(bool ok);
    /// Shows the not-found page when the main URL answers 404.
    virtual void onLoadedFinishedWithCode(const QUrl &url, int status);

private:
    enum class Showing { Waiting, Login, View };

    void load(const QUrl &url);
    void onLoadFailed(const QUrl &url);
    void showPage(Showing page);
    void replaceCrashedView();

    KxWebViewContainer *m_container = nullptr;
    /// A page can delete its root object.
    QPointer<KxCommonJsApi> m_jsApi;
    QPointer<QWidget> m_waitingWidget;
    QPointer<QWidget> m_loginWidget;
    /// The QtWebKit view whose events go to webViewEventFilter().
    QPointer<QObject> m_filteredView;
    QString m_mainUrl;
    /// Counts the loads that began, so that the end of one that a newer load cancelled is known as such.
    quint64 m_loadsStarted = 0;
    bool m_escKeyClose = false;
    bool m_transparentBackground = false;
};

/// A plain web widget, for the gallery's pages.
class TAVORIN_EXPORT KxCommonWebGalleryView : public KxCommonWebWidget
{
    Q_OBJECT

public:
    /// A widget without a view until init().
    explicit KxCommonWebGalleryView(QWidget *parent = nullptr);
};

} // namespace tavorin
