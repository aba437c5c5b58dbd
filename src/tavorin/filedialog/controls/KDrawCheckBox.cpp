#include "KDrawCheckBox.h"

#include "ColorRef.h"

#include <QKeyEvent>
#include <QPainter>

using namespace tavorin::filedialog;

namespace {

constexpr char kContext[] = "KDrawCheckBox";
/// The strip's frame sits this far below the top, in pixels.
constexpr int kFrameTop = 2;
/// The window is this much higher than the frame, in pixels.
constexpr int kExtraHeight = 4;
/// Between the frame and the text, in pixels.
constexpr int kTextGap = 4;
/// Right of the text, in pixels.
constexpr int kTextEnd = 2;
constexpr int kBlackText = 0;
constexpr int kWhiteText = 1;

} // namespace

KDrawCheckBox::KDrawCheckBox(QWidget *parent)
    : QAbstractButton(parent)
{
    hide();
    setCheckable(true);
    setMouseTracking(true);
    // Tab and the dialog's focus order reach it, a click does not: the focus stays where the user was typing.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

KDrawCheckBox::~KDrawCheckBox() = default;

bool KDrawCheckBox::create(const QString &text, QPoint position, QWidget *parent, int id, const QString &uncheckedPath,
                           const QString &checkedPath, int frameCount, QRgb background, bool smallFont,
                           int textColorMode)
{
    if (m_created)
        return false;
    m_unchecked = loadControlImage(uncheckedPath);
    m_checked = loadControlImage(checkedPath);
    if (m_unchecked.isNull() || m_checked.isNull()) {
        m_unchecked = {};
        m_checked = {};
        return false;
    }
    m_frameCount = std::max(1, frameCount);
    m_background = background;
    m_font = controlFont(kContext, smallFont, m_scale);
    setFont(m_font);
    if (textColorMode == kBlackText)
        m_textColor = qRgb(0, 0, 0);
    else if (textColorMode == kWhiteText)
        m_textColor = fromColorRef(0xFFFFFF);

    bindControl(this, parent, id);
    setText(text);
    const int height = scaledLength(designSize(m_unchecked).height() * m_scale + kExtraHeight, 1);
    const int width = scaledLength(textWidth(text) + frameWidth() * m_scale + kTextGap + kTextEnd, 1);
    setGeometry(QRect(position, QSize(width, height)));
    m_hitRect = rect();
    m_created = true;
    return true;
}

int KDrawCheckBox::frameWidth() const
{
    return designSize(m_unchecked).width() / m_frameCount;
}

int KDrawCheckBox::textWidth(const QString &text) const
{
    const QFontMetrics metrics(m_font);
    int width = 0;
    for (const QString &line : text.split(kControlLineBreak))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

QSize KDrawCheckBox::sizeHint() const
{
    return m_created ? m_hitRect.size() : QSize();
}

void KDrawCheckBox::setVisualState(ControlState state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

void KDrawCheckBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_hitRect.contains(event->pos()))
        setVisualState(StatePressed);
}

void KDrawCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_state != StatePressed)
        return;
    if (!m_hitRect.contains(event->pos())) {
        setVisualState(StateNormal);
        return;
    }
    setVisualState(StateHover);
    // QAbstractButton::click() toggles the state and then emits clicked(), which the command follows.
    click();
    Q_EMIT command(controlId(this), kClickedCode);
}

void KDrawCheckBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_hitRect.contains(event->pos()) && m_state != StatePressed)
        setVisualState(StateHover);
}

void KDrawCheckBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void KDrawCheckBox::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    if (isEnabled())
        setVisualState(StateNormal);
}

void KDrawCheckBox::keyPressEvent(QKeyEvent *event)
{
    update();
    if (event->key() != Qt::Key_Space) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The dialog's command handlers read the box's new state, as after a click.
    click();
    Q_EMIT command(controlId(this), kClickedCode);
}

void KDrawCheckBox::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space)
        QWidget::keyReleaseEvent(event);
}

void KDrawCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(m_background));

    const QImage &strip = isChecked() ? m_checked : m_unchecked;
    int frame = isEnabled() ? int(m_state) : int(StateDisabled);
    // A strip without a disabled frame shows its normal one, as a button does.
    if (frame >= m_frameCount)
        frame = StateNormal;
    const QRectF target(0, kFrameTop, frameWidth() * m_scale, designSize(strip).height() * m_scale);
    drawStripFrame(painter, target, strip, m_frameCount, frame);

    QRect textArea = rect();
    textArea.setLeft(scaledLength(frameWidth() * m_scale + kTextGap, 1));
    if (!text().isEmpty()) {
        painter.setFont(m_font);
        painter.setPen(QColor(m_textColor));
        drawControlText(painter, textArea, text(), TextPlacement::Left);
    }
    if (isEnabled() && hasFocus())
        drawFocusDots(painter, textArea);
}
