#pragma once

#include <tavorin/Export.h>
#include <tavorin/filedialog/controls/DrawControl.h>

#include <QRgb>
#include <QScrollBar>

/// The navigation pane's vertical scroll bar: no arrows and no groove, only a thin rounded thumb, whose colour shows
/// whether it is pressed or under the mouse. Only the thumb can be dragged; the wheel moves it by 5 pixels a notch.
/// Values are content pixels, as the pane scrolls.
class TAVORIN_AUTOTEST_EXPORT KNameSpaceScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    /// Over `background`; the thumb is `thumbBreadth` wide, and at least as long.
    KNameSpaceScrollBar(int thumbBreadth, QRgb background, QWidget *parent = nullptr);
    ~KNameSpaceScrollBar() override;

    void setBackground(QRgb color);
    /// The thumb, in the bar's coordinates; empty while there is nothing to scroll.
    [[nodiscard]] QRect thumbRect() const;
    /// StateNormal, StatePressed or StateHover.
    [[nodiscard]] tavorin::filedialog::ControlState thumbState() const { return m_thumbState; }
    /// Moves the thumb by a step for each notch (120) that a wheel turned, up for positive deltas. Smaller deltas, as
    /// touchpads send them, add up to notches.
    void scrollByWheel(int angleDelta);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    /// Moves the thumb by 5 pixels for each step, up for positive steps, and the content with it.
    void scrollBySteps(int steps);
    [[nodiscard]] int contentLength() const { return maximum() - minimum() + pageStep(); }
    [[nodiscard]] int thumbLength() const;
    void setThumbState(tavorin::filedialog::ControlState state);
    [[nodiscard]] bool overThumb(QPoint point) const;

    int m_thumbBreadth;
    QRgb m_background;
    tavorin::filedialog::ControlState m_thumbState = tavorin::filedialog::StateNormal;
    int m_dragStartY = 0;
    int m_dragStartValue = 0;
    int m_wheelRest = 0; ///< the part of a notch turned but not scrolled yet
};
