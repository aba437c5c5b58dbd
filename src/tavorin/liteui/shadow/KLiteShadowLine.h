#pragma once

#include <tavorin/Export.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>

class KLiteStyleOptionShadowLine;

/// A thin translucent window along one side of a host window, outside or inside its edge, that paints a one-sided
/// shadow with the style's KLiteStyle::PE_KShadowLine. It shows only while the host is visible and active, and while
/// neither of two controllers hides it; it lets every click through, never takes the focus or the activation, and
/// stays hidden without a compositor, where its translucent pixels would show black.
class TAVORIN_EXPORT KLiteShadowLine : public QWidget
{
    Q_OBJECT

public:
    /// Two independent reasons to hide the line; the suite's modules choose what they stand for.
    enum ControlerVisibleState { Controler0 = 0, Controler1 = 1 };

    /// `side` is Qt::AlignLeft, AlignTop, AlignRight or AlignBottom; any other is placed as the bottom and paints
    /// nothing. A thickness below 1 is 0. The line is always a window of its own here, so `forceNativeWindow`
    /// changes nothing.
    KLiteShadowLine(QWidget *host, QWidget *parent, Qt::AlignmentFlag side, bool inside, int thickness,
                    bool forceNativeWindow);
    ~KLiteShadowLine() override;

    /// What the owner wants; the line shows only while the host and both controllers allow it too.
    void setVisible(bool visible) override;
    /// Unknown values are ignored.
    void setVisibleState(ControlerVisibleState which, bool visible);
    /// Moves a visible line to the host's side.
    void updatePosition();
    /// A factor on every alpha; 0 or less means 1.
    void setColorMultiplier(float multiplier);

protected:
    /// The window that the line lies beside.
    [[nodiscard]] QWidget *host() const;
    /// The width of the line's shadow, in pixels.
    [[nodiscard]] int borderThickness() const;
    /// The width of the line's shadow; below 1 is 0.
    void setBorderThickness(int thickness);
    /// Moves the line to the host's side; hides it without a compositor, until the host shows or activates again.
    void resetGeometry();
    /// Shows the line one turn of the event loop after the host.
    void delayHandleShowEvent();
    /// Shows or hides the line as the owner, the host and the controllers allow.
    void _updateVisibleState();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    /// Thickness, multiplier, side and inside from the line, with `visible` set. Nothing for a null option.
    virtual void initStyleOption(KLiteStyleOptionShadowLine *option) const;

private Q_SLOTS:
    void onDelayedShowTimer();

private:
    void applyGeometry();

    QPointer<QWidget> m_host;
    Qt::AlignmentFlag m_side;
    bool m_inside;
    int m_borderThickness;
    float m_colorMultiplier = 1.0f;
    bool m_visibleWanted = false;
    bool m_controllerStates[2] = {true, true};
    QTimer m_delayedShowTimer;
};
