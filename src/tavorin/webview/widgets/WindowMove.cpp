#include "WindowMove_p.h"

#include <tavorin/platform/WindowResize.h>

#include <QCursor>
#include <QPointer>
#include <QWidget>
#include <QWindow>

// Exported by QtGui for its test library: feeds an input event to the window as if it came from the system.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace tavorin::webwidgets {

bool beginSystemMove(QWidget *widget)
{
    QWidget *window = widget->window();
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (!platform::beginWindowMove(window->winId()))
        return false;
    QMetaObject::invokeMethod(
        window,
        [handle = QPointer<QWindow>(window->windowHandle())] {
            if (!handle)
                return;
            const QPoint global = QCursor::pos();
            qt_handleMouseEvent(handle, handle->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                                QEvent::MouseButtonRelease, Qt::NoModifier, 0);
        },
        Qt::QueuedConnection);
    return true;
}

} // namespace tavorin::webwidgets
