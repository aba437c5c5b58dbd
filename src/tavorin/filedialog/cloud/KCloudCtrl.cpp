#include <tavorin/filedialog/cloud/KCloudCtrl.h>

#include "CloudPageRules_p.h"

#include <tavorin/filedialog/frame/FrameSettings_p.h>
#include <tavorin/filedialog/frame/IFileDialogHostEx.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace tavorin::filedialog;
using namespace tavorin::filedialog::cloudpage;

namespace {

const QString kRemotePageIndexKey = QStringLiteral("DefaultRemotePageIndex");
const QString kRouteKey = QStringLiteral("hash");
constexpr char kEmbedProperty[] = "EmbedFileDialog";

/// A disk view's index is kept apart from the others'.
constexpr int kDiskViewBase = 1000;
/// How soon after a document has loaded the content is asked to take the focus.
constexpr int kInitDelayMs = 100;
/// How many of the content's widgets the page watches, and how deep below the page they may lie.
constexpr std::size_t kMostWatched = 2;
constexpr int kMostParentLevels = 4;

Qt::CursorShape zoneCursor(int zone)
{
    switch (zone) {
    case RightZone:
        return Qt::SizeHorCursor;
    case BottomZone:
        return Qt::SizeVerCursor;
    default:
        return Qt::SizeFDiagCursor;
    }
}

} // namespace

KCloudCtrl::KCloudCtrl(QWidget *parent, KFileDialogEx *owner)
    : QWidget(parent, Qt::CustomizeWindowHint | Qt::FramelessWindowHint)
    , m_owner(owner)
    , m_remotePageIndex(fileDialogSetting(kRemotePageIndexKey).toInt())
    , m_edgeZone(ClientZone)
{
    setProperty(kEmbedProperty, true);
    // It covers what the dialog paints beneath, as the dialog's own surface would.
    QPalette surface = palette();
    surface.setColor(QPalette::Window, Qt::white);
    setPalette(surface);
    setAutoFillBackground(true);
    hide();
    connect(&m_initTimer, &QTimer::timeout, this, &KCloudCtrl::OnInitDlgTimer);
}

KCloudCtrl::~KCloudCtrl()
{
    if (m_webView) {
        disconnect(m_webView, nullptr, this, nullptr);
        disconnect(this, nullptr, m_webView, nullptr);
    }
    m_webView.clear();
    m_pageWindow.clear();
}

void KCloudCtrl::createContent()
{
    if (m_host && !hasContent())
        m_host->createCloudPage(this);
}

bool KCloudCtrl::attachContent(QWidget *webView, QWidget *pageWindow, bool embedded)
{
    if (hasContent() || !pageWindow)
        return false;
    m_pageWindow = pageWindow;
    m_embedded = embedded;
    if (webView) {
        m_webView = webView;
        // A widget that the host made on the page itself is laid over it too; one deeper inside is the host's to place.
        if (!layout() && (webView->parentWidget() == this || !isAncestorOf(webView))) {
            auto *layout = new QVBoxLayout(this);
            layout->setContentsMargins({});
            layout->addWidget(webView);
        }
    }
    return true;
}

void KCloudCtrl::setPageGeometry(int left, int top, int right, int bottom)
{
    if (!m_pageWindow)
        return;
    setGeometry(left, top, right - left, bottom - top);
    if (m_webView)
        Q_EMIT ResizeWebView(width(), height());
}

void KCloudCtrl::setActive(bool active)
{
    // Hiding needs no content: a host may delete its content while the page shows it.
    if (active && !hasContent())
        return;
    setVisible(active);
    if (active)
        raise();
    m_active = active;
}

void KCloudCtrl::setViewIndex(int index, bool disk)
{
    if (m_remotePageIndex != 0)
        m_roamingHome = false;
    if (index >= 0)
        m_remotePageIndex = index + (disk ? kDiskViewBase : 0);
    if (disk)
        Q_EMIT SetCloudDiskViewIndex(index);
    else
        Q_EMIT SetViewIndex(index >= 0 ? index + 1 : index);
}

void KCloudCtrl::showHelpTip(bool show, int left, int top, int right, int bottom)
{
    Q_EMIT ShowHelpTip(show, QRect(mapToGlobal(QPoint()), QSize(right - left, bottom - top)));
}

void KCloudCtrl::closePage()
{
    if (!m_pageWindow)
        return;
    show();
    Q_EMIT CloseWebView();
}

void KCloudCtrl::setHostInterface(IFileDialogHostEx *host)
{
    m_host = host;
}

void KCloudCtrl::queryState()
{
    if (m_host)
        m_host->queryState(&m_contentState);
}

bool KCloudCtrl::contentFlag() const
{
    return m_host && m_host->contentFlag();
}

bool KCloudCtrl::queryTeamSwitches(qint64 teamId, QMap<QString, qint64> *switches) const
{
    return m_host && m_host->queryTeamSwitches(teamId, switches);
}

void KCloudCtrl::setSecureSaveSettings(const QMap<QString, qint64> &switches) const
{
    if (m_host)
        m_host->setSecureSaveSettings(switches);
}

