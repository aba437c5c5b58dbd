/*
 * Draws and drives a vertical scroll bar that shows a bare thumb on a plain background. The range,
 * page step and value held by QScrollBar are the shared state: the thumb's place is worked out
 * from them whenever it is needed, and dragging and the wheel write back through setValue(). The
 * wheel's path gathers angle deltas into notches, then turns pixels of the track into pixels of
 * content. A drag lasts from press to release under StatePressed, which also chooses the thumb's
 * colour.
 */
#include "KNameSpaceScrollBar_p.h"

#include "ColorRef.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>

using namespace tavorin::filedialog;

namespace {

// Unscaled, as the pane's designs give it.
constexpr int kBarWidth = 10;
constexpr qreal kThumbRadius = 2;
constexpr int kPixelsPerStep = 5;
constexpr int kWheelNotch = 120;
// The thumb reacts a pixel beyond its edges, for a thumb only a few pixels wide.
constexpr int kThumbMargin = 1;

constexpr QRgb kThumbNormal = fromColorRef(0xECE2DD);
constexpr QRgb kThumbPressed = fromColorRef(0xDFCDC3);
constexpr QRgb kThumbHover = fromColorRef(0xD2B7AB);

} // namespace

// A breadth below 1 becomes 1, so that the thumb does not vanish while there is something to
// scroll.
KNameSpaceScrollBar::KNameSpaceScrollBar(int thumbBreadth, QRgb background, QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
    , m_thumbBreadth(std::max(1, thumbBreadth))
    , m_background(background)
{
    // Without tracking, moves arrive only while a button is held, and the hover colour would not
    // show.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

KNameSpaceScrollBar::~KNameSpaceScrollBar() = default;

void KNameSpaceScrollBar::setBackground(QRgb color)
{
    m_background = color;
    update();
}

QSize KNameSpaceScrollBar::sizeHint() const
{
    return {kBarWidth, m_thumbBreadth};
}

// The visible share of the content, applied to the track: a page of 200, a range of 200 and a
// height of 200 make a content of 400 and a thumb of 100. The breadth is the lower limit, so that
// very long content still leaves a thumb to grab.
int KNameSpaceScrollBar::thumbLength() const
{
    const int content = contentLength();
    if (content <= 0)
        return 0;
    return std::max(m_thumbBreadth, pageStep() * height() / content);
}

QRect KNameSpaceScrollBar::thumbRect() const
{
    const int range = maximum() - minimum();
    if (range <= 0)
        return {};
    // The thumb travels the height less its own length: at height 200, length 100 and range 200,
    // the value 50 puts its top at 25.
    const int length = thumbLength();
    const int top = (value() - minimum()) * std::max(0, height() - length) / range;
    return {(width() - m_thumbBreadth) / 2, top, m_thumbBreadth, length};
}

bool KNameSpaceScrollBar::overThumb(QPoint point) const
{
    // The empty case is tested first: a null rectangle widened by a pixel on each side would
    // contain the point (0, 0).
    const QRect thumb = thumbRect();
    return !thumb.isEmpty() && thumb.adjusted(-kThumbMargin, -kThumbMargin, kThumbMargin, kThumbMargin).contains(point);
}

void KNameSpaceScrollBar::setThumbState(ControlState state)
{
    if (m_thumbState == state)
        return;
    m_thumbState = state;
    update();
}

void KNameSpaceScrollBar::scrollBySteps(int steps)
{
    // With content 400, track 200 and value 0, one step down gives the offset 5 and so the value
    // 10.
    const int content = contentLength();
    const int track = height();
    if (content <= 0 || track <= 0 || maximum() <= minimum())
        return;
    // Where the thumb would go, in pixels of the track; at the ends it stops.
    const int offset = track * (value() - minimum()) / content - kPixelsPerStep * steps;
    if (offset + thumbLength() > track)
        setValue(maximum());
    else if (offset < 0)
        setValue(minimum());
    else
        setValue(minimum() + content * offset / track);
}

void KNameSpaceScrollBar::scrollByWheel(int angleDelta)
{
    // A turn the other way starts afresh.
    if ((m_wheelRest < 0 && angleDelta > 0) || (m_wheelRest > 0 && angleDelta < 0))
        m_wheelRest = 0;
    // A rest of 100 and a delta of 50 make 150: one step, with 30 kept. Division truncates towards
    // zero, so -150 likewise gives -1 step and keeps -30.
    m_wheelRest += angleDelta;
    const int steps = m_wheelRest / kWheelNotch;
    m_wheelRest -= steps * kWheelNotch;
    if (steps != 0)
        scrollBySteps(steps);
}

void KNameSpaceScrollBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(m_background));
    const QRect thumb = thumbRect();
    if (thumb.isEmpty())
        return;
    const QRgb color = m_thumbState == StatePressed ? kThumbPressed
        : m_thumbState == StateHover                ? kThumbHover
                                                    : kThumbNormal;
    QPainterPath path;
    path.addRoundedRect(thumb, kThumbRadius, kThumbRadius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, QColor(color));
}

void KNameSpaceScrollBar::mousePressEvent(QMouseEvent *event)
{
    // The track and the ends do nothing: only the thumb moves the content.
    event->accept();
    if (event->button() != Qt::LeftButton || !overThumb(event->pos()))
        return;
    // The drag is measured from the press, not from the last move, so rounding does not add up
    // along the way.
    m_dragStartY = event->pos().y();
    m_dragStartValue = value();
    setSliderDown(true);
    setThumbState(StatePressed);
}

void KNameSpaceScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_thumbState == StatePressed) {
        const int track = height();
        if (track > 0)
            setValue(m_dragStartValue + (event->pos().y() - m_dragStartY) * contentLength() / track);
        return;
    }
    setThumbState(overThumb(event->pos()) ? StateHover : StateNormal);
}

void KNameSpaceScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    setSliderDown(false);
    setThumbState(overThumb(event->pos()) ? StateHover : StateNormal);
}

void KNameSpaceScrollBar::leaveEvent(QEvent *event)
{
    // A pressed thumb keeps its state outside the bar, because the drag goes on there until the
    // release.
    if (m_thumbState != StatePressed)
        setThumbState(StateNormal);
    QScrollBar::leaveEvent(event);
}

void KNameSpaceScrollBar::wheelEvent(QWheelEvent *event)
{
    scrollByWheel(event->angleDelta().y());
    event->accept();
}
