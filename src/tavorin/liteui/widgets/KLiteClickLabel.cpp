#include "KLiteClickLabel.h"

#include <tavorin/liteui/KDrawHelper.h>

#include <QEvent>
#include <QPointer>

namespace {

constexpr QRgb kDisabledGrey = 0xffa0a0a0;

} // namespace

KLiteClickLabel::KLiteClickLabel(QWidget *parent)
    : QLabel(parent)
    , m_disableColor(KDrawHelper::getColorFromTheme(QStringLiteral("KLiteClickLabel"), QStringLiteral("text-disable"),
                                                    QColor(kDisabledGrey)))
{
    setCursor(Qt::PointingHandCursor);
}

void KLiteClickLabel::setTextFalg(KLiteClickLabel::TextFlags flags)
{
    m_textFlag |= flags;
    if (flags & NoUnderline)
        m_textFlag &= ~(HoverUnderline | Underline);
    if (flags & NormalWeight)
        m_textFlag &= ~Bold;

    QFont changed = font();
    changed.setUnderline(m_textFlag.testFlag(Underline));
    changed.setBold(m_textFlag.testFlag(Bold));
    setFont(changed);
}

void KLiteClickLabel::setNormalColor(const QColor &color)
{
    m_normalColor = color;
    setTextColor(color);
}

void KLiteClickLabel::setHoverColor(const QColor &color)
{
    m_hoverColor = color;
}

void KLiteClickLabel::setActiveColor(const QColor &color)
{
    m_activeColor = color;
}

void KLiteClickLabel::setDisalbeColor(const QColor &color)
{
    m_disableColor = color;
}

void KLiteClickLabel::setEnableHoverCursor(bool enable)
{
    m_enableHoverCursor = enable;
    setCursor(enable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool KLiteClickLabel::isEnableHoverCursor() const
{
    return m_enableHoverCursor;
}

bool KLiteClickLabel::event(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && m_disableColor.isValid())
        setTextColor(isEnabled() ? m_normalColor : m_disableColor);
    return QLabel::event(event);
}

void KLiteClickLabel::mousePressEvent(QMouseEvent *event)
{
    if (isEnabled()) {
        setHoverUnderline(false);
        if (m_activeColor.isValid())
            setTextColor(m_activeColor);
    }
    QLabel::mousePressEvent(event);
}

void KLiteClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A link often closes the window that it is in.
    const QPointer self(this);
    Q_EMIT labelClicked();
    if (!self)
        return;
    showAtRest();
    QLabel::mouseReleaseEvent(event);
}

void KLiteClickLabel::enterEvent(QEvent *)
{
    if (!isEnabled())
        return;
    setHoverUnderline(true);
    if (m_hoverColor.isValid())
        setTextColor(m_hoverColor);
}

void KLiteClickLabel::leaveEvent(QEvent *)
{
    showAtRest();
}

void KLiteClickLabel::showAtRest()
{
    if (!isEnabled())
        return;
    setHoverUnderline(false);
    setTextColor(m_normalColor);
}

void KLiteClickLabel::setTextColor(const QColor &color)
{
    QPalette changed = palette();
    changed.setColor(QPalette::WindowText, color);
    setPalette(changed);
}

void KLiteClickLabel::setHoverUnderline(bool underline)
{
    if (!(m_textFlag & HoverUnderline))
        return;
    QFont changed = font();
    changed.setUnderline(underline);
    setFont(changed);
}

#include "moc_KLiteClickLabel.cpp"
