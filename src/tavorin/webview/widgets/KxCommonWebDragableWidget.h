#pragma once

#include <tavorin/webview/widgets/KxCommonWebWidget.h>

#include <QPointer>
#include <QRect>

#include <memory>

namespace tavorin::liteui {
class WindowDrag;
}

class KxCommonWebShadowBorder;

namespace tavorin {

/// A frameless web widget: a drop shadow with a close button round it, dragged by its title-bar rectangle or when
/// its page asks, and sized by its page. Without a compositor the shadow is a one-pixel outline; where the shadow
/// sizes the window (`nativeHitTest`), a thin band inside the window's edges then sizes it too. The page's script
/// object drives it through its signals dragWidget(), setDragArea() and windowSizeChange(). For the GUI thread.
class TAVORIN_EXPORT KxCommonWebDragableWidget : public KxCommonWebWidget
{
    Q_OBJECT

public:
    /// With `nativeHitTest` a press in the title-bar rectangle moves the window at once, as a title bar does;
    /// without, the pointer must move a little first. A shadow is made when any of the three is asked for; its
    /// `shadowThickness` is for 96 dpi.
    KxCommonWebDragableWidget(QWidget *parent, bool nativeHitTest, bool closeButton, int shadowThickness);
    ~KxCommonWebDragableWidget() override;

    /// The base's init(); a CEF view of the legacy core on a display scale up to 1.25 is then shrunk by that scale,
    /// since that core scales its pages itself, and centred over its parent.
    void init(const QString &url);
    /// The rectangle, in this widget's coordinates, by which it is dragged.
    void setTitleBarRect(const QRect &rect);
    /// The rectangle of setTitleBarRect().
    [[nodiscard]] QRect titleBarRect() const;

    /// Shows the close button, making it when needed, or hides it. Nothing without a shadow.
    virtual void setCloseBtnVisable(bool shown);

public Q_SLOTS:
    /// The page's requests: to drag the window, to set its drag area or its size, and the close button's click.
    ///@{
    void onDragWidget();
    void onSetDragArea(const QRect &area);
    void onWindowSizeChange(const QSize &size);
    void onCloseClicked();
    ///@}

protected:
    /// Closes the widget, whatever the reason.
    void closeWindow(CloseReason reason) override;
    void initWebView() override;
    bool webViewEventFilter(QEvent *event) override;
    void cefWinMessage(uint window, uint message, uint wParam, uint lParam) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

    /// Connects the script object's window signals to this widget's slots.
    void connectWindowSignals();
    /// Whether the title-bar rectangle holds the point (`x`, `y`) of the widget, as a native hit test asks: 2
    /// (caption) when it does, 1 (client area) otherwise. Every press and motion over the title bar is checked by it,
    /// with the event's own point: one of the screen goes through where Qt believes the window to be, which the window
    /// manager may not have told it yet after a move.
    [[nodiscard]] long nchitTestEvent(int x, int y) const;
    /// Starts moving the window for the left button pressed at the point of the screen that the drag started from:
    /// the window manager moves it where one runs, otherwise the widget follows the pointer itself until the release.
    void startDragWidget();

private:
    /// The edges whose band inside the window holds `at`, a point of the widget, where that band sizes the window.
    [[nodiscard]] Qt::Edges resizeEdgesAt(QPoint at) const;
    /// Shows the cursor of those edges, or the usual one without edges.
    void showEdgeCursor(Qt::Edges edges);
    /// For a motion without buttons, the cursor of the band under it; for the left button's press in a band, starts
    /// sizing the window and answers true.
    bool followEdges(const QMouseEvent *event);

    QRect m_titleBarRect;
    QPointer<KxCommonWebShadowBorder> m_shadow;
    QPoint m_dragStart;
    std::unique_ptr<liteui::WindowDrag> m_drag;
    bool m_nativeHitTest;
    bool m_leftButtonHeld = false;
    /// The left button went down over the title bar and is still down.
    bool m_pressedInTitle = false;
    bool m_edgeCursor = false;
    /// Where a Chromium view last reported the pointer without a button, and the bands there.
    struct Hover
    {
        Qt::Edges edges;
        QPoint at;
    } m_cefHover;
};

} // namespace tavorin
