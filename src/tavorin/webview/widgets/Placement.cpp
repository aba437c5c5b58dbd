#include "Placement_p.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tavorin::webwidgets {
namespace {

const QScreen *screenFor(const QWidget *widget, const QWidget *reference)
{
    if (reference) {
        if (const QScreen *screen = QGuiApplication::screenAt(reference->frameGeometry().center()))
            return screen;
        return reference->screen();
    }
    if (const QScreen *screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return widget->screen();
}

} // namespace

QPoint centredFramePosition(const QSize &frameSize, const QPoint &centre, const QRect &available)
{
    QRect frame(centre - QPoint(frameSize.width() / 2, frameSize.height() / 2), frameSize);
    if (frame.right() > available.right())
        frame.moveRight(available.right());
    if (frame.left() < available.left())
        frame.moveLeft(available.left());
    if (frame.bottom() > available.bottom())
        frame.moveBottom(available.bottom());
    if (frame.top() < available.top())
        frame.moveTop(available.top());
    return frame.topLeft();
}

void centreOverParent(QWidget *widget, QWidget *parent)
{
    const QWidget *reference = parent ? parent->window() : nullptr;
    const QScreen *screen = screenFor(widget, reference);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QPoint centre = reference
        ? reference->mapToGlobal(QPoint()) + QPoint(reference->width() / 2, reference->height() / 2)
        : available.center();
    // A window's position is that of its frame, which the window manager may add round it.
    const QSize frameSize = widget->frameGeometry().size().expandedTo(widget->size());
    widget->move(centredFramePosition(frameSize, centre, available));
}

} // namespace tavorin::webwidgets
