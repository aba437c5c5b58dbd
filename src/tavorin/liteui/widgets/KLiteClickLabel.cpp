/*
 * Implements a text label that acts as a link, with colours for rest, hover, press and disabled.
 * The mouse and state handlers pick a colour and pass it to setTextColor(), which writes it into
 * the label's palette; underline and weight go through the font. Changing the palette sends the
 * label an event that leads back through followSkin() to setTextColor(), so that path has to stop
 * once nothing changes.
 */
#include "KLiteClickLabel.h"

#include <tavorin/liteui/KDrawHelper.h>

#include <QEvent>
#include <QPointer>

namespace {

constexpr QRgb kDisabledGrey = 0xffa0a0a0;
/// The palette's bit that marks a colour of the widget's own.
constexpr uint kOwnTextColor = 1u << QPalette::WindowText;

QColor themedDisableColor()
{
    return KDrawHelper::getColorFromTheme(QStringLiteral("KLiteClickLabel"), QStringLiteral("text-disable"),
                                          QColor(kDisabledGrey));
}

} // namespace

KLiteClickLabel::KLiteClickLabel(QWidget *parent)
    : QLabel(parent)
    , m_disableColor(themedDisableColor())
{
    setCursor(Qt::PointingHandCursor);
}

void KLiteClickLabel::setTextFalg(KLiteClickLabel::TextFlags flags)
{
    m_textFlag |= flags;
    // The tests look at the argument and not at the stored flags, which hold NoUnderline and
    // NormalWeight from the start. Adding Underline to those gives 0xd, and the text is
    // underlined; a later NoUnderline brings them back to 0x9. If one call has both Bold and
    // NormalWeight, NormalWeight wins.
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
    // A disabled label keeps its disabled colour, and takes the new one from m_normalColor when it
    // is enabled again.
    if (isEnabled() || !m_disableColor.isValid())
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
    // From here on followSkin() returns early, so a change of skin cannot overwrite the owner's
    // colour.
    m_themedDisableColor = false;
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
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (m_disableColor.isValid())
            setTextColor(isEnabled() ? m_normalColor : m_disableColor);
        break;
    // Every switch of the skin installs its style, and hosts give the palette the skin's colours.
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
        followSkin();
        break;
    default:
        break;
    }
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
    // The signal goes out before the label is touched again, so a slot may delete the label; the
    // pointer then turns null and nothing more is done.
    Q_EMIT labelClicked();
    if (!self)
        return;
    // The label goes back to its normal colour even with the mouse still over it; the hover look
    // returns when the mouse next enters.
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
    // Leaving a disabled label must not replace its disabled colour with the normal one.
    if (!isEnabled())
        return;
    setHoverUnderline(false);
    setTextColor(m_normalColor);
}

void KLiteClickLabel::followSkin()
{
    if (!m_themedDisableColor)
        return;
    m_disableColor = themedDisableColor();
    if (!isEnabled())
        setTextColor(m_disableColor);
}

// Clearing the bit makes setPalette() fill the role from the inherited palette. The masks are
// compared as well because QPalette's == looks only at the brushes: an own colour that equals the
// inherited one would otherwise never be given up.
void KLiteClickLabel::setTextColor(const QColor &color)
{
    QPalette changed = palette();
    if (color.isValid())
        changed.setColor(QPalette::WindowText, color);
    else
        changed.resolve(changed.resolve() & ~kOwnTextColor);
    // Its own change of palette comes back to the label, which must not answer it again.
    if (changed.resolve() == palette().resolve() && changed == palette())
        return;
    setPalette(changed);
}

void KLiteClickLabel::setHoverUnderline(bool underline)
{
    // Without the flag the font is left alone, so a permanent underline survives pressing and
    // leaving.
    if (!(m_textFlag & HoverUnderline))
        return;
    QFont changed = font();
    changed.setUnderline(underline);
    setFont(changed);
}

#include "moc_KLiteClickLabel.cpp"
