#include "KxCommonWebDragableWidget.h"

#include "KxCommonWebShadowBorder_p.h"
#include "Placement_p.h"

#include <tavorin/jsbridge/KxCommonJsApi.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/WindowDrag_p.h>
#include <tavorin/platform/CompositorWatch.h>
#include <tavorin/webview/KxWebViewContainer.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>

#include <cmath>

namespace tavorin {
namespace {

constexpr long kCaption = 2;
constexpr long kClientArea = 1;

// The Windows messages in which a CEF view reports its input, and what they carry.
constexpr uint kMouseMove = 0x200;
constexpr uint kLeftButtonUp = 0x202;
constexpr uint kCaptureChanged = 0x215;
constexpr uint kOnlyLeftButton = 1;

// A legacy CEF core scales its pages for the display itself up to this scale, so the window must not.
constexpr double kLowScale = 1.0;
constexpr double kLegacyScale = 1.25;
constexpr double kScaleTolerance = 0.000001;
// From this scale on a CEF view's drag areas come in device pixels.
constexpr double kHighScale = 1.5;
// Without a compositor the shadow that sizes the window is a mere outline: a band this wide inside the edges, at 96
// dpi, sizes the window too.
constexpr double kEdgeReach = 4;

QPoint pointInLParam(uint lParam)
{
    return {static_cast<qint16>(lParam & 0xFFFF), static_cast<qint16>(lParam >> 16)};
}

bool isCef(const KxWebViewContainer *container)
{
    return container && container->getImplementationType() == KxWebViewImplementationType::Cef;
}

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    return edges & (Qt::TopEdge | Qt::BottomEdge) ? Qt::SizeVerCursor : Qt::SizeHorCursor;
}

} // namespace

KxCommonWebDragableWidget::KxCommonWebDragableWidget(QWidget *parent, bool nativeHitTest, bool closeButton,
                                                     int shadowThickness)
    : KxCommonWebWidget(parent)
    , m_drag(std::make_unique<liteui::WindowDrag>(this))
    , m_nativeHitTest(nativeHitTest)
{
    if (nativeHitTest || closeButton || shadowThickness > 0)
        m_shadow = new KxCommonWebShadowBorder(this, nativeHitTest, int(KLiteStyle::dpiScaled(shadowThickness)));
    if (closeButton)
        setCloseBtnVisable(true);
}

KxCommonWebDragableWidget::~KxCommonWebDragableWidget()
{
    showEdgeCursor({});
}

void KxCommonWebDragableWidget::init(const QString &url)
{
    KxCommonWebWidget::init(url);
    const double scale = KLiteStyle::dpi();
    const bool isLegacyScale =
        (scale > kLowScale && scale < kLegacyScale) || std::abs(scale - kLegacyScale) < kScaleTolerance;
    const KxWebViewContainer *container = webViewContainer();
    if (isCef(container) && container->getCefCoreType() == KxWebViewCefCoreType::Legacy && isLegacyScale) {
        setFixedSize(int(std::lround(width() / scale)), int(std::lround(height() / scale)));
        webwidgets::centreOverParent(this, parentWidget());
    }
}

void KxCommonWebDragableWidget::setTitleBarRect(const QRect &rect)
{
    m_titleBarRect = rect;
}

QRect KxCommonWebDragableWidget::titleBarRect() const
{
    return m_titleBarRect;
}

void KxCommonWebDragableWidget::setCloseBtnVisable(bool shown)
{
    if (!m_shadow)
        return;
    if (shown)
        m_shadow->closeButton(this, &KxCommonWebDragableWidget::onCloseClicked)->show();
    else if (KxCommonWebDlgCloseButton *button = m_shadow->existingCloseButton())
        button->hide();
}

void KxCommonWebDragableWidget::initWebView()
{
    KxCommonWebWidget::initWebView();
    connectWindowSignals();
}

