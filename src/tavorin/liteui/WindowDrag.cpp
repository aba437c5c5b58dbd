/*
 * Hands a drag to the window manager or, if that fails, works it out by hand: begin() records the
 * start, and follow() derives the geometry from that start at each motion, not from the last one,
 * so a clamped step leaves no drift.
 */
#include "WindowDrag_p.h"

#include <tavorin/platform/WindowResize.h>

#include <QMouseEvent>

namespace tavorin::liteui {

void WindowDrag::begin(Qt::Edges edges, QPoint pressedAt)
{
    m_byHand = false;
    if (!m_window)
        return;
    const WId window = m_window->winId();
    if (edges ? platform::beginWindowResize(window, edges) : platform::beginWindowMove(window))
        return;
    // No window manager takes it: the press's grab stays ours, and with it every motion until the release.
    m_byHand = true;
    m_edges = edges;
    m_origin = pressedAt;
    m_startGeometry = m_window->geometry();
}

bool WindowDrag::follow(const QMouseEvent *event)
{
    return follow(event->globalPos(), event->buttons());
}

bool WindowDrag::follow(QPoint at, Qt::MouseButtons buttons)
{
    if (!(buttons & Qt::LeftButton))
        m_byHand = false;
    if (!m_byHand || !m_window)
        return false;
    m_window->setGeometry(draggedGeometry(m_startGeometry, m_edges, at - m_origin, m_window->minimumSize()));
    return true;
}

QRect draggedGeometry(const QRect &start, Qt::Edges edges, QPoint by, QSize least)
{
    if (!edges)
        return start.translated(by);
    QRect to = start;
    // QRect::right() is left + width - 1, hence the + 1 and - 1 in the limits. With left 100,
    // right 399 and a least width of 200, the left edge stops at 399 + 1 - 200 = 200, and the
    // right edge has not moved.
    if (edges & Qt::LeftEdge)
        to.setLeft(qMin(to.left() + by.x(), to.right() + 1 - least.width()));
    if (edges & Qt::RightEdge)
        to.setRight(qMax(to.right() + by.x(), to.left() - 1 + least.width()));
    if (edges & Qt::TopEdge)
        to.setTop(qMin(to.top() + by.y(), to.bottom() + 1 - least.height()));
    if (edges & Qt::BottomEdge)
        to.setBottom(qMax(to.bottom() + by.y(), to.top() - 1 + least.height()));
    return to;
}

} // namespace tavorin::liteui
