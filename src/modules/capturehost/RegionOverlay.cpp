#include "RegionOverlay.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

/// How much of the screen's brightness shows outside the selection.
constexpr QColor kShade{0, 0, 0, 128};
constexpr QColor kFrame{0x1e, 0x90, 0xff};

} // namespace

RegionOverlay::RegionOverlay(QPixmap screenshot, const QRect &desktop)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint)
    , m_screenshot(std::move(screenshot))
{
    setObjectName(QStringLiteral("capturehost"));
    // A modal dialog of the host would otherwise swallow the input that the overlay has grabbed, and nobody could end
    // the capture.
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setMouseTracking(false);
    setGeometry(desktop);
}

QImage RegionOverlay::exec()
{
    show();
    // The window bypasses the window manager, so nothing gives it the focus: it takes the input itself. Its map
    // request goes before the grabs on the same connection, so the server finds it viewable.
    grabKeyboard();
    grabMouse();
    m_loop.exec();
    releaseMouse();
    releaseKeyboard();
    hide();
    return m_chosen;
}

void RegionOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_screenshot);
    const QRegion outside = QRegion(rect()).subtracted(m_selection);
    for (const QRect &part : outside)
        painter.fillRect(part, kShade);
    if (!m_selection.isEmpty()) {
        painter.setPen(kFrame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_selection.adjusted(0, 0, -1, -1));
    }
}

void RegionOverlay::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        finish({});
    } else if (event->button() == Qt::LeftButton) {
        m_isDragging = true;
        m_anchor = event->pos();
        m_selection = {};
        update();
    }
}

void RegionOverlay::mouseMoveEvent(QMouseEvent *event)
{
    if (m_isDragging) {
        m_selection = selection(event->pos());
        update();
    }
}

void RegionOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_isDragging)
        return;
    m_isDragging = false;
    m_selection = selection(event->pos());
    // A click without a drag chooses nothing; the user may drag again.
    if (m_selection.isEmpty())
        update();
    else
        finish(m_selection);
}

void RegionOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        finish({});
}

void RegionOverlay::closeEvent(QCloseEvent *event)
{
    finish({});
    QWidget::closeEvent(event);
}

void RegionOverlay::finish(const QRect &selection)
{
    if (!m_loop.isRunning())
        return;
    if (!selection.isEmpty()) {
        const qreal ratio = m_screenshot.devicePixelRatio();
        const QRect pixels = QRectF(QPointF(selection.topLeft()) * ratio, QSizeF(selection.size()) * ratio).toRect();
        m_chosen = m_screenshot.copy(pixels).toImage();
    }
    m_loop.exit();
}

QRect RegionOverlay::selection(const QPoint &end) const
{
    // Dragging from one point to another spans the pixels between them, the end not included, in any direction.
    const QPoint topLeft(std::min(m_anchor.x(), end.x()), std::min(m_anchor.y(), end.y()));
    const QSize size(std::abs(end.x() - m_anchor.x()), std::abs(end.y() - m_anchor.y()));
    return QRect(topLeft, size) & rect();
}
