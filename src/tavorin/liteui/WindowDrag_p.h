#pragma once

#include <tavorin/Export.h>

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QMouseEvent;

namespace tavorin::liteui {

/// Moves a frameless top-level window with the left button, or sizes it by some of its edges. The window manager does
/// it where one runs (platform::beginWindowMove(), platform::beginWindowResize()). Without one the window follows the
/// pointer itself while the button is held, never below its minimum size.
class WindowDrag
{
public:
    explicit WindowDrag(QWidget *window)
        : m_window(window)
    {
    }

    /// Starts a move, or with `edges` a resize, for the left button's press at `pressedAt`, a point of the screen.
    void begin(Qt::Edges edges, QPoint pressedAt);
    /// For a motion of the pointer: true when the window followed it by hand. A motion without the left button ends
    /// that.
    bool follow(const QMouseEvent *event);
    /// The same for the pointer at `at`, a point of the screen, with `buttons` held, where no Qt event reports it.
    bool follow(QPoint at, Qt::MouseButtons buttons);
    /// For the left button's release.
    void end() { m_byHand = false; }

private:
    QPointer<QWidget> m_window;
    QPoint m_origin;
    QRect m_startGeometry;
    Qt::Edges m_edges;
    bool m_byHand = false;
};

/// Where a window that stood at `start` is once its `edges` have followed the pointer `by` so far, never below `least`;
/// moved as a whole without edges.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QRect draggedGeometry(const QRect &start, Qt::Edges edges, QPoint by,
                                                            QSize least);

} // namespace tavorin::liteui
