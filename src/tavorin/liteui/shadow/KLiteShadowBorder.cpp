#include "KLiteShadowBorder.h"

#include "ShadowGradients_p.h"

#include "KLiteStyleOptionShadowBorder.h"
#include "ShadowPainting_p.h"

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/WindowDrag_p.h>
#include <tavorin/platform/Compositor.h>
#include <tavorin/platform/CompositorWatch.h>
#include <tavorin/platform/WindowState.h>

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

constexpr Qt::WindowFlags kWindowFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
constexpr Qt::WindowStates kHiddenStates = Qt::WindowMinimized | Qt::WindowMaximized;
// Without a compositor: a line as light as the shadow's darkest, which reads as the edge of a white window.
constexpr int kOutlineWidth = 1;
constexpr QRgb kOutlineColor = qRgb(0xb4, 0xb4, 0xb4);

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    switch (static_cast<int>(edges)) {
    case Qt::TopEdge | Qt::LeftEdge:
    case Qt::BottomEdge | Qt::RightEdge:
        return Qt::SizeFDiagCursor;
    case Qt::TopEdge | Qt::RightEdge:
    case Qt::BottomEdge | Qt::LeftEdge:
        return Qt::SizeBDiagCursor;
    case Qt::TopEdge:
    case Qt::BottomEdge:
        return Qt::SizeVerCursor;
    case Qt::LeftEdge:
    case Qt::RightEdge:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

KLiteShadowBorder::KLiteShadowBorder(QWidget *host, QWidget *parent, bool needResize, int thickness)
    : QWidget(parent, kWindowFlags)
    , m_host(host)
    , m_drag(std::make_unique<tavorin::liteui::WindowDrag>(host))
    , m_borderThickness(tavorin::liteui::shadow::validThickness(thickness))
    , m_needResize(needResize)
{
    setProperty("winClassName", QStringLiteral("QWidget"));
    setProperty("BorderWidget", true);
    QWidget::setVisible(false);
    // Translucency must be chosen before the native window exists: it picks the window's visual.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Being a window, it has a native window without Qt::WA_NativeWindow, which would also give one to every widget of
    // the host, its parent: X shows those black wherever they let through what OpenGL draws, such as Chromium's pages.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    updateInputTransparency();
    m_delayedShowTimer.setSingleShot(true);
    m_delayedShowTimer.setInterval(0);
    connect(&m_delayedShowTimer, &QTimer::timeout, this, &KLiteShadowBorder::onDelayedShowTimer);
    if (host)
        host->installEventFilter(this);
    // Shown, it turns from a shadow into an outline, or hides, as soon as a compositor stops, and back as one starts.
    if (auto *watch = tavorin::platform::CompositorWatch::instance())
        connect(watch, &tavorin::platform::CompositorWatch::changed, this, &KLiteShadowBorder::onCompositorChanged);
}

KLiteShadowBorder::~KLiteShadowBorder() = default;

int KLiteShadowBorder::borderThickness() const
{
    return m_borderThickness;
}

void KLiteShadowBorder::setBorderThickness(int thickness)
{
    m_borderThickness = tavorin::liteui::shadow::validThickness(thickness);
}

void KLiteShadowBorder::setColorMultiplier(float multiplier)
{
    m_colorMultiplier = tavorin::liteui::shadow::validColorMultiplier(multiplier);
}

void KLiteShadowBorder::setNeedResize(bool needResize)
{
    m_needResize = needResize;
    if (!needResize) {
        m_hoverEdges = {};
        unsetCursor();
    }
    updateInputTransparency();
}

void KLiteShadowBorder::setNeedCheckWinState(bool needCheck)
{
    m_needCheckWinState = needCheck;
}

void KLiteShadowBorder::setForceHide(bool forceHide)
{
    m_forceHide = forceHide;
}

void KLiteShadowBorder::setRadius(int radius)
{
    m_radius = radius;
    // The window shows the fills of the rounded corners only where its mask lets them through.
    updateMask();
}

void KLiteShadowBorder::setOutlineWithoutCompositor(bool outline)
{
    m_outlineWithoutCompositor = outline;
}

bool KLiteShadowBorder::isShownAsOutline() const
{
    return m_outlineWithoutCompositor && !tavorin::platform::hasCompositor();
}

bool KLiteShadowBorder::mayShow() const
{
    return !m_forceHide && (m_outlineWithoutCompositor || tavorin::platform::hasCompositor());
}

void KLiteShadowBorder::onCompositorChanged()
{
    resetGeometry();
    updateMask();
    update();
}

QWidget *KLiteShadowBorder::host() const
{
    return m_host;
}

void KLiteShadowBorder::setVisible(bool visible)
{
    if (visible && !mayShow())
        return;
    QWidget::setVisible(visible);
}

void KLiteShadowBorder::reset()
{
    delayHandleShowEvent();
}

void KLiteShadowBorder::delayHandleShowEvent()
{
    if (!m_delayedShowTimer.isActive())
        m_delayedShowTimer.start(0);
}

void KLiteShadowBorder::onDelayedShowTimer()
{
    resetGeometry();
}

void KLiteShadowBorder::notifyRestoredWinState()
{
    if (m_host && m_needCheckWinState && m_shownOnce && m_restorePending && isVisible())
        retainZOrder(true);
}

void KLiteShadowBorder::retainZOrder(bool raiseHost)
{
    if (!isVisible() || !m_host)
        return;
    lower();
    if (raiseHost)
        m_host->raise();
}

void KLiteShadowBorder::resetGeometry()
{
    if (!m_host)
        return;
    // A compositor may also have gone since the shadow was shown, and without one its pixels would show black.
    if (isNeedHide() || !mayShow()) {
        hide();
        return;
    }
    if (m_host->isVisible() && !m_host->isMinimized()) {
        // Placed first, so that it never shows where the host was.
        setGeometry(rectFromHost(m_host->geometry()));
        resetGeometryProperties();
        updateMask();
        if (isHidden() && !m_delayedShowTimer.isActive() && isHostOnScreen()) {
            // Minimised with its host before its own hide reached the window manager, it may still be marked hidden.
            if (testAttribute(Qt::WA_WState_Created))
                tavorin::platform::clearWithdrawnState(winId());
            show();
        }
    }
}

bool KLiteShadowBorder::isHostOnScreen()
{
    // A window manager can lose the shadow when it asks to be shown while its host is not on the screen yet, as when
    // the host is on its way back from minimised: Qt then takes it for shown, and it never comes. So it waits for the
    // host's window to be exposed, which comes back here through the event filter.
    QWindow *window = m_host->window()->windowHandle();
    if (window && window->isExposed())
        return true;
    if (window)
        window->installEventFilter(this);
    return false;
}

QRect KLiteShadowBorder::rectFromHost(const QRect &hostGeometry)
{
    if (!hostGeometry.isValid())
        return {};
    const int t = m_borderThickness;
    return hostGeometry.adjusted(-t, -t, t, t);
}

void KLiteShadowBorder::resetGeometryProperties() { }

bool KLiteShadowBorder::isNeedHide() const
{
    return m_forceHide || (m_host && (m_host->windowState() & kHiddenStates));
}

void KLiteShadowBorder::initStyleOption(KLiteStyleOptionShadowBorder *option) const
{
    option->initFrom(this);
    if (m_host)
        option->hostRect = QRect(m_host->geometry().topLeft() - pos(), m_host->size());
    option->borderThickness = m_borderThickness;
    option->colorMultiplier = m_colorMultiplier;
    option->radius = m_radius;
    option->drawShadow = true;
    option->drawSplitFrame = false;
    option->drawFrame = false;
}

bool KLiteShadowBorder::eventFilter(QObject *watched, QEvent *event)
{
    if (m_host && watched == m_host->window()->windowHandle() && event->type() == QEvent::Expose && isHidden()) {
        watched->removeEventFilter(this);
        resetGeometry();
    }
    if (watched != m_host)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        resetGeometry();
        break;
    case QEvent::Show:
        if (m_shownOnce)
            resetGeometry();
        else
            reset();
        break;
    case QEvent::Hide:
        hide();
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        update();
        break;
    case QEvent::WindowStateChange: {
        resetGeometry();
        m_restorePending = false;
        if (!m_needCheckWinState || !m_shownOnce)
            break;
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        const Qt::WindowStates now = m_host->windowState();
        if ((change->oldState() & Qt::WindowMinimized) && !(now & Qt::WindowMinimized)) {
            retainZOrder(true);
        } else if ((change->oldState() & Qt::WindowMaximized) && !(now & Qt::WindowMaximized)) {
            if (change->isOverride())
                retainZOrder(true);
            else
                m_restorePending = true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void KLiteShadowBorder::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag->follow(event))
        return;
    if (m_needResize) {
        const QRect outer = rect().adjusted(0, 0, -1, -1);
        const int t = m_borderThickness;
        const QRect inner = outer.adjusted(t, t, -t, -t);
        const QPoint at = event->pos();
        Qt::Edges edges;
        if (at.y() >= outer.top() && at.y() <= inner.top())
            edges |= Qt::TopEdge;
        else if (at.y() >= inner.bottom() && at.y() <= outer.bottom())
            edges |= Qt::BottomEdge;
        if (at.x() >= outer.left() && at.x() <= inner.left())
            edges |= Qt::LeftEdge;
        else if (at.x() >= inner.right() && at.x() <= outer.right())
            edges |= Qt::RightEdge;
        m_hoverEdges = edges;
        setCursor(cursorFor(edges));
    }
    QWidget::mouseMoveEvent(event);
}

void KLiteShadowBorder::mousePressEvent(QMouseEvent *event)
{
    if (m_needResize && event->button() == Qt::LeftButton && m_host && m_hoverEdges)
        m_drag->begin(m_hoverEdges, event->globalPos());
    QWidget::mousePressEvent(event);
}

void KLiteShadowBorder::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag->end();
    QWidget::mouseReleaseEvent(event);
}

void KLiteShadowBorder::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_needResize && m_hoverEdges == Qt::TopEdge && m_host) {
        // As the system does for a double-click on a window's top edge: the edge goes up to the top of the screen.
        QRect geometry = m_host->geometry();
        if (const QScreen *screen = m_host->screen())
            geometry.setTop(screen->availableGeometry().top());
        m_host->setGeometry(geometry);
    }
    QWidget::mouseDoubleClickEvent(event);
}

