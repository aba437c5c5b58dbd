#pragma once

#include <tavorin/webview/widgets/KxCommonWebDragableWidget.h>

class QMenu;

namespace tavorin {

/// A frameless top-level web window that still behaves as one with a frame: dragged by its title-bar rectangle, which
/// also maximises and restores it on a double-click and offers the system menu on a right click. The window manager
/// minimises, maximises and snaps it. For the GUI thread.
class TAVORIN_EXPORT KxCommonWebWindow : public KxCommonWebDragableWidget
{
    Q_OBJECT

public:
    /// The arguments of the draggable widget.
    KxCommonWebWindow(QWidget *parent, bool nativeHitTest, bool closeButton, int shadowThickness);

    /// The system menu, as it is for the window's state now: Restore only when maximised; Move, Size and Maximize only
    /// when not; Minimize always; Close the default item. The caller owns it.
    [[nodiscard]] QMenu *createSystemMenu();

protected:
    bool webViewEventFilter(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    /// Whether a right-button release or a left-button double-click was one on the title bar, which this handled. By
    /// the event's own position, in this widget or in its view, which fills it: the screen's goes through where Qt
    /// believes the window to be, which the window manager may not have told it yet after a move.
    bool onTitleBarRightClick(const QMouseEvent &event);
    bool onTitleBarDoubleClick(const QMouseEvent &event);
};

} // namespace tavorin