void KxCommonWebDragableWidget::connectWindowSignals()
{
    KxCommonJsApi *page = jsObject();
    if (!page)
        return;
    connect(page, qOverload<>(&KxCommonJsApi::dragWidget), this, &KxCommonWebDragableWidget::onDragWidget);
    connect(page, qOverload<const QRect &>(&KxCommonJsApi::setDragArea), this,
            &KxCommonWebDragableWidget::onSetDragArea);
    connect(page, &KxCommonJsApi::windowSizeChange, this, &KxCommonWebDragableWidget::onWindowSizeChange);
}

void KxCommonWebDragableWidget::closeWindow(CloseReason)
{
    close();
}

void KxCommonWebDragableWidget::onCloseClicked()
{
    closeWindow(CloseButton);
}

// Dragging

long KxCommonWebDragableWidget::nchitTestEvent(int x, int y) const
{
    return m_titleBarRect.contains(QPoint(x, y)) ? kCaption : kClientArea;
}

Qt::Edges KxCommonWebDragableWidget::resizeEdgesAt(QPoint at) const
{
    // With a compositor the shadow round the window sizes it. Asked at every motion: the watch answers without a round
    // trip to the X server.
    const platform::CompositorWatch *compositor = platform::CompositorWatch::instance();
    if (!m_nativeHitTest || !m_shadow || isMaximized() || isFullScreen() || !compositor || compositor->isRunning())
        return {};
    const int reach = int(KLiteStyle::dpiScaled(kEdgeReach));
    Qt::Edges edges;
    if (at.x() < reach)
        edges |= Qt::LeftEdge;
    else if (at.x() >= width() - reach)
        edges |= Qt::RightEdge;
    if (at.y() < reach)
        edges |= Qt::TopEdge;
    else if (at.y() >= height() - reach)
        edges |= Qt::BottomEdge;
    return edges;
}

void KxCommonWebDragableWidget::showEdgeCursor(Qt::Edges edges)
{
    // Over the page, whose view sets a cursor of its own, only the application's cursor shows.
    if (edges && m_edgeCursor)
        QGuiApplication::changeOverrideCursor(cursorFor(edges));
    else if (edges)
        QGuiApplication::setOverrideCursor(cursorFor(edges));
    else if (m_edgeCursor)
        QGuiApplication::restoreOverrideCursor();
    m_edgeCursor = bool(edges);
}

bool KxCommonWebDragableWidget::followEdges(const QMouseEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        if (!event->buttons())
            showEdgeCursor(resizeEdgesAt(event->pos()));
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress || event->button() != Qt::LeftButton)
        return false;
    const Qt::Edges edges = resizeEdgesAt(event->pos());
    if (edges)
        m_drag->begin(edges, event->globalPos());
    return bool(edges);
}

void KxCommonWebDragableWidget::startDragWidget()
{
    m_leftButtonHeld = false;
    m_drag->begin({}, m_dragStart);
}

void KxCommonWebDragableWidget::onDragWidget()
{
    m_dragStart = QCursor::pos();
    m_leftButtonHeld = true;
}

void KxCommonWebDragableWidget::mousePressEvent(QMouseEvent *event)
{
    if (followEdges(event))
        return;
    if (event->button() == Qt::LeftButton && nchitTestEvent(event->x(), event->y()) == kCaption) {
        m_dragStart = event->globalPos();
        startDragWidget();
        return;
    }
    KxCommonWebWidget::mousePressEvent(event);
}

void KxCommonWebDragableWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag->follow(event))
        return;
    followEdges(event);
    KxCommonWebWidget::mouseMoveEvent(event);
}

void KxCommonWebDragableWidget::leaveEvent(QEvent *event)
{
    showEdgeCursor({});
    KxCommonWebWidget::leaveEvent(event);
}

void KxCommonWebDragableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag->end();
    KxCommonWebWidget::mouseReleaseEvent(event);
}

