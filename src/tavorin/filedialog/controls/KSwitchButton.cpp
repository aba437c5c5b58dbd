/*
 * Shows a row of equal text segments and lets the mouse, the arrow keys or the owner select one.
 * create() has to come first, since it sets the scale and height from which addItem() works out
 * the growing width. Clicks and arrows meet in choose(), which checks the index, stores it and
 * queues the signal, while setSelectedIndex() stores it silently. Painting and hit testing share
 * segmentWidth(), so that a click lands on the segment drawn under it.
 */
#include "KSwitchButton.h"

#include "ColorRef.h"
#include "DrawControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace tavorin::filedialog;

namespace {

constexpr char kContext[] = "KSwitchButton";
constexpr double kSegmentWidth = 45;
constexpr int kHeight = 21;
constexpr QRgb kBackground = fromColorRef(0xFFFFFF);
constexpr QRgb kSelectedText = fromColorRef(0xFFFFFF);
constexpr QRgb kNormalText = fromColorRef(0x666666);
// The value is in 0xBBGGRR order: red 0xCC, green 0xEB and blue 0xFF.
constexpr QRgb kAccent = fromColorRef(0xFFEBCC);

} // namespace

KSwitchButton::KSwitchButton(QWidget *parent)
    : QWidget(parent)
    , m_accent(kAccent)
    , m_textColor(kNormalText)
{
    hide();
    // Moves without a pressed button are needed for the hover colour.
    setMouseTracking(true);
    // Tab reaches it, a click does not take the focus from where the user was typing.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

KSwitchButton::~KSwitchButton() = default;

bool KSwitchButton::create(int id, QPoint position, QWidget *parent, double scale)
{
    if (m_created)
        return false;
    m_scale = scale;
    m_font = controlFont(kContext, false, scale);
    setFont(m_font);
    bindControl(this, parent, id);
    // The width stays 0 until addItem() brings the first segment.
    setGeometry(QRect(position, QSize(0, scaledLength(kHeight, scale))));
    m_created = true;
    show();
    return true;
}

bool KSwitchButton::addItem(const QString &text)
{
    if (!m_created)
        return false;
    m_items.append(text);
    // The total is scaled in one go, not summed from scaled segments, so it can differ from the
    // painted segments by a few pixels at a fractional scale.
    resize(scaledLength(m_items.size() * kSegmentWidth, m_scale), height());
    update();
    return true;
}

void KSwitchButton::setColors(QRgb accent, QRgb text)
{
    m_accent = accent;
    m_textColor = text;
    update();
}

bool KSwitchButton::setSelectedIndex(int index)
{
    // -1 passes as the choice of none; the first index refused at the upper end is the number of
    // items.
    if (index < -1 || index >= m_items.size())
        return false;
    m_selected = index;
    update();
    return true;
}

QSize KSwitchButton::sizeHint() const
{
    // With the fixed size policy, a layout that asks gets the size that create() and addItem()
    // have set.
    return size();
}

int KSwitchButton::segmentWidth() const
{
    return scaledLength(kSegmentWidth, m_scale);
}

// The result can equal the number of items in pixels left over at the right edge, so callers must
// not use it as a list index unchecked; choose() does the check.
int KSwitchButton::indexAt(int x) const
{
    // The segments as painted: at a fractional scale, 45 times the scale is not a whole number of pixels.
    const int width = segmentWidth();
    return width > 0 ? x / width : -1;
}

void KSwitchButton::mouseMoveEvent(QMouseEvent *event)
{
    const int index = indexAt(event->pos().x());
    if (index != m_hover) {
        m_hover = index;
        update();
    }
}

void KSwitchButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    choose(indexAt(event->pos().x()));
}

void KSwitchButton::keyPressEvent(QKeyEvent *event)
{
    // The arrows step through the segments as clicks on them would, from none selected to the first or the last.
    if (event->key() == Qt::Key_Right && event->modifiers() == Qt::NoModifier)
        return choose(m_selected < 0 ? 0 : m_selected + 1);
    if (event->key() == Qt::Key_Left && event->modifiers() == Qt::NoModifier)
        return choose(m_selected < 0 ? int(m_items.size()) - 1 : m_selected - 1);
    // Other keys, and arrows with a modifier, go to the base class, which leaves them for the
    // parent.
    QWidget::keyPressEvent(event);
}

void KSwitchButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void KSwitchButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void KSwitchButton::choose(int index)
{
    // This check also stops the arrows at the ends: Left from 0 asks for -1, Right from the last
    // of three asks for 3, and neither wraps round.
    if (index == m_selected || index < 0 || index >= m_items.size())
        return;
    m_selected = index;
    update();
    // Asynchronous, as the recent list expects: it may rebuild itself, and this switch with it.
    QMetaObject::invokeMethod(
        this, [this, index] { Q_EMIT command(controlId(this), index); }, Qt::QueuedConnection);
}

void KSwitchButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Without this reset the segment last under the mouse would keep the accent colour.
    m_hover = -1;
    update();
}

void KSwitchButton::paintEvent(QPaintEvent *)
{
    if (rect().isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(kBackground));
    painter.setFont(m_font);
    const int width = segmentWidth();
    for (int index = 0; index < m_items.size(); ++index) {
        const QRect segment(index * width, 0, width, height());
        QRgb color = m_textColor;
        // Selected is tested before hovered, so the selected segment keeps its white text under
        // the mouse. The radius is half the height: 10 at a height of 21, which rounds the ends
        // fully.
        if (index == m_selected) {
            fillRoundRect(painter, segment, (height() - 1) / 2, m_accent);
            color = kSelectedText;
        } else if (index == m_hover) {
            color = m_accent;
        }
        painter.setPen(QColor(color));
        painter.drawText(segment, Qt::AlignCenter | Qt::TextSingleLine, m_items[index]);
    }
    if (hasFocus())
        drawFocusDots(painter, rect());
}