void KCloudCtrl::clearSecureSaveSettings() const
{
    if (m_host)
        m_host->clearSecureSaveSettings();
}

void KCloudCtrl::setSecureSave(bool teamSecure, qint64 teamId, qint64 secondId) const
{
    if (m_host)
        m_host->setSecureSave(teamSecure, teamId, secondId);
}

void KCloudCtrl::WebViewClose(int code)
{
    Q_UNUSED(code)
}

void KCloudCtrl::OnMoveWindow(int dx, int dy)
{
    if (QWidget *dialog = dialogWindow())
        dialog->move(dialog->pos() + QPoint(dx, dy));
}

void KCloudCtrl::OnLButtonDbClicked()
{
    // As a double click of the user at the cursor: the dialog maximises or restores itself where its own double
    // click would.
    QWidget *dialog = dialogWindow();
    if (!dialog)
        return;
    const QPoint screen = QCursor::pos();
    const QPoint local = dialog->mapFromGlobal(screen);
    QCoreApplication::postEvent(dialog,
                                new QMouseEvent(QEvent::MouseButtonDblClick, local, local, screen, Qt::LeftButton,
                                                Qt::LeftButton, Qt::NoModifier));
}

void KCloudCtrl::RoamingHomePageShow()
{
    m_roamingHome = true;
    if (m_pageWindow)
        m_pageWindow->update();
}

void KCloudCtrl::OnDocumentLoadFinish(bool first, bool second, const QString &hash)
{
    if (!hasContent())
        return;
    QString route = hash;
    if (route.isEmpty()) {
        route = fileDialogSetting(kRouteKey);
        if (route.isNull())
            route = QLatin1String(kDefaultRoute);
    }
    if (const std::optional<ContentView> view = contentView(first, second, m_embedded, hash, route))
        sendDialogMessage(m_pageWindow, FDM_CLOUDCONTENT, 0, *view);
    m_initTimer.start(kInitDelayMs);
}

void KCloudCtrl::OnInitDlgTimer()
{
    if (m_remotePageIndex != 0)
        m_roamingHome = false;
    Q_EMIT SetViewIndex(kTakeFocus);
    m_initTimer.stop();
}

bool KCloudCtrl::subclassChild(QWidget *child)
{
    std::erase_if(m_watched, [](const Watched &watched) { return watched.widget.isNull(); });
    if (!child || m_watched.size() >= kMostWatched)
        return false;
    const QObject *parent = child->parent();
    for (int level = 1; level < kMostParentLevels && parent && parent != this; ++level)
        parent = parent->parent();
    if (parent != this)
        return false;
    if (std::ranges::any_of(m_watched, [child](const Watched &watched) { return watched.widget == child; }))
        return true;
    m_watched.push_back({child, child->testAttribute(Qt::WA_SetCursor), child->cursor()});
    // Without tracking, a widget's moves with no button down reach only the application's filters.
    child->setMouseTracking(true);
    child->installEventFilter(this);
    return true;
}

KFileDialogFrame *KCloudCtrl::dialogWindow() const
{
    return m_owner ? m_owner->frame() : nullptr;
}

bool KCloudCtrl::isMaximized() const
{
    const KFileDialogFrame *dialog = dialogWindow();
    return dialog && dialog->isMaximizedFrame();
}

void KCloudCtrl::showZoneCursor(Watched &watched, int zone)
{
    QWidget *widget = watched.widget;
    if (zone != ClientZone)
        widget->setCursor(zoneCursor(zone));
    else if (watched.hadCursor)
        widget->setCursor(watched.cursor);
    else
        widget->unsetCursor();
}

void KCloudCtrl::sizeFromEdge(int zone, QPoint pressedAt)
{
    if (KFileDialogFrame *dialog = dialogWindow())
        dialog->beginResize(zoneEdges(static_cast<EdgeZone>(zone)), pressedAt);
}

bool KCloudCtrl::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto found =
        std::ranges::find_if(m_watched, [watched](const Watched &entry) { return entry.widget == watched; });
    if (found == m_watched.end())
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // By the event's own position in the page: the screen's goes through where Qt believes the window to be, which
    // the window manager may not have told it yet after a move.
    const QRect page = rect();
    const QPoint point = found->widget->mapTo(this, mouse->pos());

    switch (type) {
    case QEvent::MouseMove:
        if (isMaximized()) {
            // A zone shown before the dialog was maximised is no longer one.
            m_edgeZone = ClientZone;
            showZoneCursor(*found, m_edgeZone);
            return false;
        }
        if (!m_pressed && (mouse->buttons() & Qt::LeftButton))
            return false;
        if (!m_pressed)
            m_edgeZone = edgeZone(page, point);
        showZoneCursor(*found, m_edgeZone);
        return m_edgeZone != ClientZone;
    case QEvent::MouseButtonPress:
        if (isMaximized() || mouse->button() != Qt::LeftButton)
            return false;
        m_edgeZone = edgeZone(page, point);
        if (m_edgeZone == ClientZone)
            return false;
        m_pressed = true;
        showZoneCursor(*found, m_edgeZone);
        sizeFromEdge(m_edgeZone, mouse->globalPos());
        return true;
    default:
        m_pressed = false;
        return false;
    }
}
