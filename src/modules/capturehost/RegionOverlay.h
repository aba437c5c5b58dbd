#pragma once

#include <QEventLoop>
#include <QPixmap>
#include <QWidget>

/// A frozen picture of the whole desktop, laid over all screens, on which the user drags a rectangle. The left button
/// drags; its release chooses, unless nothing was dragged. Escape, the right button or closing cancels.
class RegionOverlay : public QWidget
{
public:
    /// `screenshot` shows the desktop whose logical geometry is `desktop`.
    RegionOverlay(QPixmap screenshot, const QRect &desktop);

    /// Shows the overlay, takes the keyboard and the pointer, and runs until the user has chosen or cancelled.
    /// Answers the chosen part of the screenshot, null when cancelled.
    [[nodiscard]] QImage exec();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void finish(const QRect &selection);
    [[nodiscard]] QRect selection(const QPoint &end) const;

    QPixmap m_screenshot;
    QEventLoop m_loop;
    QPoint m_anchor;
    QRect m_selection;
    bool m_isDragging = false;
    QImage m_chosen;
};