void KLiteShadowBorder::paintEvent(QPaintEvent *)
{
    if (!isVisible())
        return;
    QPainter painter(this);
    if (isShownAsOutline()) {
        // Only the outline is left of the window (updateMask()).
        painter.fillRect(rect(), QColor(kOutlineColor));
        return;
    }
    KLiteStyleOptionShadowBorder option;
    initStyleOption(&option);
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(KLiteStyle::PE_KShadowBorder), &option, &painter,
                           this);
}

void KLiteShadowBorder::showEvent(QShowEvent *event)
{
    m_shownOnce = true;
    updateMask();
    QWidget::showEvent(event);
}

void KLiteShadowBorder::resizeEvent(QResizeEvent *event)
{
    updateMask();
    QWidget::resizeEvent(event);
}

void KLiteShadowBorder::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
        updateInputTransparency();
        updateMask();
    }
}

void KLiteShadowBorder::updateMask()
{
    KLiteStyleOptionShadowBorder option;
    initStyleOption(&option);
    if (!option.hostRect.isValid()) {
        clearMask();
        return;
    }
    if (isShownAsOutline()) {
        const QRect outline = option.hostRect.adjusted(-kOutlineWidth, -kOutlineWidth, kOutlineWidth, kOutlineWidth);
        QRegion region = QRegion(outline) - QRegion(option.hostRect);
        for (const QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                region += child->geometry();
        setMask(region);
        return;
    }
    // Inside the host only what may be painted there: the frame on its outline and the corners round the slivers,
    // whose soft edges would be cut by their polygons.
    const bool framed = option.drawFrame || option.drawSplitFrame;
    QRegion region = QRegion(rect()) - QRegion(framed ? option.hostRect.adjusted(1, 1, -1, -1) : option.hostRect);
    for (const QPainterPath &fill : tavorin::liteui::shadow::roundFills(rect(), option.borderThickness, option.radius))
        region += fill.boundingRect().toAlignedRect();
    for (const QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            region += child->geometry();
    setMask(region);
}

void KLiteShadowBorder::updateInputTransparency()
{
    bool hasChildren = false;
    for (const QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        hasChildren = hasChildren || !child->isWindow();
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowTransparentForInput, !m_needResize && !hasChildren);
    if (flags == windowFlags())
        return;
    // Changing the flags through the widget would hide it and make its window anew.
    overrideWindowFlags(flags);
    if (QWindow *window = windowHandle())
        window->setFlags(flags);
}

#include "moc_KLiteShadowBorder.cpp"
