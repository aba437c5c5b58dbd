/*
 * Keeps a translucent tool window beside one edge of a host widget and paints a shadow in it. An
 * event filter on the host drives it: moves and resizes reposition the line at once, while a show
 * or an activation starts a zero-interval timer whose slot shows it. Showing is decided in
 * _updateVisibleState() from the owner's wish, two controller flags and the compositor. Painting
 * copies the fields into a style option and hands that to the style.
 */
#include "KLiteShadowLine.h"

#include "ShadowGradients_p.h"

#include "KLiteStyleOptionShadowLine.h"

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/platform/Compositor.h>

#include <QEvent>
#include <QPainter>

KLiteShadowLine::KLiteShadowLine(QWidget *host, QWidget *parent, Qt::AlignmentFlag side, bool inside, int thickness,
                                 bool)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
    , m_host(host)
    , m_side(side)
    , m_inside(inside)
    , m_borderThickness(tavorin::liteui::shadow::validThickness(thickness))
{
    setProperty("winClassName", QStringLiteral("QWidget"));
    setProperty("BorderWidget", true);
    // Translucency must be chosen before the native window exists: it picks the window's visual.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Being a window, it has a native window without Qt::WA_NativeWindow, which would also give one to every widget of
    // the host, its parent: X shows those black wherever they let through what OpenGL draws, such as Chromium's pages.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setFocusPolicy(Qt::NoFocus);
    _updateVisibleState();
    m_visibleWanted = isVisible();
    m_delayedShowTimer.setSingleShot(true);
    m_delayedShowTimer.setInterval(0);
    connect(&m_delayedShowTimer, &QTimer::timeout, this, &KLiteShadowLine::onDelayedShowTimer);
    // The host is watched, not owned: the QPointer turns null when it dies, and the methods that
    // use it check for that.
    if (host)
        host->installEventFilter(this);
}

KLiteShadowLine::~KLiteShadowLine() = default;

QWidget *KLiteShadowLine::host() const
{
    return m_host;
}

int KLiteShadowLine::borderThickness() const
{
    return m_borderThickness;
}

// Only stores the value; the window keeps its size until the next applyGeometry().
void KLiteShadowLine::setBorderThickness(int thickness)
{
    m_borderThickness = tavorin::liteui::shadow::validThickness(thickness);
}

void KLiteShadowLine::setColorMultiplier(float multiplier)
{
    m_colorMultiplier = tavorin::liteui::shadow::validColorMultiplier(multiplier);
}

// hide() and show() come through this override too, so the event filter's hide() clears the wish
// and the timer's show() sets it again.
void KLiteShadowLine::setVisible(bool visible)
{
    m_visibleWanted = visible;
    _updateVisibleState();
}

void KLiteShadowLine::setVisibleState(ControlerVisibleState which, bool visible)
{
    // The value indexes a two-element array, so a cast integer outside the enum must stop here.
    if (which != Controler0 && which != Controler1)
        return;
    m_controllerStates[which] = visible;
    _updateVisibleState();
}

// For a host that is a child widget: it gets no Move event when the window around it moves, so the
// event filter can't notice.
void KLiteShadowLine::updatePosition()
{
    if (isVisible())
        resetGeometry();
}

void KLiteShadowLine::resetGeometry()
{
    // A compositor may have gone since the line was shown, and without one its pixels would show black. It comes
    // back with the host's next show or activation.
    if (isVisible() && !tavorin::platform::hasCompositor()) {
        // Calling the base class leaves m_visibleWanted alone, so a later _updateVisibleState()
        // can bring the line back.
        QWidget::setVisible(false);
        return;
    }
    applyGeometry();
}

void KLiteShadowLine::delayHandleShowEvent()
{
    // A show followed at once by an activation shares one timer run.
    if (!m_delayedShowTimer.isActive())
        m_delayedShowTimer.start(0);
}

void KLiteShadowLine::applyGeometry()
{
    if (!m_host || !m_host->isVisible())
        return;
    // The line is a window, so its geometry is in screen coordinates even if the host is a child.
    const QRect r(m_host->mapToGlobal(QPoint(0, 0)), m_host->size());
    const int t = m_borderThickness;
    QRect line;
    switch (m_side) {
    case Qt::AlignLeft:
        // With r.left() 100 and t 10, an outside line covers columns 89 to 98, an inside one 100
        // to 109.
        line = QRect(m_inside ? r.left() : r.left() - t - 1, r.top(), t, r.height());
        break;
    case Qt::AlignRight:
        line = QRect(m_inside ? r.right() - t : r.right() + 1, r.top(), t, r.height());
        break;
    case Qt::AlignTop:
        line = QRect(r.left(), m_inside ? r.top() : r.top() - t - 1, r.width(), t);
        break;
    default:
        line = QRect(r.left(), m_inside ? r.bottom() - t : r.bottom() + 1, r.width(), t);
        break;
    }
    setGeometry(line);
}

void KLiteShadowLine::_updateVisibleState()
{
    const bool effective = m_visibleWanted && m_controllerStates[Controler0] && m_controllerStates[Controler1]
        && tavorin::platform::hasCompositor();
    // The line is placed before it is shown, so that it doesn't appear at an old position first.
    if (effective && m_host && m_host->isVisible())
        applyGeometry();
    // The override would record the combined result as the owner's wish and call this method
    // again.
    if (isVisible() != effective)
        QWidget::setVisible(effective);
}

void KLiteShadowLine::onDelayedShowTimer()
{
    // The host may have been hidden, deactivated or destroyed since the timer was started.
    if (!m_host || !m_host->isVisible() || !m_host->isActiveWindow())
        return;
    if (isHidden() && !m_delayedShowTimer.isActive())
        show();
    resetGeometry();
}

bool KLiteShadowLine::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            resetGeometry();
            break;
        case QEvent::Show:
        case QEvent::WindowActivate:
            delayHandleShowEvent();
            break;
        case QEvent::Hide:
            hide();
            break;
        case QEvent::WindowDeactivate:
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KLiteShadowLine::initStyleOption(KLiteStyleOptionShadowLine *option) const
{
    if (!option)
        return;
    option->initFrom(this);
    option->borderThickness = m_borderThickness;
    option->colorMultiplier = m_colorMultiplier;
    option->inside = m_inside;
    option->side = m_side;
    option->visible = true;
}

void KLiteShadowLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The gradients are the option's defaults; initStyleOption() is virtual, so a subclass can
    // replace them.
    KLiteStyleOptionShadowLine option;
    initStyleOption(&option);
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(KLiteStyle::PE_KShadowLine), &option, &painter, this);
}

#include "moc_KLiteShadowLine.cpp"
