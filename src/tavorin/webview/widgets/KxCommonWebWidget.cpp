#include "KxCommonWebWidget.h"

#include <tavorin/i18n/MuiFiles.h>
#include <tavorin/jsbridge/KxCommonJsApi.h>
#include <tavorin/runtime/config/Deployment.h>
#include <tavorin/webview/CloudUser.h>
#include <tavorin/webview/DocumentUrl_p.h>
#include <tavorin/webview/KxWebViewContainer.h>

#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QNetworkCookie>
#include <QStackedLayout>
#include <QTimer>

namespace tavorin {
namespace {

constexpr char kErrorPage[] = "resource/webdlg/error-net.html";
constexpr char kNotFoundPage[] = "resource/webdlg/error-404.html";
constexpr char kFirstPage[] = "about:blank";
constexpr char kSessionCookie[] = "qpx_sid";
constexpr char kCookiePath[] = "/";
constexpr char kMakerDomain[] = "Maker/Domain";
constexpr int kSessionDays = 14;
constexpr int kNotFound = 404;

// The Windows messages in which a CEF view reports its input.
constexpr uint kKeyDown = 0x100;
constexpr uint kEscapeKey = 0x1B;
constexpr Qt::KeyboardModifiers kBlockingModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

QUrl localisedPage(const char *relativePath)
{
    const QString path = zrt::i18n::getFilePath(QString::fromLatin1(relativePath));
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

bool isBareEscape(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Escape && !(event->modifiers() & kBlockingModifiers);
}

/// Where the session cookie goes: the maker's domain and its hosts.
QString sessionCookieDomain()
{
    const QString domain = QString::fromStdString(deployment::value(kMakerDomain));
    return domain.isEmpty() || domain.startsWith(u'.') ? domain : u'.' + domain;
}

} // namespace

KxCommonWebWidget::KxCommonWebWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QStackedLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

KxCommonWebWidget::~KxCommonWebWidget()
{
    delete m_container;
}

QStackedLayout *KxCommonWebWidget::stackedLayout() const
{
    return static_cast<QStackedLayout *>(layout());
}

KxWebViewContainer *KxCommonWebWidget::webViewContainer() const
{
    return m_container;
}

KxCommonJsApi *KxCommonWebWidget::jsObject() const
{
    return m_jsApi;
}

const QString &KxCommonWebWidget::mainUrl() const
{
    return m_mainUrl;
}

bool KxCommonWebWidget::escKeyClose() const
{
    return m_escKeyClose;
}

void KxCommonWebWidget::setEscKeyClose(bool close)
{
    m_escKeyClose = close;
}

bool KxCommonWebWidget::transparentBackground() const
{
    return m_transparentBackground;
}

void KxCommonWebWidget::setTransparentBackground(bool transparent)
{
    m_transparentBackground = transparent;
}

KxWebViewImplementationType KxCommonWebWidget::webviewType()
{
    return KxWebViewImplementationType::QtWebKit;
}

QUrl KxCommonWebWidget::getErrorPage()
{
    static const QUrl page = localisedPage(kErrorPage);
    return page;
}

QUrl KxCommonWebWidget::getNotFoundPage()
{
    static const QUrl page = localisedPage(kNotFoundPage);
    return page;
}

QWidget *KxCommonWebWidget::createWaitingWidget()
{
    return nullptr;
}

QWidget *KxCommonWebWidget::createLoginWidget()
{
    return nullptr;
}

void KxCommonWebWidget::closeWindow(CloseReason) { }

// The start

void KxCommonWebWidget::init(const QString &url)
{
    if (QWidget *waiting = createWaitingWidget()) {
        m_waitingWidget = waiting;
        stackedLayout()->addWidget(waiting);
        stackedLayout()->setCurrentWidget(waiting);
    }
    if (QWidget *login = createLoginWidget()) {
        m_loginWidget = login;
        stackedLayout()->addWidget(login);
    }
    m_mainUrl = url;
    createWebView(webviewType());
}

void KxCommonWebWidget::reload(const QString &url)
{
    m_mainUrl = url;
    if (!m_container) {
        init(url);
        return;
    }
    showPage(Showing::Waiting);
    load(QUrl(url));
}

void KxCommonWebWidget::createWebView(KxWebViewImplementationType type)
{
    m_container = new KxWebViewContainer(this, type);
    // A CEF back end may have no view of its own: the widget then works without one.
    if (QWidget *view = m_container->getWebView()) {
        view->setContextMenuPolicy(Qt::NoContextMenu);
        view->resize(size());
        stackedLayout()->addWidget(view);
    }
    initWebView();
    if (m_container->getImplementationType() == KxWebViewImplementationType::Cef) {
        connect(m_container, &KxWebViewContainer::renderProcAbnormalTerminate, this,
                [this](KxWebViewRenderProcessAbnormalTermination code) {
                    onCefRenderProcAbnormalTerminate(static_cast<int>(code));
                });
        connect(m_container, &KxWebViewContainer::chromeWidgetWinMessage, this,
                &KxCommonWebWidget::onCefWidgetWinMessage);
    }
}

void KxCommonWebWidget::initWebView()
{
    m_container->setEnableDrag(false);
    connect(m_container, &KxWebViewContainer::browserCreated, this, &KxCommonWebWidget::onBrowserCreated);
    connect(m_container, &KxWebViewContainer::loadStarted, this, [this] { ++m_loadsStarted; });
    connect(m_container, &KxWebViewContainer::loadFinished, this, &KxCommonWebWidget::onLoadedFinished);
    connect(m_container, &KxWebViewContainer::loadFinishedWithCode, this, &KxCommonWebWidget::onLoadedFinishedWithCode);

    QWidget *view = m_container->getWebView();
    if (view && m_container->getImplementationType() == KxWebViewImplementationType::QtWebKit) {
        view->installEventFilter(this);
        m_filteredView = view;
        if (m_transparentBackground) {
            setAttribute(Qt::WA_TranslucentBackground);
            QPalette palette = view->palette();
            palette.setBrush(QPalette::Base, Qt::transparent);
            view->setPalette(palette);
        }
    }

    m_jsApi = initJsObject();
    if (KxCommonJsApi *page = m_jsApi) {
        page->init();
        page->jsConnect();
        connect(page, qOverload<>(&KxCommonJsApi::reload), this, &KxCommonWebWidget::onBrowserCreated);
        connect(page, qOverload<>(&KxCommonJsApi::closeWindow), this, &KxCommonWebWidget::onCloseWindow);
    }
    loadWebView();
}

void KxCommonWebWidget::loadWebView()
{
    m_container->createBrowser(kFirstPage, KxWebViewLinkClickPolicy::Follow, KxWebViewCustomHeaderPolicy::AskHost);
}

// Loading and errors

void KxCommonWebWidget::load(const QUrl &url)
{
    ++m_loadsStarted;
    m_container->loadURL(url);
}

void KxCommonWebWidget::onBrowserCreated()
{
    if (m_container)
        load(QUrl(m_mainUrl));
}

void KxCommonWebWidget::onLoadedFinished(bool ok)
{
    // A load that a newer one cancels ends with a failure, and so does the first page when the main URL follows
    // quickly. The newer load begins within the same turn of the event loop, so a turn later that is plain.
    const QUrl url = ok ? m_container->getMainFrameLoadedUrl() : m_container->getMainFrameNavigateUrl();
    QTimer::singleShot(0, this, [this, ok, url, container = QPointer(m_container), started = m_loadsStarted] {
        if (container != m_container || started != m_loadsStarted)
            return;
        // The first page only readies the view for the main URL, which follows.
        if (url == QUrl(kFirstPage) && url != QUrl(m_mainUrl))
            return;
        if (ok)
            showPage(Showing::View);
        else
            onLoadFailed(url);
    });
}

void KxCommonWebWidget::onLoadFailed(const QUrl &url)
{
    const QUrl errorPage = getErrorPage();
    // An error page that fails too is shown as it is: loading it again would fail for ever.
    if (errorPage.isEmpty() || isSameDocument(url, errorPage) || isSameDocument(url, getNotFoundPage()))
        showPage(Showing::View);
    else
        load(errorPage);
}

void KxCommonWebWidget::onLoadedFinishedWithCode(const QUrl &url, int status)
{
    if (status != kNotFound || !isSameDocument(url, QUrl(m_mainUrl)))
        return;
    const QUrl notFound = getNotFoundPage();
    if (notFound.isEmpty())
        return;
    // The engine is still delivering the document: the page follows once it is done with it.
    ++m_loadsStarted;
    QTimer::singleShot(0, this, [this, notFound, container = QPointer(m_container)] {
        if (container == m_container)
            load(notFound);
    });
}

void KxCommonWebWidget::showPage(Showing page)
{
    QWidget *shown = nullptr;
    switch (page) {
    case Showing::Waiting:
        shown = m_waitingWidget;
        break;
    case Showing::Login:
        shown = m_loginWidget;
        break;
    case Showing::View:
        shown = m_loginWidget && !userLogined() ? m_loginWidget.data() : m_container->getWebView();
        break;
    }
    if (shown)
        stackedLayout()->setCurrentWidget(shown);
}

// The session cookie

void KxCommonWebWidget::updateUserInfoCookie()
{
    if (KxCommonJsApi *page = m_jsApi)
        connect(page, &KxCommonJsApi::userInfoChanged, this, &KxCommonWebWidget::onUserInfoChanged,
                Qt::UniqueConnection);
    onUserInfoChanged();
}

void KxCommonWebWidget::onUserInfoChanged()
{
    if (!m_container)
        return;
    const bool isLoggedIn = userLogined();
    // Without a domain the cookie would belong to whichever host the page comes from.
    if (const QString domain = sessionCookieDomain(); !domain.isEmpty()) {
        QNetworkCookie cookie(kSessionCookie);
        cookie.setDomain(domain);
        cookie.setPath(kCookiePath);
        const QDateTime now = QDateTime::currentDateTime();
        if (isLoggedIn) {
            cookie.setValue(getUserId().toUtf8());
            cookie.setExpirationDate(now.addDays(kSessionDays));
        } else {
            cookie.setExpirationDate(now.addDays(-1));
        }
        m_container->setCookie(m_mainUrl, cookie, {});
    }
    // The cookie goes first, so that the page loads with it.
    if (isLoggedIn && m_waitingWidget)
        reload(m_mainUrl);
    else if (!isLoggedIn && m_loginWidget)
        showPage(Showing::Login);
}

// Keys and window messages

void KxCommonWebWidget::keyPressEvent(QKeyEvent *event)
{
    if (m_escKeyClose && isBareEscape(event))
        closeWindow(EscapeKey);
    else
        event->ignore();
}

bool KxCommonWebWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only compared: the view also sends events while it is being destroyed, when its container may not ask it.
    if (watched && watched == m_filteredView)
        return webViewEventFilter(event);
    return QWidget::eventFilter(watched, event);
}

bool KxCommonWebWidget::webViewEventFilter(QEvent *event)
{
    if (m_escKeyClose && event->type() == QEvent::KeyPress && isBareEscape(static_cast<QKeyEvent *>(event))) {
        closeWindow(EscapeKey);
        return true;
    }
    return false;
}

void KxCommonWebWidget::cefWinMessage(uint, uint message, uint wParam, uint)
{
    if (m_escKeyClose && message == kKeyDown && wParam == kEscapeKey
        && !(QGuiApplication::keyboardModifiers() & kBlockingModifiers))
        closeWindow(EscapeKey);
}

void KxCommonWebWidget::onCefWidgetWinMessage(uint window, uint message, uint wParam, uint lParam)
{
    cefWinMessage(window, message, wParam, lParam);
}

void KxCommonWebWidget::onCloseWindow()
{
    closeWindow(PageScript);
}

// A dead renderer

void KxCommonWebWidget::onCefRenderProcAbnormalTerminate(int)
{
    // The signal comes from inside the container: it may end only once that call has returned.
    QMetaObject::invokeMethod(this, &KxCommonWebWidget::replaceCrashedView, Qt::QueuedConnection);
}

void KxCommonWebWidget::replaceCrashedView()
{
    if (!m_container || m_container->getImplementationType() != KxWebViewImplementationType::Cef)
        return;
    KxWebViewContainer *crashed = std::exchange(m_container, nullptr);
    crashed->disconnect(this);
    if (QWidget *view = crashed->getWebView()) {
        stackedLayout()->removeWidget(view);
        view->hide();
    }
    // The root object is the container's child and ends with it; until then the dead page speaks no more.
    if (KxCommonJsApi *page = std::exchange(m_jsApi, nullptr))
        page->disconnect(this);
    crashed->deleteLater();
    createWebView(KxWebViewImplementationType::QtWebKit);
    showPage(m_waitingWidget ? Showing::Waiting : Showing::View);
}

KxCommonWebGalleryView::KxCommonWebGalleryView(QWidget *parent)
    : KxCommonWebWidget(parent)
{
}

} // namespace tavorin

#include "moc_KxCommonWebWidget.cpp"