bool KxCommonWebDragableWidget::webViewEventFilter(QEvent *event)
{
    // The events' own positions: by the time an event is handled the pointer may have gone on.
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_drag->follow(mouse))
            return true;
        followEdges(mouse);
        if (m_leftButtonHeld
            && (mouse->globalPos() - m_dragStart).manhattanLength() > QApplication::startDragDistance()) {
            startDragWidget();
            // Qt may have folded every motion of the drag into this one.
            if (m_drag->follow(mouse))
                return true;
        }
        // The page had the press, for what it shows in its drag area, but not the motions of the drag, also those that
        // come as the window manager gives the pointer back: they would select its text.
        if (m_pressedInTitle && (mouse->buttons() & Qt::LeftButton))
            return true;
        break;
    }
    case QEvent::Leave:
        showEdgeCursor({});
        break;
    case QEvent::MouseButtonRelease:
        m_leftButtonHeld = false;
        m_pressedInTitle = false;
        m_drag->end();
        break;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The edge's press is the window's, not the page's.
        if (followEdges(mouse))
            return true;
        // A release that never reached the view leaves no press behind.
        if (mouse->button() == Qt::LeftButton)
            m_pressedInTitle = false;
        if (m_leftButtonHeld || mouse->button() != Qt::LeftButton)
            break;
        // In the view's own coordinates, as for a press on the widget.
        if (nchitTestEvent(mouse->x(), mouse->y()) != kCaption)
            break;
        m_dragStart = mouse->globalPos();
        m_pressedInTitle = true;
        // A title bar moves its window at once; the page's drag area only once the pointer has moved.
        if (m_nativeHitTest) {
            startDragWidget();
            return true;
        }
        m_leftButtonHeld = true;
        break;
    }
    default:
        break;
    }
    return KxCommonWebWidget::webViewEventFilter(event);
}

void KxCommonWebDragableWidget::cefWinMessage(uint window, uint message, uint wParam, uint lParam)
{
    // The message's own point: the view reports its input late, when the pointer may have gone on.
    const QPoint at = pointInLParam(lParam);
    const bool leftButtonOnly = wParam == kOnlyLeftButton;
    if (message == kLeftButtonUp || message == kCaptureChanged) {
        m_drag->end();
        m_cefHover = {};
    } else if (message == kMouseMove
               && m_drag->follow(mapToGlobal(at), leftButtonOnly ? Qt::LeftButton : Qt::NoButton)) {
        KxCommonWebWidget::cefWinMessage(window, message, wParam, lParam);
        return;
    } else if (message == kMouseMove && !wParam) {
        m_cefHover = {resizeEdgesAt(at), mapToGlobal(at)};
        showEdgeCursor(m_cefHover.edges);
    } else if (message == kMouseMove && leftButtonOnly && m_cefHover.edges) {
        // The view reports no press: the first motion with the button down after the pointer rested in a band is
        // that band's press, where the pointer rested.
        m_drag->begin(m_cefHover.edges, m_cefHover.at);
        m_cefHover = {};
        KxCommonWebWidget::cefWinMessage(window, message, wParam, lParam);
        return;
    }
    if (message == kMouseMove && wParam)
        m_cefHover = {};
    if (!m_titleBarRect.isEmpty()) {
        if (message == kMouseMove && leftButtonOnly && nchitTestEvent(at.x(), at.y()) == kCaption) {
            m_dragStart = mapToGlobal(at);
            startDragWidget();
        }
    } else if (m_leftButtonHeld) {
        if (message == kMouseMove
            && (QCursor::pos() - m_dragStart).manhattanLength() > QApplication::startDragDistance())
            startDragWidget();
        else if (message == kLeftButtonUp || message == kCaptureChanged)
            m_leftButtonHeld = false;
    }
    KxCommonWebWidget::cefWinMessage(window, message, wParam, lParam);
}

void KxCommonWebDragableWidget::onSetDragArea(const QRect &area)
{
    const bool isDevicePixels = isCef(webViewContainer()) && KLiteStyle::dpi() < kHighScale;
    m_titleBarRect = isDevicePixels ? area : KLiteStyle::dpiScaledRect(area);
}

void KxCommonWebDragableWidget::onWindowSizeChange(const QSize &size)
{
    setFixedSize(KLiteStyle::dpiScaledSize(size));
}

} // namespace tavorin

#include "moc_KxCommonWebDragableWidget.cpp"
