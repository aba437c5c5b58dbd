#include "KFileDlgBorderWnd_p.h"

#include <tavorin/platform/Compositor.h>
#include <tavorin/platform/CompositorWatch.h>
#include <tavorin/platform/WindowState.h>

#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

using tavorin::filedialog::BorderPieces;

namespace {

constexpr Qt::WindowFlags kWindowFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput;
constexpr char kClassName[] = "KDlgBorder";
// Without a compositor: a line as light as the shadow's darkest, which reads as the edge of a white dialog.
constexpr int kOutlineWidth = 1;
constexpr QRgb kOutlineColor = qRgb(0xb4, 0xb4, 0xb4);

/// The window of the border. It watches its owner, whose child it is.
class BorderWindow : public QWidget
{
public:
    BorderWindow(QWidget *owner, const BorderPieces &pieces)
        : QWidget(owner, kWindowFlags)
        , m_owner(owner)
        , m_pieces(pieces)
    {
        setObjectName(QLatin1String(kClassName));
        setProperty("winClassName", QLatin1String(kClassName));
        // Chosen before the native window exists, since it picks the window's visual: a compositor may come later.
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        owner->installEventFilter(this);
        // A shown border turns from shadow into outline, or back, as soon as a compositor stops or starts.
        if (auto *watch = tavorin::platform::CompositorWatch::instance())
            connect(watch, &tavorin::platform::CompositorWatch::changed, this, &BorderWindow::follow);
    }

    void setWanted(bool wanted)
    {
        m_wanted = wanted;
        follow();
    }

    /// Places the window round the owner, or hides it while there is nothing to show.
    void follow()
    {
        if (!m_wanted || !m_owner->isVisible() || m_owner->isMinimized()) {
            hide();
            return;
        }
        const bool composited = tavorin::platform::hasCompositor();
        // The owners are frameless: their geometry is their frame. Qt's frame extents would add nothing but a risk,
        // since Qt may read them while the window manager is still taking the owner in, and then keeps them until the
        // owner moves: the border would stay round a rectangle where the owner is not.
        const QRect body = m_owner->geometry();
        const QRect outer = body.marginsAdded(
            composited ? m_pieces.margins() : QMargins(kOutlineWidth, kOutlineWidth, kOutlineWidth, kOutlineWidth));
        const QRegion ring = QRegion(0, 0, outer.width(), outer.height()) - body.translated(-outer.topLeft());
        // Without images and with a compositor there is nothing to show.
        if (ring.isEmpty()) {
            hide();
            return;
        }
        if (composited != m_composited) {
            m_composited = composited;
            update();
        }
        if (outer != m_place) {
            m_place = outer;
            m_refused = {};
        }
        // Placed before it shows, so that it never shows where the owner was.
        setGeometry(outer);
        // Nothing over the owner: a compositor then blends no more than the ring.
        setMask(ring);
        if (isHidden() && !isOwnerOnScreen())
            return;
        // Minimised with its owner before its own hide reached the window manager, it may still be marked hidden.
        if (isHidden() && testAttribute(Qt::WA_WState_Created))
            tavorin::platform::clearWithdrawnState(winId());
        show();
    }

protected:
    /// Whether the owner's window is on the screen; if not, the border follows once it is. A window manager that is
    /// asked to show the border before it has taken the owner in does not know the border as the owner's: it stacks
    /// the border as a window that does not take the focus, below the active window and the windows of its
    /// application, where a window of the application that lies under the dialog hides it.
    bool isOwnerOnScreen()
    {
        QWindow *window = m_owner->windowHandle();
        if (window && window->isExposed())
            return true;
        if (window)
            window->installEventFilter(this);
        return false;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_owner->windowHandle() && event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            follow();
            return false;
        }
        if (watched != m_owner)
            return false;
        switch (event->type()) {
        case QEvent::Hide:
            // Minimising hides the owner too, and the border comes back when the owner does. The hide that minimising
            // causes is spontaneous when the window manager reports it, but not when Qt hides the window itself; the
            // owner's state tells them apart either way.
            if (!event->spontaneous() && !m_owner->isMinimized())
                m_wanted = false;
            follow();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::WindowStateChange:
            follow();
            break;
        default:
            break;
        }
        return false;
    }

    bool event(QEvent *event) override
    {
        // The border must never keep the activation: should the window manager give it, it goes on to the owner.
        if (event->type() == QEvent::WindowActivate) {
            m_owner->raise();
            m_owner->activateWindow();
        }
        return QWidget::event(event);
    }

    // A window manager may push a window that reaches past the edge of the screen back onto it, depending on the
    // steps in which it grew: the border of a maximised owner then lies over the owner's edge. Asked again from there,
    // the window manager sees a move and leaves the border round its owner. It is asked once for each place that it
    // gave instead, so that one that always refuses is not asked for ever.
    void moveEvent(QMoveEvent *) override { insistOnPlace(); }
    void resizeEvent(QResizeEvent *) override { insistOnPlace(); }

    void insistOnPlace()
    {
        if (!isVisible() || geometry() == m_place || geometry() == m_refused)
            return;
        m_refused = geometry();
        setGeometry(m_place);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_composited)
            m_pieces.paint(painter, size());
        else
            painter.fillRect(rect(), QColor(kOutlineColor));
    }

private:
    QWidget *const m_owner;
    const BorderPieces &m_pieces;
    bool m_wanted = false;
    bool m_composited = true;
    /// Where the border belongs, and the last other place that the window manager gave it instead.
    QRect m_place;
    QRect m_refused;
};

} // namespace

KFileDlgBorderWnd::KFileDlgBorderWnd() = default;

KFileDlgBorderWnd::~KFileDlgBorderWnd()
{
    destroy();
}

bool KFileDlgBorderWnd::create(QWidget *owner)
{
    destroy();
    if (!owner)
        return false;
    m_pieces = BorderPieces::load();
    m_window = new BorderWindow(owner, m_pieces);
    return true;
}

void KFileDlgBorderWnd::paint()
{
    if (m_window)
        static_cast<BorderWindow *>(m_window.data())->follow();
}

void KFileDlgBorderWnd::show(bool visible)
{
    if (m_window)
        static_cast<BorderWindow *>(m_window.data())->setWanted(visible);
}

void KFileDlgBorderWnd::destroy()
{
    delete m_window.data();
}

void KFileDlgBorderWnd::release()
{
    m_pieces = {};
    paint();
}

QWidget *KFileDlgBorderWnd::window() const
{
    return m_window;
}
