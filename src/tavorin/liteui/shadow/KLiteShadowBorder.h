#pragma once

#include <tavorin/Export.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace tavorin::liteui {
class WindowDrag;
}

class KLiteStyleOptionShadowBorder;

/// The drop shadow of a frameless top-level window: a translucent tool window that follows its host, larger by the
/// border thickness on every side, and paints a soft shadow into that border with the style's
/// KLiteStyle::PE_KShadowBorder. It can act as the host's resize frame: a press on the shadow resizes the host by that
/// edge or corner, and a double-click on the top edge stretches the host up to the top of the screen.
///
/// The shadow never takes the focus or the activation. Only the ring round the host (with the slivers at rounded
/// corners, and any child widgets) belongs to the window, so clicks inside the host's rectangle reach the host even
/// where the window manager stacks the shadow above it. Without a resize frame or children it lets every click through.
/// Without a compositor its translucent pixels would show black, so it then stays hidden, or, where the host asks for
/// it (setOutlineWithoutCompositor()), it is a one-pixel grey outline round the host, which is also the resize frame.
/// A compositor that starts or stops while the shadow is shown is followed at once.
///
/// Subclasses override initStyleOption(), rectFromHost(), resetGeometryProperties(), isNeedHide() and paintEvent().
class TAVORIN_EXPORT KLiteShadowBorder : public QWidget
{
    Q_OBJECT

public:
    /// Hidden until the host is first shown. A thickness below 1 is 0. `host` may be null: then nothing follows.
    KLiteShadowBorder(QWidget *host, QWidget *parent, bool needResize, int thickness);
    ~KLiteShadowBorder() override;

    /// The width of the shadow, in pixels.
    [[nodiscard]] int borderThickness() const;
    /// A factor on every alpha of the shadow; 0 or less means 1.
    void setColorMultiplier(float multiplier);
    /// Whether a press on the shadow resizes the host.
    void setNeedResize(bool needResize);
    /// Keeps the shadow below the host when the host comes back from minimised or maximised.
    void setNeedCheckWinState(bool needCheck);
    /// Keeps the shadow hidden. Clearing it takes effect at the host's next move, resize or show.
    void setForceHide(bool forceHide);
    /// The host's corner radius, in pixels.
    void setRadius(int radius);
    /// Without a compositor, shows a one-pixel grey outline round the host instead of hiding. For a host that draws no
    /// edge of its own. Takes effect at the host's next move, resize or show.
    void setOutlineWithoutCompositor(bool outline);

    /// A request to show is ignored while forced hidden, or without a compositor unless it shows the outline then.
    void setVisible(bool visible) override;
    /// Places and shows the shadow one turn of the event loop later.
    void reset();
    /// For the host to call when its restore from maximised has finished (see setNeedCheckWinState()).
    void notifyRestoredWinState();

protected:
    /// The window that the shadow lies round.
    [[nodiscard]] QWidget *host() const;
    /// The width of the shadow; below 1 is 0.
    void setBorderThickness(int thickness);
    /// When visible: lowers the shadow and, if asked, raises the host.
    void retainZOrder(bool raiseHost);
    /// Hides the shadow if isNeedHide() or if it may not show without a compositor, else moves it round the host and
    /// shows it once the host's window is on the screen (unless a delayed show is pending).
    void resetGeometry();
    /// Shows the shadow one turn of the event loop after the host.
    void delayHandleShowEvent();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    /// Updates the input region and the mask as children come and go.
    void childEvent(QChildEvent *event) override;

    /// Fills the option for this window: its rectangle, the host's rectangle in it, thickness, multiplier and radius,
    /// with the shadow on and both frames off.
    virtual void initStyleOption(KLiteStyleOptionShadowBorder *option) const;
    /// The shadow's geometry for the host's: grown by the thickness on every side; invalid for an invalid one.
    virtual QRect rectFromHost(const QRect &hostGeometry);
    /// Called after every move of the shadow. Does nothing here.
    virtual void resetGeometryProperties();
    /// Forced hidden, or the host is minimised or maximised.
    [[nodiscard]] virtual bool isNeedHide() const;

private Q_SLOTS:
    void onDelayedShowTimer();

private:
    /// Whether the host's window is on the screen. If not, the shadow is placed and shown once it is.
    [[nodiscard]] bool isHostOnScreen();
    /// Not forced hidden, and a compositor runs or the outline stands in for the shadow.
    [[nodiscard]] bool mayShow() const;
    /// Without a compositor, with the outline asked for.
    [[nodiscard]] bool isShownAsOutline() const;
    void onCompositorChanged();
    void updateMask();
    void updateInputTransparency();

    QPointer<QWidget> m_host;
    std::unique_ptr<tavorin::liteui::WindowDrag> m_drag;
    Qt::Edges m_hoverEdges;
    int m_borderThickness = 0;
    float m_colorMultiplier = 1.0f;
    bool m_needResize = false;
    bool m_needCheckWinState = false;
    bool m_restorePending = false;
    bool m_shownOnce = false;
    bool m_forceHide = false;
    bool m_outlineWithoutCompositor = false;
    int m_radius = 0;
    QTimer m_delayedShowTimer;
};
