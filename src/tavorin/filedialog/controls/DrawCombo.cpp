/*
 * Tracks a combo box's drop and frame states and derives its border colour and arrow frame from
 * them. Mouse, popup and focus events lead to setStates() or a repaint, and frameColor() and
 * drawArrow() read the result. While the list is open, enter, leave and move events leave the
 * states alone, until onCloseUp() sets them from the cursor's position.
 */
#include "DrawCombo.h"

#include "ColorRef.h"
#include "DrawControl.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace tavorin::filedialog {

namespace {

constexpr int kArrowFrames = 4;
constexpr QRgb kNormalBorder = fromColorRef(0xCECECE);
constexpr QRgb kHoverBorder = fromColorRef(0xED9C6B);
constexpr QRgb kDroppedBorder = fromColorRef(0xCD7733);
constexpr QRgb kBlack = fromColorRef(0x000000);

} // namespace

QRect arrowRect(const QRect &area, QSize arrowStrip)
{
    const int frameWidth = arrowStrip.width() / kArrowFrames;
    if (frameWidth <= 0)
        return {};
    // Whole-number scaling keeps the pixels even. A 64x16 strip has frames 16 wide; in a 40x36
    // area the factor is 2, giving 32x32 at an offset of 4 and 2. An area narrower than one frame
    // gives factor 0 and an empty rectangle, which drawArrow() skips.
    const int factor = area.width() / frameWidth;
    const QSize size(frameWidth * factor, arrowStrip.height() * factor);
    return {area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2,
            size.width(), size.height()};
}

int previewIndex(int current, int count, int key)
{
    // Stops at the ends instead of wrapping: of 3 entries, Down at index 2 stays at 2. With no
    // entries Down gives -1, no selection.
    if (key == Qt::Key_Down)
        return std::min(current + 1, count - 1);
    if (key == Qt::Key_Up)
        return std::max(current - 1, 0);
    return current;
}

DrawCombo::DrawCombo(QWidget *parent)
    : QComboBox(parent)
    , m_normalBorder(kNormalBorder)
    , m_hoverBorder(kHoverBorder)
    , m_droppedBorder(kDroppedBorder)
    , m_textColor(kBlack)
{
    // Hidden explicitly, so showing the parent does not reveal the box; it needs its own show().
    hide();
    // Without tracking, moves arrive only while a button is held, and the arrow would not follow
    // the hover.
    setMouseTracking(true);
    // The list's frame closes without a signal: its hiding ends the drop.
    view()->parentWidget()->installEventFilter(this);
}

DrawCombo::~DrawCombo() = default;

bool DrawCombo::setArrowImage(const QString &path)
{
    m_arrow = loadControlImage(path);
    update();
    return !m_arrow.isNull();
}

void DrawCombo::setBorderColors(QRgb normal, QRgb hover, QRgb dropped)
{
    m_normalBorder = normal;
    m_hoverBorder = hover;
    m_droppedBorder = dropped;
    update();
}

void DrawCombo::setTextColor(QRgb color)
{
    m_textColor = color;
    // Only an editable box has a line edit, which draws its text with its own palette. One set
    // later does not get the colour from this call.
    if (QLineEdit *edit = lineEdit()) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, QColor(color));
        edit->setPalette(palette);
    }
    update();
}

void DrawCombo::setStates(DropState drop, FrameState frame)
{
    // Mouse moves call this constantly; unchanged states cost no repaint.
    if (drop == m_dropState && frame == m_frameState)
        return;
    m_dropState = drop;
    m_frameState = frame;
    update();
}

void DrawCombo::showPopup()
{
    // Set before the list opens, because eventFilter() answers the frame's hiding only in the
    // DropDown state.
    setStates(DropDown, FrameDropped);
    QComboBox::showPopup();
    // An empty box shows no list, and no list would close to put the arrow back.
    if (!view()->isVisible())
        onCloseUp();
}

void DrawCombo::onCloseUp()
{
    // The pointer may have moved anywhere while the list was open, so its position is asked for
    // afresh.
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    setStates(buttonRect().contains(cursor) ? DropHover : DropNormal,
              rect().contains(cursor) ? FrameHover : FrameNormal);
}

bool DrawCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched == view()->parentWidget() && m_dropState == DropDown)
        onCloseUp();
    return QComboBox::eventFilter(watched, event);
}

void DrawCombo::enterEvent(QEvent *event)
{
    QComboBox::enterEvent(event);
    if (m_dropState != DropDown)
        setStates(m_dropState, FrameHover);
}

void DrawCombo::leaveEvent(QEvent *event)
{
    QComboBox::leaveEvent(event);
    if (m_dropState != DropDown)
        setStates(DropNormal, FrameNormal);
}

void DrawCombo::mouseMoveEvent(QMouseEvent *event)
{
    QComboBox::mouseMoveEvent(event);
    if (m_dropState == DropDown)
        return;
    setStates(buttonRect().contains(event->pos()) ? DropHover : DropNormal, FrameHover);
}

void DrawCombo::keyPressEvent(QKeyEvent *event)
{
    // A list-only box must not change its selection by key: Down opens the list, and keys without
    // a case below, such as Up or letters, are swallowed.
    if (!m_listOnly) {
        QComboBox::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Down:
        showPopup();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Bypasses QComboBox; QWidget leaves the event ignored, so Enter and Escape travel on to
        // the parent.
        QWidget::keyPressEvent(event);
        return;
    default:
        return;
    }
}

void DrawCombo::wheelEvent(QWheelEvent *event)
{
    if (m_listOnly)
        event->ignore();
    else
        QComboBox::wheelEvent(event);
}

void DrawCombo::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    update();
}

void DrawCombo::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    update();
}

QRgb DrawCombo::frameColor(bool focused) const
{
    // An open list outranks focus and hover, which share one colour.
    if (m_frameState == FrameDropped)
        return m_droppedBorder;
    return focused || m_frameState == FrameHover ? m_hoverBorder : m_normalBorder;
}

void DrawCombo::drawArrow(QPainter &painter, const QRect &area) const
{
    if (m_arrow.isNull())
        return;
    const QRect target = arrowRect(area, designSize(m_arrow));
    // The drop state serves as the frame number, so DropState's values must keep the order of the
    // strip's four frames.
    if (!target.isEmpty())
        drawStripFrame(painter, target, m_arrow, kArrowFrames, m_dropState);
}

} // namespace tavorin::filedialog
